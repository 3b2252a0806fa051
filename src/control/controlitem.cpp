/*
 * Gives panel elements their common behaviour: background, placement from schematic coordinates,
 * dragging of a value id and reports of refused writes. The constructor copies the attribute list,
 * and later steps such as placing and dragging read that copy again. The base never registers with
 * the document: derived types add themselves as listeners, and the base removes them in its
 * destructor or when the document changes. Placement and background painting share the coordinates
 * computed by ControlItemScreenOrigin. Write errors of all items pass through one static queue,
 * where a report can outlive its item.
 */
#include "control/controlitem.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxmodalstack.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/checkbox.h"
#include "common.wx/widgets/dragstartmonitor.h"
#include "control/controlitembackground.h"
#include "control/controltexts.h"
#include "core/dataobjectspfnativeid.h"
#include "core/documenttexts.h"
#include "core/inverterdocument.h"
#include "frames/displayconstants.h"
#include "movrix/movrixvalueids.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>

wxDEFINE_EVENT(EVT_CONTROLITEM_NOT_DROPPED, wxCommandEvent);

wxIMPLEMENT_ABSTRACT_CLASS(ControlItem, wxPanel);

namespace
{
const uint32_t CurrentErrorValueId = 0x70077;

// "contains" of the anchor rules: a case-sensitive substring test.
bool AnchorHas(const wxString& anchor, const char* word)
{
    return anchor.Find(word) != wxNOT_FOUND;
}
}

// Adds up the offsets along the parent chain by recursion. With a top-level window at (100, 50), a
// panel at (10, 20) in it and no borders, the panel's origin is (110, 70). A null window counts as
// (0, 0).
wxPoint ControlItemScreenOrigin(const wxWindow* window)
{
    if (!window)
        return wxPoint(0, 0);
    // The top-level window's own idea of its place, without asking the X
    // server: placement only needs both sides to agree, and a schematic of
    // many items would otherwise wait for a round trip per item.
    if (window->IsTopLevel())
        return window->GetPosition() + window->GetClientAreaOrigin();
    return ControlItemScreenOrigin(window->GetParent()) + window->GetPosition() + window->GetClientAreaOrigin();
}

wxString ControlItemInvalidReason(const wxString& type)
{
    return ControlText::ErrorInvalidValue.Format3(type, "type", type);
}

void PaintBehindWindow(wxWindow* window, wxDC& dc, const wxColour& colour)
{
    if (!window)
        return;
    const wxRect screenRect(ControlItemScreenOrigin(window), window->GetSize());
    // Only the nearest ancestor that offers a background is asked; if it draws nothing, the plain
    // fill below takes over. The walk stops at the top-level window, so a dialog's owner never
    // supplies the picture.
    for (wxWindow* ancestor = window->GetParent(); ancestor; ancestor = ancestor->GetParent())
    {
        if (auto* background = dynamic_cast<ControlItemBackground*>(ancestor))
        {
            if (background->DrawBackgroundBehind(dc, screenRect))
                return;
            break;
        }
        if (ancestor->IsTopLevel())
            break;
    }
    const wxWindow* parent = window->GetParent();
    if (colour.IsOk())
        dc.SetBackground(wxBrush(colour));
    else
        dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : window->GetBackgroundColour()));
    dc.Clear();
}

ControlItem::ControlItem(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& position, const wxSize& size, long style, const wxString& name)
    : m_attributes(attributes), m_document(document)
{
    const wxString background = m_attributes.GetText("background", "inherit");
    if (background == "transparent")
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, position, size, style | wxTAB_TRAVERSAL, name);
    m_paramObjId = m_attributes.GetULong("paramobjid", 0);
    m_requestsValue = IsActualValueId(m_paramObjId);
    m_dragMonitor = std::make_unique<kqx::DragStartMonitor>(this);
    if (background == "inherit" || background == "transparent")
    {
        if (parent)
        {
            SetBackgroundColour(parent->GetBackgroundColour());
            SetForegroundColour(parent->GetForegroundColour());
        }
    }
    else
    {
        const wxColour colour(background);
        if (colour.IsOk())
            SetBackgroundColour(colour);
    }
    if (background == "transparent")
    {
        // Every item paints what lies behind it before its own drawing; the
        // item types that draw bind their own paint handlers after this one.
        Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            wxPaintDC dc(this);
            PaintBehindWindow(this, dc);
            event.Skip();
        });
    }
    Bind(kqxEVT_DRAG_START, &ControlItem::OnDragStart, this);
    WatchForDrag(this);
}

ControlItem::~ControlItem()
{
    // This runs while the child windows still exist, since wxWindow destroys them only after this
    // body.
    m_dragMonitor->RemoveAllWindows();
    if (m_document)
        m_document->RemoveListener(this);
    m_document = nullptr;
}

