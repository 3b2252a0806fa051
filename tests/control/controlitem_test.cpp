// The arithmetic of the control items that needs no window: anchors, the bar
// graph's fill and text, which commands may reach the browser.
#include <gtest/gtest.h>

#include "control/controlitem.h"
#include "control/controlitembargraph.h"
#include "control/controlitemclickable.h"
#include "support/scopedlocale.h"

#include <cmath>
#include <limits>

namespace
{
// Feeds tables of inputs to static functions of three control item types and compares each result
// with the row's expected value, so no item and no window is ever created. Anchor builds the
// attribute map that AnchorOffset reads; the bar graph and clickable tests pass their numbers and
// texts directly. Rows are independent of each other, and SCOPED_TRACE names the failing one.
kq::PropertyMap Anchor(const wxString& anchor, int x, int y)
{
    kq::PropertyMap map;
    map.SetString("anchor", anchor);
    // Coordinates go in as text, so AnchorOffset has to parse them, the sign of "-7" included.
    map.SetString("x", wxString::Format("%d", x));
    map.SetString("y", wxString::Format("%d", y));
    return map;
}
}

TEST(ControlItemAnchor, EachAnchorPutsItsPointOfTheItemOnTheSchematicPoint)
{
    // A right or bottom edge takes off the whole size, 100 - 41 = 59 and 100 - 21 = 79; a centre
    // takes off half in whole pixels, 100 - 20 = 80 and 100 - 10 = 90. The two words may come in
    // either order. "Center" with a capital is not recognised and acts like the top left.
    struct Case
    {
        const char* anchor;
        double scale;
        wxPoint offset;
    };
    // A 41 x 21 item on the point (100, 100).
    const Case cases[] = {
        {"", 1.0, {100, 100}},
        {"top left", 1.0, {100, 100}},
        {"center", 1.0, {80, 90}},
        {"bottom", 1.0, {100, 79}},
        {"bottom center", 1.0, {80, 79}},
        {"center bottom", 1.0, {80, 79}},
        {"top center", 1.0, {80, 100}},
        {"right", 1.0, {59, 100}},
        {"right center", 1.0, {59, 90}},
        {"left center", 1.0, {100, 90}},
        {"bottom right", 1.0, {59, 79}},
        {"top right", 1.0, {59, 100}},
        {"Center", 1.0, {100, 100}},
        {"", 1.5, {150, 150}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.anchor);
        EXPECT_EQ(c.offset, ControlItem::AnchorOffset(Anchor(c.anchor, 100, 100), c.scale, wxSize(41, 21)));
    }
    // Products are truncated toward zero: 10 x 1.5 and 20 x 1.5 exactly, 7 x 1.5 = 10.5 to 10.
    EXPECT_EQ(wxPoint(15, 30), ControlItem::AnchorOffset(Anchor("", 10, 20), 1.5, wxSize(1, 1)));
    // The product -10.5 becomes -10; rounding down would give -11 and shift the item by a pixel.
    EXPECT_EQ(wxPoint(10, -10), ControlItem::AnchorOffset(Anchor("", 7, -7), 1.5, wxSize(1, 1)));
}

TEST(ControlItemBarGraph, TheFillIsTheValuesShareOfTheMaximumAndNeverDividesByZero)
{
    // The fill counts ten-thousandths of the maximum: 12.5 of 50 is a quarter, so 2500.
    struct Case
    {
        double value;
        double maximum;
        int fill;
    };
    // NaN compares false with every number, so a check such as "maximum <= 0" alone does not catch
    // it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {50.0, 100.0, 5000}, {100.0, 100.0, 10000}, {12.5, 50.0, 2500}, {0.0, 100.0, 0},
        {150.0, 100.0, 10000},  // more than full stays a full bar
        {50.0, 0.0, 0},         // a maximum of 0: an empty bar
        {50.0, -10.0, 0},       // a negative maximum: an empty bar
        {-5.0, 100.0, 0},       // a negative value: an empty bar
        {nan, 100.0, 0},        {50.0, nan, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
        EXPECT_EQ(c.fill, ControlItemBarGraph::ComputeFill(c.value, c.maximum));
    }
}

TEST(ControlItemBarGraph, TheLabelCarriesTheUnitInBracketsOnlyWhenItBeginsWithADigit)
{
    // The decimal separator depends on the locale; without this a comma locale could give "12,5
    // Hz".
    kqtest::ScopedThreadLocale locale("C");
    EXPECT_EQ("12.5 Hz", ControlItemBarGraph::FormatLabel(12.5, 1, -1, "Hz"));
    EXPECT_EQ("1500 [1/min]", ControlItemBarGraph::FormatLabel(1500.0, 0, -1, "1/min"));
    EXPECT_EQ("12.5", ControlItemBarGraph::FormatLabel(12.5, 1, -1, ""));
    // NaN gives an empty text, without even the unit.
    EXPECT_EQ("", ControlItemBarGraph::FormatLabel(std::nan(""), 1, -1, "A"));
}

TEST(ControlItemClickable, OnlyPlainHttpAndHttpsAddressesGoToTheBrowser)
{
    struct Case
    {
        const char* command;
        bool web;
    };
    const Case cases[] = {
        {"http://example.com/manual.pdf", true},
        {"https://example.com", true},
        {"HTTPS://example.com/a?b=c", true},
        {"http:", false},
        {"http:/etc/passwd", false},
        {"http:///etc/passwd", false},
        {"http://exa mple.com", false},
        {"http://example.com\n--option", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"schematic(cockpit.xml)", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(c.web, ControlItemClickable::IsWebAddress(c.command));
    }
}
