#include "shell/mainframepanemanager.h"

#include <wx/aui/dockart.h>

#include <algorithm>
#include <vector>

namespace
{
// Half the narrowest frame that the tool bar fits: two gauges side by side, or
// a table's number and name columns.
const int CentreMinimumWidth = 400;
}

MainFramePaneManager::MainFramePaneManager()
{
    // Runs before the toolkit's own handler, which lays the frame out.
    Bind(wxEVT_SIZE, &MainFramePaneManager::OnFrameSize, this);
}

bool MainFramePaneManager::GiveWayToCentre()
{
    if (!m_frame)
        return false;
    const int sash = m_art ? m_art->GetMetric(wxAUI_DOCKART_SASH_SIZE) : 0;
    const int centreMinimum = m_frame->FromDIP(CentreMinimumWidth);
    std::vector<wxAuiDockInfo*> sides;
    std::vector<int> minimums;
    int used = 0;
    int room = 0;
    for (size_t i = 0; i < m_docks.GetCount(); ++i)
    {
        wxAuiDockInfo& dock = m_docks.Item(i);
        if (dock.panes.IsEmpty() || dock.fixed || dock.toolbar || !dock.IsVertical() ||
            dock.dock_direction == wxAUI_DOCK_CENTER)
            continue;
        // The panes' minimum now: one that a pane raised for its last
        // layout may have been lowered again.
        int minimum = 0;
        for (size_t j = 0; j < dock.panes.GetCount(); ++j)
            minimum = std::max(minimum, dock.panes.Item(j)->min_size.x);
        minimums.push_back(minimum);
        used += dock.size + sash;
        room += std::max(0, dock.size - minimum);
        sides.push_back(&dock);
    }
    const int missing = centreMinimum - (m_frame->GetClientSize().x - used);
    if (missing <= 0 || room <= 0)
        return false;
    // Each dock gives in proportion to what it has beyond its minimum.
    const int given = std::min(missing, room);
    int left = given;
    for (size_t i = 0; i < sides.size(); ++i)
    {
        const int spare = std::max(0, sides[i]->size - minimums[i]);
        const int share = std::min(left, (given * spare + room - 1) / room);
        sides[i]->size -= share;
        left -= share;
        // The layout would keep a pane's window at the minimum that the
        // toolkit's manager gave it from the pane's wider minimum.
        for (size_t j = 0; j < sides[i]->panes.GetCount(); ++j)
        {
            const wxAuiPaneInfo& pane = *sides[i]->panes.Item(j);
            if (pane.window->GetMinSize().x > minimums[i])
                pane.window->SetMinSize(wxSize(minimums[i], pane.window->GetMinSize().y));
        }
    }
    return true;
}

void MainFramePaneManager::OnFrameSize(wxSizeEvent& event)
{
    // The frame's layout only places the docks at the sizes of the last
    // update: new sizes need one.
    if (GiveWayToCentre())
        Update();
    event.Skip();
}
