/*
 * Builds a document window around one lookup table editor, which sits with a border in a panel
 * that fills the frame. The editor works on the frame's document, so SetDocument and OnExit pass
 * each change on to it. The window's geometry is restored at the end of construction and saved on
 * destruction.
 */
#include "parameters/lookuptableframe.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "parameters/lookuptablepanel.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(LookupTableFrame, InverterDocViewFrame);

namespace
{
kqx::ResTextMenu LutFileMenuText("LookupTableFrame", "File", "&Lookup Table");
const wxSize LutFrameSize(800, 550);
constexpr int LutFramePanelBorder = 10;
}

LookupTableFrame::LookupTableFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id,
                                   const wxString& title, const wxPoint& position, const wxSize& size, long,
                                   const wxString& name)
    : InverterDocViewFrame(document, view, parent, id, title, position, size, wxDEFAULT_FRAME_STYLE, name)
{
    kqx::SetFrameIcon(this);
    auto* menuBar = new wxMenuBar;
    auto* menu = new wxMenu;
    menu->Append(ExitId, kqx::StdText::MenuFileExitWindow.GetText(), kqx::StdText::MenuFileExitWindowTip.GetText());
    menuBar->Append(menu, LutFileMenuText.GetText());
    SetMenuBar(menuBar);
    Bind(wxEVT_MENU, &LookupTableFrame::OnExit, this, ExitId);

    m_framePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                               "panel");
    m_framePanel->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_framePanel, 1, wxEXPAND);
    m_panel = new LookupTablePanel(GetInverterDocument(), m_framePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                   "panel");
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(m_panel, 1, wxEXPAND | wxALL, LutFramePanelBorder);
    m_framePanel->SetSizer(panelSizer);
    SetSizer(frameSizer);
    frameSizer->SetSizeHints(this);
    Layout();

    // The order matters: this default replaces the size fitted by SetSizeHints, and a saved
    // geometry then replaces the default. On Windows at 150 % scaling, 800 x 550 becomes 1200 x
    // 825.
    SetSize(FromDIP(LutFrameSize));
    RestoreGeometry();
}

// Saved in this destructor because the object still has the class info of LookupTableFrame here,
// and that names its settings group.
LookupTableFrame::~LookupTableFrame()
{
    SaveGeometry();
}

void LookupTableFrame::SetDocument(wxDocument* document)
{
    // The base goes first, so that GetInverterDocument gives the new document below.
    InverterDocViewFrame::SetDocument(document);
    if (m_panel)
        m_panel->SetDocument(GetInverterDocument());
}

void LookupTableFrame::OnExit(wxCommandEvent&)
{
    // The editor lets go of the document before the window goes.
    m_panel->SetDocument(nullptr);
    Close();
}
