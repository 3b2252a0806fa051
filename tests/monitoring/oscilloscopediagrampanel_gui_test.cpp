// The oscilloscope diagram under the display: what it draws for the channels
// (at most four, hidden ones not at all, zero markers only on the plot), the
// bare background of a window too small, the value tip, the clipboard copy and
// the exported images; screenshots of each.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "monitoring/oscilloscopemenu.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "support/textentryanswer.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <vector>

namespace
{
constexpr uint32_t Channels = 5;
const wxColour Colours[Channels] = { wxColour(0, 0, 255), wxColour(220, 0, 0), wxColour(0, 150, 0),
                                     wxColour(200, 0, 200), wxColour(0, 160, 160) };

// A drive's ramp recorded over 10 s at 20 ms: speed, current, DC bus voltage,
// torque and a fifth active channel that the diagram has no room for.
struct DiagramTest : testing::Test
{
    kq::ScopeRawData store{ 1024, Channels, true };
    kqx::ScopeData scope{ store };
    wxFrame* frame = nullptr;
    OscilloscopeDiagramPanel* panel = nullptr;

    DiagramTest()
    {
        scope.SetUnassignedValue(0);
        const wxString names[Channels] = { "Speed", "Current", "DC bus", "Torque", "Temperature" };
        const wxString units[Channels] = { "rpm", "A", "V", "Nm", L"\u00b0C" };
        const double perDiv[Channels] = { 500, 2, 100, 10, 10 };
        for (uint32_t c = 0; c < Channels; ++c)
        {
            scope.SetChannelAssignment(c, int32_t(0x60001 + c));
            kqx::ScopeChannelInfo info(names[c], units[c], 1, Colours[c]);
            info.SetPerDivText(wxString::Format("%g %s", perDiv[c], units[c]));
            scope.SetChannelInfo(c, info);
            scope.SetValuePerDiv(c, perDiv[c]);
        }
        scope.SetPosition(2, -4);
        for (int i = 0; i < 500; ++i)
        {
            const double t = i * 0.02;
            const double ramp = std::min(t / 4, 1.0);
            const double record[Channels] = { 1480 * ramp, 3 + 5 * (t < 4) + 0.3 * std::sin(9 * t),
                                              560.0 - 15 * (t < 4), 28.0 * (t < 4) + 4, 41 + t };
            store.AddSamplesTagged(record, Channels, 134100000000000000LL + int64_t(i) * 200000);
        }
        scope.SetTimePerDiv(1.0);
        scope.SetComment("acceleration to 1480 rpm");
        scope.SetState(kqx::ScopeData::StateStopped);
    }
    ~DiagramTest() override
    {
        delete frame;
        kqtest::FlushEvents();
    }

    void Show(const wxSize& size)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Oscilloscope", wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_FRAME_STYLE, "frame");
        panel = new OscilloscopeDiagramPanel(&scope, nullptr, frame);
        panel->SetMinSize(wxSize(10, 10));
        frame->SetClientSize(size);
        panel->SetSize(frame->GetClientSize());
        panel->Show();
        frame->Show();
        kqtest::WaitUntilPlaced(frame);
        kqtest::FlushEvents();
    }

    wxImage Rendered()
    {
        wxBitmap bitmap;
        panel->RenderToBitmap(bitmap);
        return bitmap.ConvertToImage();
    }
};

// Pixels of exactly the colour within the rectangle.
int CountColour(const wxImage& image, const wxColour& colour, const wxRect& within)
{
    int count = 0;
    for (int y = std::max(0, within.y); y <= std::min(image.GetHeight() - 1, within.GetBottom()); ++y)
        for (int x = std::max(0, within.x); x <= std::min(image.GetWidth() - 1, within.GetRight()); ++x)
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green()
                && image.GetBlue(x, y) == colour.Blue();
    return count;
}
}

TEST_F(DiagramTest, FiveActiveChannelsOfWhichFourAreDrawn)
{
    Show(wxSize(900, 600));
    kqtest::Shot(frame, "oscilloscope_diagram_five_channels");
    const wxImage image = Rendered();
    const wxRect all(image.GetSize());
    for (uint32_t c = 0; c < 4; ++c)
    {
        EXPECT_GT(CountColour(image, Colours[c], panel->GetPlotRect()), 20) << "curve " << c;
        EXPECT_FALSE(panel->GetLegendCell(int(c)).IsEmpty());
    }
    EXPECT_EQ(0, CountColour(image, Colours[4], all)) << "the fifth channel has no room";
}

