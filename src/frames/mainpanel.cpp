#include "frames/mainpanel.h"

#include "core/inverterdocument.h"

wxIMPLEMENT_ABSTRACT_CLASS(MainPanel, wxPanel);

MainPanel::MainPanel(InverterDocument* document, wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long,
                     const wxString& name)
{
    Create(document, parent, name);
}

bool MainPanel::Create(InverterDocument* document, wxWindow* parent, const wxString& name)
{
    // Hidden before it exists on screen, so that it never flashes at the
    // parent's corner before the docking manager places it.
    Hide();
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, PanelStyle, name))
        return false;
    m_document = document;
    return true;
}

MainPanel::~MainPanel()
{
    if (InverterDocument* document = m_document)
        document->RemoveListener(this);
    m_document.Release();
}

void MainPanel::SetDocument(InverterDocument* document)
{
    if (InverterDocument* old = m_document)
        old->RemoveListener(this);
    m_document = document;
}
