// What the task pane offers, without any window: which task groups it shows
// for a document, and the command text that each group and each parameter
// row sends to the main window. A group is offered only where the menus and
// the tool bar offer the same task (mainframerules.h), so the task pane never
// reaches what the user's access level hides there.
#pragma once
#include "shell/mainframerules.h"

#include <wx/string.h>

#include <vector>

// Window ids of the task pane: its document notifications, its groups and
// the rows of the Parameter group.
namespace TaskBarId
{
enum : int
{
    DocumentNotification = 7046,
    Cockpit = 7047,
    Parameter = 7048,
    LookupTable = 7049,
    ActualValues = 7050,
    Error = 7051,
    Control = 7052,
    Oscilloscope = 7053,
    FirstParameterRow = 7054,
    LastParameterRow = 7154
};
}

// The groups in the order the pane adds them: Cockpit, Parameter, Lookup
// Table, Actual Values, Error, Control, Oscilloscope, each only when the
// document supports it. cockpitFile: the cockpit schematic exists beside the
// program.
std::vector<int> TaskBarGroupsOffered(const MainFrameFacts& facts, bool cockpitFile);

// The command text of an expanded group ("cockpit()", ...); "emptypanel()"
// for the Parameter group and for no group (0).
wxString TaskBarGroupCommand(int groupWindowId);

// The command text of a row of the Parameter group: "parameterpanel(<group>)".
wxString TaskBarParameterRowCommand(int group);
