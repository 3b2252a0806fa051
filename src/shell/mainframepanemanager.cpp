#include "shell/mainframepanemanager.h"

#include <wx/aui/dockart.h>

#include <algorithm>
#include <vector>

namespace
{
// Half the narrowest frame that the tool bar fits: two gauges side by side, or
// a table's number and name columns.
const int CentreMinimumWidth = 400;

// Narrows the widths down to their floors, each in proportion to what it has
// above its floor, by what is needed in all (as far as they can).
void GiveWay(std::vector<int>& widths, const std::vector<int>& floors, int needed)
{
    if (needed <= 0)
        return;
    int room = 0;
    for (size_t i = 0; i < widths.size(); ++i)
        room += std::max(0, widths[i] - floors[i]);
    if (room <= 0)
        return;
    const int given = std::min(needed, room);
    int left = given;
    for (size_t i = 0; i < widths.size(); ++i)
    {
        const int spare = std::max(0, widths[i] - floors[i]);
        const int share = std::min(left, (given * spare + room - 1) / room);
        widths[i] -= share;
        left -= share;
    }
}

int Sum(const std::vector<int>& widths)
{
    int sum = 0;
    for (const int width : widths)
        sum += width;
    return sum;
}
}

MainFramePaneManager::MainFramePaneManager()
{
    // Runs before the toolkit's own handler, which lays the frame out.
    Bind(wxEVT_SIZE, &MainFramePaneManager::OnFrameSize, this);
}

void MainFramePaneManager::Update()
{
    wxAuiManager::Update();
    // A new pane or centre is laid out first: what it wants is known then.
    if (FitDocks())
        wxAuiManager::Update();
}

bool MainFramePaneManager::FitDocks()
{
    if (!m_frame)
        return false;
    const int sash = m_art ? m_art->GetMetric(wxAUI_DOCKART_SASH_SIZE) : 0;
    int essential = 0;
    int whole = 0;
    if (m_centreWidths)
        m_centreWidths(essential, whole);
    const int centreMinimum = m_frame->FromDIP(CentreMinimumWidth);
    std::vector<wxAuiDockInfo*> sides;
    std::vector<int> widths;
    std::vector<int> contents;
    std::vector<int> leasts;
    std::vector<int> readables;
    int room = m_frame->GetClientSize().x;
    // A pane's window lies inside the pane's border, in a side dock as in the centre.
    const int border = m_art ? 2 * m_art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
    for (size_t i = 0; i < m_docks.GetCount(); ++i)
    {
        wxAuiDockInfo& dock = m_docks.Item(i);
        if (dock.panes.IsEmpty() || dock.fixed || dock.toolbar || !dock.IsVertical() ||
            dock.dock_direction == wxAUI_DOCK_CENTER)
            continue;
        // The panes' least and best widths now: a pane that raised its
        // least width for its last layout may have lowered it again.
        int least = 0;
        int content = 0;
        int readable = 0;
        for (size_t j = 0; j < dock.panes.GetCount(); ++j)
        {
            least = std::max(least, dock.panes.Item(j)->min_size.x);
            content = std::max(content, dock.panes.Item(j)->best_size.x);
            if (m_readableWidth)
                readable = std::max(readable, m_readableWidth(dock.panes.Item(j)->window));
        }
        least += border;
        content = std::max(content + border, least);
        readable = std::min(std::max(readable + border, least), content);
        DockWidth& kept = m_widths[std::make_tuple(dock.dock_direction, dock.dock_layer, dock.dock_row)];
        if (dock.size != kept.set)
            kept.wanted = dock.size;
        sides.push_back(&dock);
        widths.push_back(std::max({kept.wanted, content, least}));
        contents.push_back(content);
        leasts.push_back(least);
        readables.push_back(readable);
        room -= sash;
    }
    if (sides.empty())
        return false;
    if (essential > 0)
        essential += border;
    if (whole > 0)
        whole += border;
    // The room beyond the panes' contents for all the centre shows; down to
    // their readable widths for the centre's values, when the frame has room
    // for them, and for its minimum; below that only for the values: a
    // centre narrower than its minimum scrolls, a side pane narrower than
    // its readable width no longer tells its rows apart.
    GiveWay(widths, contents, Sum(widths) + std::max(whole, centreMinimum) - room);
    const int values = essential <= room - Sum(leasts) ? essential : 0;
    GiveWay(widths, readables, Sum(widths) + std::max(values, centreMinimum) - room);
    GiveWay(widths, leasts, Sum(widths) + values - room);
    bool changed = false;
    for (size_t i = 0; i < sides.size(); ++i)
    {
        wxAuiDockInfo& dock = *sides[i];
        changed = changed || dock.size != widths[i];
        dock.size = widths[i];
        m_widths[std::make_tuple(dock.dock_direction, dock.dock_layer, dock.dock_row)].set = widths[i];
        // The layout would keep a pane's window at the least width that the
        // toolkit's manager gave it from the pane's wider one.
        for (size_t j = 0; j < dock.panes.GetCount(); ++j)
        {
            const wxAuiPaneInfo& pane = *dock.panes.Item(j);
            if (pane.window->GetMinSize().x > leasts[i] - border)
                pane.window->SetMinSize(wxSize(leasts[i] - border, pane.window->GetMinSize().y));
        }
    }
    return changed;
}

void MainFramePaneManager::OnFrameSize(wxSizeEvent& event)
{
    // The frame's layout only places the docks at the sizes of the last
    // update: new sizes need one.
    if (FitDocks())
        wxAuiManager::Update();
    event.Skip();
}
