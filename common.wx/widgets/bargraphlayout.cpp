#include "common.wx/widgets/bargraphlayout.h"

#include <algorithm>
#include <cstdint>

namespace kqx
{
namespace
{
// Strips cut off one side of a rectangle: the rectangle keeps the rest; a size
// of 0 or less, or one that does not fit, gives an empty strip and leaves the
// rectangle as it was.
wxRect BarCutTop(wxRect& r, int size)
{
    if (size <= 0 || size > r.height)
        return wxRect();
    const wxRect strip(r.x, r.y, r.width, size);
    r.y += size;
    r.height -= size;
    return strip;
}

wxRect BarCutBottom(wxRect& r, int size)
{
    if (size <= 0 || size > r.height)
        return wxRect();
    r.height -= size;
    return wxRect(r.x, r.y + r.height, r.width, size);
}

wxRect BarCutLeft(wxRect& r, int size)
{
    if (size <= 0 || size > r.width)
        return wxRect();
    const wxRect strip(r.x, r.y, size, r.height);
    r.x += size;
    r.width -= size;
    return strip;
}

wxRect BarCutRight(wxRect& r, int size)
{
    if (size <= 0 || size > r.width)
        return wxRect();
    r.width -= size;
    return wxRect(r.x + r.width, r.y, size, r.height);
}
}

bool CalcBarGraphLayout(const wxRect& client, int tw, int th, const BarGraphSettings& s, BarGraphLayout& layout)
{
    if (client.height < 0 || client.width < 0 || tw < 0 || th < 0)
        return false;
    layout = BarGraphLayout();
    wxRect q = client;
    const int b = static_cast<int64_t>(th) + 5LL * s.borderHeight <= client.height ? s.borderHeight : 0;
    layout.bottomMargin = BarCutBottom(q, b);
    layout.topMargin = BarCutTop(q, b);
    const int g = th >= 1 ? s.centerGapHeight : 0;
    int h = 0;
    if (s.maximum > 0)
    {
        // A negative value counts as a large unsigned one: a full bar.
        const uint32_t shown = std::min(static_cast<uint32_t>(s.value), static_cast<uint32_t>(s.maximum));
        const int64_t span = static_cast<int64_t>(q.height) - g - th;
        h = static_cast<int>(static_cast<int64_t>(shown) * span / s.maximum);
    }
    layout.bar = BarCutBottom(q, h);
    const int inset = s.barBorderWidth;
    if (inset > 0 && 3LL * inset < layout.bar.width)
    {
        layout.barLeftInset = BarCutLeft(layout.bar, inset);
        layout.barRightInset = BarCutRight(layout.bar, inset);
    }
    if (tw >= 1)
    {
        layout.gap = BarCutBottom(q, g);
        layout.text = BarCutBottom(q, th);
        const int f = layout.text.width - tw;
        int left = 0;
        int right = 0;
        if (f >= 1)
        {
            const int border = s.textBorderWidth;
            if (s.textAlign & wxALIGN_RIGHT)
            {
                right = std::min(border, f);
                left = border < f ? f - border : 0;
            }
            else if (s.textAlign & wxALIGN_CENTER_HORIZONTAL)
            {
                left = f / 2;
                right = f - left;
            }
            else
            {
                left = std::min(border, f);
                right = f - left;
            }
        }
        layout.textLeft = BarCutLeft(layout.text, left);
        layout.textRight = BarCutRight(layout.text, right);
    }
    // The top margin covers all the space above the text strip; without
    // margins it is that space alone, so the paint still fills it.
    if (q.height > 0)
    {
        if (layout.topMargin.IsEmpty())
            layout.topMargin = q;
        else
            layout.topMargin.height += q.height;
    }
    return true;
}
}
