#include <gtest/gtest.h>

#include "common.wx/widgets/drawing.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <vector>

namespace
{
// Draws on a white bitmap and hands back its pixels.
class Canvas
{
public:
    Canvas(int width, int height) : m_bitmap(width, height, 24)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }
    wxDC& DC() { return m_dc; }
    wxImage Image()
    {
        m_dc.SelectObject(wxNullBitmap);
        return m_bitmap.ConvertToImage();
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

bool IsColour(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

// Columns of the row (rows of the column) in that colour.
int CountAlongRow(const wxImage& image, int y, const wxColour& colour)
{
    int count = 0;
    for (int x = 0; x < image.GetWidth(); ++x)
        count += IsColour(image, x, y, colour);
    return count;
}

int CountAlongColumn(const wxImage& image, int x, const wxColour& colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        count += IsColour(image, x, y, colour);
    return count;
}
}

TEST(Drawing, MeasurementGridDivisionsFollowTheSize)
{
    const wxColour major(255, 0, 0);
    const wxColour minor(0, 0, 255);
    const struct
    {
        int width;
        int height;
        int majorLines;
        int minorLines;
    } cases[] = {
        {500, 300, 11, 0},
        {1200, 800, 11, 10},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(c.width, c.height);
        kqx::DrawGrid(canvas.DC(), wxRect(0, 0, c.width, c.height), wxPen(major), wxPen(minor));
        const wxImage image = canvas.Image();
        // Along a row between the horizontal lines the vertical lines show.
        const int row = (c.height - 1) / 20 + 1;
        EXPECT_EQ(c.majorLines, CountAlongRow(image, row, major)) << c.width;
        EXPECT_EQ(c.minorLines, CountAlongRow(image, row, minor)) << c.width;
        const int column = (c.width - 1) / 40 + 1;
        EXPECT_EQ(c.majorLines, CountAlongColumn(image, column, major)) << c.width;
        EXPECT_EQ(c.minorLines, CountAlongColumn(image, column, minor)) << c.width;
    }
}

TEST(Drawing, ValueBarMarksWhereItLeavesItsFrame)
{
    const wxColour bar(0, 128, 0);
    const wxColour marker(255, 0, 0);
    const struct
    {
        double length;
        double offset;
        bool inside;
        bool leftMarker;
        bool rightMarker;
        int barPixels;
    } cases[] = {
        {0.5, 0.25, true, false, false, 51},   // inner width 100: from 24 to 74
        {0.5, 0.75, false, false, true, 26},   // clipped at the right
        {0.05, -0.1, false, true, false, 0},   // wholly left of the frame: no bar
        {0.1, 1.2, false, false, true, 0},
        {-1.0, 0.0, true, false, false, 0},    // a negative length draws only the outline
    };
    for (const auto& c : cases)
    {
        Canvas canvas(110, 20);
        canvas.DC().SetPen(*wxBLACK_PEN);
        canvas.DC().SetBrush(wxBrush(bar));
        EXPECT_EQ(c.inside, kqx::DrawValueBar(canvas.DC(), wxRect(2, 2, 104, 12), c.length, c.offset, marker))
            << c.offset;
        const wxImage image = canvas.Image();
        const int row = 8;
        EXPECT_EQ(c.barPixels, CountAlongRow(image, row, bar)) << c.offset;
        EXPECT_EQ(c.leftMarker, IsColour(image, 3, row, marker)) << c.offset;
        EXPECT_EQ(c.rightMarker, IsColour(image, 104, row, marker)) << c.offset;
    }
}

TEST(Drawing, StateSavedAndRestored)
{
    Canvas canvas(10, 10);
    wxDC& dc = canvas.DC();
    dc.SetPen(*wxRED_PEN);
    const int first = kqx::SaveDCState(dc);
    dc.SetPen(*wxBLUE_PEN);
    const int second = kqx::SaveDCState(dc);
    EXPECT_EQ(first + 1, second);
    dc.SetPen(*wxGREEN_PEN);
    EXPECT_TRUE(kqx::RestoreDCState(dc, -1));
    EXPECT_EQ(*wxBLUE, dc.GetPen().GetColour());
    EXPECT_TRUE(kqx::RestoreDCState(dc, first));
    EXPECT_EQ(*wxRED, dc.GetPen().GetColour());
    EXPECT_FALSE(kqx::RestoreDCState(dc, second));  // forgotten with the earlier one
}

TEST(Drawing, GroundSymbolAndCross)
{
    Canvas canvas(40, 40);
    canvas.DC().SetPen(*wxBLACK_PEN);
    EXPECT_EQ(wxPoint(19, 5), kqx::DrawGroundSymbol(canvas.DC(), wxRect(0, 5, 40, 30)));
    kqx::DrawCrossMarker(canvas.DC(), wxPoint(30, 2));
    const wxImage image = canvas.Image();
    // Away from the line ends, which the toolkit may draw softened.
    EXPECT_TRUE(IsColour(image, 19, 12, *wxBLACK));    // the stem, down from the top's centre
    EXPECT_TRUE(IsColour(image, 3, 5 + 30 - 2 * 6 - 1, *wxBLACK));   // the first bar across the width
    EXPECT_TRUE(IsColour(image, 35, 2, *wxBLACK));     // the cross reaches 5 pixels right
}

// The runs come out as exactly their pixels, in the colour and nothing
// softened around them; the dc's own pen and brush draw as before afterwards.
TEST(Drawing, ColumnRunsAreExactlyTheirPixels)
{
    const wxColour curve(0, 0, 200);
    std::vector<kqx::ColumnRun> runs(4);
    runs[0] = kqx::ColumnRun{ 2, 5 };
    runs[2] = kqx::ColumnRun{ 0, 0 };
    runs[3] = kqx::ColumnRun{ 4, 9 };
    Canvas canvas(12, 14);
    wxDC& dc = canvas.DC();
    dc.SetPen(*wxRED_PEN);
    dc.SetBrush(*wxGREEN_BRUSH);
    kqx::DrawColumnRuns(dc, runs, wxPoint(3, 2), curve);
    dc.DrawRectangle(8, 10, 3, 3);
    const wxImage image = canvas.Image();
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 14; ++y)
        {
            const int column = x - 3;
            const bool inRun = column >= 0 && column < 4 && !runs[size_t(column)].IsEmpty()
                && y - 2 >= runs[size_t(column)].top && y - 2 <= runs[size_t(column)].bottom;
            const bool inRectangle = x >= 8 && x <= 10 && y >= 10 && y <= 12;
            if (inRectangle)
                continue;
            EXPECT_EQ(inRun ? curve : *wxWHITE, wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                << x << "," << y;
        }
    EXPECT_TRUE(IsColour(image, 9, 11, *wxGREEN)) << "the dc's brush";
    EXPECT_TRUE(IsColour(image, 8, 11, *wxRED)) << "the dc's pen: " << image.GetRed(8, 11) << " "
                                                << image.GetGreen(8, 11) << " " << image.GetBlue(8, 11);
}
