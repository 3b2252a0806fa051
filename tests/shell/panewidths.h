// What a user sees of the main frame's panes at a width: the side bar's
// value fields whole inside the pane and its labels telling the rows apart,
// the cockpit's controls in view or a scroll bar shown for them, a parameter
// grid's columns whole inside its box. Shared by the window and the drive tests of the frame's widths.
#pragma once
#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "parameters/parametergrid.h"
#include "common.wx/widgets/toolkitfunction.h"
#include "control/controlitem.h"
#include "control/controlitemerror.h"
#include "control/controlitempushbutton.h"
#include "control/controllayout.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/taskbar.h"
#include "parameters/parametermainpanel.h"
#include "shell/mainframe.h"
#include "shell/schematicmainpanel.h"
#include "shell/sidebarpanel.h"
#include "shell/taskbarpanel.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/anybutton.h>
#include <wx/aui/framemanager.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <map>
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
        {"at700", {700}},
        {"at800", {800}},
        {"at900", {900}},
        {"at1198", {1198}},
        {"widenedFrom700To1198", {700, 1198}},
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

// The side bar's error rows whose number or message ends beyond the list's
// visible width (hidden until scrolled sideways), measured with the list's
// font from the start of each column: each named with where it ends.
inline std::vector<std::string> HiddenSideBarErrors(MainFrame* frame)
{
    SideBarPanel* bar = frame->GetSideBar();
    auto* item = bar ? dynamic_cast<ControlItemError*>(bar->GetErrorItem()) : nullptr;
    wxListCtrl* list = item ? item->GetList() : nullptr;
    if (!list || !list->IsShownOnScreen())
        return {"(no error list in the side bar)"};
    // A cell draws its text a few pixels inside its column.
    constexpr int CellMargin = 4;
    const int visible = list->GetClientSize().x;
    std::vector<std::string> hidden;
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        int start = 0;
        for (int column = 0; column < list->GetColumnCount(); ++column)
        {
            const wxString text = list->GetItemText(row, column);
            const int end = start + list->GetTextExtent(text).x + CellMargin;
            if (!text.Strip(wxString::both).empty() && end > visible)
                hidden.push_back(wxString::Format("'%s' ends at %d of %d", text, end, visible).utf8_string());
            start += list->GetColumnWidth(column);
        }
    }
    return hidden;
}

// The text a side bar row's label draws: the whole text, or as much of it as
// fits before the toolkit's ellipsis ("Output fre\u2026"), measured with the
// label's own font against the width the toolkit lays its text out in.
inline wxString ShownLabelText(wxStaticText* label)
{
    using LayoutOf = void* (*)(void*);
    using IsEllipsized = int (*)(void*);
    using WidthOf = int (*)(void*);
    const auto layoutOf = kqx::ToolkitFunction<LayoutOf>("gtk_label_get_layout");
    const auto isEllipsized = kqx::ToolkitFunction<IsEllipsized>("pango_layout_is_ellipsized");
    const auto widthOf = kqx::ToolkitFunction<WidthOf>("pango_layout_get_width");
    const wxString text = label->GetLabelText();
    void* layout = layoutOf ? layoutOf(label->GetHandle()) : nullptr;
    if (!layout || !isEllipsized || !widthOf || !isEllipsized(layout))
        return label->GetTextExtent(text).x <= label->GetClientSize().x ? text : text + " (cut)";
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    const int room = widthOf(layout) >= 0 ? widthOf(layout) / 1024 : label->GetClientSize().x;
    size_t shown = 0;
    while (shown < text.length() && label->GetTextExtent(text.Left(shown + 1) + ellipsis).x <= room)
        ++shown;
    return text.Left(shown) + ellipsis;
}

