#include "support/valuefields.h"

#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/circulargaugecontrol.h"
#include "common.wx/widgets/gaugegeometry.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "control/controlitemtext.h"
#include "control/controlitemwithchoice.h"
#include "control/controlitemwithedit.h"
#include "common.wx/widgets/popupwindow.h"
#include "support/guiwait.h"
#include "support/userinput.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>

namespace kqtest
{
namespace
{
bool AnEditorIsOpen()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (wxDynamicCast(window, kqx::PopupWindow) && window->IsShown() && !window->IsBeingDeleted())
            return true;
    return false;
}

// The text and Enter typed ahead into the window that has the keyboard; true
// once no editor is open any more.
bool TypeAheadWithEnter(const wxString& text)
{
    TypeAhead(text + "\n");
    // The keys have all arrived: the first opens the editor (unless one is
    // open already), the Enter closes it.
    FlushEvents();
    return RunEventsUntil([] { return !AnEditorIsOpen(); });
}

// The room a native control keeps beside its text: a button's frame and
// padding, a check box's or radio button's indicator with its gap, a text
// field's frame and padding. Below what the toolkit's theme takes, so that
// only a text that is surely cut counts.
constexpr int ButtonFrame = 8;
constexpr int IndicatorRoom = 18;
// The toolkit draws a check box's or radio button's indicator no lower than
// this: a lower window squeezes it flat.
constexpr int IndicatorHeight = 14;
constexpr int EntryFrame = 4;
// A line of text is as high as its font's line, which holds some leading
// below the letters: a window that much lower still shows them whole.
constexpr int LineLeading = 3;
// A list or grid cell draws its text a few pixels inside its column.
constexpr int CellMargin = 4;

wxSize Extent(const wxWindow* window, const wxString& text, const wxFont* font = nullptr)
{
    // Line by line, as the toolkit lays out a label of several lines.
    wxSize extent;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
    {
        int width = 0;
        int height = 0;
        window->GetTextExtent(line.empty() ? wxString("M") : line, &width, &height, nullptr, nullptr, font);
        extent.x = std::max(extent.x, line.empty() ? 0 : width);
        extent.y += height;
    }
    return extent;
}

int Width(const wxWindow* window, const wxString& text, const wxFont* font = nullptr)
{
    return Extent(window, text, font).GetWidth();
}

bool ValueFieldCuts(const kqx::TextWithUnitCtrl* field)
{
    return Width(field, field->GetLabel()) + Width(field, field->GetShownUnit(), &field->GetTextFont()) >
           field->GetClientSize().GetWidth();
}

bool ChoiceFieldCuts(const kqx::ChoiceCtrl* field)
{
    // The choice draws its text 3 pixels inside either edge.
    return Width(field, field->GetText()) + 6 > field->GetClientSize().GetWidth();
}

std::string Named(const char* kind, const wxString& text)
{
    return std::string(kind) + " '" + text.utf8_string() + "'";
}

// The text a window shows and the room it needs beside it, for the kinds of
// window that show one text in their client area; false for other windows.
bool OwnText(const wxWindow* window, wxString& text, wxSize& room, const char*& kind)
{
    if (const auto* label = dynamic_cast<const wxStaticText*>(window))
    {
        kind = "label";
        text = label->GetLabelText();
        room = wxSize();
        return true;
    }
    if (dynamic_cast<const wxCheckBox*>(window) || dynamic_cast<const wxRadioButton*>(window))
    {
        kind = dynamic_cast<const wxCheckBox*>(window) ? "check box" : "radio button";
        text = static_cast<const wxControl*>(window)->GetLabelText();
        room = wxSize(text.empty() ? 0 : IndicatorRoom, 0);
        return true;
    }
    if (const auto* button = dynamic_cast<const wxAnyButton*>(window))
    {
        kind = "button";
        text = button->GetLabelText();
        room = wxSize(ButtonFrame, 0);
        if (button->GetBitmap().IsOk() && !text.empty())
            room.x += button->GetBitmap().GetWidth();
        return true;
    }
    if (const auto* button = dynamic_cast<const wxGradientButton*>(window))
    {
        kind = "button";
        text = button->GetLabel();
        room = wxSize(ButtonFrame, 0);
        return true;
    }
    if (const auto* item = dynamic_cast<const ControlItemText*>(window))
    {
        // A schematic's text draws itself in its own font.
        kind = "schematic text";
        text = item->GetText();
        room = wxSize();
        return true;
    }
    if (const auto* field = dynamic_cast<const wxTextCtrl*>(window); field && !field->IsMultiLine())
    {
        kind = "text field";
        text = field->GetValue();
        room = wxSize(EntryFrame, 0);
        return true;
    }
    return false;
}

void CheckOwnText(const wxWindow* window, std::vector<std::string>& cut)
{
    wxString text;
    wxSize room;
    const char* kind = "";
    const bool indicator = dynamic_cast<const wxCheckBox*>(window) || dynamic_cast<const wxRadioButton*>(window);
    if (indicator && window->GetClientSize().y < IndicatorHeight)
        cut.push_back(Named("indicator of", static_cast<const wxControl*>(window)->GetLabelText()) +
                      wxString::Format(" %d high", window->GetClientSize().y).utf8_string());
    if (!OwnText(window, text, room, kind) || text.Strip(wxString::both).empty())
        return;
    const auto* drawn = dynamic_cast<const ControlItemText*>(window);
    const wxSize extent = Extent(window, text, drawn ? &drawn->GetTextFont() : nullptr);
    const wxSize client = window->GetClientSize();
    if (extent.x + room.x > client.x || extent.y - LineLeading > client.y)
        cut.push_back(Named(kind, text) + wxString::Format(" %dx%d in %dx%d", extent.x + room.x, extent.y,
                                                            client.x, client.y)
                                              .utf8_string());
}

void CheckList(const wxListCtrl* list, std::vector<std::string>& cut)
{
    if (!list->InReportView())
        return;
    for (int column = 0; column < list->GetColumnCount(); ++column)
    {
        const int width = list->GetColumnWidth(column);
        wxListItem caption;
        caption.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, caption);
        std::vector<wxString> texts{caption.GetText()};
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        for (const wxString& text : texts)
            if (!text.Strip(wxString::both).empty() && Width(list, text) + CellMargin > width)
                cut.push_back(Named("list column", text));
    }
}

