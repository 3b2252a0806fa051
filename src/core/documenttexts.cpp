/*
 * Defines the language texts as namespace-scope objects, each built from a domain, a key and
 * mostly a separate wording, and joins one of them with a path and a reason. The objects are
 * constructed during static initialisation, so another unit's static initialisers can't rely on
 * them yet. Placeholders such as $1 stay in the texts until the user of a text fills them, so
 * their numbers are part of the contract with the callers.
 */
#include "core/documenttexts.h"

namespace DocumentText
{
kqx::ResText SaveTitle("SaveDlg", "Title", "$1 - $2");
kqx::ResText SaveQuestion("SaveDlg", "Question", "File '$1' has changed. Do you want to save changes?");
// Takes no placeholder, unlike the file and drive questions, because unsaved new data has no name
// to show.
kqx::ResText SaveQuestionNew("SaveDlg", "QuestionNew",
                             "The Data has not been saved yet. Do you want to save the data?");
kqx::ResText SaveQuestionDrive("SaveDlg", "QuestionDrive",
                               "The parameter data of the drive '$1' has not been saved yet. Do you want to save it?");
kqx::ResText SaveQuestionRecording("SaveDlg", "QuestionRecording",
                                   "The recording has not been saved yet. Do you want to save it?");
kqx::ResText ActionClose("SaveDlg", "Close", "close");
kqx::ResText ActionExit("SaveDlg", "Exit", "exit");
kqx::ResText WriteQuestion("SaveDlg", "WriteQuestion",
                           "There are changed parameters. Write changed parameters to device?");
// The wording is also the key, so changing it here changes which entry is looked up. With "close"
// for $1 it reads "Write and close"; the ampersand marks the shortcut letter, and W, S, D and A
// differ so that the four buttons can share a dialog.
kqx::ResTextButton WriteAnd("SaveDlg", "&Write and $1");
kqx::ResTextButton SaveAnd("SaveDlg", "&Save and $1");
kqx::ResTextButton DiscardAnd("SaveDlg", "&Discard and $1");
kqx::ResTextButton AbortAction("SaveDlg", "&Abort $1");
kqx::ResTextMenu NewFile("Application", "new file", "new file");
// The error number is both the key and the start of the text, so the two have to change together.
kqx::ResTextError ErrorNoParameterData("Application", "E1301", "E1301 Unable to get parameter data from file!");
kqx::ResTextError ErrorNoScopeData("Application", "E1302", "E1302 Unable to get scope data from file!");
kqx::ResTextError ErrorAddParameters("Application", "E1401", "E1401 Unable to add parameters to XML data!");
kqx::ResText NoThreadMessage("Document", "NoThread.msg", "Unable to start communication thread");
kqx::ResText NoThreadTitle("Document", "NoThread.title", "Error");
// Adjacent literals are joined without a separator: the blank at the end of each piece is the
// space between two words.
kqx::ResText NoFreeLinkMessage("Document", "NoFreeLink.msg",
                               "Unable to start communication thread: one program connects at most $1 drives of "
                               "this family at the same time. Closing a drive frees a place.");
kqx::ResText OtherDriveAnswers("Document", "OtherDrive.msg",
                               "Another drive answers on this port: the $1 with serial number $2, not the $3 with "
                               "serial number $4 of the window that had the port. It opens in this window of its "
                               "own; nothing edited in that window is written to it.");
kqx::ResTextError ErrorCommunicationHanging("Application", "E100", "E100 Communication DLL hanging!");
kqx::ResText RemoteControlManual("RemoteControlState", "Manual", "Manual");
kqx::ResText StopNotConfirmed("CtrlItemPCOnOff", "stop not confirmed",
                              "The drive has not confirmed the stop: the motor may still be running.");
kqx::ResText GivenBackOnReturn("RemoteControlState", "given back",
                               "The link to the drive was interrupted under manual control: manual control has "
                               "ended and the drive is given back to its own sources.");
kqx::ResText FirmwareIncomplete("Document", "FirmwareIncomplete", "Firmware incomplete");

// The error text is fetched at each call, not stored. A path "a.xml" with the reason "empty" gives
// three lines; without a reason the text ends after the path, with no trailing line break.
wxString NoScopeDataIn(const wxString& path, const wxString& reason)
{
    wxString text = ErrorNoScopeData.GetText() + "\n" + path;
    if (!reason.empty())
        text << "\n" << reason;
    return text;
}
}
