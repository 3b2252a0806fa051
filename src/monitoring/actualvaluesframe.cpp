/*
 * Shows a device's actual values in columns inside a scrolled window and keeps them fresh. The
 * constructor builds the status bar, menus, tool bar and items, then settles the frame's size and
 * finally registers as a listener of the document. Reads run in cycles, started by the first idle
 * call and after that by the refresh timer: each item requests its value, and a closing read of
 * CycleEndId comes back as a notification that lets the cycle gate start the next one. Idle time
 * also widens the frame when value texts need more room. A context menu offers the item under the
 * mouse for the side bar.
 */
#include "monitoring/actualvaluesframe.h"

#include "common.wx/parameters/propertymap.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/widgets/statusbar.h"
#include "control/controlitem.h"
#include "control/controlitemfactory.h"
#include "control/controlitemsidebarmenu.h"
#include "core/inverterdocument.h"
#include "frames/applicationtexts.h"
#include "frames/manualsmenu.h"
#include "movrix/movrixvalueids.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(ActualValuesFrame, InverterDocViewFrame);

wxBEGIN_EVENT_TABLE(ActualValuesFrame, InverterDocViewFrame)
    EVT_CONTEXT_MENU(ActualValuesFrame::OnContextMenu)
    EVT_MENU(ActualValuesFrame::ExitId, ActualValuesFrame::OnExit)
    EVT_COMMAND(ActualValuesFrame::RefreshId, EVT_REFRESHTIMER, ActualValuesFrame::OnRefresh)
    EVT_MENU(ActualValuesFrame::AddToSideBarId, ActualValuesFrame::OnAddToSideBar)
    EVT_COMMAND(ActualValuesFrame::NotifiedId, wxEVT_COMMAND_ENTER, ActualValuesFrame::OnActualValuesNotified)
wxEND_EVENT_TABLE()

namespace
{
kqx::ResTextMenu ActualValuesFileMenu("ActualValuesFrame", "File", "&Actual Values");
constexpr long FrameToolBarStyle = wxTB_TEXT | wxTB_FLAT | wxTB_HORIZONTAL;
constexpr double FrameMinimumInterval = 0.2;
const wxSize FrameMinimumSize(400, 300);
constexpr int ColumnBorder = 10;
constexpr int MaxTwoColumnRows = 15;
}

// The order is the display order from top to bottom. GapId is no value; AddColumn turns it into a
// spacer.
const kqx::ValueIdList& ActualValuesFrame::GetFirstColumnIds()
{
    static const kqx::ValueIdList ids = {
        0x30005,  0x30001,  0x30002, 0x30003, 0x30004, 0x3000F, 0x30006, 0x30007, 0x30008,
        0x30009,  0x150011, 0x150012, 0x30100, 0x30101, 0x30102, 0x30103, 0x30104, 0x30105,
        0x30106,  0x30107,  GapId,    0x80001, 0x80002, 0x80003, 0x80004, 0x80005, 0x80100,
        0x80101,  0x80102,  0x80103,  0x80104};
    return ids;
}

const kqx::ValueIdList& ActualValuesFrame::GetSecondColumnIds()
{
    static const kqx::ValueIdList ids = {0x30023, 0x90001, 0x90002, 0x90005, 0x90006, GapId, 0x90003};
    return ids;
}

