/*
 * This pane puts a title above one ErrorStatePanel and passes refreshes and document changes on to
 * it, so all reading and list handling happens in that panel.
 */
#include "monitoring/errorstatemainpanel.h"

#include "core/applicationmenutexts.h"
#include "monitoring/errorstatepanel.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ErrorStateMainPanel, MainPanelWithGradient);

namespace
{
constexpr int ErrorPaneBorder = 40;
constexpr int ErrorPanePanelBorder = 2;
}

ErrorStateMainPanel::ErrorStateMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id,
                                         const wxPoint& position, const wxSize& size, long style,
                                         const wxString& name)
    : MainPanelWithGradient(document, parent, id, 0, position, size, style, name)
{
    CreateLayout();
}

void ErrorStateMainPanel::CreateLayout()
{
    wxBoxSizer* sizer = CreateTitleHead(MenuText::ToolErrorState.GetText());
    m_errorPanel = new ErrorStatePanel(m_document, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    m_row = new wxBoxSizer(wxHORIZONTAL);
    m_row->Add(m_errorPanel, 1, wxEXPAND | wxALL, ErrorPanePanelBorder);
    sizer->Add(m_row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, ErrorPaneBorder);
    m_contentSizer = m_row;
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
}

void ErrorStateMainPanel::UpdateItems()
{
    // A default-constructed pane, as dynamic class creation makes it, has no error panel yet, so
    // the pointer is tested as well as the document.
    if (m_document && m_errorPanel)
        m_errorPanel->RequestErrorState();
}

// The old document must still exist during this call, because the error panel removes itself from
// that document's listeners before it takes the new one.
void ErrorStateMainPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    if (m_errorPanel)
        m_errorPanel->SetDocument(document);
}
