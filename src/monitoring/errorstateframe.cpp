/*
 * Wires an error-state panel to a menu, a status bar and, for a connected document, a refresh
 * control. The refresh control's event makes the panel request the error state; the document's
 * notification for the end id then comes back to OnErrorStateNotified, which signals activity in
 * the status bar. Notifications of the drive state take a separate path to ShowDriveState. The
 * history choice passes from the stored settings to the menu and the panel on opening, and is
 * written back by the destructor.
 */
#include "monitoring/errorstateframe.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/widgets/statusbar.h"
#include "core/applicationaccesslevel.h"
#include "core/inverterdocument.h"
#include "frames/manualsmenu.h"
#include "frames/tooldescriptor.h"
#include "monitoring/errorstatepanel.h"
#include "nubraxo/nubraxodevicedocument.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

wxIMPLEMENT_CLASS(ErrorStateFrame, InverterDocViewFrame);

wxBEGIN_EVENT_TABLE(ErrorStateFrame, InverterDocViewFrame)
    EVT_MENU(ErrorStateFrame::ExitId, ErrorStateFrame::OnExit)
    EVT_MENU(ErrorStateFrame::HistoryId, ErrorStateFrame::OnShowHistory)
    EVT_COMMAND(ErrorStateFrame::RefreshId, EVT_REFRESHTIMER, ErrorStateFrame::OnRefresh)
    EVT_COMMAND(ErrorStateFrame::DriveStateNotifiedId, wxEVT_COMMAND_ENTER, ErrorStateFrame::OnDriveStateNotified)
    EVT_COMMAND(ErrorStateFrame::ErrorStateNotifiedId, wxEVT_COMMAND_ENTER, ErrorStateFrame::OnErrorStateNotified)
wxEND_EVENT_TABLE()

namespace
{
const wxString ErrorFrameDomain = "ErrorStateFrame";
kqx::ResTextMenu ErrorMenu(ErrorFrameDomain, "File", "&Error");
kqx::ResTextMenu HistoryItem(ErrorFrameDomain, "error history", "&History");
kqx::ResTextMenu HistoryHelp(ErrorFrameDomain, "help error history", "Show error history");
const wxString ErrorFrameHistoryKey = "ShowErrorHistory";
constexpr long ErrorFrameToolBarStyle = wxTB_TEXT | wxTB_FLAT | wxTB_HORIZONTAL;
constexpr int ErrorFrameHistoryLevel = 2;
constexpr int ErrorFramePanelBorder = 10;
const wxSize ErrorFrameInitialSize(550, 400);
}

double ErrorStateFrame::GetMinimumRefreshInterval(wxDocument* document)
{
    // The cast also yields null for a null document, which therefore gets 1.0.
    return wxDynamicCast(document, NubraxoDeviceDocument) ? 2.0 : 1.0;
}

ErrorStateFrame::ErrorStateFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                 const wxPoint& position, const wxSize& size, const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, name)
{
    // The access level is read once, before the menus are built, because both the history item and
    // RestoreSettings depend on it.
    m_historyAllowed = GetApplicationAccessLevel() >= ErrorFrameHistoryLevel;
    kqx::SetFrameIcon(this);
    CreateStatusBarAndMenus();
    CreateContents();
    SetSize(ErrorFrameInitialSize);
    CreateToolBar();
    // Settings come after the menus and the panel, since restoring them checks the menu item and
    // switches the panel's history. They also follow SetSize, so that restored geometry replaces
    // the initial size.
    RestoreSettings();
    if (InverterDocument* inverter = GetInverterDocument())
        inverter->AddListener(this, ErrorStateNotifiedId, ErrorStatePanel::ErrorStateEndId);
}

ErrorStateFrame::~ErrorStateFrame()
{
    SaveSettings();
}

int ErrorStateFrame::ConnectionState()
{
    InverterDocument* document = GetInverterDocument();
    return document && document->IsLinkOnline() ? 2 : 1;
}

void ErrorStateFrame::ShowDriveState()
{
    InverterDocument* document = GetInverterDocument();
    if (document && document->IsConnected())
        document->UpdateDriveStateDisplay(m_statusBar->GetTextField(DriveStateFieldId));
}

void ErrorStateFrame::CreateStatusBarAndMenus()
{
    m_statusBar = new kqx::StatusBar(this);
    SetStatusBar(m_statusBar);
    // State 0 stands while the document is missing or not connected; ConnectionState only tells an
    // online link (2) from one that is not (1).
    m_statusBar->SetConnectionState(0);
    if (InverterDocument* document = GetInverterDocument(); document && document->IsConnected())
    {
        m_statusBar->SetConnectionState(ConnectionState());
        document->AddListener(this, DriveStateNotifiedId, DriveStateId);
        ShowDriveState();
    }

    auto* menuBar = new wxMenuBar;
    auto* errorMenu = new wxMenu;
    if (m_historyAllowed)
        errorMenu->AppendCheckItem(HistoryId, HistoryItem.GetText(), HistoryHelp.GetText());
    errorMenu->Append(ExitId, kqx::StdText::MenuFileExitWindow.GetText(),
                      kqx::StdText::MenuFileExitWindowTip.GetText());
    menuBar->Append(errorMenu, ErrorMenu.GetText());
    AppendManualsMenu(menuBar, m_manualFiles, ManualsId, FirstManualId);
    // The number of manuals is known only at run time, so their id range is bound here and not in
    // the event table. Three manuals take ids 6006 to 6008; with none, the range would end before
    // it starts.
    if (!m_manualFiles.empty())
        Bind(wxEVT_MENU, &ErrorStateFrame::OnManual, this, FirstManualId,
             FirstManualId + static_cast<int>(m_manualFiles.size()) - 1);
    SetMenuBar(menuBar);
}