void CheckGrid(wxGrid* grid, std::vector<std::string>& cut)
{
    for (int column = 0; column < grid->GetNumberCols(); ++column)
    {
        const int width = grid->GetColSize(column);
        if (width <= 0)
            continue;
        const wxFont labelFont = grid->GetLabelFont();
        if (Width(grid, grid->GetColLabelValue(column), &labelFont) + CellMargin > width)
            cut.push_back(Named("grid caption", grid->GetColLabelValue(column)));
        for (int row = 0; row < grid->GetNumberRows(); ++row)
        {
            if (grid->GetRowSize(row) <= 0)
                continue;
            const wxString text = grid->GetCellValue(row, column);
            const wxFont font = grid->GetCellFont(row, column);
            if (text.empty() || Width(grid, text, &font) + CellMargin <= width)
                continue;
            // Only a name may give way, and then it ends in an ellipsis.
            if (grid->GetColLabelValue(column) == "Name")
            {
                wxGridCellAttrPtr attr(grid->GetTable()->GetAttr(row, column, wxGridCellAttr::Any));
                if (attr && attr->GetFitMode().IsSpecified() && !attr->GetFitMode().IsOverflow() && !attr->GetFitMode().IsClip())
                {
                    // The name's start that fits, and the ellipsis.
                    const wxString ellipsis = wxString::FromUTF8("\u2026");
                    wxString shown = ellipsis;
                    for (size_t length = text.length(); length > 1; --length)
                        if (Width(grid, text.Left(length - 1) + ellipsis, &font) + CellMargin <= width)
                        {
                            shown = text.Left(length - 1) + ellipsis;
                            break;
                        }
                    if (shown.EndsWith(ellipsis) && shown.length() > 1 && Width(grid, shown, &font) + CellMargin <= width)
                        continue;
                }
            }
            cut.push_back(Named("grid cell", text));
        }
    }
}

