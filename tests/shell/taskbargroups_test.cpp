// Which task groups the task pane offers per document, access level and
// edition, the command texts they send, and that the pane never offers a task
// that the menus and the tool bar hide.
#include <gtest/gtest.h>

#include "shell/taskbargroups.h"

#include <algorithm>

namespace
{
using Kind = FrameDocumentKind;

// Base facts from which the tests switch single ones off or on. Scope data follows the bound
// state, so a file starts without it, and a test that wants scope data in a file sets it
// afterwards. The lookup table and the variants are not set here.
MainFrameFacts Document(bool bound, int level)
{
    MainFrameFacts facts;
    facts.kind = Kind::MovrixDevice;
    facts.state = 10;
    facts.bound = bound;
    facts.accessLevel = level;
    facts.vendor = "Fixture Works";
    facts.actualValues = facts.parameters = facts.errorState = facts.controlParameters = true;
    facts.scope = bound;
    return facts;
}

// Turns the ids into one line of words in the given order, so a single comparison covers which
// groups are offered, their order and any duplicates. An empty list gives an empty text.
wxString Names(const std::vector<int>& groups)
{
    wxString text;
    for (const int id : groups)
    {
        // An id without a case keeps the question mark, so an unexpected group shows up in the
        // comparison instead of vanishing.
        const char* name = "?";
        switch (id)
        {
        case TaskBarId::Cockpit: name = "Cockpit"; break;
        case TaskBarId::Parameter: name = "Parameter"; break;
        case TaskBarId::LookupTable: name = "LUT"; break;
        case TaskBarId::ActualValues: name = "ActualValues"; break;
        case TaskBarId::Error: name = "Error"; break;
        case TaskBarId::Control: name = "Control"; break;
        case TaskBarId::Oscilloscope: name = "Scope"; break;
        default: break;
        }
        text += (text.empty() ? "" : " ") + wxString(name);
    }
    return text;
}

// Each row gives the facts, whether the cockpit file is there, and the exact groups in order. The
// variations are prepared first and mostly differ from a neighbour in one fact, so a failing row
// points to the condition behind it.
TEST(TaskBarGroups, TheGroupsFollowTheDocumentTheLevelAndTheEdition)
{
    struct Case
    {
        const char* what;
        MainFrameFacts facts;
        bool cockpitFile;
        const char* groups;
    };
    MainFrameFacts bare = Document(true, 2);
    bare.actualValues = bare.errorState = bare.controlParameters = false;
    MainFrameFacts onlyValues = Document(false, 2);
    onlyValues.parameters = onlyValues.errorState = onlyValues.controlParameters = false;
    // The pair shows the edition's one difference: at level 2 it lacks the Control group that
    // another vendor's drive has, and from level 3 on the group is there.
    MainFrameFacts tirnel2 = Document(true, 2);
    tirnel2.vendor = "TIRNEL";
    MainFrameFacts tirnel3 = tirnel2;
    tirnel3.accessLevel = 3;
    // The lookup table needs its data, a fitting variant and level 4 together. The two copies
    // below each take away one of these, the level or the variant, and the group disappears.
    MainFrameFacts lut4 = Document(true, 4);
    lut4.lookupTable = lut4.variantQST = true;
    MainFrameFacts lut3 = lut4;
    lut3.accessLevel = 3;
    MainFrameFacts lutOtherVariant = lut4;
    lutOtherVariant.variantQST = false;
    // Scope data alone is not enough: without parameters and without a drive, neither the
    // Parameter nor the Scope group is expected.
    MainFrameFacts scopeFileWithoutParameters = Document(false, 2);
    scopeFileWithoutParameters.parameters = false;
    scopeFileWithoutParameters.scope = true;
    const Case cases[] = {
        {"a file at level 2", Document(false, 2), true, "Parameter ActualValues Error"},
        {"a file at level 5", Document(false, 5), true, "Parameter ActualValues Error"},
        {"a drive at level 2", Document(true, 2), true, "Cockpit Parameter ActualValues Error Control Scope"},
        {"a drive without the cockpit file", Document(true, 2), false, "Parameter ActualValues Error Control Scope"},
        {"a drive with parameters only", bare, true, "Cockpit Parameter Scope"},
        {"a file with actual values only", onlyValues, true, "ActualValues"},
        {"the tirnel edition at level 2", tirnel2, true, "Cockpit Parameter ActualValues Error Scope"},
        {"the tirnel edition at level 3", tirnel3, true, "Cockpit Parameter ActualValues Error Control Scope"},
        {"a QST drive at level 4", lut4, true, "Cockpit Parameter LUT ActualValues Error Control Scope"},
        {"a QST drive at level 3", lut3, true, "Cockpit Parameter ActualValues Error Control Scope"},
        {"a lookup table of another variant", lutOtherVariant, true,
         "Cockpit Parameter ActualValues Error Control Scope"},
        {"scope data without parameters", scopeFileWithoutParameters, true, "ActualValues Error"},
        {"no document", MainFrameFacts{}, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.groups, Names(TaskBarGroupsOffered(c.facts, c.cockpitFile))) << c.what;
}

// Compares the pane with the menu and the tool bar built from the same facts. The 512 combinations
// of nine flags, four levels and two vendors make 4096 rounds. Cockpit is left out of the
// comparison.
TEST(TaskBarGroups, NoGroupReachesATaskThatTheMenusOrTheToolBarHide)
{
    // Every combination of the facts that decide a group.
    for (int bits = 0; bits < (1 << 9); ++bits)
        for (const int level : {2, 3, 4, 5})
            for (const char* vendor : {"Fixture Works", "tirnel"})
            {
                MainFrameFacts facts;
                facts.kind = Kind::MovrixDevice;
                facts.state = 10;
                facts.accessLevel = level;
                facts.vendor = vendor;
                // Each flag takes one bit of the counter, and any non-zero result becomes true.
                // For example, 34 is 2 + 32 and gives a document with parameters and scope data
                // and nothing else.
                facts.bound = bits & 1;
                facts.parameters = bits & 2;
                facts.actualValues = bits & 4;
                facts.errorState = bits & 8;
                facts.controlParameters = bits & 16;
                facts.scope = bits & 32;
                facts.lookupTable = bits & 64;
                facts.variantQS = bits & 128;
                facts.variantQST = bits & 256;
                const std::vector<int> groups = TaskBarGroupsOffered(facts, true);
                const std::vector<int> menu = SelectionMenuItems(facts);
                const std::vector<wxString> tools = ToolBarEntries(facts);
                auto inMenu = [&menu](int id) { return std::count(menu.begin(), menu.end(), id) != 0; };
                auto has = [&groups](int id) { return std::count(groups.begin(), groups.end(), id) != 0; };
                // Names the round in a failure message, since the loops would otherwise not show
                // which combination failed.
                const std::string trace = std::to_string(bits) + " level " + std::to_string(level) + " " + vendor;
                // Equality works both ways: the pane may neither offer a task that the menu hides
                // nor leave out one that it shows.
                EXPECT_EQ(inMenu(MainFrameId::Control), has(TaskBarId::Control)) << trace;
                EXPECT_EQ(inMenu(MainFrameId::Parameters), has(TaskBarId::Parameter)) << trace;
                EXPECT_EQ(inMenu(MainFrameId::ActualValues), has(TaskBarId::ActualValues)) << trace;
                EXPECT_EQ(inMenu(MainFrameId::ErrorState), has(TaskBarId::Error)) << trace;
                EXPECT_EQ(inMenu(MainFrameId::Oscilloscope), has(TaskBarId::Oscilloscope)) << trace;
                // The lookup table is held against the tool bar's "lut" entry, unlike the other
                // groups, which are held against the menu.
                EXPECT_EQ(std::count(tools.begin(), tools.end(), "lut") != 0, has(TaskBarId::LookupTable)) << trace;
            }
}

// The Parameter group itself only asks for the empty pane, as does the unknown id 0, because its
// rows carry the commands for the parameter pane.
TEST(TaskBarGroups, EachGroupAndRowSendsItsCommandText)
{
    const std::pair<int, const char*> commands[] = {
        {TaskBarId::Oscilloscope, "scopepanel()"},  {TaskBarId::Cockpit, "cockpit()"},
        {TaskBarId::ActualValues, "actualvaluespanel()"}, {TaskBarId::Error, "errorpanel()"},
        {TaskBarId::Control, "controlpanel()"},     {TaskBarId::LookupTable, "lookuptable()"},
        {TaskBarId::Parameter, "emptypanel()"},     {0, "emptypanel()"},
    };
    for (const auto& [id, text] : commands)
        EXPECT_EQ(text, TaskBarGroupCommand(id)) << id;
    EXPECT_EQ("parameterpanel(7)", TaskBarParameterRowCommand(7));
    // -1 is passed on unchanged like any other number; it is the group number that the pane gives
    // to its row for all parameters.
    EXPECT_EQ("parameterpanel(-1)", TaskBarParameterRowCommand(-1));
}
}
