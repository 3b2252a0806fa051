/*
 * Feeds command texts to the dispatcher and compares the calls that reach a recording target,
 * arguments and order included. The target stands in for the window: it answers whether a document
 * and a side bar exist, lends a file history and keeps the operations as strings. The tests cover
 * the command words with good and bad arguments, the dropping of commands without a document, and
 * the device connection with its clearing of the recent files.
 */
#include <gtest/gtest.h>

#include "shell/commanddispatcher.h"

#include <wx/filehistory.h>

#include <string>
#include <vector>

namespace
{
// Writes down every call as "name(argument)".
class RecordingTarget : public CommandTarget
{
public:
    // State that the tests set and the dispatcher asks for; such questions leave no entry in the
    // calls.
    bool document = true;
    bool sideBar = false;
    std::vector<std::string> calls;
    // Room for nine entries, so the five added by the connection test all stay until the
    // dispatcher removes some.
    wxFileHistory history{9};

    bool HasDocument() const override { return document; }
    void RememberCentrePaneCommand(const wxString& text) override { Record("remember", text); }
    void ShowParameterPane(int group) override { Record("parameterpane", wxString::Format("%d", group)); }
    void ShowScopePane() override { Record("scopepane", ""); }
    void ShowCentrePane(const wxString& name) override { Record("pane", name); }
    void ShowCockpitPane() override { Record("cockpitpane", ""); }
    void OpenDocumentView(const wxString& viewName, int viewKind) override
    {
        // Both arguments are joined by a comma into one, as in "view(errState,3)".
        Record("view", viewName + wxString::Format(",%d", viewKind));
    }
    void ShowParameterDialog(int parameterId) override { Record("parameterdialog", wxString::Format("%d", parameterId)); }
    void ShowSchematicDialog(const wxString& file) override { Record("schematicdialog", file); }
    void EnsureSideBar() override
    {
        // Only the first request is recorded, as the side bar exists from then on.
        if (!sideBar)
            Record("showsidebar", "");
        sideBar = true;
    }
    bool HasSideBar() const override { return sideBar; }
    void AddToSideBar(int valueId) override { Record("add", wxString::Format("%d", valueId)); }
    void SetSideBarName(const wxString& name) override { Record("sidebarname", name); }
    void CreateDeviceDocument(const wxString& portText) override { Record("create", portText); }
    wxFileHistory* GetFileHistory() override { return &history; }

private:
    void Record(const char* name, const wxString& argument)
    {
        calls.push_back(std::string(name) + "(" + argument.ToStdString() + ")");
    }
};

TEST(CommandDispatcher, EachWordRunsItsOperationWithItsArguments)
{
    struct Row
    {
        const char* text;
        std::vector<std::string> calls;
    };
    // Numbers may be hexadecimal: 0x10 arrives as 16 and 0x70077 as 458871. A panel word is
    // remembered even when its arguments open nothing, as "cockpit(1)" shows, while
    // "parameter(1,2)" leaves no call at all. Words are case-sensitive. "setsidebarname()" has no
    // argument and only shows the side bar; "setsidebarname(,)" has an empty one, which is set as
    // the name.
    const Row rows[] = {
        {"parameterpanel(0x10)", {"remember(parameterpanel(0x10))", "parameterpane(16)"}},
        {"parameterpanel", {"remember(parameterpanel)"}},
        {"parameterpanel(5,)", {"remember(parameterpanel(5,))", "parameterpane(5)"}},
        {"parameterpanel(x)", {"remember(parameterpanel(x))", "parameterpane(-1)"}},
        {"scopepanel", {"remember(scopepanel)", "scopepane()"}},
        {"Scopepanel", {}},
        {"actualvaluespanel()", {"remember(actualvaluespanel())", "pane(ActualValues)"}},
        {"errorpanel", {"remember(errorpanel)", "pane(ErrorState)"}},
        {"controlpanel", {"remember(controlpanel)", "pane(Control)"}},
        {"emptypanel", {"remember(emptypanel)", "pane(Schematic)"}},
        {"lookuptable", {"remember(lookuptable)", "pane(LUT)"}},
        {"cockpit", {"remember(cockpit)", "cockpitpane()"}},
        {"cockpit(1)", {"remember(cockpit(1))"}},
        {"errorwindow()", {"view(errState,3)"}},
        {"parameter(1,2)", {}},
        {"parameter(0x70077)", {"parameterdialog(458871)"}},
        {"schematic(drive.xml)", {"schematicdialog(drive.xml)"}},
        {"schematic()", {}},
        {"add2sidebar(0x1234)", {"showsidebar()", "add(4660)"}},
        {"setsidebarname()", {"showsidebar()"}},
        {"setsidebarname(,)", {"showsidebar()", "sidebarname()"}},
        {"setsidebarname(AmortisationSidebar)", {"showsidebar()", "sidebarname(AmortisationSidebar)"}},
        {"nothing(1)", {}},
        {"", {}},
    };
    for (const Row& row : rows)
    {
        // A new target per row starts with no calls and no side bar, so "showsidebar()" is
        // expected in each side bar row.
        RecordingTarget target;
        CommandDispatcher::Dispatch(target, row.text);
        EXPECT_EQ(row.calls, target.calls) << row.text;
    }
}

TEST(CommandDispatcher, WithoutADocumentEveryCommandIsDropped)
{
    // One command each for a pane, the side bar, a connection and a view; not even the remembering
    // may happen.
    for (const char* text : {"cockpit", "add2sidebar(1)", "deviceconnect(serial.auto:COM1)", "errorwindow()"})
    {
        RecordingTarget target;
        target.document = false;
        CommandDispatcher::Dispatch(target, text);
        EXPECT_TRUE(target.calls.empty()) << text;
    }
}

TEST(CommandDispatcher, DeviceConnectOpensTheSpfPortAndClearsDevicePortsFromTheRecentFiles)
{
    RecordingTarget target;
    // The history puts the newest entry first: COM2, COM1, a.mvx, COM3, b.mvx. Device ports thus
    // stand next to each other and between files, which a removal that skips an entry after
    // deleting one would not survive.
    for (const char* entry : {"/data/b.mvx", "serial.spf:COM3", "/data/a.mvx", "serial.auto:COM1", "serial.spf:COM2"})
        target.history.AddFileToHistory(entry);
    CommandDispatcher::Dispatch(target, "deviceconnect(serial.auto:COM4)");
    // The port name COM4 is kept while "serial.auto" becomes "serial.spf"; nothing is remembered
    // as a centre pane command.
    EXPECT_EQ(std::vector<std::string>{"create(serial.spf:COM4)"}, target.calls);
    // Stops the test on a wrong count, before entries are read by index; the files left keep their
    // order.
    ASSERT_EQ(2u, target.history.GetCount());
    EXPECT_EQ("/data/a.mvx", target.history.GetHistoryFile(0));
    EXPECT_EQ("/data/b.mvx", target.history.GetHistoryFile(1));
}
}
