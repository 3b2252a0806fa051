// The bases of the centre panes: the fixed window attributes, the pane window
// and what Destroy takes with it, the document binding, and the gradient with
// its raised card as a user sees it.
#include <gtest/gtest.h>

#include "core/fakedocument.h"
#include "frames/mainpanelwithgradient.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/frame.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// The smallest concrete pane: it passes an id, position, size and border that the base is expected
// to disregard, so the first test can tell whether any of them got through.
class GradientPanel : public MainPanelWithGradient
{
public:
    GradientPanel(InverterDocument* document, wxWindow* parent, int scrolled, bool card)
        : MainPanelWithGradient(document, parent, 4711, scrolled, wxPoint(7, 7), wxSize(33, 33), wxBORDER_SIMPLE,
                                "panel")
    {
        wxBoxSizer* sizer = CreateTitleHead("Pane Title");
        auto* content = new wxBoxSizer(wxVERTICAL);
        content->Add(new wxStaticText(this, wxID_ANY, "Content of the card"), 0, wxALL, 30);
        sizer->Add(content, 0, wxLEFT | wxRIGHT, 40);
        // The gradient tests get this sizer back through GetContentSizer and take the card's
        // rectangle from it. The pointer doesn't own the sizer.
        if (card)
            m_contentSizer = content;
        // From here the panel owns the sizer, and with it the nested content sizer.
        SetSizer(sizer);
        // The minimum keeps the panel as large as its content, so a smaller wrapper has something
        // to scroll.
        SetMinClientSize(sizer->GetMinSize());
    }
    void UpdateItems() override { ++updates; }

    int updates = 0;
};

class MainPanelTest : public testing::Test
{
protected:
    MainPanelTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Main panels", wxPoint(20, 20), wxSize(640, 720));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(sizer);
    }
    ~MainPanelTest() override
    {
        // Destroying a top-level window only queues its deletion, so the events are flushed to
        // finish it before the next test. Panels that a test leaves in the frame go with it.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Shows the pane window filling the frame, as the docking manager would.
    void ShowInFrame(MainPanel* panel)
    {
        // The pane window goes into the sizer, not the panel: for a scrolled panel that is the
        // wrapper, the frame's direct child.
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        // Panels start hidden and a sizer gives hidden windows no room, so Show has to come before
        // Layout.
        panel->Show();
        frame->Layout();
        kqtest::ActivateAndWait(frame);
        frame->Update();
        kqtest::FlushEvents();
    }
    // What the panel paints on the window, drawn into a bitmap of its size
    // (a capture of the screen would depend on the window manager's timing);
    // the screen is saved as well, to be looked at.
    wxImage Render(MainPanelWithGradient* panel, wxWindow* window, const wxString& name)
    {
        kqtest::SaveScreenshot(window, name);
        wxBitmap bitmap(window->GetClientSize());
        {
            // The inner block ends the DC's life, which releases the bitmap before it is converted
            // to an image.
            wxMemoryDC dc(bitmap);
            // Black is none of the expected background colours, so a spot the panel fails to paint
            // shows up in the pixel checks.
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            panel->DrawBackground(dc, window);
        }
        return bitmap.ConvertToImage();
    }

    wxFrame* frame;
};

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST_F(MainPanelTest, ThePanelTakesItsOwnIdAndStyleStartsHiddenAndIsItsOwnPaneWindow)
{
    auto* panel = new GradientPanel(nullptr, frame, 0, false);
    EXPECT_NE(4711, panel->GetId());
    EXPECT_EQ(MainPanel::PanelStyle, panel->GetWindowStyleFlag() & MainPanel::PanelStyle);
    // The border bits are compared under their mask, because a border style is one value within
    // the flags.
    EXPECT_NE(wxBORDER_SIMPLE, panel->GetWindowStyleFlag() & wxBORDER_MASK) << "the given style is not used";
    EXPECT_NE(wxPoint(7, 7), panel->GetPosition());
    EXPECT_FALSE(panel->IsShown()) << "the main frame shows it after docking it";
    EXPECT_EQ(frame, panel->GetParent());
    EXPECT_EQ(panel, panel->GetPaneWindow());
    EXPECT_FALSE(panel->IsScrolled());
    EXPECT_FALSE(panel->HasActiveItems());
    EXPECT_EQ(wxColour(232, 232, 232), panel->GetBackgroundColour());
    EXPECT_EQ("panel", panel->GetName());
    EXPECT_TRUE(panel->IsKindOf(wxCLASSINFO(MainPanel)));
    EXPECT_STREQ(L"MainPanelWithGradient", wxCLASSINFO(MainPanelWithGradient)->GetClassName());
    EXPECT_EQ(nullptr, wxCLASSINFO(MainPanel)->CreateObject()) << "the bases are abstract";

    // The frame lists its direct children, so the count must fall by exactly one when the panel
    // goes.
    const size_t children = frame->GetChildren().size();
    panel->Destroy();
    kqtest::FlushEvents();
    EXPECT_EQ(children - 1, frame->GetChildren().size()) << "only the panel went";
}

