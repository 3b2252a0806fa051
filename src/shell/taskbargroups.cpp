/*
 * Turns the facts about a document into an ordered list of group ids, and a group or parameter row
 * into its command text. Both steps keep no state.
 */
#include "shell/taskbargroups.h"

#include "common.wx/text/commandstring.h"

std::vector<int> TaskBarGroupsOffered(const MainFrameFacts& facts, bool cockpitFile)
{
    // The order of the checks is the order of the result; with no check met it stays empty.
    std::vector<int> groups;
    if (facts.bound && cockpitFile)
        groups.push_back(TaskBarId::Cockpit);
    if (facts.parameters)
        groups.push_back(TaskBarId::Parameter);
    if (IsLookupTableOffered(facts))
        groups.push_back(TaskBarId::LookupTable);
    if (facts.actualValues)
        groups.push_back(TaskBarId::ActualValues);
    if (facts.errorState)
        groups.push_back(TaskBarId::Error);
    if (IsControlOffered(facts))
        groups.push_back(TaskBarId::Control);
    // A scope alone is not enough: without parameters the group is left out.
    if (facts.scope && facts.parameters)
        groups.push_back(TaskBarId::Oscilloscope);
    return groups;
}

wxString TaskBarGroupCommand(int groupWindowId)
{
    switch (groupWindowId)
    {
    case TaskBarId::Oscilloscope: return "scopepanel()";
    case TaskBarId::Cockpit: return "cockpit()";
    case TaskBarId::ActualValues: return "actualvaluespanel()";
    case TaskBarId::Error: return "errorpanel()";
    case TaskBarId::Control: return "controlpanel()";
    case TaskBarId::LookupTable: return "lookuptable()";
    // Parameter lands here too, as its rows carry the real commands.
    default: return "emptypanel()";
    }
}

wxString TaskBarParameterRowCommand(int group)
{
    return FormatCommandString("parameterpanel", group);
}
