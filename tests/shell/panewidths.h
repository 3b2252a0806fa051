// What a user sees of the main frame's panes at a width: the side bar's
// value fields whole inside the pane, a parameter grid's columns whole inside
// its box. Shared by the window and the drive tests of the frame's widths.
#pragma once
#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "parameters/parametergrid.h"
#include "parameters/parametermainpanel.h"
#include "shell/mainframe.h"
#include "shell/sidebarpanel.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/aui/framemanager.h>
#include <wx/display.h>

#include <string>
#include <vector>

namespace shelltest
{
// A walk of frame widths: the frame is set to each in turn; the panes are
// looked at after the last.
struct FrameWidths
{
    const char* name;
    std::vector<int> widths;
};

inline const std::vector<FrameWidths>& WidthWalks()
{
    static const std::vector<FrameWidths> walks = {
        {"at800", {800}},
        {"at900", {900}},
        {"at1198", {1198}},
        {"widenedFrom800To1198", {800, 1198}},
        {"widenedFrom900To1198", {900, 1198}},
    };
    return walks;
}

inline bool StartsWith(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

// The side bar's value fields whose text is wider than the field, or that
// lie outside the pane's visible area (hidden until scrolled sideways):
// measured with the field's own font against its client width.
inline std::vector<std::string> HiddenSideBarValues(MainFrame* frame)
{
    SideBarPanel* bar = frame->GetSideBar();
    if (!bar)
        return {"(no side bar)"};
    std::vector<std::string> hidden;
    for (const std::string& text : kqtest::CutTexts(bar))
        if (StartsWith(text, "value field") || StartsWith(text, "choice field"))
            hidden.push_back(text);
    // The pane itself lies inside the frame.
    const wxRect frameRect = frame->GetScreenRect();
    if (!frameRect.Contains(bar->GetScreenRect()))
        hidden.push_back("the side bar crosses the frame's edge");
    return hidden;
}

// The columns of the grid whose caption or a cell's text is wider than the
// column, and those that end beyond the grid's visible area (shown only
// when scrolled sideways): all of them, or those up to the column with the
// caption given.
inline std::vector<std::string> HiddenGridTexts(wxGrid* grid, const wxString& lastCaption = wxString())
{
    std::vector<std::string> hidden;
    for (const std::string& text : kqtest::CutTexts(grid))
        if (StartsWith(text, "grid"))
            hidden.push_back(text);
    const int visible = grid->GetGridWindow()->GetClientSize().x;
    int right = 0;
    for (int position = 0; position < grid->GetNumberCols(); ++position)
    {
        const int column = grid->GetColAt(position);
        right += grid->GetColSize(column);
        if (grid->GetColSize(column) > 0 && right > visible)
            hidden.push_back(wxString::Format("column '%s' ends at %d of %d", grid->GetColLabelValue(column), right,
                                              visible)
                                 .utf8_string());
        if (grid->GetColLabelValue(column) == lastCaption)
            break;
    }
    return hidden;
}

// The width of each side dock: the task bar at the left, the side bar at the right.
inline std::string DockWidths(MainFrame* frame)
{
    wxAuiManager& manager = frame->GetPaneManager();
    const auto width = [&](const char* name) {
        wxAuiPaneInfo& pane = manager.GetPane(name);
        return pane.IsOk() && pane.IsShown() && pane.window ? pane.window->GetSize().x : 0;
    };
    const int centre = frame->GetCentrePanel() && frame->GetCentrePanel()->GetPaneWindow()
                           ? frame->GetCentrePanel()->GetPaneWindow()->GetSize().x
                           : 0;
    return wxString::Format("frame %d: task bar %d, centre %d, side bar %d", frame->GetClientSize().x,
                            width("TaskBar"), centre, width("SideBar"))
        .utf8_string();
}

inline void SetFrameWidth(MainFrame* frame, int width)
{
    const wxRect area = wxDisplay(frame).GetClientArea();
    frame->SetSize(wxRect(area.GetPosition(), wxSize(width, std::min(760, area.height))));
    kqtest::WaitUntilPlaced(frame);
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::FlushEvents();
}

inline void ShowPane(MainFrame* frame, const wxString& command)
{
    kqxCommandEvent event(command);
    frame->ProcessWindowEvent(event);
    kqtest::RunEventsUntil([] { return false; }, 600);
    kqtest::FlushEvents();
}

inline ParameterGrid* CentreGrid(MainFrame* frame)
{
    auto* panel = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
    return panel ? panel->GetGrid() : nullptr;
}
}
