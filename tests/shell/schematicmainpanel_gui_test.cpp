// Schematic files turned into panels: a table of small fixture schematics in a
// program folder of the test's own, read over a document of the test family,
// with every message box recorded; the scale arithmetic; the dialog's commands.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "control/controlitem.h"
#include "control/controlitembargraph.h"
#include "control/controlitemgauge.h"
#include "control/controlitemimage.h"
#include "control/controlitemrect.h"
#include "control/controlitemspacer.h"
#include "control/controlitemstatus.h"
#include "control/controlitemtext.h"
#include "control/controlitemtool.h"
#include "control/controlitemwithedit.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "shell/schematicdialog.h"
#include "shell/schematicmainpanel.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

namespace
{
using namespace kqx::ParamKey;

// Puts a fixture file together from its parts. root goes raw into the start tag, so it carries
// attributes such as scaling="auto". Passing false for description, or an empty background, leaves
// that element out, which the failure cases need. body must end its own lines.
std::string Schematic(const std::string& root, const std::string& body, bool description = true,
                      const std::string& background = "<background src=\"back\"/>")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<schematic " + root + ">\n" +
           (description ? "<description name=\"Test panel\"/>\n" : "") + background + "\n" + body + "</schematic>\n";
}

// Switches the language for one scope. The setting is shared through ResText's static functions,
// so a language left behind would decide which file the next load picks.
class ScopedLanguage
{
public:
    explicit ScopedLanguage(const wxString& id)
        : m_id(kqx::ResText::GetLanguageId()), m_name(kqx::ResText::GetLanguageName())
    {
        // The old id and name were saved by the initialisers before this call. One string serves
        // as both id and name here, while the destructor puts the saved pair back.
        kqx::ResText::SetLanguage(id, id);
    }
    ~ScopedLanguage() { kqx::ResText::SetLanguage(m_id, m_name); }

private:
    wxString m_id;
    wxString m_name;
};

// Gives a test a frame with an empty sizer and a document with a few known values. A panel made by
// Load has to go through Unload before the test ends, because the document is a member of the
// fixture and the panel points to it.
class SchematicPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Image handlers are registered for the whole process, so they are added just once.
        // Without the PNG handler the two SaveFile calls below would fail.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        // The scaling test counts on this size: at scale 2.0 a 400 x 300 background makes a panel
        // of 800 x 600. The 20 x 10 pump picture serves there as the item that keeps its size.
        wxImage picture(400, 300);
        picture.SetRGB(wxRect(0, 0, 400, 300), 200, 220, 240);
        ASSERT_TRUE(picture.SaveFile(folder.File("schematics", "back.png"), wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(wxImage(20, 10).SaveFile(folder.File("schematics", "pump.png"), wxBITMAP_TYPE_PNG));
        // 0x60049 is the parameter that the text, bar graph, gauge and edit fixtures refer to, and
        // 0x20001 the one the bar graph names as its maximum: 25 of 50.
        Set(0x60049, Value, 25.0);
        Set(0x60049, Unit, kq::TypedValue(wxString("Hz")));
        Set(0x20001, Value, 50.0);
        Set(0x70058, Value, kq::TypedValue(2u));
        frame = new wxFrame(nullptr, wxID_ANY, "schematic", wxPoint(20, 20), wxSize(700, 560));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }
    void TearDown() override
    {
        // Destroy on a top-level window defers the deletion, so events are flushed here while the
        // document and the folder still exist.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Creates the property or overwrites it, then clears the modified mark, so that the values
    // count as stored ones and not as pending edits.
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
        document.GetParameters()->ClearModified(id);
    }
    // Reads a file of the schematics folder by its relative path and returns the panel laid out.
    // The sizer gets the pane window, not the panel itself, and Unload must detach that same
    // window. Events are flushed last, so that layout and size events are handled before a test
    // looks at positions.
    SchematicMainPanel* Load(const wxString& name, InverterDocument* doc)
    {
        auto* panel = new SchematicMainPanel(wxFileName("schematics", name).GetFullPath(), doc, frame);
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        panel->Show();
        frame->Layout();
        kqtest::FlushEvents();
        return panel;
    }
    // Undoes Load in an order that matters: the sizer lets go of the pane window first, then the
    // panel of the document, and only then is the panel destroyed.
    void Unload(SchematicMainPanel* panel)
    {
        frame->GetSizer()->Detach(panel->GetPaneWindow());
        panel->SetDocument(nullptr);
        panel->Destroy();
        kqtest::FlushEvents();
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    fake::ScopedAccessLevel level{2};
    fake::Drive drive;
    // Has to stay declared after drive, which it is built on: members are destroyed in reverse
    // order, so the document goes first.
    fake::FakeDocument document{drive};
    wxFrame* frame = nullptr;
};
}

