/*
 * Defines the language texts of the transfer dialogs as global objects, each made from a group
 * name, a key and an English text. The transfer code fills the "$1" and "$2" placeholders when it
 * shows a text, so a changed wording has to keep them. The objects are shared by all users of the
 * header. Static objects of other source files should not read them while they are being
 * constructed, as the order of construction between source files is not fixed.
 */
#include "parameters/accessparameterstexts.h"

namespace AccessParametersText
{
kqx::ResText Title("AccessParametersDlg", "title", "Data Transfer");
kqx::ResTextStatus Connect("AccessParametersDlg", "connect", "Connect to Device");
kqx::ResText Connected("AccessParametersDlg", "connected", "$1: Connected to Device $2");
kqx::ResTextStatus Disconnect("AccessParametersDlg", "disconnect", "Disconnecting");
kqx::ResTextStatus Aborting("AccessParametersDlg", "aborting", "Aborting");
kqx::ResTextError NoThreadMessage("AccessParametersDlg", "NoThread.msg", "Unable to start communication thread");
kqx::ResText NoThreadTitle("AccessParametersDlg", "NoThread.title", "Error");

kqx::ResTextStatus ReadingParameterList("ReadParameterListDlg", "reading", "Reading parameter list");
kqx::ResTextError ReadParameterListFailed("ReadParameterListDlg", "errormsg", "Reading parameter list failed!\n$1");
kqx::ResTextStatus ReadingParameters("ReadParametersDlg", "reading", "Reading parameters");
kqx::ResTextError ReadParametersFailed("ReadParametersDlg", "errormsg", "Reading parameter failed!\n$1");
kqx::ResTextStatus ReadingMmiData("ReadMMIDataDlg", "reading", "Reading MMI data");
kqx::ResTextError ReadMmiDataFailed("ReadMMIDataDlg", "errormsg", "Reading MMI data failed.\n$1");
kqx::ResTextStatus WritingParameters("WriteParametersDlg", "writing", "Writing parameters");
kqx::ResTextError WriteParametersFailed("WriteParametersDlg", "errormsg", "Writing parameter failed!\n$1");
kqx::ResTextError NoLookupTable("WriteParametersDlg", "nolut",
                                "The drive has no lookup table: the table was not written.");
// The 112 is part of the wording, only the missing count is filled in: with 110 points present the
// text says that the table lacks 2 of its 112 points.
kqx::ResTextError LookupTableIncomplete("WriteParametersDlg", "lutincomplete",
                                        "The lookup table lacks $1 of its 112 points: the table was not written.");
kqx::ResTextStatus ResettingParameterSet("ResetParameterSetDlg", "reset", "Reset parameter set");
kqx::ResTextError ResetParameterSetFailed("ResetParameterSetDlg", "errormsg", "Reset parameter set failed!\n$1");
kqx::ResTextStatus WritingLanguageTexts("WriteLanguageTextDlg", "writing", "Writing language texts");
kqx::ResTextError WriteLanguageTextFailed("WriteLanguageTextDlg", "errormsg", "Writing failed!\n$1");
// No colon follows "$1" because the caption of an id brings its own, as in "MMI data 3: The text
// is empty: it was not written."
kqx::ResTextError EmptyLanguageText("WriteLanguageTextDlg", "emptytext", "$1 The text is empty: it was not written.");
kqx::ResText OtherDriveType("WriteParametersDlg", "otherdrivetype",
                            "The parameters are of drive type '$1', the drive is of drive type '$2'.\n"
                            "Write them to this drive anyway?");
kqx::ResText NothingWritten("WriteParametersDlg", "nothingwritten", "No parameter was written to the drive.");
// Carries only the count; the error of each id goes into the list of details shown with it.
kqx::ResTextError PassedOver("AccessParametersDlg", "passedover",
                             "$1 values were passed over after errors and not transferred; the details name them.");
}
