// What the self-commissioning wizard's window tests share.
#pragma once
#include <wx/stattext.h>
#include <wx/window.h>

namespace sctest
{
// The texts a page shows, joined by line breaks.
inline wxString PageText(wxWindow* page)
{
    wxString text;
    for (wxWindow* child : page->GetChildren())
        if (auto* label = wxDynamicCast(child, wxStaticText); label && !label->GetLabel().empty())
            text << label->GetLabel() << "\n";
    return text;
}
}