TEST_F(MainPanelTest, AScrolledPanelLivesInItsWrapperWhichIsThePaneWindowAndGoesWithIt)
{
    auto* panel = new GradientPanel(nullptr, frame, 1, true);
    // The cast gives null if the parent is no scrolled window, and the assertion then ends the
    // test before the wrapper is used.
    auto* wrapper = wxDynamicCast(panel->GetParent(), wxScrolledWindow);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(frame, wrapper->GetParent());
    EXPECT_EQ("panel", wrapper->GetName());
    EXPECT_EQ(wrapper, panel->GetPaneWindow());
    EXPECT_TRUE(panel->IsScrolled());
    int xRate = 0;
    int yRate = 0;
    wrapper->GetScrollPixelsPerUnit(&xRate, &yRate);
    EXPECT_EQ(20, xRate);
    EXPECT_EQ(20, yRate);
    ASSERT_NE(nullptr, wrapper->GetSizer());
    EXPECT_NE(nullptr, wrapper->GetSizer()->GetItem(panel));

    // A pane smaller than the panel scrolls.
    ShowInFrame(panel);
    frame->SetClientSize(200, 120);
    frame->Layout();
    kqtest::FlushEvents();
    // A virtual height above the client height is accepted too, so the check doesn't depend on a
    // scrollbar being shown.
    EXPECT_TRUE(wrapper->HasScrollbar(wxVERTICAL) || wrapper->GetVirtualSize().y > wrapper->GetClientSize().y);

    const size_t children = frame->GetChildren().size();
    panel->Destroy();
    kqtest::FlushEvents();
    // The panel is the wrapper's child and not counted here; a fall by one therefore means that
    // destroying the panel took the wrapper along.
    EXPECT_EQ(children - 1, frame->GetChildren().size()) << "the wrapper went, and the panel inside it";
}

TEST_F(MainPanelTest, ADocumentChangeLeavesThePanelRegisteredWithNeither)
{
    fake::Drive drive;
    fake::FakeDocument first(drive);
    fake::FakeDocument second(drive);
    {
        auto* panel = new GradientPanel(&first, frame, 0, false);
        EXPECT_EQ(&first, panel->GetDocument());
        first.AddListener(panel, 6001, 0x20001);
        first.AddWriteListener(panel, 6002, 0x20002, WriteTicket(1));
        // NotifyKey returns how many listeners it reached for the key, which makes the
        // registration visible from outside.
        EXPECT_EQ(1u, first.NotifyKey(0x20001));

        panel->SetDocument(&second);
        EXPECT_EQ(&second, panel->GetDocument());
        EXPECT_EQ(0u, first.NotifyKey(0x20001)) << "left the old document's lists";
        // The test registers the panel with the second document itself and then counts one
        // listener there, not two.
        second.AddListener(panel, 6001, 0x20001);
        EXPECT_EQ(1u, second.NotifyKey(0x20001));
        // The documents are locals and die before the fixture destroys the frame, so a panel bound
        // to one has to be gone before the test body ends.
        panel->Destroy();
        kqtest::FlushEvents();
    }
    EXPECT_EQ(0u, second.NotifyKey(0x20001)) << "the destructor leaves the document's lists";

    auto* panel = new GradientPanel(&first, frame, 0, false);
    first.AddListener(panel, 6001, 0x20001);
    panel->SetDocument(nullptr);
    EXPECT_EQ(nullptr, panel->GetDocument());
    EXPECT_EQ(0u, first.NotifyKey(0x20001));
    panel->Destroy();
    kqtest::FlushEvents();
}