// The task bar's captions (its groups' headings and their rows' texts) that
// a user sees cut without an ellipsis: wider than their window, or lying
// partly beyond the pane's visible area. Each names the text and its room.
inline std::vector<std::string> CutTaskBarCaptions(MainFrame* frame)
{
    TaskBarPanel* panel = frame->GetTaskBar();
    if (!panel || !panel->GetTaskBar())
        return {"(no task bar)"};
    const wxRect visible(panel->ClientToScreen(wxPoint()), panel->GetClientSize());
    std::vector<std::string> cut;
    std::vector<wxWindow*> windows{panel->GetTaskBar()};
    while (!windows.empty())
    {
        wxWindow* window = windows.back();
        windows.pop_back();
        if (!window->IsShownOnScreen())
            continue;
        for (wxWindow* child : window->GetChildren())
            windows.push_back(child);
        wxString text;
        wxString shown;
        const wxRect rect(window->ClientToScreen(wxPoint()), window->GetClientSize());
        // Where the text is drawn: a heading's in the middle of its face, a
        // row's from its left edge.
        bool centred = false;
        if (auto* heading = dynamic_cast<wxGradientButton*>(window))
        {
            text = heading->GetLabel();
            shown = heading->GetShownLabel();
            centred = true;
        }
        else if (auto* label = dynamic_cast<wxStaticText*>(window))
        {
            text = label->GetLabelText();
            shown = ShownLabelText(label);
        }
        else
            continue;
        if (text.Strip(wxString::both).empty())
            continue;
        const wxString ellipsis = wxString::FromUTF8("\u2026");
        const int width = window->GetTextExtent(shown).x;
        if (shown != text && !shown.EndsWith(ellipsis))
            cut.push_back(("'" + text + "' shows '" + shown + "'").utf8_string());
        else if (width > rect.width)
            cut.push_back(wxString::Format("'%s' is %d wide in %d", shown, width, rect.width).utf8_string());
        const int left = centred ? rect.x + (rect.width - width) / 2 : rect.x;
        const int right = left + std::min(width, rect.width) - 1;
        if (left < visible.GetLeft() || right > visible.GetRight())
            cut.push_back(wxString::Format("'%s' drawn at %d..%d beyond the pane's %d..%d", shown, left, right,
                                           visible.GetLeft(), visible.GetRight())
                              .utf8_string());
    }
    return cut;
}

// What makes the side bar's rows hard to tell apart: a label cut inside its
// first word, two rows that show the same label text. Each names the texts.
inline std::vector<std::string> UnreadableSideBarLabels(MainFrame* frame)
{
    SideBarPanel* bar = frame->GetSideBar();
    if (!bar)
        return {"(no side bar)"};
    std::vector<std::string> unreadable;
    std::map<wxString, wxString> shownBy;
    for (ControlItem* item : bar->GetItems())
    {
        // The row's label is the part that takes the room its value leaves.
        wxStaticText* label = nullptr;
        if (wxSizer* row = item->GetSizer())
            for (wxSizerItem* part : row->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(part->GetWindow());
                    text && part->GetProportion() > 0 && !label)
                    label = text;
        if (!label)
            continue;
        const wxString whole = label->GetLabelText();
        const wxString shown = ShownLabelText(label);
        if (shown != whole)
        {
            const wxString firstWord = whole.BeforeFirst(' ');
            if (!shown.StartsWith(firstWord) || shown.length() <= firstWord.length())
                unreadable.push_back(("'" + whole + "' shows '" + shown + "', inside its first word").utf8_string());
        }
        const auto [other, added] = shownBy.emplace(shown, whole);
        if (!added)
            unreadable.push_back(
                ("'" + other->second + "' and '" + whole + "' both show '" + shown + "'").utf8_string());
    }
    return unreadable;
}