kq::TypedValue ControlItem::GetValue()
{
    return kq::TypedValue();
}

void ControlItem::SetValue(const kq::TypedValue&)
{
}

void ControlItem::RequestValue()
{
    if (m_requestsValue && m_document)
        m_document->ReadParameter(m_paramObjId);
}

// The upper 16 bits of the id choose the kind: 0x30005 gives 3 and counts as live, 0x20005 gives 2
// and does not. Without a document the answer is false.
bool ControlItem::ShowsLiveValueWithoutDrive() const
{
    if (!m_document || m_document->IsConnected())
        return false;
    // The kinds of value that a drive's refresh reads.
    switch (m_paramObjId >> 16)
    {
    case 3:
    case 6:
    case 7:
    case 8:
    case 0x17: return true;
    default: return false;
    }
}

void ControlItem::SetDocument(InverterDocument* document)
{
    // The old document has to be told before its pointer is overwritten. Passing the same document
    // again also drops the item's registrations, so listeners must be added after this call.
    if (m_document)
        m_document->RemoveListener(this);
    m_document = document;
}

void ControlItem::SetParamObjId(uint32_t id)
{
    m_paramObjId = id;
}

bool ControlItem::IsScaled() const
{
    return m_attributes.GetText("scaling", wxString()) != "no";
}

// Rounds the scaled size to the nearest point but truncates the lower limit. With 12 points, a
// base of 12 and a share of 0.7, a scale of 1.5 gives 18, while 0.5 gives 6 and is raised to 8.
int ControlItem::ScaledPointSize(double points, double scale, int baseSize, double smallestShare)
{
    return std::max(static_cast<int>(baseSize * smallestShare), static_cast<int>(points * scale + 0.5));
}

void ControlItem::Place(double scale, int originX, int originY)
{
    if (IsScaled())
    {
        // A side the element does not give keeps the item's own size: an
        // item that lays out its rows would else vanish at height 0.
        const wxSize own = GetBestSize();
        const double w = m_attributes.GetLong("width", 0);
        const double h = m_attributes.GetLong("height", 0);
        SetSize(w > 0 ? static_cast<int>(w * scale) : own.x, h > 0 ? static_cast<int>(h * scale) : own.y);
    }
    // The anchor offset depends on the current size, so the item is resized before it is moved.
    PlaceAtAnchor(scale, originX, originY);
}

// For the point (100, 50) at scale 2 and a size of 40 by 20, no anchor gives (200, 100), "bottom"
// gives (200, 80), "bottomright" gives (160, 80) and "rightcenter" gives (160, 90).
wxPoint ControlItem::AnchorOffset(const kq::PropertyMap& attributes, double scale, const wxSize& size)
{
    const int w = size.GetWidth();
    const int h = size.GetHeight();
    int px = static_cast<int>(attributes.GetLong("x", 0) * scale);
    int py = static_cast<int>(attributes.GetLong("y", 0) * scale);
    const wxString a = attributes.GetText("anchor", wxString());
    // The bare word comes first because below "center" only counts beside an edge: it centres
    // across with "top" or "bottom" and down with "left" or "right".
    if (a == "center")
    {
        px -= w / 2;
        py -= h / 2;
        return wxPoint(px, py);
    }
    if (AnchorHas(a, "bottom"))
    {
        py -= h;
        if (AnchorHas(a, "center"))
            px -= w / 2;
    }
    else if (AnchorHas(a, "top"))
    {
        if (AnchorHas(a, "center"))
            px -= w / 2;
    }
    if (AnchorHas(a, "right"))
    {
        px -= w;
        if (AnchorHas(a, "center"))
            py -= h / 2;
    }
    else if (AnchorHas(a, "left"))
    {
        if (AnchorHas(a, "center"))
            py -= h / 2;
    }
    return wxPoint(px, py);
}

void ControlItem::PlaceAtAnchor(double scale, int originX, int originY)
{
    const wxPoint offset = AnchorOffset(m_attributes, scale, GetSize());
    const wxPoint target(offset.x + originX, offset.y + originY);
    // Move expects coordinates relative to the parent's client area, so the parent's own origin
    // comes off the target again.
    Move(target - ControlItemScreenOrigin(GetParent()));
}

wxPoint ControlItem::GetPlacementOrigin(double scale) const
{
    const wxPoint p = GetPosition() + ControlItemScreenOrigin(GetParent());
    const wxPoint offset = AnchorOffset(m_attributes, scale, GetSize());
    return wxPoint(p.x - offset.x, p.y - offset.y);
}

// Child windows receive their own mouse events in wxWidgets, so a child that covers the item has
// to be added here for a drag to begin on it.
void ControlItem::WatchForDrag(wxWindow* window)
{
    m_dragMonitor->AddWindow(window);
}

