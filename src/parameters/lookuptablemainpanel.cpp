/*
 * Places the lookup table editor under a title head in a pane of the main window and hands it each
 * new document.
 */
#include "parameters/lookuptablemainpanel.h"

#include "parameters/lookuptablepanel.h"

#include <wx/sizer.h>

namespace
{
constexpr int LutPaneBorder = 40;
constexpr int LutEditorBorder = 2;
}

// The caller's id, position, size and style are not used; the base gets defaults.
LookupTableMainPanel::LookupTableMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID,
                                           const wxPoint&, const wxSize&, long, const wxString& name)
    : MainPanelWithGradient(document, parent, wxID_ANY, 0, wxDefaultPosition, wxDefaultSize, 0, name)
{
    // A fixed title: the pane has no language text of its own.
    wxBoxSizer* sizer = CreateTitleHead("Lookup Table");
    m_panel = new LookupTablePanel(document, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(m_panel, 1, wxEXPAND | wxALL, LutEditorBorder);
    // Together with the editor's own border this leaves 42 pixels at the left, right and bottom,
    // but 2 at the top.
    sizer->Add(content, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, LutPaneBorder);
    m_contentSizer = content;
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
}

// Needs the finished pane, as m_panel is used without a null test.
void LookupTableMainPanel::SetDocument(InverterDocument* document)
{
    MainPanelWithGradient::SetDocument(document);
    m_panel->SetDocument(document);
}