// Up to 30 ids go into two columns and more into three, with the earlier columns filled first. 30
// ids give 15 and 15; for 31 the half would be 16, above the limit of 15, so three columns of 11,
// 11 and 9 result. An empty list gives two empty columns.
std::vector<kqx::ValueIdList> ActualValuesFrame::SplitDocumentColumns(const kqx::ValueIdList& ids)
{
    const size_t n = ids.size();
    size_t columns = 2;
    size_t perColumn = (n + 1) / 2;
    if (perColumn > MaxTwoColumnRows)
    {
        columns = 3;
        perColumn = (n + 2) / 3;
    }
    std::vector<kqx::ValueIdList> split(columns);
    for (size_t c = 0; c < columns; ++c)
    {
        const size_t begin = std::min(n, c * perColumn);
        // The last column may be short: with 31 ids it starts at 22 and would end at 33, which is
        // cut to 31.
        const size_t end = std::min(n, begin + perColumn);
        split[c].assign(ids.begin() + static_cast<std::ptrdiff_t>(begin), ids.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return split;
}

// Keeps the first error id at its place and drops the later ones; the other ids keep their order.
kqx::ValueIdList ActualValuesFrame::WithOneErrorItem(const kqx::ValueIdList& ids)
{
    kqx::ValueIdList kept;
    bool errorItem = false;
    for (const uint32_t id : ids)
    {
        if (IsErrorValueId(id))
        {
            if (errorItem)
                continue;
            errorItem = true;
        }
        kept.push_back(id);
    }
    return kept;
}

// The height of a text field depends on platform and font, so it is measured on a real control
// that is destroyed at once. The 10 extra pixels make the gap a little taller than a field.
int ActualValuesFrame::GetGapHeight(wxWindow* window)
{
    auto* probe = new wxTextCtrl(window, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "text");
    const int height = probe->GetSize().GetHeight();
    probe->Destroy();
    return height + 10;
}

wxWindow* ActualValuesFrame::CreateTip(wxWindow* parent)
{
    // A label has no background of its own on every platform: the yellow
    // comes from a box around it.
    auto* box = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "tip");
    box->SetBackgroundColour(wxColour(255, 255, 0));
    auto* text = new wxStaticText(box, wxID_ANY, AppText::ActualValuesTip.GetText(), wxDefaultPosition,
                                  wxDefaultSize, 0, "staticText");
    // Bold() and Italic() return changed copies, so the parent's own font stays as it is.
    text->SetFont(parent->GetFont().Bold().Italic());
    text->SetBackgroundColour(wxColour(255, 255, 0));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 0, wxALL, 4);
    box->SetSizer(sizer);
    return box;
}

// The dynamic class macro needs a default constructor. This one creates no status bar, menus or
// contents.
ActualValuesFrame::ActualValuesFrame() : InverterDocViewFrame(nullptr, nullptr, nullptr, wxID_ANY, wxString())
{
}

ActualValuesFrame::ActualValuesFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                     const wxPoint& position, const wxSize& size, const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, name)
{
    kqx::SetFrameIcon(this);
    m_statusBar = new kqx::StatusBar(this);
    SetStatusBar(m_statusBar);
    m_statusBar->SetConnectionState(0);
    // State 0 remains for a frame without a connected document; a connected one shows 2 while its
    // link is online and 1 otherwise.
    if (InverterDocument* inverter = GetInverterDocument(); inverter && inverter->IsConnected())
        m_statusBar->SetConnectionState(ConnectionState());
    CreateMenus();
    CreateToolBar();
    CreateContents();
    // Room for both scroll bars, so that the whole content shows without them;
    // a smaller frame scrolls.
    SetSize(GetSize() + wxSize(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                               wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this)));
    // CreateContents has made the content's full size the frame's minimum through SetSizeHints.
    // This smaller minimum replaces it, so that the user can shrink the frame and scroll.
    SetMinSize(FrameMinimumSize);
    // Brought wholly onto the screen, where a larger window scrolls the rest,
    // before it takes the place and size in which the user left it.
    kqx::FitOntoWorkArea(this);
    RestoreGeometry();
    // Comes last, since a notification uses the status bar and the gate, and the frame is complete
    // by now. The answer to a read of CycleEndId arrives as the command NotifiedId.
    if (InverterDocument* inverter = GetInverterDocument())
        inverter->AddListener(this, NotifiedId, CycleEndId);
}

ActualValuesFrame::~ActualValuesFrame()
{
    // Has to happen here, while the window still exists; the base classes destroy it afterwards.
    SaveGeometry();
}

int ActualValuesFrame::ConnectionState()
{
    InverterDocument* document = GetInverterDocument();
    return document && document->IsLinkOnline() ? 2 : 1;
}

