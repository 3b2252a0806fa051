/*
 * Sets up the window in two stages and routes its commands. The constructor here makes only the
 * icon and the menu bar; a derived one then calls AcquireScopeData and, when that is not null,
 * Assemble, in this order because the diagram is built on the stored scope pointer. Without scope
 * data both panel pointers stay null, so the methods that use them test first. Exit and the close
 * button both arrive in OnCloseWindow, which works through the view while there is one.
 */
#include "monitoring/oscilloscopeframe.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/applicationmenutexts.h"
#include "core/inverterdocument.h"
#include "monitoring/oscilloscopecontrolpanel.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "monitoring/oscilloscopemenu.h"

#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_CLASS(OscilloscopeFrame, InverterDocViewFrame);

wxBEGIN_EVENT_TABLE(OscilloscopeFrame, InverterDocViewFrame)
    EVT_MENU(OscilloscopeFrame::ExitId, OscilloscopeFrame::OnExit)
    EVT_MENU(OscilloscopeFrame::CopyId, OscilloscopeFrame::OnCopy)
    EVT_CLOSE(OscilloscopeFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

OscilloscopeFrame::OscilloscopeFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                     const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, name)
{
    kqx::SetFrameIcon(this);
    CreateMenus();
}

void OscilloscopeFrame::CreateMenus()
{
    auto* menuBar = new wxMenuBar;
    // The document's connection at this moment settles whether the menu gets the save command. The
    // menu bar takes over both menus and the frame the menu bar, so nothing is deleted here.
    wxMenu* scopeMenu = OscilloscopeMenu::CreateMenu(GetInverterDocument());
    scopeMenu->Append(ExitId, kqx::StdText::MenuFileExitWindow.GetText(),
                      kqx::StdText::MenuFileExitWindowTip.GetText());
    menuBar->Append(scopeMenu, MenuText::TasksOscilloscope.GetText());
    auto* editMenu = new wxMenu;
    editMenu->Append(CopyId, kqx::StdText::MenuEditCopy.GetText(), kqx::StdText::MenuEditCopyTip.GetText());
    menuBar->Append(editMenu, kqx::StdText::MenuEdit.GetText());
    SetMenuBar(menuBar);
}

kqx::ScopeData* OscilloscopeFrame::AcquireScopeData()
{
    InverterDocument* document = GetInverterDocument();
    m_scope = document ? document->CreateScopeData(InverterDocument::ScopeCapacity, InverterDocument::ScopeChannels)
                       : nullptr;
    return m_scope;
}

void OscilloscopeFrame::Assemble(OscilloscopeControlPanel* panel, double heightFactor)
{
    m_controlPanel = panel;
    m_diagram = new OscilloscopeDiagramPanel(m_scope, GetInverterDocument(), this, "OscilloscopeDiagramPanel");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_controlPanel, 0, wxEXPAND, 0);
    sizer->Add(m_diagram, 1, wxEXPAND, 0);
    SetSizer(sizer);
    m_controlPanel->Show();
    m_diagram->Show();
    // Fits the frame to both panels, so the height read next is the fitted one. With 600 and a
    // factor of 1.25 the whole window becomes 900 by 750; borders of 16 by 40 leave the client 884
    // by 710.
    sizer->SetSizeHints(this);
    const int height = GetSize().GetHeight();
    // Set as the client's size: the borders are the toolkit's guess until
    // the window manager has framed the window, and a guess too small would
    // squeeze the panel's last rows below what they need at the first show.
    const wxSize borders = GetSize() - GetClientSize();
    SetClientSize(wxSize(int(1.5 * height), int(heightFactor * height)) - borders);
    // Comes last, or the computed size would replace a restored one.
    RestoreGeometry();
}

void OscilloscopeFrame::FitControlPanel()
{
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return;
    // The result counts the borders, so it compares directly with GetSize. Each side grows on its
    // own: 800 by 500 with 700 by 560 needed becomes 800 by 560.
    const wxSize needed = sizer->ComputeFittingWindowSize(this);
    SetMinSize(needed);
    const wxSize size = GetSize();
    if (size.x < needed.x || size.y < needed.y)
        SetSize(wxSize(std::max(size.x, needed.x), std::max(size.y, needed.y)));
    // When the size stays the same, no size event places the changed rows.
    Layout();
}

void OscilloscopeFrame::SetFocus()
{
    if (m_controlPanel)
        m_controlPanel->SetFocus();
    else
        InverterDocViewFrame::SetFocus();
}

void OscilloscopeFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    // The frame is destroyed later, when the document may be gone: the
    // diagram lets go of both now.
    if (!GetDocument() && m_diagram)
    {
        m_diagram->SetScopeData(nullptr);
        m_diagram->SetDocument(nullptr);
    }
}

void OscilloscopeFrame::OnExit(wxCommandEvent&)
{
    // The close may be vetoed, as with the close button, so Exit takes the same path.
    Close(false);
}

void OscilloscopeFrame::OnCopy(wxCommandEvent&)
{
    if (m_diagram)
        m_diagram->CopyToClipboard();
}

void OscilloscopeFrame::OnCloseWindow(wxCloseEvent& event)
{
    wxView* view = GetView();
    if (!view)
    {
        // Only the view ends the window; a forced close still ends it.
        if (event.CanVeto())
            event.Veto();
        else
            Destroy();
        return;
    }
    if (view->Close(true))
        delete view;
    else
        Destroy();
}