TEST_F(DiagramTest, AHiddenChannelDrawsNothing)
{
    scope.SetChannelShown(1, false);
    Show(wxSize(900, 600));
    kqtest::Shot(frame, "oscilloscope_diagram_hidden_channel");
    const wxImage image = Rendered();
    EXPECT_EQ(0, CountColour(image, Colours[1], wxRect(image.GetSize())));
    EXPECT_GT(CountColour(image, Colours[0], panel->GetPlotRect()), 20);
}

// The zero-marker strip lies left of the plot: a channel whose zero level is
// below the plot gets no ground symbol there (the DC bus sits 4 divisions
// down, apart from the others' zero on the centre line).
TEST_F(DiagramTest, AZeroLevelOffThePlotHasNoMarker)
{
    Show(wxSize(900, 600));
    const wxRect plot = panel->GetPlotRect();
    const wxRect markers(plot.x - 14, plot.y, 14, plot.height + 14);
    EXPECT_GT(CountColour(Rendered(), Colours[2], markers), 3) << "the marker of a zero level on the plot";
    scope.SetPosition(2, -6);
    kqtest::Shot(frame, "oscilloscope_diagram_zero_off_plot");
    EXPECT_EQ(0, CountColour(Rendered(), Colours[2], markers));
}

// A recording the drive interrupted for four seconds: the curve stops at
// the last sample before the gap and goes on from the first after it, with
// nothing drawn between them.
TEST_F(DiagramTest, TheCurveBreaksWhereTheDriveWasSilent)
{
    scope.Clear();
    for (int i = 0; i <= 500; ++i)
    {
        const double t = i * 0.02;
        if (t > 2.0 && t < 6.0)
            continue;
        const double record[Channels] = { 1000, 3, 560, 4, 41 };
        store.AddSamplesTagged(record, Channels, 134100000000000000LL + int64_t(i) * 200000);
    }
    scope.Update();
    ASSERT_EQ(std::vector<uint32_t>({ 101 }), scope.GetCurveBreaks());
    Show(wxSize(900, 600));
    kqtest::Shot(frame, "oscilloscope_diagram_gap");
    const wxImage image = Rendered();
    const wxRect plot = panel->GetPlotRect();
    const auto columnsOf = [&](double from, double to) {
        const int left = plot.x + int(std::ceil(plot.width * from / 10.0));
        const int right = plot.x + int(std::floor(plot.width * to / 10.0));
        return wxRect(left, plot.y, right - left + 1, plot.height);
    };
    EXPECT_GT(CountColour(image, Colours[0], columnsOf(0.2, 1.8)), 20) << "before the gap";
    EXPECT_EQ(0, CountColour(image, Colours[0], columnsOf(2.2, 5.8))) << "the gap";
    EXPECT_GT(CountColour(image, Colours[0], columnsOf(6.2, 9.8)), 20) << "after the gap";
}

// A paint only draws: records that arrived since the last refresh stay in
// the store's input until the data are brought up to date, and auto scaling
// widens no scale while drawing. What the refresh takes in is drawn next.
TEST_F(DiagramTest, DrawingLeavesTheDataAsItIs)
{
    Show(wxSize(900, 600));
    scope.SetAutoScale(true);
    scope.SetState(kqx::ScopeData::StateSampling);
    for (int i = 500; i < 600; ++i)
    {
        // Speed far above the top of 2500 rpm that 500 rpm per division give.
        const double record[Channels] = { 6000, 3, 560, 4, 45 };
        store.AddSamplesTagged(record, Channels, 134100000000000000LL + int64_t(i) * 200000);
    }
    const uint32_t held = scope.GetSampleCount();
    const uint32_t plotted = scope.GetPointCount();
    const int32_t counter = scope.GetChangeCounter();
    Rendered();
    panel->Refresh();
    panel->Update();
    EXPECT_EQ(held, scope.GetSampleCount());
    EXPECT_EQ(plotted, scope.GetPointCount());
    EXPECT_EQ(counter, scope.GetChangeCounter());
    EXPECT_EQ(500.0, scope.GetValuePerDiv(0));

    scope.Update();
    EXPECT_EQ(held + 100, scope.GetSampleCount());
    EXPECT_GT(scope.GetValuePerDiv(0), 1000.0);
    Rendered();
    EXPECT_EQ(held + 100, scope.GetPointCount());
}

