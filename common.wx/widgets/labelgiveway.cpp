#include "common.wx/widgets/labelgiveway.h"

#include "common.wx/widgets/toolkitfunction.h"

#include <wx/dc.h>
#include <wx/stattext.h>

#include <algorithm>

namespace kqx
{
void LetLabelGiveWay(wxStaticText* label, int narrowest)
{
    if (!label)
        return;
    // A new text must not widen the label over the field beside it before
    // the row is laid out again.
    label->SetWindowStyleFlag(label->GetWindowStyleFlag() | wxST_NO_AUTORESIZE);
    // The toolkit's own ellipsis: it draws the text cut at any width and asks
    // for no more than the ellipsis as its least width.
    using SetEllipsize = void (*)(void*, int);
    constexpr int EllipsizeEnd = 3;
    if (const auto ellipsize = ToolkitFunction<SetEllipsize>("gtk_label_set_ellipsize"))
        ellipsize(label->GetHandle(), EllipsizeEnd);
    label->SetMinSize(wxSize(std::min(narrowest, label->GetBestSize().x), -1));
}

int LabelGiveWay(const wxStaticText* label)
{
    if (!label || label->GetMinSize().x < 0)
        return 0;
    return std::max(0, label->GetBestSize().x - label->GetMinSize().x);
}

wxString ShortenToWidth(const wxString& text, const wxDC& dc, int width)
{
    if (dc.GetTextExtent(text).x <= width)
        return text;
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    for (size_t length = text.length(); length > 0; --length)
    {
        wxString start = text.Left(length - 1);
        start.Trim();
        if (dc.GetTextExtent(start + ellipsis).x <= width)
            return start + ellipsis;
    }
    return ellipsis;
}
}
