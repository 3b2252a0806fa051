/*
 * Decides what a parameter frame's File menu, Device menu and tool bar hold, as plain lists made
 * from the facts passed in and without keeping any state. The list functions return nothing for a
 * frame without a document, then add entries by kind, connection, family and access level. The
 * small kind predicates are shared by them, so a change there moves menu and tool bar together.
 */
#include "parameters/parameterframerules.h"

#include "common.wx/widgets/menuhelpers.h"

namespace
{
using namespace ParameterFrameId;
}

wxString ParameterFrameKindName(int kind)
{
    switch (kind)
    {
    case ParameterFrameParValue: return "ParValue";
    case ParameterFrameParAdmin: return "ParAdmin";
    case ParameterFrameParSelect: return "ParSelect";
    case ParameterFrameMMIAdmin: return "MMIAdmin";
    default: return wxString();
    }
}

bool IsParameterFrameKind(int kind)
{
    // Works as a range test only because the four kinds are numbered 0 to 3 without a gap.
    return kind >= ParameterFrameParValue && kind <= ParameterFrameMMIAdmin;
}

bool HasParameterMenuItems(int kind)
{
    return kind != ParameterFrameMMIAdmin;
}

bool HasCompareItems(int kind)
{
    return kind == ParameterFrameParValue;
}

bool IsValueKind(int kind)
{
    return kind == ParameterFrameParValue || kind == ParameterFrameParSelect;
}

std::vector<int> ParameterFrameFileItems(const ParameterFrameFacts& facts)
{
    if (!facts.hasDocument)
        return {};
    std::vector<int> items{Save, SaveAs, Separator};
    // Only level 5 itself opens the administration entries; a ParAdmin frame also needs a document
    // that isn't nubraxo.
    if (facts.accessLevel == 5)
    {
        const bool admin = facts.kind == ParameterFrameParAdmin && !facts.nubraxo;
        const bool mmi = facts.kind == ParameterFrameMMIAdmin;
        if (admin || mmi)
        {
            items.push_back(NewEntry);
            items.push_back(Import);
        }
    }
    items.push_back(Separator);
    if (HasParameterMenuItems(facts.kind))
        items.push_back(ParameterMenuItems);
    items.push_back(Separator);
    items.push_back(Exit);
    // An MMIAdmin frame below level 5 arrives here with three separators in a row before Exit.
    return kqx::WithoutRedundantSeparators(items, Separator);
}

std::vector<int> ParameterFrameDeviceItems(const ParameterFrameFacts& facts)
{
    if (!facts.hasDocument || !facts.connected)
        return {};
    switch (facts.kind)
    {
    case ParameterFrameMMIAdmin: return {Write, Read};
    case ParameterFrameParAdmin:
        if (facts.movrix)
            return {Write, Read};
        return {};
    case ParameterFrameParValue:
    case ParameterFrameParSelect: return {Write, Read, AutoWrite};
    default: return {};
    }
}

std::vector<wxString> ParameterFrameToolEntries(const ParameterFrameFacts& facts)
{
    if (!facts.hasDocument || facts.kind == ParameterFrameParSelect || !IsParameterFrameKind(facts.kind))
        return {};
    std::vector<wxString> tools{"save", "export", "|"};
    if (facts.connected)
    {
        switch (facts.kind)
        {
        case ParameterFrameMMIAdmin: tools.insert(tools.end(), {"writeMMI", "readMMI", "|"}); break;
        case ParameterFrameParAdmin:
            if (facts.movrix)
                tools.insert(tools.end(), {"writePAR", "readPAR", "|"});
            break;
        // Only ParValue gets here: ParSelect and unknown kinds have already returned.
        default: tools.insert(tools.end(), {"write", "read", "|"}); break;
        }
    }
    tools.push_back("group");
    if (facts.connected && IsValueKind(facts.kind))
        tools.insert(tools.end(), {"|", "autowrite"});
    return tools;
}