TEST_F(MainPanelTest, TheGradientFadesOverFourHundredPixelsAboveASolidAreaAndTheCardIsRaised)
{
    auto* panel = new GradientPanel(nullptr, frame, 0, true);
    ShowInFrame(panel);
    // The samples at y = 450 must lie inside the image and below the 400-pixel band.
    ASSERT_GT(panel->GetClientSize().y, 500);
    const wxImage image = Render(panel, panel, "main_panel_gradient");
    ASSERT_TRUE(image.IsOk());

    // Five pixels from the right edge is clear of the card, so the background alone is measured.
    // The tolerance of 3 leaves room for how the gradient is stepped.
    const wxColour top = PixelAt(image, image.GetWidth() - 5, 1);
    EXPECT_NEAR(220, top.Red(), 3);
    EXPECT_NEAR(226, top.Blue(), 3);
    // Halfway down the band the red must lie strictly between the top's, about 220, and the solid
    // area's 238.
    const wxColour middle = PixelAt(image, image.GetWidth() - 5, 200);
    EXPECT_GT(middle.Red(), top.Red());
    EXPECT_LT(middle.Red(), 238);
    EXPECT_EQ(wxColour(238, 242, 245), PixelAt(image, image.GetWidth() - 5, 450)) << "solid below the band";
    EXPECT_EQ(wxColour(238, 242, 245), PixelAt(image, 5, image.GetHeight() - 2));

    wxSizer* card = panel->GetContentSizer();
    const wxRect rect(card->GetPosition(), card->GetSize());
    // Four pixels in from the left and bottom misses the card's edges, and also the text, which
    // has a 30-pixel border around it.
    const wxPoint inside = rect.GetPosition() + wxPoint(4, rect.height - 4);
    EXPECT_EQ(wxColour(232, 232, 232), PixelAt(image, inside.x, inside.y)) << "the card's colour";
    const wxColour light = PixelAt(image, rect.x, rect.y + rect.height / 2);
    // GetRight is the last column inside the rectangle, x + width - 1, so both samples lie on the
    // card's own edges.
    const wxColour dark = PixelAt(image, rect.GetRight(), rect.y + rect.height / 2);
    EXPECT_GT(light.Red(), dark.Red()) << "raised: light left edge, dark right edge";
}

TEST_F(MainPanelTest, TheWrapperShowsTheGradientButNeverTheCard)
{
    auto* panel = new GradientPanel(nullptr, frame, 1, true);
    ShowInFrame(panel);
    wxWindow* wrapper = panel->GetPaneWindow();
    // The same panel draws for both windows; the window passed in decides whether the card
    // appears.
    const wxImage image = Render(panel, wrapper, "main_panel_gradient_scrolled");
    ASSERT_TRUE(image.IsOk());
    // Right of the panel, the wrapper's own area: gradient and solid area, no card.
    const int x = image.GetWidth() - 5;
    // The column must lie beyond the panel, or the sample would not be from the area that the
    // wrapper alone covers.
    ASSERT_GT(x, panel->GetSize().x);
    EXPECT_NEAR(220, PixelAt(image, x, 1).Red(), 3);
    EXPECT_EQ(wxColour(238, 242, 245), PixelAt(image, x, 450));
    // Where the card lies the wrapper draws the gradient; the panel inside
    // paints the same band from the pane's client size, and its card.
    wxSizer* card = panel->GetContentSizer();
    const wxPoint inside = card->GetPosition() + wxPoint(4, card->GetSize().y - 4);
    EXPECT_NE(wxColour(232, 232, 232), PixelAt(image, inside.x, inside.y)) << "no card on the wrapper";
    // The same point is read from the panel's own drawing, where the card does appear.
    const wxImage onPanel = Render(panel, panel, "main_panel_gradient_scrolled_panel");
    EXPECT_EQ(wxColour(232, 232, 232), PixelAt(onPanel, inside.x, inside.y));
    EXPECT_NEAR(220, PixelAt(onPanel, 1, 1).Red(), 3);
}
}
