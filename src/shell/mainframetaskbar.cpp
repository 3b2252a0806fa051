// The main frame's task pane on the left: shown and hidden through the
// "&Taskbar" item of the Window menu, its place and size kept in the window
// settings whenever it is hidden while visible.
#include "shell/mainframe.h"

#include "common.wx/ui/kqxwindowconfig.h"
#include "core/inverterdocument.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "shell/commanddispatcher.h"
#include "frames/paneltexts.h"
#include "shell/taskbarpanel.h"

namespace
{
const wxString TaskPaneName = "TaskBar";
// The settings key of the pane's layout.
const wxString TaskPaneLayoutKey = "Taskbar";
const wxString ScopePaneLayoutKey = "ScopeControl";
const wxSize PaneMinimumSize(100, 100);
}

void MainFrame::ShowTaskBar()
{
    HideTaskBar();
    InverterDocument* document = GetInverterDocument();
    UpdateMenusAndTools();
    if (!document)
        return;
    // An oscilloscope file's task bar holds its trace's control panel alone,
    // whatever the menu item says: its menus offer no other task.
    const bool scopeFile = wxDynamicCast(document, MovrixOscilloscopeDocument) != nullptr;
    const wxMenuItem* item = GetMenuBar()->FindItem(MainFrameId::TaskBar);
    if (!scopeFile && (!item || !item->IsEnabled() || !item->IsChecked()))
        return;
    m_taskBar = new TaskBarPanel(document, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    m_taskBar->SetPaneKey(scopeFile ? ScopePaneLayoutKey : TaskPaneLayoutKey);
    AttachScopeControlPanel();
    if (CommandDispatcher::GetWord(m_lastPaneCommand) == "parameterpanel")
        m_taskBar->ExpandParameterGroup();

    m_paneManager.AddPane(m_taskBar, wxAuiPaneInfo().Name(TaskPaneName).Left().Layer(1).Position(1));
    wxAuiPaneInfo& pane = m_paneManager.GetPane(m_taskBar);
    wxString layout;
    if (kqx::ReadWindowConfigString(this, m_taskBar->GetPaneKey(), layout) && !layout.empty())
        m_paneManager.LoadPaneInfo(layout, pane);
    pane.Caption(PanelText::TaskPaneTitle.GetText())
        .CaptionVisible(true)
        .CloseButton(true)
        .TopDockable(false)
        .BottomDockable(false)
        .LeftDockable(true)
        .RightDockable(true)
        .BestSize(m_taskBar->GetBestSize())
        .Show();
    // The docking manager keeps a dock's first width and bounds it by the
    // frame's: a frame not yet at its size would leave the pane a sliver.
    // Its own width as minimum for the first layout prevents that; then the
    // user may narrow it again.
    const wxSize best = m_taskBar->GetBestSize();
    pane.MinSize(wxSize(best.x, PaneMinimumSize.y));
    m_paneManager.Update();
    m_paneManager.GetPane(m_taskBar).MinSize(PaneMinimumSize);
    // The frame's layout lets the new dock give way to the centre.
    SendSizeEvent();
}

void MainFrame::HideTaskBar()
{
    if (!m_taskBar)
        return;
    TaskBarPanel* bar = m_taskBar;
    m_taskBar = nullptr;
    wxAuiPaneInfo& pane = m_paneManager.GetPane(bar);
    if (pane.IsOk())
    {
        if (pane.IsShown())
            kqx::WriteWindowConfigString(this, bar->GetPaneKey(), m_paneManager.SavePaneInfo(pane));
        m_paneManager.DetachPane(bar);
        m_paneManager.Update();
    }
    bar->DetachDocument();
    bar->Destroy();
}

void MainFrame::OnToggleTaskBar(wxCommandEvent&)
{
    if (GetMenuBar()->IsChecked(MainFrameId::TaskBar))
        ShowTaskBar();
    else
        HideTaskBar();
}