void ActualValuesFrame::CreateMenus()
{
    auto* menuBar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(ExitId, kqx::StdText::MenuFileExitWindow.GetText(), kqx::StdText::MenuFileExitWindowTip.GetText());
    menuBar->Append(file, ActualValuesFileMenu.GetText());

    AppendManualsMenu(menuBar, m_manualFiles, ManualsId, FirstManualId);
    // The number of manuals is known only at run time, so their ids are bound here and not in the
    // event table. Three files cover FirstManualId to FirstManualId + 2; without a file the range
    // would end before its start.
    if (!m_manualFiles.empty())
        Bind(wxEVT_MENU, &ActualValuesFrame::OnManual, this, FirstManualId, FirstManualId + static_cast<int>(m_manualFiles.size()) - 1);
    SetMenuBar(menuBar);
}

void ActualValuesFrame::CreateToolBar()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !document->IsConnected())
        return;
    // The class name is needed because this class's own CreateToolBar hides the inherited one.
    wxToolBar* toolBar = wxFrame::CreateToolBar(FrameToolBarStyle, wxID_ANY, "toolbar");
    // The stretchable space comes first and takes up the free width, which pushes the refresh
    // control to the right end.
    toolBar->InsertStretchableSpace(0);
    // The second family's values are read once: its drives answer too slowly
    // for a cyclic read of the whole set.
    if (!document->IsNubraxoDocument())
    {
        auto* refresh = new kqx::RefreshTimerCtrl(toolBar, RefreshId);
        refresh->SetMinimumInterval(FrameMinimumInterval);
        toolBar->AddControl(refresh, wxString());
    }
    toolBar->Realize();
}

void ActualValuesFrame::CreateContents()
{
    // Without a document no panel is created, which is why the idle and context menu code tests
    // m_panel first.
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    m_panel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel");
    m_panel->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_panel, 1, wxEXPAND, 0);
    SetSizer(frameSizer);

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    if (document->IsNubraxoDocument() && document->IsConnected())
        panelSizer->Add(CreateTip(m_panel), 0, wxALL, 20);
    m_columnRow = new wxBoxSizer(wxHORIZONTAL);
    AddColumn(GetFirstColumnIds());
    AddColumn(GetSecondColumnIds());
    kqx::ValueIdList documentIds;
    document->CollectActualValueIds(documentIds);
    for (const kqx::ValueIdList& column : SplitDocumentColumns(WithOneErrorItem(documentIds)))
        AddColumn(column);
    panelSizer->Add(m_columnRow, 0, 0, 0);
    m_panel->SetSizer(panelSizer);

    // The fit comes before the scroll rate is set: a scrolled window that can already scroll no
    // longer asks for the full size of its content, and the frame would open too small.
    frameSizer->SetSizeHints(this);
    Layout();
    m_panel->SetScrollRate(20, 20);
}

void ActualValuesFrame::AddColumn(const kqx::ValueIdList& ids)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const uint32_t id : ids)
    {
        if (id == GapId)
            column->AddSpacer(GetGapHeight(m_panel));
        else
            AddValueItem(id, column);
    }
    m_columnRow->Add(column, 0, wxALL, ColumnBorder);
}

