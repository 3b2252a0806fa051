// The application's remaining language texts: the access-level names and a
// few single texts. The questions before a write
// when nothing is modified, the captions of parameters and MMI data and the
// name of an unsaved document belong to the document core, which asks and
// names (core/parametertexts.h, core/coretexts.h, core/documenttexts.h); the
// command line's descriptions are in commandlinetexts.h.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace AppText
{
// "AccessLevel": the names of the levels 1 to 5 and the caption of the current one.
extern kqx::ResText AccessLevelMmi;
extern kqx::ResText AccessLevelUser;
extern kqx::ResText AccessLevelOem;
extern kqx::ResText AccessLevelApplication;
extern kqx::ResText AccessLevelDeveloper;
extern kqx::ResText AccessLevelCurrent;
// The name of a level from 1 to 5; empty for any other.
wxString GetAccessLevelName(int level);

// "all $1 files", $1 the application name.
extern kqx::ResText AllFiles;
extern kqx::ResText DataSet1;
extern kqx::ResText DataSet2;
extern kqx::ResText NoError;
extern kqx::ResText ConnectDialogTitle;
extern kqx::ResText ConnectDialogComPort;
extern kqx::ResText ActualValuesTip;

// The access-level dialog: the label above the list and the dialog's name.
extern kqx::ResText AccessLevelDialogChoose;
extern kqx::ResText AccessLevelDialogName;
}