void ErrorStateFrame::CreateContents()
{
    m_outerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                               "panel");
    m_outerPanel->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_outerPanel, 1, wxEXPAND, 0);
    SetSizer(frameSizer);

    m_errorPanel = new ErrorStatePanel(GetInverterDocument(), m_outerPanel, wxID_ANY, wxDefaultPosition,
                                       wxDefaultSize, 0, "panel");
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(m_errorPanel, 1, wxEXPAND | wxALL, ErrorFramePanelBorder);
    m_outerPanel->SetSizer(panelSizer);
    frameSizer->SetSizeHints(this);
}

void ErrorStateFrame::CreateToolBar()
{
    InverterDocument* document = GetInverterDocument();
    // Without a connected document there is no tool bar and m_refresh stays null, so users of
    // GetRefreshControl must expect null.
    if (!document || !document->IsConnected())
        return;
    wxToolBar* toolBar = wxFrame::CreateToolBar(ErrorFrameToolBarStyle, wxID_ANY, "toolbar");
    ToolDescriptor("dummy").AddToToolBar(toolBar, wxITEM_NORMAL);
    m_refresh = new kqx::RefreshTimerCtrl(toolBar, RefreshId);
    m_refresh->SetName("text");
    m_refresh->SetMinimumInterval(GetMinimumRefreshInterval(GetDocument()));
    toolBar->AddControl(m_refresh, wxString());
    // Realize comes last because it lays out the tools and controls added before it.
    toolBar->Realize();
}

void ErrorStateFrame::RestoreSettings()
{
    RestoreGeometry();
    bool stored = true;
    kqx::ReadWindowConfigBool(this, ErrorFrameHistoryKey, stored);
    m_historyShown = stored;
    // The item exists in the menu only when the history is allowed, so it may be checked only
    // then.
    if (m_historyAllowed)
        GetMenuBar()->Check(HistoryId, m_historyShown);
    else
    {
        // A stored true means the saved height included the history, which this access level does
        // not show, so the height is halved. SaveSettings later writes m_historyShown as false,
        // which keeps the next opening from halving it again.
        if (stored)
            SetSize(GetSize().GetWidth(), GetSize().GetHeight() / 2);
        m_historyShown = false;
    }
    m_errorPanel->ShowHistory(m_historyShown);
    FitMinimumSize();
    // The new layout takes effect at the size the window keeps.
    Layout();
}

// Must run after the panel's ShowHistory, because the sizer measures the content as it is at that
// moment.
void ErrorStateFrame::FitMinimumSize()
{
    SetMinSize(wxDefaultSize);
    SetMinSize(GetSizer()->ComputeFittingWindowSize(this));
}

void ErrorStateFrame::SaveSettings()
{
    SaveGeometry();
    kqx::WriteWindowConfigBool(this, ErrorFrameHistoryKey, m_historyShown);
}

void ErrorStateFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    // The panel is still null if this is called before CreateContents has run. The base class goes
    // first so that GetInverterDocument already answers for the new document.
    if (m_errorPanel)
        m_errorPanel->SetDocument(GetInverterDocument());
}

void ErrorStateFrame::UpdateContents()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !document->IsConnected())
        return;
    m_statusBar->SetConnectionState(ConnectionState());
    ShowDriveState();
}

void ErrorStateFrame::ShowHistory(bool show)
{
    m_historyShown = show;
    m_errorPanel->ShowHistory(show);
    // The minimum is renewed before the resize: when hiding, the larger old minimum could
    // otherwise keep the frame from shrinking. A height of 600 becomes 300 on hiding and 600 again
    // on showing, unless the minimum is larger.
    FitMinimumSize();
    const wxSize size = GetSize();
    SetSize(size.GetWidth(), show ? size.GetHeight() * 2 : size.GetHeight() / 2);
}

void ErrorStateFrame::OnShowHistory(wxCommandEvent&)
{
    ShowHistory(GetMenuBar()->IsChecked(HistoryId));
}

void ErrorStateFrame::OnExit(wxCommandEvent&)
{
    // Takes the document away from the frame and its panel before the window is asked to close.
    SetDocument(nullptr);
    Close(false);
}

void ErrorStateFrame::OnRefresh(wxCommandEvent&)
{
    // This only starts the reads; their end is reported separately through ErrorStateNotifiedId.
    if (GetView() && m_errorPanel && GetInverterDocument())
        m_errorPanel->RequestErrorState();
}

void ErrorStateFrame::OnDriveStateNotified(wxCommandEvent&)
{
    ShowDriveState();
}

void ErrorStateFrame::OnErrorStateNotified(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    // A notification that arrives while the link is offline leaves the status bar as it is.
    if (document && document->IsLinkOnline())
        m_statusBar->SignalActivity();
}

void ErrorStateFrame::OnManual(wxCommandEvent& event)
{
    // Menu ids map to list positions by their distance from FirstManualId: 6006 opens entry 0,
    // 6008 entry 2.
    OpenManual(m_manualFiles, event.GetId() - FirstManualId);
}