// Each row is written to the same fixture.xml and loaded by a new panel; then the built items, the
// message boxes and the active state are compared with the row.
TEST_F(SchematicPanelTest, FixtureSchematicsBuildTheirItemsAndReportWhatTheyCannot)
{
    struct Case
    {
        const char* name;
        std::string xml;
        bool withDocument;
        // The expected classes in the order of the file. A control that could not be built leaves
        // no gap in the list.
        std::vector<const wxClassInfo*> items;
        std::vector<std::string> messages;  // the texts' beginnings, in order
        bool active;
    };
    // Ten controls, but nine items: the Dummy cannot be built, and its quietfail keeps that
    // silent. The Text at 20,20 lies within the Rect, which spans 10 to 190 across and 10 to 130
    // down; the Image at 220,10 lies outside it.
    const std::string every =
        "<control type=\"Rect\" x=\"10\" y=\"10\" width=\"180\" height=\"120\" command=\"parameterpanel(1)\"/>\n"
        "<control type=\"Text\" x=\"20\" y=\"20\" label=\"parameter:0x60049\"/>\n"
        "<control type=\"Image\" x=\"220\" y=\"10\" src=\"pump\"/>\n"
        "<control type=\"Spacer\" x=\"250\" y=\"10\" width=\"20\" height=\"20\"/>\n"
        "<control type=\"Status\" x=\"220\" y=\"40\" width=\"150\" height=\"24\"/>\n"
        "<control type=\"BarGraph\" paramobjid=\"0x60049\" maxValueID=\"0x20001\" x=\"20\" y=\"140\" width=\"60\" height=\"140\"/>\n"
        "<control type=\"Gauge\" paramobjid=\"0x60049\" x=\"100\" y=\"140\" width=\"120\" height=\"120\" limit_lo=\"0\" limit_hi=\"50\"/>\n"
        "<control type=\"EditwithLabel\" paramobjid=\"0x60049\" x=\"230\" y=\"200\" width=\"160\" height=\"28\"/>\n"
        "<control type=\"Tool\" tool=\"connect\" x=\"300\" y=\"80\"/>\n"
        "<control type=\"Dummy\" x=\"1\" y=\"1\" quietfail=\"1\"/>\n";
    // Three kinds of failure are told apart. A control that fails costs one E1002 message and the
    // controls after it are still built, as the Spacer after Knob shows. A missing background or
    // description leaves the panel without items and without a message. A file without a schematic
    // element, or an empty one, gives E1001.
    const Case cases[] = {
        {"every type", Schematic("", every), true,
         {wxCLASSINFO(ControlItemRect), wxCLASSINFO(ControlItemText), wxCLASSINFO(ControlItemImage),
          wxCLASSINFO(ControlItemSpacer), wxCLASSINFO(ControlItemStatus), wxCLASSINFO(ControlItemBarGraph),
          wxCLASSINFO(ControlItemGauge), wxCLASSINFO(ControlItemWithEdit), wxCLASSINFO(ControlItemTool)},
         {},
         true},
        {"type names are exact", Schematic("", "<control type=\"gauge\" x=\"1\" y=\"1\"/>\n"), true, {},
         {"E1002 Invalid control 'gauge'\nin XML-File '"}, false},
        {"unknown type", Schematic("", "<control type=\"Knob\"/>\n<control type=\"Spacer\" width=\"5\" height=\"5\"/>\n"),
         true, {wxCLASSINFO(ControlItemSpacer)}, {"E1002 Invalid control 'Knob'"}, false},
        {"quietfail", Schematic("", "<control type=\"Image\" src=\"gone\" quietfail=\"1\"/>\n"
                                    "<control type=\"Image\" src=\"gone\"/>\n"),
         true, {}, {"E1002 Invalid control 'Image'"}, false},
        {"an item without a reason is still named", Schematic("", "<control type=\"Dummy\"/>\n"), true, {},
         {"E1002 Invalid control 'Dummy'"}, false},
        {"items need a document", Schematic("", "<control type=\"Gauge\" paramobjid=\"0x60049\"/>\n"), false, {},
         {"E1002 Invalid control 'Gauge'"}, false},
        {"missing background", Schematic("", every, true, "<background src=\"nothing\"/>"), true, {}, {}, false},
        {"no background element", Schematic("", every, true, ""), true, {}, {}, false},
        {"no description", Schematic("", every, false), true, {}, {}, false},
        {"no schematic element", "<panel><description name=\"x\"/></panel>", true, {}, {"E1001 Error in line "}, false},
        {"empty file", "", true, {}, {"E1001 Error in line "}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.Write("schematics", "fixture.xml", c.xml);
        // Must exist before Load, since the messages come up while the file is read. A new
        // recorder for each row keeps the counts apart.
        kqtest::ExpectMessageBoxes boxes;
        SchematicMainPanel* panel = Load("fixture.xml", c.withDocument ? &document : nullptr);
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(c.items.size(), panel->GetItems().size());
        for (size_t i = 0; i < c.items.size(); ++i)
        {
            EXPECT_TRUE(panel->GetItems()[i]->IsKindOf(c.items[i])) << i;
            EXPECT_TRUE(panel->GetItems()[i]->IsValid());
        }
        EXPECT_EQ(c.active, panel->HasActiveItems());
        for (const kqx::MessageBoxRequest& box : boxes.Boxes())
            SCOPED_TRACE(box.message);
        // Fatal for the same reason. On a mismatch the first box's text is printed, and the test
        // for an empty list keeps that from reading a box that is not there.
        ASSERT_EQ(c.messages.size(), boxes.Boxes().size()) << (boxes.Boxes().empty() ? wxString() : boxes.Boxes()[0].message);
        for (size_t i = 0; i < c.messages.size(); ++i)
        {
            const kqx::MessageBoxRequest& box = boxes.Boxes()[i];
            EXPECT_TRUE(box.message.StartsWith(c.messages[i])) << box.message;
            EXPECT_EQ(panel, box.parent);
            EXPECT_EQ(unsigned(kqx::MsgIconError | kqx::MsgClose), box.style);
            EXPECT_NE(wxNOT_FOUND, box.message.Find(panel->GetResolvedFile().GetFullPath())) << box.message;
        }
        // rfind with position 0 can match only at the start, so this is a prefix test. The E1001
        // rows are left out, as the check below is about the reason given for a control.
        if (!c.messages.empty() && c.messages[0].rfind("E1002", 0) == 0)
        {
            // The reason follows the type: never an empty last line.
            wxString reason = boxes.Boxes().back().message.AfterLast('\n');
            // Trim cuts trailing white space in place, so a last line of blanks would count as
            // empty and fail.
            EXPECT_GT(reason.Trim().length(), 2u) << boxes.Boxes().back().message;
        }
        // Only the row with all the types expects more than two items, so 0, 1 and 2 are the Rect,
        // the Text and the Image here.
        if (c.items.size() > 2)
        {
            // The text lies inside the rectangle and became its child; the others are the panel's.
            EXPECT_EQ(panel->GetItems()[0], panel->GetItems()[1]->GetParent());
            EXPECT_EQ(panel, panel->GetItems()[2]->GetParent());
            EXPECT_EQ(wxPoint(220, 10), panel->GetItems()[2]->GetPosition());
            EXPECT_EQ("Test panel", panel->GetName());
            // The fixture sets neither basepath nor background on the Image; both properties are
            // added during the load.
            EXPECT_EQ(panel->GetResolvedFile().GetFullPath(),
                      panel->GetItems()[2]->GetPropertyMap().GetText("basepath", ""));
            EXPECT_EQ("transparent", panel->GetItems()[2]->GetPropertyMap().GetText("background", ""));
        }
        Unload(panel);
    }
}

// The language id goes between name and extension: de_DE turns standard.xml into
// standard.de_DE.xml. For fr_FR no such file was written, so the plain file is read.
TEST_F(SchematicPanelTest, TheLanguageVariantOfASchematicIsReadWhenItExists)
{
    folder.Write("schematics", "standard.xml", Schematic("", "<control type=\"Text\" label=\"english\"/>\n"));
    folder.Write("schematics", "standard.de_DE.xml", Schematic("", "<control type=\"Text\" label=\"deutsch\"/>\n"));
    struct Case
    {
        const char* language;
        const char* file;
        const char* text;
    };
    for (const Case& c : {Case{"de_DE", "standard.de_DE.xml", "deutsch"}, Case{"fr_FR", "standard.xml", "english"}})
    {
        SCOPED_TRACE(c.language);
        // Set before Load, which picks the file, and restored at the end of each turn, also when
        // an ASSERT leaves the test early.
        ScopedLanguage language(c.language);
        SchematicMainPanel* panel = Load("standard.xml", &document);
        EXPECT_EQ(c.file, panel->GetResolvedFile().GetFullName());
        ASSERT_EQ(1u, panel->GetItems().size());
        EXPECT_EQ(c.text, static_cast<ControlItemText*>(panel->GetItems()[0])->GetText());
        EXPECT_EQ(panel->GetResolvedFile().GetFullPath(), panel->GetItems()[0]->GetPropertyMap().GetText("basepath", ""));
        Unload(panel);
    }
}

TEST(SchematicScale, TheScaleFitsThePictureCutToOneDecimalWithinItsBounds)
{
    struct Case
    {
        wxSize container;
        wxSize picture;
        double minScale;
        double maxScale;
        double scale;
    };
    const Case cases[] = {
        {{520, 420}, {1000, 800}, 0.5, 2.0, 0.5},
        {{520, 420}, {1000, 800}, 0.6, 2.0, 0.6},
        {{850, 620}, {400, 300}, 0.5, 2.0, 2.0},
        {{524, 1000}, {400, 300}, 0.5, 2.0, 1.2},  // 1.26 is cut, not rounded
        {{850, 620}, {400, 300}, 0.5, 1.5, 1.5},
        {{850, 620}, {400, 300}, 0.8, 0.6, 0.6},  // a maximum below the minimum wins
        {{20, 620}, {400, 300}, 0.5, 2.0, 0.0},   // no room: no rescale
        {{600, 20}, {400, 300}, 0.5, 2.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.scale, SchematicMainPanel::ComputeScale(c.container, c.picture, c.minScale, c.maxScale));
}

TEST_F(SchematicPanelTest, AnAutomaticSchematicScalesPictureAndItemsToItsPane)
{
    // The Image has scaling="no", which holds its size but not its position, so the two items tell
    // the two effects apart.
    folder.Write("schematics", "auto.xml",
                 Schematic("scaling=\"auto\" minscale=\"0.5\" maxscale=\"3\"",
                           "<control type=\"Rect\" x=\"100\" y=\"50\" width=\"80\" height=\"40\"/>\n"
                           "<control type=\"Image\" x=\"300\" y=\"200\" src=\"pump\" scaling=\"no\"/>\n"));
    SchematicMainPanel* panel = Load("auto.xml", &document);
    ASSERT_TRUE(panel->IsAutoScale());
    ASSERT_EQ(2u, panel->GetItems().size());
    // Chosen so that the height decides: (620 - 20) / 300 = 2.0, while the width would allow (840
    // - 20) / 400 = 2.05. The maximum of 3 does not come into play.
    frame->SetClientSize(840, 620);
    frame->Layout();
    // The new size arrives through events, hence the wait. Comparing doubles with == works because
    // 2.0 is represented exactly.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return panel->GetScale() == 2.0; }));
    EXPECT_EQ(wxSize(800, 600), panel->GetSize());
    EXPECT_EQ(wxSize(160, 80), panel->GetItems()[0]->GetSize());
    EXPECT_EQ(wxPoint(200, 100), panel->GetItems()[0]->GetPosition());
    EXPECT_EQ(wxSize(20, 10), panel->GetItems()[1]->GetSize()) << "\"scaling\" no keeps the size";
    EXPECT_EQ(wxPoint(600, 400), panel->GetItems()[1]->GetPosition());

    // The scaling switch returns to 1.0 and back.
    wxCommandEvent toggle(wxEVT_MENU, SchematicMainPanel::ScalingCommandId);
    // ProcessEvent handles the command before it returns, so the new scale can be checked without
    // a wait.
    panel->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_DOUBLE_EQ(1.0, panel->GetScale());
    EXPECT_EQ(wxSize(80, 40), panel->GetItems()[0]->GetSize());
    panel->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_DOUBLE_EQ(2.0, panel->GetScale());

    // A reload builds the items anew at the current size.
    wxCommandEvent reload(wxEVT_MENU, SchematicMainPanel::ReloadCommandId);
    panel->GetEventHandler()->ProcessEvent(reload);
    // The items are fetched again from the panel, since pointers taken before the reload would
    // refer to the old ones.
    ASSERT_EQ(2u, panel->GetItems().size());
    EXPECT_DOUBLE_EQ(2.0, panel->GetScale());
    EXPECT_EQ(wxSize(160, 80), panel->GetItems()[0]->GetSize());
    Unload(panel);
}

TEST_F(SchematicPanelTest, TheDialogOpensFurtherSchematicsAndIgnoresOtherCommands)
{
    folder.Write("schematics", "first.xml", Schematic("", "<control type=\"Spacer\" width=\"5\" height=\"5\"/>\n"));
    folder.Write("schematics", "second.xml", Schematic("", ""));
    std::vector<wxString> titles;
    std::vector<wxString> names;
    // Takes the place of the code that runs an opened dialog: it notes title and name and destroys
    // the dialog, so no modal loop holds up the test. It captures local variables by reference and
    // must therefore be replaced before they go out of scope.
    const auto previous = SchematicDialog::SetDialogRunner([&](wxDialog* dialog) {
        titles.push_back(dialog->GetTitle());
        names.push_back(dialog->GetName());
        dialog->Destroy();
    });
    {
        SchematicDialog dialog(&document, "first.xml", frame);
        EXPECT_EQ("Schematic", dialog.GetName());
        EXPECT_TRUE(dialog.GetTitle().EndsWith(" : " + wxTheApp->GetAppDisplayName())) << dialog.GetTitle();
        EXPECT_NE(wxNOT_FOUND, dialog.GetTitle().Find(" - Test panel : "));
        // Only the first command should open a dialog. The others have a wrong number of arguments
        // or, like add2sidebar, are not for this dialog, and must pass without effect.
        for (const char* command : {"schematic(second.xml)", "parameter()", "parameter(1,2)", "add2sidebar(5)",
                                    "schematic(a.xml,b.xml)"})
        {
            kqxCommandEvent event(command);
            dialog.GetEventHandler()->ProcessEvent(event);
        }
    }
    // Put back before the first ASSERT that follows; the block above uses only EXPECT, so a failed
    // check there cannot skip this line.
    SchematicDialog::SetDialogRunner(previous);
    ASSERT_EQ(1u, titles.size());
    // The opened dialog is told from the first one by its name: "frame" here, "Schematic" for the
    // one built directly.
    EXPECT_EQ("frame", names[0]);
    EXPECT_TRUE(titles[0].EndsWith(" : " + wxTheApp->GetAppDisplayName()));
}
