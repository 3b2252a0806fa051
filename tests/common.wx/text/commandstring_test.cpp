/*
 * Checks command texts of the form name(argument,...): how they are taken apart, how they are
 * built from a name and a value, and how an event carries them to a handler. Tables pin down the
 * parser's edge cases, and built texts are sent back through the parser to show that both sides
 * agree. The event tests use a bare wxEvtHandler, whose pending events are processed by hand, so
 * no window or event loop is needed.
 */
#include <gtest/gtest.h>

#include "common.wx/text/commandstring.h"
#include "common.wx/ui/kqxcommandevent.h"

#include <vector>

TEST(CommandString, NameAndArguments)
{
    struct Case
    {
        const char* text;
        const char* name;
        std::vector<const char*> arguments;
    };
    // The name runs up to the last "(", while the arguments lie between the first "(" and the last
    // ")". So "f(g(1),2)" gives the name "f(g" and the arguments "g(1)" and "2". Empty arguments
    // at the end are dropped, but the first one stays if there is a comma: "f(,,)" has one empty
    // argument. Without a closing bracket there is a name but no argument, and without an opening
    // one not even a name.
    const Case cases[] = {
        {"frame(2)", "frame", {"2"}},
        {"frame", "", {}},
        {"errorwindow()", "errorwindow", {}},
        {"f(a,,b)", "f", {"a", "", "b"}},
        {"f(a,)", "f", {"a"}},
        {"f(a,,,)", "f", {"a"}},
        {"f(,,)", "f", {""}},
        {"f(,a)", "f", {"", "a"}},
        {"f( 7)", "f", {" 7"}},
        {"f(a", "f", {}},
        {"f(g(1),2)", "f(g", {"g(1)", "2"}},
        {"f(a)b)", "f", {"a)b"}},
        {"", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CommandString command(c.text);
        EXPECT_EQ(c.text, command.GetText());
        EXPECT_EQ(c.name, command.GetName());
        ASSERT_EQ(static_cast<int>(c.arguments.size()), command.GetArgumentCount());
        // The default stands in for a missing argument, not for an empty one: "f(,a)" gives ""
        // here, "f()" gives "none".
        EXPECT_EQ(c.arguments.empty() ? wxString("none") : wxString(c.arguments[0]),
                  command.GetFirstArgument("none"));
    }
}

TEST(CommandString, IntegerArgument)
{
    struct Case
    {
        const char* text;
        int value;
    };
    // The prefix chooses the base, so 010 is octal 8, and characters after the number are ignored.
    // The result is -1 without a number, with more than one argument or outside the range of a
    // 32-bit int; a caller can't tell this from a real argument of -1.
    const Case cases[] = {
        {"frame(2)", 2},       {"f(0x10)", 16},  {"f(010)", 8},           {"f(-5)", -5},
        {"f(12abc)", 12},      {"f( 7)", 7},     {"f(abc)", -1},          {"f(1,2)", -1},
        {"f()", -1},           {"f", -1},        {"f(2147483647)", 2147483647},
        {"f(2147483648)", -1}, {"f(-2147483649)", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, CommandString(c.text).GetIntArgument());
    }
}

TEST(CommandString, DoubleArgument)
{
    // Blanks before the number and a unit after it do no harm. The default comes back for a text
    // that is no number and for an index on either side of the range.
    CommandString command("f(1.5,x, -2e3V)");
    EXPECT_DOUBLE_EQ(1.5, command.GetDoubleArgument(0, 9.0));
    EXPECT_DOUBLE_EQ(9.0, command.GetDoubleArgument(1, 9.0));
    EXPECT_DOUBLE_EQ(-2000.0, command.GetDoubleArgument(2, 9.0));
    EXPECT_DOUBLE_EQ(9.0, command.GetDoubleArgument(3, 9.0));
    EXPECT_DOUBLE_EQ(9.0, command.GetDoubleArgument(-1, 9.0));
    // New text replaces the name and arguments parsed from the old one.
    command.SetText("g(4)");
    EXPECT_EQ("g", command.GetName());
    EXPECT_DOUBLE_EQ(4.0, command.GetDoubleArgument(0, 9.0));
    EXPECT_EQ(0, CommandString().GetArgumentCount());
}

TEST(CommandString, FormattedTextsReadBack)
{
    struct Case
    {
        const char* name;
        int number;
        const char* text;
    };
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 doesn't fit a
    // 32-bit int.
    const Case cases[] = {
        {"add2sidebar", 196613, "add2sidebar(196613)"},
        {"parameterpanel", -1, "parameterpanel(-1)"},
        {"f", 2147483647, "f(2147483647)"},
        {"f", -2147483647 - 1, "f(-2147483648)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const wxString text = FormatCommandString(c.name, c.number);
        EXPECT_EQ(c.text, text);
        const CommandString command(text);
        EXPECT_EQ(c.name, command.GetName());
        EXPECT_EQ(c.number, command.GetIntArgument());
    }
    const CommandString named(FormatCommandText("setsidebarname", "AmortisationSidebar"));
    EXPECT_EQ("setsidebarname(AmortisationSidebar)", named.GetText());
    EXPECT_EQ("AmortisationSidebar", named.GetFirstArgument(""));
}

TEST(CommandEvent, PostedTextArrivesAsACommandEvent)
{
    wxEvtHandler receiver;
    std::vector<wxString> received;
    int id = -1;
    receiver.Bind(kqxEVT_COMMAND, [&](wxCommandEvent& event) {
        received.push_back(event.GetString());
        id = event.GetId();
    });
    {
        kqxCommandEvent event("parameterpanel(3)");
        // wxPostEvent queues a clone, so the event may go out of scope before the handler runs.
        // Nothing is received until ProcessPendingEvents is called.
        wxPostEvent(&receiver, event);
    }
    EXPECT_TRUE(received.empty());
    receiver.ProcessPendingEvents();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(0, id);
    const CommandString command(received[0]);
    EXPECT_EQ("parameterpanel", command.GetName());
    EXPECT_EQ(3, command.GetIntArgument());
}

TEST(CommandEvent, CopiesCarryTypeIdAndTextOnly)
{
    wxCommandEvent source(wxEVT_MENU, 42);
    source.SetString("add2sidebar(5)");
    // Values other than zero, so that the zeros expected below prove that these two are not
    // copied.
    source.SetInt(7);
    source.SetExtraLong(8);
    const kqxCommandEvent copy(source);
    // The caller owns the clone. It must still be a kqxCommandEvent, because posting an event
    // delivers such a clone.
    std::unique_ptr<wxEvent> clone(copy.Clone());
    auto* cloned = dynamic_cast<kqxCommandEvent*>(clone.get());
    ASSERT_NE(nullptr, cloned);
    EXPECT_EQ(wxEVT_MENU, cloned->GetEventType());
    EXPECT_EQ(42, cloned->GetId());
    EXPECT_EQ("add2sidebar(5)", cloned->GetString());
    EXPECT_EQ(0, cloned->GetInt());
    EXPECT_EQ(0, cloned->GetExtraLong());
    EXPECT_TRUE(cloned->ShouldPropagate());

    const kqxCommandEvent empty(kqxEVT_COMMAND, 3);
    EXPECT_EQ(kqxEVT_COMMAND, empty.GetEventType());
    EXPECT_EQ("", empty.GetString());
}
