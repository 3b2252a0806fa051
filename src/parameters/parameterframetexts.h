// The parameter frame's own language texts (domain "ParameterFrame"): titles
// and menu titles of its kinds, the administration items, the compare
// dialog's caption; and the new-entry dialog's texts (domain "TextEntryDlg").
// The device, file and compare items are the application's
// (core/applicationmenutexts.h, common.wx/text/kqxstandardtexts.h).
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace ParameterFrameText
{
extern kqx::ResText NameNormal;
extern kqx::ResText NameAdmin;
extern kqx::ResText NameMmiAdmin;
extern kqx::ResTextMenu FileNormal;
extern kqx::ResTextMenu FileAdmin;
extern kqx::ResTextMenu FileMmiAdmin;
extern kqx::ResTextMenu NewParameter;
extern kqx::ResTextMenu NewParameterHelp;
extern kqx::ResTextMenu NewMmiEntry;
extern kqx::ResTextMenu NewMmiEntryHelp;
extern kqx::ResTextMenu ImportParameterTable;
extern kqx::ResTextMenu ImportParameterTableHelp;
extern kqx::ResTextMenu ImportMmiConfig;
extern kqx::ResTextMenu ImportMmiConfigHelp;
extern kqx::ResText CompareDialogTitle;
// The source of compare values read from the factory-settings file.
extern kqx::ResText CompareFactorySettings;
extern kqx::ResText NewEntryMessage;
extern kqx::ResText NewEntryTitle;
}
