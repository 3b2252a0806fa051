// Language texts of the device documents: the save questions (domain
// "SaveDlg"; the button texts are keyed by their own text) and the name of a
// document without a file.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace DocumentText
{
extern kqx::ResText SaveTitle;        // "$1 - $2": action word, application name
extern kqx::ResText SaveQuestion;     // "File '$1' has changed. ..."
extern kqx::ResText SaveQuestionNew;  // without a file name
extern kqx::ResText SaveQuestionDrive;  // a drive's data named after the drive
extern kqx::ResText SaveQuestionRecording;  // an oscilloscope recording not saved
extern kqx::ResText ActionClose;      // "close"
extern kqx::ResText ActionExit;       // "exit"
extern kqx::ResText WriteQuestion;    // the device documents' question
extern kqx::ResTextButton WriteAnd;   // "&Write and $1"
extern kqx::ResTextButton SaveAnd;    // "&Save and $1"
extern kqx::ResTextButton DiscardAnd; // "&Discard and $1"
extern kqx::ResTextButton AbortAction; // "&Abort $1"
extern kqx::ResTextMenu NewFile;      // "new file" (domain "Application")
extern kqx::ResTextError ErrorNoParameterData; // E1301
extern kqx::ResTextError ErrorNoScopeData;     // E1302
// E1302 and, each on a line of its own, the file that it is about and why
// the file was refused (when a reason is given).
wxString NoScopeDataIn(const wxString& path, const wxString& reason);
extern kqx::ResTextError ErrorAddParameters;   // E1401
// The device documents of both families (domain "Document", type "Text").
extern kqx::ResText NoThreadMessage;  // "Unable to start communication thread"
extern kqx::ResText NoThreadTitle;    // "Error"
// Every copy of the family's protocol library serves a link: $1 how many.
extern kqx::ResText NoFreeLinkMessage;
extern kqx::ResTextError ErrorCommunicationHanging; // E100, the connect time-out
// Another drive answers on the document's port: $1 and $2 its type and serial
// number, $3 and $4 those of the document's drive; the port comes before it.
// Shown over the other drive's new window.
extern kqx::ResText OtherDriveAnswers;
// The status field while the PC controls the drive (domain "RemoteControlState").
extern kqx::ResText RemoteControlManual;  // "Manual"
// A stop or all-off that the drive did not confirm (domain "CtrlItemPCOnOff").
extern kqx::ResText StopNotConfirmed;
// The drive given back to its own sources when its link returned.
extern kqx::ResText GivenBackOnReturn;
extern kqx::ResText FirmwareIncomplete;   // the drive state of a drive that runs only its loader
}
