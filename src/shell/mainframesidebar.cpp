// The main frame's side bar "My Controls": the pane at the right that is
// shown while its menu item is checked, keeps its place in the frame's
// settings, and takes the values that other windows add by command.
#include "shell/mainframe.h"

#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/menuhelpers.h"
#include "core/inverterdocument.h"
#include "frames/mainpanel.h"
#include "shell/sidebarpanel.h"
#include "shell/sidebartexts.h"

#include <wx/toolbar.h>

namespace
{
const wxString SideBarPaneKey = "SideBar";
// The window setting that keeps the pane's place and size.
const wxString SideBarLayoutKey = "Sidebar";
}

void MainFrame::ShowSideBar()
{
    HideSideBar();
    UpdateMenusAndTools();
    wxMenuItem* menuItem = GetMenuBar() ? GetMenuBar()->FindItem(MainFrameId::SideBar) : nullptr;
    if (!menuItem || !menuItem->IsEnabled() || !menuItem->IsChecked())
        return;
    InverterDocument* document = wxDynamicCast(GetDocument(), InverterDocument);
    if (!document)
        return;
    if (wxToolBar* toolBar = GetToolBar(); toolBar && toolBar->FindById(MainFrameId::RefreshControl))
        kqx::EnableCommand(this, MainFrameId::RefreshControl, true);
    m_sideBar = new SideBarPanel(document, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    if (!m_sideBarName.empty())
        m_sideBar->SetName(m_sideBarName);
    wxAuiPaneInfo pane;
    pane.Name(SideBarPaneKey).Right().Layer(1).Position(1);
    wxString layout;
    if (kqx::ReadWindowConfigString(this, SideBarLayoutKey, layout) && !layout.empty())
        m_paneManager.LoadPaneInfo(layout, pane);
    // The saved layout keeps the place and size; the rest is always the same.
    pane.Name(SideBarPaneKey)
        .Caption(SideBarText::Title.GetText())
        .CloseButton(true)
        .TopDockable(false)
        .BottomDockable(false)
        .LeftDockable(true)
        .RightDockable(true)
        .BestSize(m_sideBar->GetBestSize())
        .Show();
    m_paneManager.AddPane(m_sideBar, pane);
    m_sideBar->Show();
    // The docking manager keeps a dock's first width, bounded by the frame's:
    // a frame not yet at its size would leave the bar a sliver. The bar's own
    // size as minimum for this layout prevents that.
    m_sideBar->ResizePane();
    UpdateMenusAndTools();
    ApplyRefreshPeriod();
}

void MainFrame::HideSideBar()
{
    if (!m_sideBar)
        return;
    SideBarPanel* sideBar = m_sideBar;
    m_sideBar = nullptr;
    wxAuiPaneInfo& pane = m_paneManager.GetPane(sideBar);
    if (pane.IsOk())
    {
        if (pane.IsShown())
            kqx::WriteWindowConfigString(this, SideBarLayoutKey, m_paneManager.SavePaneInfo(pane));
        m_paneManager.DetachPane(sideBar);
        m_paneManager.Update();
    }
    sideBar->DetachDocument();
    sideBar->Destroy();
    if (GetToolBar() && GetToolBar()->FindById(MainFrameId::RefreshControl) && m_centrePanel &&
        !m_centrePanel->HasActiveItems())
        kqx::EnableCommand(this, MainFrameId::RefreshControl, false);
}

void MainFrame::EnsureSideBar()
{
    if (!GetMenuBar())
        return;
    // A shown side bar has its item checked; the check costs nothing.
    GetMenuBar()->Check(MainFrameId::SideBar, true);
    if (!m_sideBar)
        ShowSideBar();
}

void MainFrame::AddToSideBar(int valueId)
{
    if (m_sideBar)
        m_sideBar->AddParameter(static_cast<uint32_t>(valueId));
}

void MainFrame::SetSideBarName(const wxString& name)
{
    m_sideBarName = name;
    if (m_sideBar)
        m_sideBar->SetName(name);
}

void MainFrame::OnToggleSideBar(wxCommandEvent&)
{
    if (GetMenuBar()->IsChecked(MainFrameId::SideBar))
        ShowSideBar();
    else
        HideSideBar();
    UpdateMenusAndTools();
}