// The cockpit's controls that lie outside the centre's visible area where the
// centre gives no visible sign of more: a scroll bar that takes room of its
// own in that direction (the toolkit's overlay bar shows only under the
// pointer).
inline std::vector<std::string> UnseenCockpitControls(MainFrame* frame)
{
    auto* cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
    if (!cockpit || !cockpit->GetContainer())
        return {"(no cockpit in the centre)"};
    wxScrolledWindow* centre = cockpit->GetContainer();
    // A scroll bar of its own room is at least this thick.
    constexpr int ScrollBarThickness = 6;
    const bool sideways = centre->GetSize().y - centre->GetClientSize().y >= ScrollBarThickness;
    const bool downwards = centre->GetSize().x - centre->GetClientSize().x >= ScrollBarThickness;
    const wxRect view(centre->ClientToScreen(wxPoint()), centre->GetClientSize());
    std::vector<std::string> unseen;
    for (ControlItem* item : cockpit->GetItems())
    {
            if (!item->IsShownOnScreen())
            continue;
        const wxRect rect = item->GetScreenRect();
        const bool beyondSide = rect.GetRight() > view.GetRight() || rect.GetLeft() < view.GetLeft();
        const bool beyondFoot = rect.GetBottom() > view.GetBottom() || rect.GetTop() < view.GetTop();
        if ((beyondSide && !sideways) || (beyondFoot && !downwards))
            unseen.push_back(wxString::Format("%s %X at %d,%d %dx%d beyond the centre's view %d,%d %dx%d",
                                              item->GetClassInfo()->GetClassName(), item->GetParamObjId(), rect.x, rect.y, rect.width, rect.height, view.x,
                                              view.y, view.width, view.height)
                                 .utf8_string());
    }
    return unseen;
}

// Where the parts of the cockpit's all-off lie that are not wholly inside the
// centre's visible area (a scroll away); empty when its button and label are
// in view.
inline std::string AllOffOutOfView(MainFrame* frame)
{
    auto* cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
    if (!cockpit || !cockpit->GetContainer())
        return "(no cockpit in the centre)";
    wxScrolledWindow* centre = cockpit->GetContainer();
    const wxRect view(centre->ClientToScreen(wxPoint()), centre->GetClientSize());
    for (ControlItem* item : cockpit->GetItems())
    {
        if (!dynamic_cast<ControlItemPushButton*>(item) || item->GetParamObjId() != ControlLayout::AllOffId)
            continue;
        // Its button is what a user clicks, and the label beside it tells
        // what the button does: both in view, not the row's start alone.
        auto* allOff = static_cast<ControlItemPushButton*>(item);
        if (!allOff->GetButton())
            return "(all off without its button)";
        std::string outside;
        for (wxWindow* child : allOff->GetChildren())
        {
            wxRect rect = child->GetScreenRect();
            // A label stretched over the row's rest shows its text at its start.
            if (child != allOff->GetButton())
                rect.width = std::min(rect.width, child->GetTextExtent(child->GetLabel()).x);
            if (child->IsShownOnScreen() && view.Contains(rect))
                continue;
            outside += wxString::Format("%s at %d,%d %dx%d; ", child == allOff->GetButton() ? "button" : "label",
                                        rect.x, rect.y, rect.width, rect.height)
                           .utf8_string();
        }
        if (outside.empty())
            return outside;
        return outside + wxString::Format("the centre's view %d,%d %dx%d", view.x, view.y, view.width, view.height)
                             .utf8_string();
    }
    return "(no all off in the cockpit)";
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

// The grid column with the caption given, or -1.
inline int GridColumn(wxGrid* grid, const wxString& caption)
{
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        if (grid->GetColLabelValue(column) == caption)
            return column;
    return -1;
}

// The width of each side dock: the task bar at the left, the side bar at the right.
inline std::string DockWidths(MainFrame* frame)
{
    wxAuiManager& manager = frame->GetPaneManager();
    const auto width = [&](const char* name) {
        wxAuiPaneInfo& pane = manager.GetPane(name);
        return pane.IsOk() && pane.IsShown() && pane.window
                   ? wxString::Format("%d (least %d)", pane.window->GetSize().x, pane.min_size.x)
                   : wxString("0");
    };
    const int centre = frame->GetCentrePanel() && frame->GetCentrePanel()->GetPaneWindow()
                           ? frame->GetCentrePanel()->GetPaneWindow()->GetSize().x
                           : 0;
    return wxString::Format("frame %d: task bar %s, centre %d, side bar %s", frame->GetClientSize().x,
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