void ActualValuesFrame::AddValueItem(uint32_t id, wxSizer* column)
{
    // The panel is the parent and deletes the items with itself; m_items only refers to them, in
    // the order of creation.
    ControlItem* item = CreateControlItemForParameter(id, GetInverterDocument(), kq::PropertyMap(), m_panel, wxID_ANY,
                                                      wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    // An id without an item takes no place in the column.
    if (!item)
        return;
    column->Add(item, 0, wxEXPAND, 0);
    m_items.push_back(item);
}

void ActualValuesFrame::SetDocument(wxDocument* document)
{
    // The base goes first, because the loop relies on GetInverterDocument() giving the new
    // document. The items themselves are kept; the columns are not built again for the new
    // document's ids.
    InverterDocViewFrame::SetDocument(document);
    for (ControlItem* item : m_items)
        item->SetDocument(GetInverterDocument());
}

void ActualValuesFrame::UpdateContents()
{
    InverterDocument* document = GetInverterDocument();
    if (document && document->IsConnected())
        m_statusBar->SetConnectionState(ConnectionState());
}

void ActualValuesFrame::OnInternalIdle()
{
    InverterDocViewFrame::OnInternalIdle();
    // The first cycle waits for idle time, when construction is over. The flag is cleared before
    // the cycle runs, so it is tried only once here, even if it returns early for want of a view.
    if (m_firstRefresh)
    {
        m_firstRefresh = false;
        RunRefreshCycle();
    }
    if (m_panel && ControlItem::FitValueFieldsToTexts(m_items))
        WidenToContent();
}

void ActualValuesFrame::WidenToContent()
{
    // The layout has to be renewed before FitInside, which takes the new virtual width from the
    // sizer.
    m_panel->Layout();
    m_panel->FitInside();
    const int missing = m_panel->GetVirtualSize().GetWidth() - m_panel->GetClientSize().GetWidth();
    // The frame only grows for its content and does not shrink again when texts get shorter. With
    // a content 900 wide in a client area of 850, 50 pixels are added to the frame's width.
    if (missing <= 0)
        return;
    // As wide as the content needs, within the screen: the rest scrolls.
    const wxRect screen = wxDisplay(this).GetClientArea();
    SetSize(std::min(GetSize().GetWidth() + missing, screen.width), GetSize().GetHeight());
}

void ActualValuesFrame::RunRefreshCycle()
{
    InverterDocument* document = GetInverterDocument();
    if (!GetView() || !document)
        return;
    // Asked only after the checks above: OnTick marks a cycle as running, and without any reads no
    // notification would come to end it.
    if (!m_cycleGate.OnTick())
        return;
    for (ControlItem* item : m_items)
        item->RequestValue();
    // Served after the items' reads, so its notification closes the cycle.
    document->ReadParameter(CycleEndId);
}

void ActualValuesFrame::OnRefresh(wxCommandEvent&)
{
    RunRefreshCycle();
}

void ActualValuesFrame::OnActualValuesNotified(wxCommandEvent&)
{
    // The gate is released first and whatever the link's state, so that the next tick may start a
    // cycle; only the activity signal depends on the link being online.
    m_cycleGate.OnCycleEnd();
    InverterDocument* document = GetInverterDocument();
    if (GetView() && document && document->IsLinkOnline())
        m_statusBar->SignalActivity();
}

bool ActualValuesFrame::ShowContextMenu(const wxPoint& screenPosition)
{
    // A context menu opened from the keyboard carries no position, so the mouse position takes its
    // place.
    const wxPoint screen = screenPosition == wxDefaultPosition ? wxGetMousePosition() : screenPosition;
    // The index is kept in a member because OnAddToSideBar needs it later, when the menu entry is
    // chosen.
    m_contextItem = m_panel ? ControlItemSideBarMenu::FindItemAt(m_items, m_panel->ScreenToClient(screen)) : -1;
    if (m_contextItem < 0)
        return false;
    ControlItemSideBarMenu::Popup(this, AddToSideBarId, m_items[static_cast<size_t>(m_contextItem)]);
    return true;
}

void ActualValuesFrame::AddItemToSideBar(int index)
{
    ControlItemSideBarMenu::PostAddToSideBar(this, m_items, index);
}

void ActualValuesFrame::OnContextMenu(wxContextMenuEvent& event)
{
    ShowContextMenu(event.GetPosition());
}

void ActualValuesFrame::OnAddToSideBar(wxCommandEvent&)
{
    AddItemToSideBar(m_contextItem);
}

void ActualValuesFrame::OnExit(wxCommandEvent&)
{
    // The close is not forced, so a close handler can still veto it.
    Close(false);
}

void ActualValuesFrame::OnManual(wxCommandEvent& event)
{
    // Undoes the numbering of the menu: id FirstManualId + 2 opens the file at index 2.
    OpenManual(m_manualFiles, event.GetId() - FirstManualId);
}
