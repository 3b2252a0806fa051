// Where a bar graph puts its bar, its text and the margins around them: one
// computation per size or property change, reused by every paint.
#pragma once
#include <wx/gdicmn.h>

namespace kqx
{
struct BarGraphSettings
{
    int textAlign = wxALIGN_CENTER;
    int maximum = -1;
    int value = 0;
    int borderHeight = 15;
    int centerGapHeight = 15;
    int textBorderWidth = 15;
    int barBorderWidth = 20;
};

struct BarGraphLayout
{
    wxRect text;
    wxRect bar;
    wxRect topMargin;
    wxRect gap;
    wxRect bottomMargin;
    wxRect barLeftInset;
    wxRect textLeft;
    wxRect barRightInset;
    wxRect textRight;
};

// False, computing nothing, for a negative size or text extent. The bar stands
// on the bottom margin, the gap and the text strip lie above it; the top
// margin takes whatever is left. A maximum of 0 or less gives no bar.
bool CalcBarGraphLayout(const wxRect& client, int textWidth, int textHeight, const BarGraphSettings& settings,
                        BarGraphLayout& layout);
}