void CheckStatusBar(const wxStatusBar* bar, std::vector<std::string>& cut)
{
    for (int field = 0; field < bar->GetFieldsCount(); ++field)
    {
        wxRect rect;
        const wxString text = bar->GetStatusText(field);
        if (!text.empty() && bar->GetFieldRect(field, rect) && Width(bar, text) + CellMargin > rect.width)
            cut.push_back(Named("status field", text));
    }
}

// The ancestor whose client area the window leaves sideways, or below one
// that cannot scroll down; null when it lies inside all of them.
// A top-level window counts whole: its tool bar and status bar lie outside
// its client area. The window's frame or padding may lie outside (room).
const wxWindow* LeftAncestor(const wxWindow* window, const wxSize& room)
{
    const wxRect rect = window->GetScreenRect().Deflate(room.x / 2, LineLeading);
    bool scrollsDown = false;
    for (const wxWindow* ancestor = window->GetParent(); ancestor; ancestor = ancestor->GetParent())
    {
        const wxRect client = ancestor->IsTopLevel()
                                  ? ancestor->GetScreenRect()
                                  : wxRect(ancestor->ClientToScreen(wxPoint()), ancestor->GetClientSize());
        if (rect.GetLeft() < client.GetLeft() || rect.GetRight() > client.GetRight())
            return ancestor;
        // Within an ancestor that scrolls down, nothing above or below cuts.
        int perX = 0;
        int perY = 0;
        if (const auto* scrolled = dynamic_cast<const wxScrollHelperBase*>(ancestor))
            scrolled->GetScrollPixelsPerUnit(&perX, &perY);
        scrollsDown = scrollsDown || perY != 0;
        if (!scrollsDown && (rect.GetTop() < client.GetTop() || rect.GetBottom() > client.GetBottom()))
            return ancestor;
        if (ancestor->IsTopLevel())
            break;
    }
    return nullptr;
}

wxString RectText(const wxRect& rect)
{
    return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height);
}

void Collect(wxWindow* window, std::vector<std::string>& cut)
{
    if (!window->IsShownOnScreen())
        return;
    CheckOwnText(window, cut);
    if (const auto* field = dynamic_cast<const kqx::TextWithUnitCtrl*>(window); field && ValueFieldCuts(field))
        cut.push_back(Named("value field", field->GetLabel() + field->GetShownUnit()));
    if (const auto* field = dynamic_cast<const kqx::ChoiceCtrl*>(window); field && ChoiceFieldCuts(field))
        cut.push_back(Named("choice field", field->GetText()));
    if (const auto* list = dynamic_cast<const wxListCtrl*>(window))
        CheckList(list, cut);
    if (auto* grid = dynamic_cast<wxGrid*>(window))
        CheckGrid(grid, cut);
    if (const auto* bar = dynamic_cast<const wxStatusBar*>(window))
        CheckStatusBar(bar, cut);
    if (auto* dial = dynamic_cast<kqx::CircularGaugeControl*>(window))
        for (const std::string& crossed : CrossedDialTexts(*dial))
            cut.push_back("dial text " + crossed);
    wxString text;
    wxSize room;
    const char* kind = "";
    const bool showsText = (OwnText(window, text, room, kind) && !text.Strip(wxString::both).empty()) ||
                           dynamic_cast<const kqx::TextWithUnitCtrl*>(window) ||
                           dynamic_cast<const kqx::ChoiceCtrl*>(window);
    if (const wxWindow* left = showsText && !window->IsTopLevel() ? LeftAncestor(window, room) : nullptr)
        cut.push_back(Named(kind[0] ? kind : "value field", text.empty() ? window->GetLabel() : text) + " at " +
                      RectText(window->GetScreenRect()).utf8_string() + " outside " +
                      wxString(left->GetClassInfo()->GetClassName()).utf8_string());
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            Collect(child, cut);
}
}

