/*
 * Renders the gauge into memory bitmaps and counts coloured pixels, which shows whether pointer,
 * centre disc and tick marks were drawn without a visible window. The part under test is given a
 * pure colour in the settings, and every count paints the gauge afresh. Tests of the tick marks
 * set the value to NaN, so that no pointer mixes with the red they count.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/circulargaugecontrol.h"
#include "support/guiwait.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The low byte is red, so this is the same colour as wxRED, which Count is given.
constexpr uint32_t Red = 0x0000FF;  // 0x00BBGGRR
constexpr uint32_t Green = 0x00FF00;

// A gauge of a width in a hidden frame, painted into a memory bitmap.
struct Gauge
{
    explicit Gauge(const kq::PropertyMap& settings, int width = 200)
    {
        // The frame is 50 pixels larger than the gauge to leave room for its borders.
        frame = new wxFrame(nullptr, wxID_ANY, "gauge", wxPoint(0, 0), wxSize(width + 50, width + 50));
        gauge = new kqx::CircularGaugeControl(settings, frame, wxID_ANY, wxPoint(0, 0), wxSize(width, width));
    }
    ~Gauge() { frame->Destroy(); }

    wxImage Paint()
    {
        wxBitmap bitmap(gauge->GetClientSize());
        {
            // The inner block ends the DC's life, which releases the bitmap before it is converted
            // to an image.
            wxMemoryDC dc(bitmap);
            gauge->Render(dc);
        }
        return bitmap.ConvertToImage();
    }
    // Pixels of exactly that colour.
    int Count(const wxColour& colour)
    {
        // Blended edge pixels differ in some channel and are left out, so the result is smaller
        // than the drawn area.
        const wxImage image = Paint();
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
        return n;
    }

    // Pixels where red clearly dominates: also the anti-aliased edges of thin lines.
    int CountReddish()
    {
        // Green must equal blue, which holds for red blended with white or grey. A pixel of 255,
        // 180, 180 counts with a difference of 75, while 255, 200, 200 with 55 does not.
        const wxImage image = Paint();
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += image.GetRed(x, y) - image.GetGreen(x, y) > 60 && image.GetGreen(x, y) == image.GetBlue(x, y);
        return n;
    }

    // The frame owns the gauge as its child, so destroying the frame is enough.
    wxFrame* frame;
    kqx::CircularGaugeControl* gauge;
};

kq::PropertyMap PointerSettings()
{
    kq::PropertyMap s;
    s.SetDouble("start value", 0);
    s.SetDouble("end value", 100);
    s.SetULong("color pointer", Red);
    s.SetULong("color center circle", Green);
    return s;
}

// All rows use one gauge, so the last one also shows that the pointer returns after infinite
// values. 1e300 lies far beyond the end value 100 but is finite, and still gets a pointer.
TEST(CircularGaugeControl, DrawsNoPointerForValuesThatAreNoNumber)
{
    Gauge g(PointerSettings());
    struct Row
    {
        double value;
        bool pointer;
    };
    for (const Row& row : {Row{50, true}, Row{NaN, false}, Row{std::numeric_limits<double>::infinity(), false},
                           Row{-std::numeric_limits<double>::infinity(), false}, Row{1e300, true}})
    {
        g.gauge->SetValue(row.value);
        EXPECT_EQ(row.pointer, g.Count(*wxRED) > 20) << row.value;
        EXPECT_GT(g.Count(*wxGREEN), 50) << "the centre disc stays, " << row.value;
    }
}

// Start and end are both 0, which leaves no range to map a value onto. The value 50 is an ordinary
// number, so the missing pointer is due to the scale alone.
TEST(CircularGaugeControl, AnInvalidScaleDrawsNeitherPointerNorCentre)
{
    kq::PropertyMap s = PointerSettings();
    s.SetDouble("end value", 0);
    s.SetDouble("value", 50);
    Gauge g(s);
    EXPECT_EQ(0, g.Count(*wxRED));
    EXPECT_EQ(0, g.Count(*wxGREEN));
}

TEST(CircularGaugeControl, ThinTicksOnlyFromARadiusOfFifty)
{
    kq::PropertyMap s;
    s.SetDouble("start value", 0);
    s.SetDouble("end value", 100);
    s.SetDouble("marker increment", 2);
    s.SetULong("thick marker factor", 0);
    s.SetULong("medium marker factor", 0);
    s.SetULong("scale text factor", 0);
    s.SetULong("color marker thin", Red);
    s.SetDouble("thin marker length", 0.2);
    s.SetDouble("value", NaN);
    // Widths 101 and 102 lie on either side of the limit. If the gauge's margin or rounding
    // changes, these widths have to change with it.
    for (int width : {60, 100, 101})
    {
        Gauge g(s, width);
        EXPECT_EQ(0, g.CountReddish()) << "radius " << g.gauge->GetRadius();
    }
    for (int width : {102, 200})
    {
        Gauge g(s, width);
        EXPECT_GT(g.CountReddish(), 20) << "radius " << g.gauge->GetRadius();
    }
}

TEST(CircularGaugeControl, ATickKindLongerThanTheScaleRadiusIsNotDrawn)
{
    kq::PropertyMap s;
    s.SetDouble("start value", 0);
    s.SetDouble("end value", 100);
    s.SetDouble("marker increment", 10);
    s.SetULong("thick marker factor", 1);
    s.SetULong("scale text factor", 0);
    s.SetULong("color marker thick", Red);
    s.SetDouble("value", NaN);
    Gauge g(s);
    // Proves that the ticks are drawn at their default length, so the zero below comes from the
    // new length alone.
    EXPECT_GT(g.Count(*wxRED), 20);
    s.SetDouble("thick marker length", 1.0);  // longer than the scale radius 0.9
    g.gauge->SetSettings(s);
    EXPECT_EQ(0, g.Count(*wxRED));
}
}