TEST_F(DiagramTest, TooSmallShowsTheBackgroundOnly)
{
    Show(wxSize(199, 400));
    kqtest::Shot(frame, "oscilloscope_diagram_199x400");
    const wxImage image = Rendered();
    ASSERT_EQ(wxSize(199, 400), image.GetSize());
    const wxRect inside = wxRect(image.GetSize()).Deflate(1);
    EXPECT_EQ(inside.width * inside.height, CountColour(image, *wxWHITE, inside));
    for (const wxPoint& edge : { wxPoint(99, 0), wxPoint(99, 399), wxPoint(0, 200), wxPoint(198, 200) })
        EXPECT_EQ(1, CountColour(image, *wxBLACK, wxRect(edge, wxSize(1, 1)))) << edge.x << "," << edge.y;
}

TEST_F(DiagramTest, ValueTipOverARecordAndOverEmptyPlot)
{
    scope.SetTimePerDiv(2.0); // the 10 s of records fill half the plot
    Show(wxSize(900, 600));
    Rendered();
    const wxRect plot = panel->GetPlotRect();
    panel->UpdateValueTip(wxPoint(plot.x + 1, plot.y + plot.height / 2));
    const wxString tip = panel->GetToolTipText();
    EXPECT_TRUE(tip.StartsWith("Time = ")) << tip;
    EXPECT_TRUE(tip.Contains("\nSpeed = ")) << tip;
    EXPECT_TRUE(tip.Contains("\nTemperature = ")) << tip;
    // Beyond the last record the tip shows the time alone, on a sample's time.
    panel->UpdateValueTip(wxPoint(plot.x + plot.width * 3 / 4, plot.y + 5));
    const wxString time = panel->GetToolTipText();
    // Rounded to the 20 ms sample interval: the hundredths are even.
    ASSERT_TRUE(time.StartsWith("Time = 1") && time.EndsWith(" s") && !time.Contains("\n")) << time;
    EXPECT_EQ(0, (time[time.length() - 3].GetValue() - '0') % 2) << time;
    panel->UpdateValueTip(wxPoint(2, 2));
    EXPECT_TRUE(panel->GetToolTipText().empty());
}

// The clipboard's bitmap lives in this process while it runs: read it back here.
TEST_F(DiagramTest, CopiedBitmapEqualsTheRendering)
{
    Show(wxSize(700, 500));
    panel->CopyToClipboard();
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->Open());
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    const wxImage copied = data.GetBitmap().ConvertToImage();
    const wxImage rendered = Rendered();
    ASSERT_EQ(rendered.GetSize(), copied.GetSize());
    EXPECT_EQ(0, memcmp(rendered.GetData(), copied.GetData(), size_t(rendered.GetWidth()) * rendered.GetHeight() * 3));
}

TEST_F(DiagramTest, ExportedImagesReadBack)
{
    wxInitAllImageHandlers();
    kqtest::TempDir dir;
    Show(wxSize(700, 500));
    struct Case
    {
        int filter;
        const char* name;
        wxBitmapType type;
    };
    for (const Case& c : std::vector<Case>{ { 0, "trace.png", wxBITMAP_TYPE_PNG }, { 1, "trace.bmp", wxBITMAP_TYPE_BMP } })
    {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(c.name);
        const kqx::FileDialogResponder previous =
            kqx::SetFileDialogResponder([&](wxFileDialog& dialog, wxString& chosen) {
                dialog.SetFilterIndex(c.filter);
                chosen = path;
                return wxID_OK;
            });
        panel->ExportImage();
        kqx::SetFileDialogResponder(previous);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, c.type));
        EXPECT_EQ(panel->GetClientSize(), image.GetSize());
        EXPECT_GT(CountColour(image, Colours[0], panel->GetPlotRect()), 20);
    }
}

// A click on the diagram returns at once (no drag begins without a move), and
// the comment entered in the menu's dialog shows in the information line.
TEST(OscilloscopeDiagram, AClickReturnsAndTheCommentDialogSetsTheComment)
{
    MovrixOscilloscopeDocument document;
    kqx::ScopeData* scope = document.CreateScopeData(64, 4);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Oscilloscope", wxDefaultPosition, wxSize(640, 480),
                              wxDEFAULT_FRAME_STYLE, "frame");
    auto* panel = new OscilloscopeDiagramPanel(scope, &document, frame);
    panel->Show();
    frame->Show();
    kqtest::WaitUntilPlaced(frame);
    kqtest::Click(panel);
    kqtest::FlushEvents();

    kqtest::TextEntryAnswer answer("after the motor change");
    wxCommandEvent command(wxEVT_MENU, OscilloscopeMenu::AddCommentId);
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ("Add Comment", answer.title);
    EXPECT_EQ("Enter comment", answer.message);
    EXPECT_EQ("after the motor change", scope->GetComment());
    delete frame;
    kqtest::FlushEvents();
}