std::vector<std::string> CutValueTexts(const std::vector<ControlItem*>& items)
{
    std::vector<std::string> cut;
    for (ControlItem* item : items)
    {
        if (const auto* row = dynamic_cast<ControlItemWithEdit*>(item); row && row->GetValueCtrl())
        {
            const kqx::TextWithUnitCtrl* field = row->GetValueCtrl();
            if (ValueFieldCuts(field))
                cut.push_back((field->GetLabel() + field->GetShownUnit()).utf8_string());
        }
        if (const auto* row = dynamic_cast<ControlItemWithChoice*>(item); row && row->GetChoiceCtrl())
        {
            const kqx::ChoiceCtrl* field = row->GetChoiceCtrl();
            if (ChoiceFieldCuts(field))
                cut.push_back(field->GetText().utf8_string());
        }
    }
    return cut;
}

std::vector<std::string> CutTexts(wxWindow* root)
{
    std::vector<std::string> cut;
    if (root)
        Collect(root, cut);
    return cut;
}

bool TypeAheadInto(wxWindow* field, const wxString& text)
{
    Click(field);
    if (!RunEventsUntil([field] { return field->HasFocus(); }))
        return false;
    return TypeAheadWithEnter(text);
}

bool TypeAheadAfterTwoClicksInto(wxWindow* field, const wxString& text, int gapMs)
{
    // Keys typed while the window is not the active one go elsewhere.
    auto* top = wxDynamicCast(wxGetTopLevelParent(field), wxTopLevelWindow);
    field->SetFocus();
    if (!top || !RunEventsUntil([field, top] { return top->IsActive() && field->HasFocus(); }))
        return false;
    ClickTwiceAhead(field->GetScreenRect().GetPosition() + field->GetSize() / 2, gapMs);
    if (!TypeAheadWithEnter(text))
        return false;
    // A window manager that takes clicks to focus and raise before it
    // passes them on lets keys overtake a click: a click that arrives after
    // the Enter must not open the editor again.
    RunEventsUntil([] { return false; }, 500);
    return !AnEditorIsOpen();
}

std::vector<std::string> CrossedDialTexts(kqx::CircularGaugeControl& meter)
{
    wxBitmap bitmap(meter.GetSize());
    {
        wxMemoryDC dc(bitmap);
        meter.Render(dc);
    }
    const std::vector<kqx::GaugeText> texts = meter.GetDrawnTexts();
    const kq::PropertyMap& s = meter.GetSettings();
    const int r = meter.GetRadius();
    const double sa = kqx::GaugeDegreesToRadians(s.GetDouble("start angle", -135.0));
    const double ea = kqx::GaugeDegreesToRadians(s.GetDouble("end angle", 135.0));
    const double length = 0.85 * r;
    const double hub = std::max(0.04 * r, 5.0) + 0.07 * r;
    std::vector<std::string> crossed;
    for (const kqx::GaugeText& text : texts)
    {
        if (text.kind == kqx::GaugeText::ScaleNumber)
            continue;
        const std::string name = text.text.utf8_string();
        for (const kqx::GaugeText& number : texts)
            if (number.kind == kqx::GaugeText::ScaleNumber && number.rect.Intersects(text.rect))
                crossed.push_back(name + " / number " + number.text.utf8_string());
        for (const wxPoint& corner : {text.rect.GetTopLeft(), text.rect.GetTopRight(), text.rect.GetBottomLeft(),
                                      text.rect.GetBottomRight()})
            if (std::hypot(corner.x - r, corner.y - r) > r)
                crossed.push_back(name + " / the disc's edge");
        // The pointer is 2 pixels wide; a pixel around each point of its axis.
        const wxRect near = wxRect(text.rect).Inflate(2);
        bool hit = false;
        for (int step = -10; step <= 510 && !hit; ++step)
        {
            const double theta = sa + (ea - sa) * step / 500.0;
            for (double d = 0; d <= length && !hit; d += 0.5)
                hit = near.Contains(wxPoint(static_cast<int>(std::lround(r + d * std::sin(theta))),
                                            static_cast<int>(std::lround(r - d * std::cos(theta)))));
        }
        if (hit)
            crossed.push_back(name + " / the pointer");
        for (double angle = 0; angle < 2 * M_PI; angle += 0.05)
            if (near.Contains(wxPoint(static_cast<int>(r + hub * std::sin(angle)),
                                      static_cast<int>(r - hub * std::cos(angle)))))
            {
                crossed.push_back(name + " / the centre");
                break;
            }
    }
    return crossed;
}
}
