// The connection card: its message names the device kind and the port, it
// keeps its size in the middle of the pane, and a document of neither family
// is reported.
#include <gtest/gtest.h>

#include "core/fakedocument.h"
#include "frames/brandtexts.h"
#include "shell/mainpanelconnect.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// The fake family answers as either family, or as neither.
class FamilyDocument : public fake::FakeDocument
{
public:
    using fake::FakeDocument::FakeDocument;
    bool IsNubraxoDocument() override { return nubraxo; }

    bool nubraxo = false;
};

class MainPanelConnectTest : public testing::Test
{
protected:
    MainPanelConnectTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Connect pane", wxPoint(40, 40), wxSize(700, 500));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    ~MainPanelConnectTest() override
    {
        frame->Destroy();
        kqtest::FlushEvents();
    }
    MainPanelConnect* Show(InverterDocument* document)
    {
        auto* panel = new MainPanelConnect(document, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        panel->Show();
        frame->Layout();
        return panel;
    }
    std::vector<wxString> Texts(wxWindow* panel)
    {
        std::vector<wxString> texts;
        for (wxWindow* child : panel->GetChildren())
            if (auto* text = wxDynamicCast(child, wxStaticText))
                texts.push_back(text->GetLabel());
        return texts;
    }

    fake::Drive drive;
    wxFrame* frame;
};

TEST_F(MainPanelConnectTest, TheMessageNamesTheFamilysDeviceAndThePortWithItsBusAddress)
{
    struct Case
    {
        bool movrix;
        bool nubraxo;
        const char* port;
        wxString kind;
        const char* shown;
    };
    const Case cases[] = {
        {true, false, "serial.spf:COM3", BrandText::Device.GetText(), "COM3"},
        {false, true, "serial.drivesupport:COM3[2]", BrandText::Device2.GetText(), "COM3[2]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.port);
        FamilyDocument document(drive);
        document.family.movrix = c.movrix;
        document.nubraxo = c.nubraxo;
        document.SetDevicePort(DevicePort(c.port));
        MainPanelConnect* panel = Show(&document);
        const std::vector<wxString> texts = Texts(panel);
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ("Connecting Device", texts[0]);
        EXPECT_EQ("Trying to connect to '" + c.kind + "' device on port '" + c.shown + "' ...", texts[1]);
        panel->SetDocument(nullptr);
        panel->Destroy();
        kqtest::FlushEvents();
    }
}

TEST_F(MainPanelConnectTest, ACardWithoutDocumentShowsOnlyItsTitleAndADocumentOfNeitherFamilyIsReported)
{
    MainPanelConnect* bare = Show(nullptr);
    EXPECT_EQ(std::vector<wxString>{"Connecting Device"}, Texts(bare));
    bare->Destroy();
    kqtest::FlushEvents();

    FamilyDocument document(drive);
    document.SetDevicePort(DevicePort("serial.spf:COM4"));
    kqtest::ExpectMessageBoxes boxes;
    MainPanelConnect* panel = Show(&document);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998")) << boxes.Boxes()[0].message;
    EXPECT_NE(wxNOT_FOUND, boxes.Boxes()[0].message.Find("mainpanelconnect"));
    EXPECT_EQ(nullptr, boxes.Boxes()[0].parent);
    const std::vector<wxString> texts = Texts(panel);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ("Trying to connect to '???' device on port 'COM4' ...", texts[1]);
    panel->SetDocument(nullptr);
}

TEST_F(MainPanelConnectTest, TheCardKeepsItsSizeInTheMiddleOfThePaneAndASmallPaneScrolls)
{
    FamilyDocument document(drive);
    document.family.movrix = true;
    document.SetDevicePort(DevicePort("serial.spf:COM7"));
    MainPanelConnect* panel = Show(&document);
    auto* wrapper = wxDynamicCast(panel->GetPaneWindow(), wxScrolledWindow);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(wrapper, panel->GetParent());
    EXPECT_EQ("panel", wrapper->GetName());
    const wxSize card = panel->GetSize();
    EXPECT_EQ(card, panel->GetMinSize());
    EXPECT_EQ(card, panel->GetMaxSize());

    frame->Show();
    kqtest::ActivateAndWait(frame);
    kqtest::FlushEvents();
    EXPECT_EQ(card, panel->GetSize()) << "the card does not grow with the pane";
    const wxRect inPane = panel->GetRect();
    const wxSize pane = wrapper->GetClientSize();
    EXPECT_NEAR(pane.x / 2, inPane.x + inPane.width / 2, 2);
    EXPECT_NEAR(pane.y / 2, inPane.y + inPane.height / 2, 2);
    kqtest::SaveScreenshot(frame, "connect_pane");

    frame->SetClientSize(card.x / 2, card.y / 2);
    frame->Layout();
    kqtest::FlushEvents();
    EXPECT_EQ(card, panel->GetSize());
    EXPECT_GT(wrapper->GetVirtualSize().x, wrapper->GetClientSize().x) << "the pane scrolls to the card";
    panel->SetDocument(nullptr);

    const size_t children = frame->GetChildren().size();
    panel->Destroy();
    kqtest::FlushEvents();
    EXPECT_EQ(children - 1, frame->GetChildren().size()) << "the wrapper went with the card";
}
}
