/*
 * Turns a tool name into a clickable picture with a caption and hands the click to the top-level
 * window as a menu event. The constructor looks the tool up and stops with an error text when the
 * tool or its bitmap is unusable. Mouse events of the item and of its two children meet in
 * OnMouse, which counts entries and exits in m_pointerInside. That count drives the cursor, the
 * raised frame, the status text and the tip timer, and decides whether a button release runs the
 * command. Status text and tip are taken back on leaving and again in the destructor.
 */
#include "control/controlitemtool.h"

#include "control/commandofferer.h"

#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/drawing.h"
#include "common.wx/widgets/tipwindow.h"
#include "common.wx/widgets/transparentstaticbitmap.h"
#include "common.wx/widgets/transparentstatictext.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "frames/tooldescriptor.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemTool, ControlItem);

// These entries see only events sent to the item itself. Mouse events do not travel up from child
// windows, so the constructor binds the picture and the caption to OnMouse separately.
wxBEGIN_EVENT_TABLE(ControlItemTool, ControlItem)
    EVT_PAINT(ControlItemTool::OnPaint)
    EVT_MOUSE_EVENTS(ControlItemTool::OnMouse)
    EVT_TIMER(ControlItemTool::TipTimerId, ControlItemTool::OnTipTimer)
wxEND_EVENT_TABLE()

ControlItemTool::ControlItemTool(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style | wxTRANSPARENT_WINDOW, name),
      m_tipTimer(this, TipTimerId)
{
    const wxString tool = attributes.GetText("tool", wxString());
    const ToolDescriptor descriptor(tool);
    // Leaves before SetValid and with m_commandId still -1, which IsCommandOffered refuses.
    if (!descriptor.IsValid())
    {
        SetErrorText(ControlText::ErrorInvalidTool.Format1(tool));
        return;
    }
    m_commandId = descriptor.GetId();
    m_shortHelp = descriptor.GetShortHelp();
    m_longHelp = descriptor.GetLongHelp();
    const wxBitmap bitmap = descriptor.GetBitmap();
    if (!bitmap.IsOk())
    {
        SetErrorText(ControlText::ErrorToolBitmap.Format3(tool, descriptor.GetLabel(), descriptor.GetBitmapPath()));
        return;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* picture = new kqx::TransparentStaticBitmap(this, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize, 0,
                                                     "staticBitmap");
    auto* label = new kqx::TransparentStaticText(this, wxID_ANY, descriptor.GetLabel(), wxDefaultPosition,
                                                 wxDefaultSize, 0, "staticText");
    sizer->Add(picture, 0, wxALIGN_CENTER | wxTOP, 5);
    sizer->Add(label, 0, wxALIGN_CENTER | wxALL, 5);
    for (wxWindow* child : {static_cast<wxWindow*>(picture), static_cast<wxWindow*>(label)})
    {
        child->Bind(wxEVT_ENTER_WINDOW, &ControlItemTool::OnMouse, this);
        child->Bind(wxEVT_LEAVE_WINDOW, &ControlItemTool::OnMouse, this);
        child->Bind(wxEVT_LEFT_UP, &ControlItemTool::OnMouse, this);
    }
    SetSizer(sizer);
    // Sets the minimum size from the sizer and fits the item to it. A width attribute is applied
    // afterwards, because this call would overwrite it; the fitted height stays.
    sizer->SetSizeHints(this);
    Layout();
    if (attributes.Has("width"))
        SetSize(attributes.GetLong("width", 0), GetSize().GetHeight());
    SetValid();
}

// An item destroyed under the pointer may get no leave event, so its status text and tip are
// withdrawn here.
ControlItemTool::~ControlItemTool()
{
    HideStatusHelp();
    HideTip();
}

void ControlItemTool::Place(double scale, int originX, int originY)
{
    const wxSize size = GetSize();
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
        PlaceAtAnchor(scale, originX, originY);
}

// Asks menu bar, tool bar and CommandOfferer in turn; one yes is enough. A disabled menu item does
// not end the search. A null window, one that is no wxFrame, or an id of 0 or less gives false at
// once.
bool ControlItemTool::IsCommandOffered(wxWindow* topLevel, int commandId)
{
    auto* frame = dynamic_cast<wxFrame*>(topLevel);
    if (!frame || commandId <= 0)
        return false;
    if (wxMenuBar* menuBar = frame->GetMenuBar())
    {
        wxMenuItem* item = menuBar->FindItem(commandId);
        if (item && item->IsEnabled())
            return true;
    }
    if (wxToolBar* toolBar = frame->GetToolBar())
    {
        if (toolBar->FindById(commandId) && toolBar->GetToolEnabled(commandId))
            return true;
    }
    const auto* offerer = dynamic_cast<const CommandOfferer*>(topLevel);
    return offerer && offerer->OffersCommand(commandId);
}

bool ControlItemTool::RunCommand()
{
    wxWindow* top = kqx::GetTopLevelParent(this);
    if (!top || !IsCommandOffered(top, m_commandId))
        return false;
    wxCommandEvent event(wxEVT_MENU, m_commandId);
    // Posting queues a copy of the event, so the command runs after OnMouse has returned and may
    // even close the window that holds this item. True therefore means queued, not done.
    wxPostEvent(top, event);
    return true;
}

void ControlItemTool::OnMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    // The count changes only for the matching event type, because && stops before the increment.
    // If a child's enter comes before the item's leave, the count goes 1, 2, 1 and the hover
    // effects stay untouched.
    if (type == wxEVT_ENTER_WINDOW && ++m_pointerInside == 1)
    {
        if (wxWindow* parent = GetParent())
            parent->SetCursor(wxCursor(wxCURSOR_HAND));
        SetCursor(wxCursor(wxCURSOR_HAND));
        ShowStatusHelp();
        m_tipTimer.StartOnce(500);
        Refresh();
    }
    if (type == wxEVT_LEAVE_WINDOW && --m_pointerInside == 0)
    {
        if (wxWindow* parent = GetParent())
        {
            parent->SetCursor(wxNullCursor);
            // The client rectangle starts at 0,0 and is moved into the parent's coordinates: a 60
            // by 50 item at 200,100 repaints that area of the parent. Erasing the background there
            // removes the raised frame.
            wxRect rect(GetClientRect());
            rect.Offset(GetPosition());
            parent->RefreshRect(rect, true);
        }
        SetCursor(wxNullCursor);
        HideStatusHelp();
        HideTip();
    }
    if (type == wxEVT_LEFT_UP)
    {
        HideTip();
        // A release after the pointer has left, with the count at 0, runs nothing.
        if (m_pointerInside > 0)
            RunCommand();
    }
    event.Skip();
}