void ControlItem::DrawHighlightFrame()
{
    wxClientDC dc(this);
    dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(GetClientAreaOrigin(), GetClientSize());
}

void ControlItem::DrawDragMarker()
{
    wxClientDC dc(this);
    dc.SetPen(wxPen(*wxRED, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(*wxRED, wxBRUSHSTYLE_BDIAGONAL_HATCH));
    dc.DrawRectangle(GetClientAreaOrigin(), GetClientSize());
}

bool ControlItem::IsTransparentBackground() const
{
    return m_attributes.GetText("background", "inherit") == "transparent";
}

int ControlItem::GetValueFieldWidth() const
{
    return kqx::GetTextExtent(this, "88.888 ").GetWidth();
}

int ControlItem::GetLabelFieldWidth() const
{
    return kqx::GetTextExtent(this, "MMMMMMMMM").GetWidth();
}

bool ControlItem::FitFieldToText(wxWindow* field, const wxString& text, int extraWidth)
{
    if (!field || !GetSizer() || text == m_fittedText)
        return false;
    m_fittedText = text;
    const int needed = kqx::GetTextExtent(field, text).GetWidth() + extraWidth;
    if (needed <= field->GetSize().GetWidth())
        return false;
    // The field only grows: a 60-pixel field with a 70-pixel text and 10 extra gets a minimum
    // width of 80, and a shorter text later leaves it there.
    field->SetMinSize(wxSize(needed, field->GetMinSize().GetHeight()));
    GetSizer()->SetSizeHints(this);
    return true;
}

bool ControlItem::FitValueFieldsToTexts(const std::vector<ControlItem*>& items)
{
    bool grown = false;
    // The call stands left of the "or", so every item is fitted even after one has grown.
    for (ControlItem* item : items)
        grown = item->FitValueFieldToText() || grown;
    return grown;
}

wxSize ControlItem::GetLabelledRowBestSize(const wxString& label) const
{
    const int width = kqx::GetTextExtent(this, label).GetWidth() + GetValueFieldWidth() + GetLabelFieldWidth() + 25;
    return wxSize(width, kqx::GetTextExtent(this, "M").GetHeight());
}

void ControlItem::OnDragStart(wxCommandEvent&)
{
    const uint32_t id = m_attributes.GetULong("valueid", 0);
    if (id == 0 || id == CurrentErrorValueId)
        return;
    const bool allowMove = m_attributes.GetText("layout", "left") == "sidebar";
    m_dragging = true;
    DataObjectSPFNativeID data(id);
    wxDropSource source(data, this);
    // DoDragDrop returns only when the drag has ended, so IsDragging stays true meanwhile. The
    // repaint that follows clears a marker drawn on the item during the drag.
    const wxDragResult result = source.DoDragDrop(allowMove ? wxDrag_DefaultMove : wxDrag_CopyOnly);
    m_dragging = false;
    Refresh(true);
    Update();
    // Posting queues the event, so the parent handles it after this handler has returned. A
    // cancelled drag gives wxDragCancel and posts nothing.
    if (result == wxDragNone)
    {
        if (wxWindow* parent = GetParent())
        {
            wxCommandEvent event(EVT_CONTROLITEM_NOT_DROPPED, static_cast<int>(id));
            wxPostEvent(parent, event);
        }
    }
}

void ControlItem::ReportWriteError(int32_t code, const wxString& consequence)
{
    if (!m_document)
        return;
    wxString message = m_document->GetParameterErrorText(m_paramObjId, code);
    if (!consequence.empty())
        message += "\n" + consequence;
    // The warning that the motor may still run goes by itself once the drive
    // stands given back: it would warn of nothing any more.
    std::function<bool()> over;
    // The weak reference lets the test run after the item is gone. It then yields false, as it
    // does for an item without a document, so the box stays until the user closes it.
    if (consequence == DocumentText::StopNotConfirmed.GetText())
        over = [item = wxWeakRef<ControlItem>(this)] {
            return item && item->m_document && !item->m_document->HoldsDrive();
        };
    WriteError error{this, message, over};
    // A box over a transfer would take its Abort from the user, and the
    // transfer could not end under it: the report waits for its end.
    if (kqx::ModalStack::IsSelfEndingDialogOpen())
    {
        // Only the report that brings the held count to 1 schedules the release; later ones wait
        // for that same release.
        if (WriteErrors().Hold(std::move(error)) && WriteErrors().GetHeld() == 1)
            ShowWriteErrorsLater();
        return;
    }
    WriteErrors().Report(std::move(error), &ShowWriteError);
}

ControlItem::WriteErrorQueue& ControlItem::WriteErrors()
{
    static WriteErrorQueue queue;
    return queue;
}

// The weak parent may be null by now, since the item can be destroyed while its report waits; the
// message was composed beforehand and needs no item.
void ControlItem::ShowWriteError(const WriteError& error)
{
    if (error.over)
        kqx::ShowErrorMessageBoxUntil(error.parent.get(), error.message, kqx::MsgIconError | kqx::MsgClose,
                                      error.over, wxID_CLOSE);
    else
        kqx::ShowErrorMessageBox(error.parent.get(), error.message, nullptr, kqx::MsgIconError | kqx::MsgClose);
}

void ControlItem::ShowWriteErrorsLater()
{
    kqx::ModalStack::AfterSelfEndingDialogs([] { WriteErrors().Release(&ShowWriteError); });
}

bool ControlItem::WriteManualOverride(const kqx::CheckBox* box, int replyId)
{
    if (!m_document || !box)
        return true;
    const int32_t result = m_document->SetParameterAttribute(m_paramObjId, kqx::ParamKey::ManualOverride,
                                                             kq::TypedValue(box->GetValue()), true, this, replyId);
    if (result == 0)
        return true;
    ReportWriteError(result);
    return false;
}

kqx::CheckBox* ControlItem::CreateManualOverrideBox(wxWindowID id)
{
    auto* box = new kqx::CheckBox(this, id, wxString());
    box->SetToolTip(ControlText::ManualOverrideToolTip());
    return box;
}

void ControlItem::AddManualOverrideBox(wxSizer* row, kqx::CheckBox* box, bool sidebar, int flags, int border)
{
    if (!sidebar)
    {
        row->Add(box, 0, flags, border);
        return;
    }
    const int w = GetValueFieldWidth();
    const int boxWidth = box->GetBestSize().GetWidth();
    // Integer division leaves an odd pixel for the right side: a column of 51 and a box of 20 give
    // 15 and 16. A box wider than the column gets no spacers.
    const int left = (w - boxWidth) / 2;
    if (left > 0)
        row->AddSpacer(left);
    row->Add(box, 0, flags, border);
    if (w - boxWidth - left > 0)
        row->AddSpacer(w - boxWidth - left);
}

void ControlItem::GetValueLook(const wxString& property, wxFont& font, wxColour& colour) const
{
    font = GetNormalFont();
    colour = GetTextColour();
    if (!m_document || !m_document->IsParameterPropertyModified(m_paramObjId, property))
        return;
    const bool connected = m_document->IsConnected();
    font = connected ? GetModifiedFont() : GetOfflineModifiedFont();
    colour = connected ? GetModifiedColour() : GetOfflineModifiedColour();
}

namespace
{
wxBitmap LoadImageQuietly(const wxString& path)
{
    // Silences the wxWidgets log until the function returns, so a missing or unreadable image
    // yields an invalid bitmap without a message.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}
}

bool ControlItem::LoadDataSetImages(const wxString& property, wxBitmap& active, wxBitmap& inactive) const
{
    using namespace kqx::ParamKey;
    const uint32_t pid = m_paramObjId;
    // The upper half of the id must be 2: 0x20015 passes, 0x30015 does not. On these early exits
    // the bitmaps stay untouched.
    if (!m_document || (pid & 0xFFFF0000) != 0x20000 || !m_document->IsDataSetSelectionOn() ||
        m_document->GetParameterBool(pid, NoDataSet, false))
        return false;
    if (property != Value && property != Value2)
        return false;
    const bool second = property == Value2;
    active = LoadImageQuietly(second ? GetDataSet2ImageName(true) : GetDataSet1ImageName(true));
    inactive = LoadImageQuietly(second ? GetDataSet2ImageName(false) : GetDataSet1ImageName(false));
    // The active image alone decides the result, so the inactive bitmap may be invalid even when
    // this returns true.
    return active.IsOk();
}

bool ControlItem::IsDataSetActive(const wxString& property, int activeDataSet)
{
    if (property == kqx::ParamKey::Value2)
        return activeDataSet == 2 || activeDataSet == 0;
    if (property == kqx::ParamKey::Value)
        return activeDataSet == 1 || activeDataSet == 0;
    return false;
}

void ControlItem::FollowActiveDataSet(wxStaticBitmap* mark, const wxString& property, const wxBitmap& active,
                                      const wxBitmap& inactive, int& shown) const
{
    if (!m_document || !mark)
        return;
    const int ds = m_document->GetActiveDataSet();
    // The caller keeps shown between calls, which avoids setting the same bitmap again. It must
    // start with a number other than the active data set, or the first call leaves the mark as it
    // is.
    if (ds == shown)
        return;
    mark->SetBitmap(IsDataSetActive(property, ds) ? active : inactive);
    shown = ds;
}
