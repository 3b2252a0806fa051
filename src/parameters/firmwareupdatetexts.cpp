/*
 * Defines the update's texts, each built from a group, a key and an English wording, which the
 * procedure fetches with GetText or fills in with Format1. They are constructed during static
 * initialization, so initializers in other source files must not rely on them.
 */
#include "parameters/firmwareupdatetexts.h"

namespace FirmwareUpdateText
{
kqx::ResText Title("FirmwareUpdateDlg", "title", "Firmware update");
kqx::ResTextStatus Connect("FirmwareUpdateDlg", "connect", "Connect to Device");
kqx::ResTextStatus Resetting("FirmwareUpdateDlg", "resetting", "Reset in progress");
kqx::ResTextStatus StartProgramming("FirmwareUpdateDlg", "startprog", "Starting firmware update");
kqx::ResTextStatus Programming("FirmwareUpdateDlg", "programming", "Firmware update in progress");
kqx::ResTextStatus NormalMode("FirmwareUpdateDlg", "normalmode", "Resetting normal mode");
kqx::ResTextStatus Disconnect("FirmwareUpdateDlg", "disconnect", "Disconnecting");
kqx::ResTextStatus Aborting("FirmwareUpdateDlg", "aborting", "Aborting");
// Serves both for a missing thread and for one that fails to start.
kqx::ResTextError NoThreadMessage("FirmwareUpdateDlg", "NoThread.msg", "Unable to start communication thread");
kqx::ResText NoThreadTitle("FirmwareUpdateDlg", "NoThread.title", "Error");
// With the address 00008000 for $1 this reads "Programming at #00008000 failed."
kqx::ResTextError RecordFailed("FirmwareUpdateDlg", "errormsg", "Programming at #$1 failed.");
// Used as the context for a failed start, final command or disconnect, and for a reply that no
// state expects.
kqx::ResTextError CommandFailed("FirmwareUpdateDlg", "errorcmd", "Programming failed.");
kqx::ResTextError FileFormat("FirmwareUpdateDlg", "error.fileformat", "Syntax error in file.");
kqx::ResText WriteErrorTitle("FirmwareUpdateDlg", "error.title", "Write error");
kqx::ResTextError CloseRefused("FirmwareUpdateDlg", "closerefused",
                               "The drive is being programmed. The window closes once the drive has been "
                               "told to leave programming.");
// The one text here that belongs to another group.
kqx::ResTextError NotAnSRecordFile("Application", "E121", "E121 File $1 is not a valid SREC file!");
kqx::ResTextError Incomplete("FirmwareUpdateDlg", "incomplete",
                             "The drive's firmware is incomplete: the update ended before all of it was written. "
                             "Run the firmware update again before the drive is used.");
// Goes to the console, not to a message.
kqx::ResText Complete("FirmwareUpdateDlg", "complete", "Firmware update complete: the drive runs the new firmware.");
}