void ControlItemTool::OnPaint(wxPaintEvent& event)
{
    wxPaintDC dc(this);
    if (!IsTransparentBackground())
    {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
    if (m_pointerInside > 0)
        kqx::DrawRaisedFrame(dc, wxRect(GetClientAreaOrigin(), GetClientSize()), 2);
    event.Skip(false);
}

void ControlItemTool::ShowStatusHelp()
{
    auto* frame = dynamic_cast<wxFrame*>(kqx::GetTopLevelParent(this));
    if (frame && frame->GetStatusBar())
    {
        frame->GetStatusBar()->PushStatusText(m_longHelp, 0);
        m_statusPushed = true;
    }
}

void ControlItemTool::HideStatusHelp()
{
    if (!m_statusPushed)
        return;
    // Cleared before the pop, so that leaving and then destroying the item pops once and does not
    // remove a text that another window pushed.
    m_statusPushed = false;
    auto* frame = dynamic_cast<wxFrame*>(kqx::GetTopLevelParent(this));
    if (frame && frame->GetStatusBar())
        frame->GetStatusBar()->PopStatusText(0);
}

void ControlItemTool::OnTipTimer(wxTimerEvent&)
{
    if (m_tipWindow)
        m_tipWindow->Destroy();
    m_tipWindow = new kqx::TipWindow(this, m_shortHelp, wxRect());
}

void ControlItemTool::HideTip()
{
    // Stopped first, or a tip still waiting for its half second would open after the pointer has
    // gone.
    m_tipTimer.Stop();
    if (m_tipWindow)
    {
        m_tipWindow->Destroy();
        m_tipWindow = nullptr;
    }
}

namespace
{
ControlItemFactoryOf<ControlItemTool> ToolFactory("Tool");
}
