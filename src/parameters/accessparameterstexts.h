// Language texts of the dialogs that read, write and reset parameter sets and
// download language texts.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace AccessParametersText
{
extern kqx::ResText Title;
extern kqx::ResTextStatus Connect;
extern kqx::ResText Connected;     // $1 the port name, $2 the drive's identity
extern kqx::ResTextStatus Disconnect;
extern kqx::ResTextStatus Aborting;
extern kqx::ResTextError NoThreadMessage;
extern kqx::ResText NoThreadTitle;

extern kqx::ResTextStatus ReadingParameterList;
extern kqx::ResTextError ReadParameterListFailed;  // $1 the error text
extern kqx::ResTextStatus ReadingParameters;
extern kqx::ResTextError ReadParametersFailed;
extern kqx::ResTextStatus ReadingMmiData;
extern kqx::ResTextError ReadMmiDataFailed;
extern kqx::ResTextStatus WritingParameters;
extern kqx::ResTextError WriteParametersFailed;
extern kqx::ResTextError NoLookupTable;
extern kqx::ResTextError LookupTableIncomplete;      // $1 the missing points
extern kqx::ResTextStatus ResettingParameterSet;
extern kqx::ResTextError ResetParameterSetFailed;
extern kqx::ResTextStatus WritingLanguageTexts;
extern kqx::ResTextError WriteLanguageTextFailed;
extern kqx::ResTextError EmptyLanguageText;          // $1 the caption of the id
extern kqx::ResText OtherDriveType;                  // $1 the file's drive type, $2 the drive's
extern kqx::ResText NothingWritten;
extern kqx::ResTextError PassedOver;                 // $1 the number of values passed over after Ignore                  // the question above answered No
}
