/*
 * Lays out a pane whose optional title stands enlarged above the middle.
 */
#include "shell/standinpanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

StandInPanel::StandInPanel(wxWindow* parent, const wxString& title)
    : MainPanelWithGradient(nullptr, parent, wxID_ANY, 0, wxDefaultPosition, wxDefaultSize, 0, "panel")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (!title.empty())
    {
        wxStaticText* text = CreateTitleText(title);
        text->SetFont(text->GetFont().Scaled(1.5f));
        // Stretch weights 1 and 2 share the spare height: of 300 pixels, 100 go above the title,
        // 200 below.
        sizer->AddStretchSpacer();
        sizer->Add(text, 0, wxALIGN_CENTRE | wxALL, 40);
        sizer->AddStretchSpacer(2);
    }
    SetSizer(sizer);
}
