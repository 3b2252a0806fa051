// Language texts of the firmware update.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace FirmwareUpdateText
{
extern kqx::ResText Title;
extern kqx::ResTextStatus Connect;
extern kqx::ResTextStatus Resetting;
extern kqx::ResTextStatus StartProgramming;
extern kqx::ResTextStatus Programming;
extern kqx::ResTextStatus NormalMode;
extern kqx::ResTextStatus Disconnect;
extern kqx::ResTextStatus Aborting;
extern kqx::ResTextError NoThreadMessage;
extern kqx::ResText NoThreadTitle;
extern kqx::ResTextError RecordFailed;   // $1 the record's address, eight hex digits
extern kqx::ResTextError CommandFailed;
extern kqx::ResTextError FileFormat;
extern kqx::ResText WriteErrorTitle;
extern kqx::ResTextError CloseRefused;
extern kqx::ResTextError NotAnSRecordFile; // E121, $1 the path
// After an update that ended once programming had begun, and after one that finished.
extern kqx::ResTextError Incomplete;
extern kqx::ResText Complete;
}
