// The parameter grid's language texts: column labels and help texts, the
// context menu, the copy errors and the export dialog. The copy commands'
// texts of the main window's menus are the application's; the grid looks them
// up by name (ApplicationText) so that it never registers them a second time.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace GridText
{
extern kqx::ResText LabelIndex;
extern kqx::ResText LabelNumber;
extern kqx::ResText LabelGroup;
extern kqx::ResText LabelGroupIndex;
extern kqx::ResText LabelReadLevel;
extern kqx::ResText LabelWriteLevel;
extern kqx::ResText LabelController;
extern kqx::ResText LabelAcceptance;
extern kqx::ResText LabelName;
extern kqx::ResText LabelNameGerman;
extern kqx::ResText LabelNameEnglish;
extern kqx::ResText LabelUnit;
extern kqx::ResText LabelMinValue;
extern kqx::ResText LabelMaxValue;
extern kqx::ResText LabelValue;
extern kqx::ResText LabelValue1;
extern kqx::ResText LabelValue2;
extern kqx::ResText LabelCompare1;
extern kqx::ResText LabelCompare2;
// A compare column's label ($1) with the source of its values ($2).
extern kqx::ResText LabelCompareSource;
extern kqx::ResText LabelScalingFactor;
extern kqx::ResText LabelDefault;

extern kqx::ResText HelpGroup;
extern kqx::ResText HelpGroupIndex;
extern kqx::ResText HelpReadLevel;
extern kqx::ResText HelpWriteLevel;
extern kqx::ResText HelpController;
extern kqx::ResText HelpAcceptance;
extern kqx::ResText HelpNameGerman;
extern kqx::ResText HelpNameEnglish;
extern kqx::ResText HelpUnit;
extern kqx::ResText HelpMinValue;
extern kqx::ResText HelpMaxValue;
extern kqx::ResText HelpScalingFactor;

extern kqx::ResText Controller0;
extern kqx::ResText Controller1;
extern kqx::ResText Acceptance0;
extern kqx::ResText Acceptance1;
extern kqx::ResText Acceptance2;

extern kqx::ResText AddToSideBar;
extern kqx::ResText AddToSideBar2;
extern kqx::ResText AddToSideBarHelp;
extern kqx::ResTextError CopyErrors;
extern kqx::ResText ExportFileTitle;

// A text of the application's block ("Application" domain): the registered
// one when the program has it, else a text known only by name with the default.
const kqx::ResText& ApplicationText(const wxString& key, const wxString& defaultText);
// "Copy '$1' to '$2'" and "Copy all &displayed '$1' to '$2'" with their help texts.
const kqx::ResText& CopyValueText();
const kqx::ResText& CopyValueHelp();
const kqx::ResText& CopyAllValuesText();
const kqx::ResText& CopyAllValuesHelp();
// "&Compare" of the parameter menu.
const kqx::ResText& CompareText();
}
