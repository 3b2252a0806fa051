/*
 * Defines the application's language texts, each with a section, a key and a built-in English
 * text, and finds the name that belongs to an access level. The lookup goes through pointers to
 * the text objects and asks the chosen one for its text on each call, so no name is kept here.
 */
#include "frames/applicationtexts.h"

namespace AppText
{
kqx::ResText AccessLevelMmi("AccessLevel", "MMI", "MMI");
kqx::ResText AccessLevelUser("AccessLevel", "User", "User");
// The key differs from the text.
kqx::ResText AccessLevelOem("AccessLevel", "Oem", "OEM");
kqx::ResText AccessLevelApplication("AccessLevel", "Application", "Application");
kqx::ResText AccessLevelDeveloper("AccessLevel", "Developer", "Developer");
kqx::ResText AccessLevelCurrent("AccessLevel", "current", "Current access level");

kqx::ResText AllFiles("Application", "all files", "all $1 files");
kqx::ResText DataSet1("Application", "DataSet1", "Dataset 1");
kqx::ResText DataSet2("Application", "DataSet2", "Dataset 2");
kqx::ResText NoError("Application", "noErr", "No error");
kqx::ResText ConnectDialogTitle("Application", "ConnectDlgTitle", "Connect to Device");
kqx::ResText ConnectDialogComPort("Application", "ConnectDlgComPort", "Select com port for device:");
kqx::ResText ActualValuesTip("Application", "actualValuesTip", "Drag values to My Controls for cyclic update!");

kqx::ResText AccessLevelDialogChoose("AccessLevelDialog", "choose", "Choose Access Level");
kqx::ResText AccessLevelDialogName("AccessLevelDialog", "Name", "Access Level");

wxString GetAccessLevelName(int level)
{
    // The order is the rule: entry 0 is level 1 and entry 4 is level 5, so moving an entry renames
    // levels.
    const kqx::ResText* const names[] = {&AccessLevelMmi, &AccessLevelUser, &AccessLevelOem,
                                         &AccessLevelApplication, &AccessLevelDeveloper};
    // The range is tested before indexing; level 0 would read before the array and level 6 past
    // its five entries.
    return level >= 1 && level <= 5 ? names[level - 1]->GetText() : wxString();
}
}
