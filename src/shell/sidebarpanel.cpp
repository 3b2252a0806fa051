/*
 * Shows a scrolled column of live values docked in an AUI pane, which the user fills, reorders and
 * empties by drag and drop or a context menu, and can log to a text file. m_items and the first
 * entries of m_itemSizer hold the same items in the same order, and the methods that change one
 * change the other. Changes end in UpdateLayout, which recomputes widths and may ask ResizePane
 * for more room. The item list is stored per window name and device. While a log runs its columns
 * are fixed, so adding, dropping, moving and rebuilding items are blocked until FinishLog.
 */
#include "shell/sidebarpanel.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/texthelpers.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "common.wx/widgets/filewildcard.h"
#include "common.wx/widgets/labelgiveway.h"
#include "common.wx/widgets/popupmenu.h"
#include "control/controlitem.h"
#include "control/controlitemerror.h"
#include "control/controlitemfactory.h"
#include "core/applicationaccesslevel.h"
#include "core/applicationerrortexts.h"
#include "core/dataobjectspfnativeid.h"
#include "core/inverterdocument.h"
#include "movrix/movrixdocument.h"
#include "nubraxo/nubraxodocument.h"
#include "frames/displayconstants.h"
#include "shell/sidebartexts.h"
#include "parameters/documentlink.h"

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(SideBarPanel, wxScrolledWindow);

// The menu range runs from UpId to RemoveId, so the ids of the other menu commands must lie
// between these two.
wxBEGIN_EVENT_TABLE(SideBarPanel, wxScrolledWindow)
    EVT_CONTEXT_MENU(SideBarPanel::OnContextMenu)
    EVT_MENU_RANGE(SideBarPanel::UpId, SideBarPanel::RemoveId, SideBarPanel::OnMenu)
    EVT_BUTTON(SideBarPanel::LogButtonId, SideBarPanel::OnLogButton)
    EVT_COMMAND(SideBarPanel::NotificationId, wxEVT_COMMAND_ENTER, SideBarPanel::OnDocumentNotification)
    EVT_LEFT_DCLICK(SideBarPanel::OnLeftDoubleClick)
wxEND_EVENT_TABLE()

namespace
{
// The two notification keys: the first makes the bar rebuild items, the second marks a finished
// cycle and makes the running log write one record.
const uint32_t SideBarKeyItemsChanged = 0x10009;
const uint32_t SideBarKeyCycleDone = 0x10002;
const uint32_t SideBarErrorItemId = 0x70077;
const uint32_t SideBarErrorCountId = 0x70075;
const uint32_t SideBarDeviceNameId = 0x50020;
const int SideBarBorder = 10;
const int SideBarMinimumPane = 100;
const unsigned SideBarMessageStyle = kqx::MsgIconError | kqx::MsgClose;
// Only a bar of this name is given default values when nothing is stored for it.
const wxString SideBarDefaultName = "SideBar";
const wxString SideBarCountKey = "NumberOfParameterControls";
// The number is the item's position in m_items, counted from 0.
const wxString SideBarIdKey = "ParameterId %d";

// The label of an item's row: the text that takes the row's spare width.
wxStaticText* RowLabel(ControlItem* item)
{
    wxSizer* sizer = item ? item->GetSizer() : nullptr;
    if (!sizer)
        return nullptr;
    for (wxSizerItem* part : sizer->GetChildren())
        if (part->GetProportion() > 0)
            if (auto* label = dynamic_cast<wxStaticText*>(part->GetWindow()))
                return label;
    return nullptr;
}

// The row's number text when it is the only part before the label (no tick
// box in its place); null otherwise.
wxStaticText* RowNumber(ControlItem* item)
{
    wxSizer* sizer = item ? item->GetSizer() : nullptr;
    // A second part that does not stretch cannot be the label, so such a row has no number column
    // to adjust.
    if (!sizer || sizer->GetItemCount() < 2 || sizer->GetItem(size_t{1})->GetProportion() == 0)
        return nullptr;
    // size_t{0} selects the overload by index; a plain 0 could also mean a null window or sizer
    // pointer. Another kind of window, such as a tick box, fails the cast and gives null.
    return dynamic_cast<wxStaticText*>(sizer->GetItem(size_t{0})->GetWindow());
}

// Properties handed to the factory for the value items and the error item alike; the placeholder
// of a drag gets an empty map instead.
kq::PropertyMap SideBarAttributes()
{
    kq::PropertyMap attributes;
    attributes.SetString("layout", "sidebar");
    return attributes;
}

// Returns 0 for an item without the property. AddParameter refuses that id and SaveSettings writes
// no entry for it, so 0 must never become a real value id.
uint32_t SideBarItemId(const ControlItem* item)
{
    return item->GetPropertyMap().GetULong("valueid", 0);
}

// Takes the dragged value ids for the side bar; installed only while no log runs.
class SPFDropTarget : public wxDropTarget
{
public:
    // The base class takes ownership of the data object, and OnData relies on it being of exactly
    // this type.
    explicit SPFDropTarget(SideBarPanel* sideBar) : wxDropTarget(new DataObjectSPFNativeID), m_sideBar(sideBar) {}

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested) override
    {
        return m_sideBar->DragOver(wxPoint(x, y), suggested);
    }
    // The pointer left without a drop: the dragged item returns to its old place, or the
    // placeholder goes.
    void OnLeave() override { m_sideBar->EndDrag(true); }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override
    {
        // The data object holds the dragged id only after GetData has succeeded, so the id must
        // not be read before.
        if (!GetData())
            return wxDragNone;
        const uint32_t id = static_cast<DataObjectSPFNativeID*>(GetDataObject())->GetId();
        return m_sideBar->Drop(id, wxPoint(x, y), suggested);
    }

private:
    SideBarPanel* m_sideBar;
};
}

// Dynamic creation by wxWidgets needs a constructor without arguments; this one creates neither
// the window nor its controls.
SideBarPanel::SideBarPanel() = default;

SideBarPanel::SideBarPanel(InverterDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& position,
                           const wxSize& size, long style, const wxString& name)
    : m_document(document)
{
    Create(parent, id, position, size, style | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, name);
    SetBackgroundColour(wxColour(199, 203, 209));
    // The base's name, not the renaming below: there is nothing to store yet.
    wxScrolledWindow::SetName(SideBarDefaultName);
    // Must come before LoadSettings: AddParameter refuses every value as long as there is no item
    // sizer.
    CreateControls();
    LoadSettings();
    UpdateLayout();
    // Until here AddParameter leaves out the layout and the pane's resizing, so loading many items
    // costs one UpdateLayout instead of one for each.
    m_constructing = false;
    SetToolTip(SideBarText::Help.GetText());
    InstallDropTarget();
    Bind(EVT_CONTROLITEM_NOT_DROPPED, &SideBarPanel::OnItemNotDropped, this);
    // Only item changes are listened to from the start; StartLogFile adds the cycle notification
    // when a log needs it.
    if (m_document)
        m_document->AddListener(this, NotificationId, SideBarKeyItemsChanged);
}

SideBarPanel::~SideBarPanel()
{
    if (m_document)
    {
        // No notification may reach the panel while it is being destroyed. Saving works here
        // because the items still exist: the base class destroys the child windows later. After
        // DetachDocument there is no document and both steps have been done.
        m_document->RemoveListener(this);
        SaveSettings();
    }
    // False leaves out the new drop target and the rebuilt items, which a dying window must not
    // get; a failed log is still reported.
    FinishLog(false);
    m_logFile.Close();
}

void SideBarPanel::CreateControls()
{
    // Without a document m_itemSizer stays unset, and AddParameter checks for that.
    if (!m_document)
        return;
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    m_itemSizer = new wxBoxSizer(wxVERTICAL);
    // The items take the bar's whole width: a bar narrower than their labels
    // shortens those, and the values keep their fields.
    outer->Add(m_itemSizer, 1, 0, 0);
    SetSizer(outer);
    // Without a connection or with a lower access level there is no button, so each use of
    // m_logButton has to test for null.
    if (m_document->IsConnected() && GetApplicationAccessLevel() >= 3)
    {
        m_logButton = new wxButton(this, LogButtonId,
                                   m_logging ? SideBarText::StopLog.GetText() : SideBarText::StartLog.GetText(),
                                   wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        m_itemSizer->Add(m_logButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, SideBarBorder);
        m_logButton->Enable(HasRealItems());
    }
    // Takes the spare height and so keeps the error item at the bottom. The values are inserted at
    // the front of this sizer, ahead of the button and this spacer.
    m_itemSizer->AddStretchSpacer();
    // Without a connection the error item is made only if the document itself holds an error count
    // or an error number other than 0.
    if (m_document->IsConnected() ||
        m_document->GetParameterULong(SideBarErrorCountId, kqx::ParamKey::Value, 0) != 0 ||
        m_document->GetParameterULong(SideBarErrorItemId, kqx::ParamKey::Value, 0) != 0)
    {
        m_errorItem = CreateControlItemForParameter(SideBarErrorItemId, m_document, SideBarAttributes(), this,
                                                    wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
        if (m_errorItem)
        {
            // Its list takes the bar's width up to its whole width.
            m_itemSizer->Add(m_errorItem, 0, wxEXPAND | wxLEFT | wxRIGHT, SideBarBorder);
            m_itemSizer->AddSpacer(SideBarBorder);
            // The item lays itself out when its list comes or goes.
            m_errorItem->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
                // Skipping lets the item's own size handling run as well.
                event.Skip();
                WidenPaneForValues();
            });
        }
    }
    SetScrollRate(10, 10);
    outer->SetSizeHints(this);
    SetVirtualSize(outer->GetMinSize());
    AdjustScrollbars();
}

// Creates an item as a child of the panel but puts it in neither the sizer nor m_items; the caller
// must do both, as InsertItem and RebuildParameterItems do.
ControlItem* SideBarPanel::MakeItem(uint32_t id)
{
    ControlItem* item = CreateControlItemForParameterOrDummy(id, m_document, SideBarAttributes(), this, wxID_ANY,
                                                             wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    // In a narrow bar the label gives way, never the value beside it.
    if (wxStaticText* label = RowLabel(item))
    {
        kqx::LetLabelGiveWay(label, 0);
        // The label's least width has changed, so the row's least size has to be computed again
        // from its sizer.
        item->GetSizer()->SetSizeHints(item);
    }
    return item;
}

// The width at which no label is shortened: each row's least width plus what its label has given
// up. A row of 120 pixels whose label is 60 short counts as 180. An empty bar gives 0.
int SideBarPanel::GetRowsWholeWidth() const
{
    int width = 0;
    for (ControlItem* item : m_items)
        width = std::max(width, item->GetEffectiveMinSize().x + kqx::LabelGiveWay(RowLabel(item)));
    return width;
}

void SideBarPanel::InsertItem(ControlItem* item, size_t index)
{
    // An item's index in m_items is also its index in the sizer, because the button, the spacer
    // and the error item come after the values. Inserting anything ahead of them would break this.
    if (m_itemSizer)
        m_itemSizer->Insert(index, item, 0, wxEXPAND, 0);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
}

// Appends a value and returns true, or returns false for id 0, a value already shown, a running
// log or a missing document. Only the running log brings a message.
bool SideBarPanel::AddParameter(uint32_t id)
{
    // The log's columns are collected once at its start, so the bar must not change under them.
    if (m_logging)
    {
        kqx::ShowErrorMessageBox(this, AppError::SidebarAddWhileLogging.GetText(), nullptr, SideBarMessageStyle);
        return false;
    }
    if (id == 0 || !m_document || !m_itemSizer)
        return false;
    // Each value appears once at most; Drop and OnItemNotDropped rely on this and stop at the
    // first item with the id.
    for (const ControlItem* item : m_items)
        if (SideBarItemId(item) == id)
            return false;
    ControlItem* item = MakeItem(id);
    if (!item)
        return false;
    item->SetRefreshPeriod(m_refreshPeriodMs);
    InsertItem(item, m_items.size());
    if (!m_constructing)
    {
        UpdateLayout();
        ResizePane();
    }
    // The first real item makes the log button usable.
    UpdateLogButton();
    return true;
}

// Returns the ids in the order shown, with 0 for an item that has no value id.
std::vector<uint32_t> SideBarPanel::GetItemIds() const
{
    std::vector<uint32_t> ids;
    for (const ControlItem* item : m_items)
        ids.push_back(SideBarItemId(item));
    return ids;
}

// Items that are not real, such as dummies, give no log column, so a bar holding only those has
// nothing to log.
bool SideBarPanel::HasRealItems() const
{
    for (ControlItem* item : m_items)
        if (item->IsRealItem())
            return true;
    return false;
}

void SideBarPanel::UpdateLogButton()
{
    if (m_logButton)
        m_logButton->Enable(HasRealItems());
}

void SideBarPanel::RequestValues()
{
    for (ControlItem* item : m_items)
        item->RequestValue();
    if (m_errorItem)
        m_errorItem->RequestValue();
    // Asked for after the values: the notification for this key is what makes WriteLogRecord add a
    // line to the log.
    if (m_document)
        m_document->ReadParameter(SideBarKeyCycleDone);
}

void SideBarPanel::SetRefreshPeriod(int periodMs)
{
    // Kept for the values added later, which get it in AddParameter.
    m_refreshPeriodMs = periodMs;
    for (ControlItem* item : m_items)
        item->SetRefreshPeriod(periodMs);
}

// Cuts the panel off from a document that is going away. The items stay visible, but without a
// document.
void SideBarPanel::DetachDocument()
{
    if (m_document)
    {
        m_document->RemoveListener(this);
        // Must run before the pointer is cleared, as both the settings' prefix and the saving need
        // the document.
        SaveSettings();
    }
    m_document = nullptr;
    for (ControlItem* item : m_items)
        item->SetDocument(nullptr);
    if (m_errorItem)
        m_errorItem->SetDocument(nullptr);
}

void SideBarPanel::ClearItems()
{
    for (ControlItem* item : m_items)
    {
        // Detach takes the item out of the sizer without deleting it; Destroy then ends the
        // window, and the pointers left in m_items must not be used again.
        if (m_itemSizer)
            m_itemSizer->Detach(item);
        item->Destroy();
    }
    m_items.clear();
}

void SideBarPanel::SetName(const wxString& name)
{
    // The items shown belong to the old name: they are kept there before the
    // new name's items replace them.
    if (m_document && !m_constructing && !m_logging)
        SaveSettings();
    // The new name has to be in place before LoadSettings, which compares it with the default name
    // to decide on default values.
    wxScrolledWindow::SetName(name);
    ClearItems();
    // The bar is empty at this point; AddParameter enables the button again as soon as a real item
    // is loaded.
    if (m_logButton)
        m_logButton->Disable();
    LoadSettings();
    UpdateLayout();
}

// Sets the width of the number column for the rows together, so that their labels start at the
// same place, then works out m_rowsReadableWidth, the bar width at which the shortened labels can
// still be told apart.
void SideBarPanel::KeepLabelsApart()
{
    // The number column is empty where no value shown has a number: its room
    // goes to the labels.
    bool numbered = false;
    for (ControlItem* item : m_items)
        if (RowLabel(item))
        {
            const wxStaticText* number = RowNumber(item);
            // A labelled row with something other than number text in front, such as a tick box,
            // keeps the column too, and so does a single row with a number.
            numbered = numbered || !number || !number->GetLabelText().empty();
        }
    // Its margin goes with it: the label's own margin keeps it off the edge.
    for (ControlItem* item : m_items)
        if (wxStaticText* number = RowLabel(item) ? RowNumber(item) : nullptr)
        {
            const int width = numbered ? item->GetValueFieldWidth() : 0;
            const int border = numbered ? ControlItem::RowBorder : 0;
            wxSizerItem* entry = item->GetSizer()->GetItem(number);
            // Rows that already have this width and margin are left alone, which spares them a new
            // size computation.
            if (number->GetMinSize().x == width && (!entry || entry->GetBorder() == border))
                continue;
            number->SetMinSize(wxSize(width, -1));
            if (entry)
                entry->SetBorder(border);
            item->GetSizer()->SetSizeHints(item);
        }

    std::vector<ControlItem*> rows;
    std::vector<wxString> texts;
    for (ControlItem* item : m_items)
        if (wxStaticText* label = RowLabel(item))
        {
            rows.push_back(item);
            texts.push_back(label->GetLabelText());
        }
    // A label is readable down to the start that tells its row from the
    // others, its first word at least, with the ellipsis after it; below
    // that width the labels still give way for the frame's least width.
    const std::vector<wxString> starts = kq::DistinguishingStarts(texts);
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    m_rowsReadableWidth = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        wxStaticText* label = RowLabel(rows[i]);
        // The ellipsis counts only where the label is really cut.
        const wxString shown = starts[i] == texts[i] ? texts[i] : starts[i] + ellipsis;
        const int readable = std::min(label->GetTextExtent(shown).x + 1, label->GetBestSize().x);
        // Adds the part of the readable width that the row's least width lacks. A row of 90 pixels
        // with a label minimum of 10 and a readable width of 45 needs 125; with a label minimum of
        // 50 it stays at 90.
        m_rowsReadableWidth = std::max(m_rowsReadableWidth, rows[i]->GetEffectiveMinSize().x +
                                                                std::max(0, readable - label->GetMinSize().x));
    }
}

// The common last step after items change: fits labels and rows, sets the scrolled area from the
// least size and repaints. WidenPaneForValues comes last because it compares the new least width
// with the pane's.
void SideBarPanel::UpdateLayout()
{
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return;
    // Must come first, since it changes the least sizes that the layout below works with.
    KeepLabelsApart();
    sizer->Layout();
    if (m_errorItem && m_errorItem->GetSizer())
        m_errorItem->GetSizer()->SetSizeHints(m_errorItem);
    SetVirtualSize(sizer->GetMinSize());
    AdjustScrollbars();
    Layout();
    Refresh();
    WidenPaneForValues();
}

void SideBarPanel::WidenPaneForValues()
{
    // An item that grew (the error list when an error comes) would push the
    // values out of sight: the pane takes the width they need.
    if (m_constructing || m_widenPending || !GetSizer() || GetSizer()->GetMinSize().x <= m_leastWidth ||
        !wxAuiManager::GetManager(this))
        return;
    // Several changes in a row lead to one resize; the flag is cleared when the delayed call runs.
    m_widenPending = true;
    // This can be reached from the error item's size event. Waiting until that event is done keeps
    // the manager's update from starting a layout inside a layout.
    CallAfter([this] {
        m_widenPending = false;
        ResizePane();
    });
}

void SideBarPanel::ResizePane()
{
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (!manager || !GetSizer())
        return;
    // For a window it does not manage, the manager returns an empty pane info, which IsOk tells
    // apart; that shared object must not be changed.
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk())
        return;
    // The error list gives way down to the width its rows show whole in (its
    // least, and readable so); it is asked for with its message column whole.
    int errorsWhole = 0;
    if (const auto* errors = dynamic_cast<const ControlItemError*>(m_errorItem); errors && m_itemSizer)
        if (wxSizerItem* entry = m_itemSizer->GetItem(m_errorItem); entry && entry->IsShown())
            errorsWhole = entry->GetMinSizeWithBorder().x + errors->GetListGiveWay();
    // The least width shows every value whole beside shortened labels; the
    // pane asks for the labels whole too.
    wxSize least = GetSizer()->GetMinSize();
    wxSize best(std::max({least.x, GetRowsWholeWidth(), errorsWhole}), least.y);
    // A vertical scroll bar takes its width from the values, so it is added when the content is
    // higher than the window.
    const int scrollBar = least.y > GetClientSize().y ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) : 0;
    least.x += scrollBar;
    best.x += scrollBar;
    // An empty bar keeps the smallest pane's size: room for its caption and
    // for values dropped into it.
    least.IncTo(wxSize(SideBarMinimumPane, SideBarMinimumPane));
    best.IncTo(least);
    // The readable width is kept between the least and the best: with 120 and 260 as limits, 180
    // stays 180, 90 becomes 120 and 300 becomes 260.
    m_readableWidth = std::min(best.x, std::max(least.x, m_rowsReadableWidth + scrollBar));
    // The best size is also set as the least size for this one update, which forces a docked pane
    // that is narrower to grow. The real least size follows below.
    pane.BestSize(best).MinSize(best);
    manager->Update();
    // The user may narrow the pane, and the frame's layout may, as long as
    // the values stay whole.
    pane.MinSize(least.x, SideBarMinimumPane);
    // WidenPaneForValues acts only when the content needs more than this width, which keeps it
    // from undoing the user's own narrowing.
    m_leastWidth = least.x;
    // The frame's layout lets the widened dock give way to the centre again.
    manager->GetManagedWindow()->SendSizeEvent();
}

// The device name in front of the keys gives each device its own list of values: with the name
// "ABC" the count is stored under "ABCNumberOfParameterControls". Movrix documents use the plain
// keys.
wxString SideBarPanel::SettingsPrefix() const
{
    if (!m_document || m_document->IsMovrixDocument())
        return wxString();
    return m_document->GetParameterString(SideBarDeviceNameId, kqx::ParamKey::Value, wxString());
}

// Called when the bar is renamed, loses its document or is destroyed, not after each single
// change.
void SideBarPanel::SaveSettings()
{
    if (!m_document)
        return;
    const wxString prefix = SettingsPrefix();
    kqx::WriteWindowConfigULong(this, prefix + SideBarCountKey, static_cast<unsigned long>(m_items.size()));
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const uint32_t id = SideBarItemId(m_items[i]);
        if (id != 0)
            kqx::WriteWindowConfigULong(this, prefix + wxString::Format(SideBarIdKey, static_cast<int>(i)), id);
    }
}

void SideBarPanel::LoadSettings()
{
    if (!m_document)
        return;
    const wxString prefix = SettingsPrefix();
    unsigned long count = 0;
    // A stored count decides even when it is 0: a bar the user has emptied stays empty and does
    // not get the default values back.
    if (kqx::ReadWindowConfigULong(this, prefix + SideBarCountKey, count))
    {
        for (unsigned long i = 0; i < count; ++i)
        {
            unsigned long id = 0;
            // A missing entry is passed over. With a count of 3 and no entry for position 1, two
            // items are shown, and the next saving numbers them 0 and 1.
            if (kqx::ReadWindowConfigULong(this, prefix + wxString::Format(SideBarIdKey, static_cast<int>(i)), id))
                AddParameter(static_cast<uint32_t>(id));
        }
        return;
    }
    if (GetName() != SideBarDefaultName)
        return;
    if (m_document->IsMovrixDocument())
    {
        for (const uint32_t id : {0x30005u, 0x30001u, 0x60049u, 0x6004Au, 0x6004Bu})
            AddParameter(id);
    }
    else if (m_document->IsNubraxoVariantA() || m_document->IsNubraxoVariantB())
    {
        AddParameter(0x70101);
    }
}

// Only the height counts, so a point beside a row still finds it. Returns -1 for the button, the
// error item and empty space, which are not in m_items.
int SideBarPanel::FindItemAt(int y) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const wxRect rect = m_items[i]->GetRect();
        // Both edges belong to the row: with its top at 20 and a height of 30 it takes y from 20
        // to 49.
        if (y >= rect.GetTop() && y <= rect.GetTop() + rect.GetHeight() - 1)
            return static_cast<int>(i);
    }
    return -1;
}

// The target is the index the item has afterwards. Moving 0 to 2 in A, B, C, D takes A out and
// inserts it at 2 of B, C, D, which gives B, C, A, D. Equal or out-of-range indexes are ignored,
// so callers may pass -1.
void SideBarPanel::MoveItem(int source, int target)
{
    const int count = static_cast<int>(m_items.size());
    if (source < 0 || target < 0 || source >= count || target >= count || source == target)
        return;
    ControlItem* item = m_items[static_cast<size_t>(source)];
    m_items.erase(m_items.begin() + source);
    if (m_itemSizer)
        m_itemSizer->Detach(item);
    InsertItem(item, static_cast<size_t>(target));
    UpdateLayout();
    item->SetFocus();
}

void SideBarPanel::RemoveItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    ControlItem* item = m_items[static_cast<size_t>(index)];
    // Sizer and list are both updated before the window is destroyed, so neither keeps a pointer
    // to it.
    if (m_itemSizer)
        m_itemSizer->Detach(item);
    m_items.erase(m_items.begin() + index);
    item->Destroy();
    if (m_logButton && !HasRealItems())
        m_logButton->Disable();
    UpdateLayout();
}

bool SideBarPanel::HasRealItemAbove(int index) const
{
    // The search starts just above the item itself; an index beyond the list is cut to its end.
    for (int i = std::min(index, static_cast<int>(m_items.size())) - 1; i >= 0; --i)
        if (m_items[static_cast<size_t>(i)]->IsRealItem())
            return true;
    return false;
}

bool SideBarPanel::HasRealItemBelow(int index) const
{
    // The search starts just below the item; a negative index starts it at 0.
    for (size_t i = static_cast<size_t>(std::max(index + 1, 0)); i < m_items.size(); ++i)
        if (m_items[i]->IsRealItem())
            return true;
    return false;
}

// Carries out a menu command for the item at index c. The index is checked here because it was
// stored when the menu was opened.
void SideBarPanel::RunMenuCommand(int commandId, int c)
{
    const int n = static_cast<int>(m_items.size());
    if (c < 0 || c >= n)
        return;
    switch (commandId)
    {
    case UpId:
        if (c > 0 && n > 1)
        {
            // Items that are not real are jumped over, so one step always passes a visible value
            // if there is one. In A, dummy, B, moving B up goes from 2 to 0 and gives B, A, dummy.
            // The search ends at index 0 whatever is there.
            int target = c - 1;
            while (!m_items[static_cast<size_t>(target)]->IsRealItem() && target > 0)
                --target;
            MoveItem(c, target);
        }
        break;
    case DownId:
        if (c + 1 < n && n > 1)
        {
            // The same search downwards, ending at the last index.
            int target = c + 1;
            while (!m_items[static_cast<size_t>(target)]->IsRealItem() && target < n - 1)
                ++target;
            MoveItem(c, target);
        }
        break;
    case TopId:
        if (c > 0 && n > 1)
            MoveItem(c, 0);
        break;
    case BottomId:
        if (c < n - 1 && n > 1)
            MoveItem(c, n - 1);
        break;
    case RemoveId: RemoveItem(c); break;
    default: break;
    }
}

void SideBarPanel::OnContextMenu(wxContextMenuEvent& event)
{
    if (m_logging)
    {
        kqx::ShowErrorMessageBox(this, AppError::SidebarChangeWhileLogging.GetText(), nullptr, SideBarMessageStyle);
        return;
    }
    // A menu opened from the keyboard carries no position; the mouse position then picks the item.
    wxPoint screen = event.GetPosition();
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    // Stored in a member because the chosen command reaches OnMenu as an event of its own that
    // knows only the command id.
    m_contextIndex = FindItemAt(ScreenToClient(screen).y);
    if (m_contextIndex < 0)
        return;
    ControlItem* item = m_items[static_cast<size_t>(m_contextIndex)];
    item->DrawHighlightFrame();
    {
        kqx::PopupMenu menu(this);
        menu.Append(UpId, SideBarText::Up.GetText(), SideBarText::UpHelp.GetText());
        menu.Append(DownId, SideBarText::Down.GetText(), SideBarText::DownHelp.GetText());
        menu.Append(TopId, SideBarText::Top.GetText(), SideBarText::TopHelp.GetText());
        menu.Append(BottomId, SideBarText::Bottom.GetText(), SideBarText::BottomHelp.GetText());
        menu.AppendSeparator();
        menu.Append(RemoveId, SideBarText::Remove.GetText(), SideBarText::RemoveHelp.GetText());
        // Only real items count here, so a value with nothing but dummies above it cannot be moved
        // up.
        const bool above = HasRealItemAbove(m_contextIndex);
        const bool below = HasRealItemBelow(m_contextIndex);
        menu.Enable(UpId, above);
        menu.Enable(TopId, above);
        menu.Enable(DownId, below);
        menu.Enable(BottomId, below);
        menu.Popup();
    }
    // The item may be gone (Remove) or moved; the highlight goes either way.
    Refresh();
}

void SideBarPanel::OnMenu(wxCommandEvent& event)
{
    RunMenuCommand(event.GetId(), m_contextIndex);
}

// Drag and drop.

wxDragResult SideBarPanel::DragOver(const wxPoint& point, wxDragResult suggested)
{
    // The index the dragged value should take. Below the last row it is the end: with three items
    // it is 3 for a value still to be added, but 2 once the dragged item or its placeholder is
    // among the three.
    int t = FindItemAt(point.y);
    if (t < 0)
        t = static_cast<int>(m_items.size()) - (m_dropIndex >= 0 ? 1 : 0);
    // Both indexes are -1 only at the start of a drag. The bar then looks whether it already shows
    // the dragged value; if so, that item itself is moved about instead of a placeholder.
    if (m_dropIndex == -1 && m_dragSourceIndex == -1)
    {
        const uint32_t dragged = DataObjectSPFNativeID::GetCurrent();
        for (size_t i = 0; dragged != 0 && i < m_items.size(); ++i)
        {
            if (SideBarItemId(m_items[i]) == dragged && m_items[i]->IsRealItem())
            {
                // m_dragSourceIndex keeps the starting place for EndDrag, while m_dropIndex
                // follows the item. For a value from outside the source index stays -1.
                m_dropIndex = m_dragSourceIndex = static_cast<int>(i);
                m_items[i]->DrawHighlightFrame();
                break;
            }
        }
    }
    if (t == m_dropIndex || t < 0)
        return suggested;
    const int count = static_cast<int>(m_items.size());
    if (m_dropIndex >= 0 && m_dropIndex < count)
    {
        // The rows change places only when the pointer will then be over the dragged one;
        // otherwise rows of different height would swap back and forth. A dragged row of height 20
        // above a row from 40 to 89 moves down once y exceeds 69, and afterwards takes 70 to 89.
        const wxRect dragged = m_items[static_cast<size_t>(m_dropIndex)]->GetRect();
        bool move = false;
        if (t < count)
        {
            const wxRect over = m_items[static_cast<size_t>(t)]->GetRect();
            if (t < m_dropIndex)
                move = point.y < over.GetTop() + dragged.GetHeight();
            else
                move = point.y > over.GetBottom() - dragged.GetHeight();
        }
        if (!move)
        {
            // After a quick movement with a real item strictly between the two places, the row
            // moves at once without the height test.
            for (int i = std::min(t, m_dropIndex) + 1; i < std::max(t, m_dropIndex) && i < count; ++i)
                if (m_items[static_cast<size_t>(i)]->IsRealItem())
                    move = true;
        }
        if (move && t < count)
        {
            MoveItem(m_dropIndex, t);
            m_dropIndex = t;
            Refresh();
            // The pending repaint is done immediately, because it would otherwise wipe out the
            // highlight frame drawn next.
            m_items[static_cast<size_t>(t)]->Refresh();
            m_items[static_cast<size_t>(t)]->Update();
            m_items[static_cast<size_t>(t)]->DrawHighlightFrame();
        }
    }
    else if (m_itemSizer)
    {
        // A value from outside: a placeholder keeps its place.
        ControlItem* spacer = CreateControlItem("Spacer", kq::PropertyMap(), nullptr, this, wxID_ANY,
                                                wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
        if (!spacer)
            return suggested;
        // Appended first and then moved, so MoveItem does the ordering; t is limited to the last
        // index, since it may lie one past the old end.
        InsertItem(spacer, m_items.size());
        const int last = static_cast<int>(m_items.size()) - 1;
        MoveItem(last, std::min(t, last));
        m_dropIndex = std::min(t, last);
        Refresh();
        spacer->Refresh();
        spacer->Update();
        spacer->DrawHighlightFrame();
    }
    return suggested;
}

// Ends a drag in either of its two forms. With restore set, the bar looks as it did before the
// drag; without it, a moved item keeps its new place. A placeholder is removed in both cases.
void SideBarPanel::EndDrag(bool restore)
{
    const int count = static_cast<int>(m_items.size());
    if (m_dragSourceIndex >= 0 && m_dragSourceIndex < count)
    {
        if (restore)
            MoveItem(m_dropIndex, m_dragSourceIndex);
        ControlItem* item = m_items[static_cast<size_t>(m_dragSourceIndex)];
        item->Refresh();
        item->Update();
        if (item->IsDragging())
            item->DrawDragMarker();
    }
    else if (m_dropIndex >= 0 && m_dropIndex < count)
    {
        ControlItem* placeholder = m_items[static_cast<size_t>(m_dropIndex)];
        if (m_itemSizer)
            m_itemSizer->Detach(placeholder);
        m_items.erase(m_items.begin() + m_dropIndex);
        placeholder->Destroy();
        // Left out on a drop, because Drop does its own layout after inserting the value.
        if (restore)
            UpdateLayout();
    }
    // Both must be reset, or the next drag would be taken for a continuation of this one.
    m_dropIndex = -1;
    m_dragSourceIndex = -1;
}

wxDragResult SideBarPanel::Drop(uint32_t id, const wxPoint& point, wxDragResult suggested)
{
    const int count = static_cast<int>(m_items.size());
    // Read before EndDrag, which resets m_dropIndex. If the drag left no index, the row under the
    // pointer counts.
    int index = m_dropIndex >= 0 && m_dropIndex < count ? m_dropIndex : FindItemAt(point.y);
    EndDrag(false);
    if (!m_document || !m_document->HasParameter(NormaliseParameterId(id)))
    {
        UpdateLayout();
        kqx::ShowErrorMessageBox(this, AppError::SidebarCannotInsert.GetText(), nullptr, SideBarMessageStyle);
        return wxDragNone;
    }
    // A new value lands at the end; one already shown is refused as a duplicate. Either way the
    // loop below finds the item and moves it to its place.
    AddParameter(id);
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (SideBarItemId(m_items[i]) != id)
            continue;
        if (index >= 0)
        {
            // The target row slides up by one when an item from above it is taken out. Dropping
            // item 0 of A, B, C on index 2 gives target 1 and so B, A, C, with A directly before
            // C.
            const int target = static_cast<int>(i) < index ? index - 1 : index;
            MoveItem(static_cast<int>(i), std::min(target, static_cast<int>(m_items.size()) - 1));
        }
        break;
    }
    UpdateLayout();
    ResizePane();
    return suggested;
}

void SideBarPanel::InstallDropTarget()
{
    // The window owns its drop target and deletes the one before; StartLogFile passes null to
    // refuse drops during a log.
    SetDropTarget(new SPFDropTarget(this));
}

// A value dragged out of the bar and dropped where nothing takes it is removed. The event carries
// the value id as its own id.
void SideBarPanel::OnItemNotDropped(wxCommandEvent& event)
{
    if (m_logging)
        return;
    const uint32_t id = static_cast<uint32_t>(event.GetId());
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (SideBarItemId(m_items[i]) == id)
        {
            RemoveItem(static_cast<int>(i));
            break;
        }
    }
    UpdateLayout();
}

// Document notifications.

void SideBarPanel::OnDocumentNotification(wxCommandEvent& event)
{
    const uint32_t key = static_cast<uint32_t>(event.GetInt());
    if (key == SideBarKeyItemsChanged)
        RebuildParameterItems();
    else if (key == SideBarKeyCycleDone)
        WriteLogRecord();
}

// Makes the items of two id kinds anew, each in its old position. During a log nothing happens,
// and FinishLog calls this again to catch up.
void SideBarPanel::RebuildParameterItems()
{
    if (m_logging || !m_document)
        return;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const uint32_t id = SideBarItemId(m_items[i]);
        // The upper 16 bits of an id are its kind: 0x20012 gives 2 and 0x100012 gives 16.
        const uint32_t kind = id >> 16;
        if ((kind != 2 && kind != 16) || m_document->GetParameterBool(id, kqx::ParamKey::NoDataSet, false))
            continue;
        // The new item is made before the old one is touched, so a failure leaves the old one in
        // place.
        ControlItem* fresh = MakeItem(id);
        if (!fresh)
            continue;
        ControlItem* old = m_items[i];
        if (m_itemSizer)
        {
            m_itemSizer->Detach(old);
            m_itemSizer->Insert(i, fresh, 0, wxEXPAND, 0);
        }
        m_items[i] = fresh;
        old->Destroy();
    }
    UpdateLayout();
    ResizePane();
    UpdateLogButton();
}

// The error window on a double click on the error item.

void SideBarPanel::OnLeftDoubleClick(wxMouseEvent& event)
{
    if (m_errorItem && m_errorItem->GetRect().Contains(event.GetPosition()))
    {
        if (wxWindow* root = kqx::GetRootTopLevelWindow(this))
        {
            // Posted, not called: the top-level window handles the command after this mouse event
            // is finished.
            kqxCommandEvent command("errorwindow()");
            wxPostEvent(root, command);
        }
    }
    event.Skip();
}

// The value log.

void SideBarPanel::OnLogButton(wxCommandEvent&)
{
    if (m_logging)
        StopLog();
    else
        StartLog();
}

bool SideBarPanel::StartLog()
{
    if (!m_document || m_logging)
        return false;
    kqx::FileWildcard wildcard;
    wildcard.AddExcelCsv();
    wildcard.AddCsv();
    wildcard.AddText();
    wxString folder;
    kqx::ReadWindowConfigString(this, "LogPath", folder);
    int filter = 0;
    kqx::ReadWindowConfigInt(this, "LogFilter", filter);
    // A stored filter index may not fit the list of file types and then falls back to the first.
    if (filter < 0 || filter >= wildcard.GetCount())
        filter = 0;
    wxFileDialog dialog(this, SideBarText::OpenLogFile.GetText(), folder, wxString(), wildcard.GetText(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.SetFilterIndex(filter);
    wxString path;
    if (kqx::RunFileDialog(dialog, path) != wxID_OK || path.empty())
        return false;
    const int chosen = dialog.GetFilterIndex();
    // Folder and file type are stored only after the user has confirmed, so Cancel leaves the old
    // ones.
    kqx::WriteWindowConfigString(this, "LogPath", wxFileName(path).GetPath());
    kqx::WriteWindowConfigInt(this, "LogFilter", chosen);
    return StartLogFile(path, chosen);
}

bool SideBarPanel::StartLogFile(const wxString& path, int typeIndex)
{
    if (!m_document || m_logging)
        return false;
    // Type 0 is the Excel type that StartLog adds first, and it gets tabs; the others get commas.
    // The order of the types there must match this test.
    m_logFile.SetSeparator(typeIndex == 0 ? wxString("\t") : wxString(","));
    m_logFile.SetQuote("\"");
    // If the file cannot be created, m_logging is still false and the bar stays fully usable.
    if (!m_logFile.Create(path))
    {
        ReportLogFailure();
        return false;
    }
    m_logging = true;
    m_logWriteFailed = false;
    SetDropTarget(nullptr);
    if (m_logButton)
        m_logButton->SetLabel(SideBarText::StopLog.GetText());
    // Written before the cycle listener is added, so no record can come ahead of the header.
    WriteLogHeader();
    m_document->AddListener(this, NotificationId, SideBarKeyCycleDone);
    return true;
}

void SideBarPanel::WriteLogHeader()
{
    // The columns collected here fix which fields a record has and in what order until the log
    // ends.
    m_logColumns.clear();
    for (ControlItem* item : m_items)
    {
        const uint32_t id = SideBarItemId(item);
        if (!item->IsRealItem())
            continue;
        LogColumn column{id, kqx::ParamKey::Value};
        // An id of kind 16 stands for the second value of a parameter: the column reads Value2
        // under the normalised id.
        if ((id >> 16) == 16)
            column = LogColumn{NormaliseParameterId(id), kqx::ParamKey::Value2};
        if (m_document->HasParameter(column.id))
            m_logColumns.push_back(column);
    }
    bool written = m_logFile.AddField(SideBarText::Timestamp.GetText());
    for (const LogColumn& column : m_logColumns)
    {
        wxString header = m_document->GetParameterString(column.id, kqx::ParamKey::Label, wxString());
        if ((column.id >> 16) == 2)
            header += column.key == kqx::ParamKey::Value2 ? SideBarText::LogLabelValue2.GetText()
                                                          : SideBarText::LogLabelValue1.GetText();
        const wxString unit = m_document->GetDisplayUnit(column.id, column.key);
        if (!unit.empty())
            header += " [" + unit + "]";
        // AddField stands before the && so that it runs even after an earlier field has failed.
        written = m_logFile.AddField(header) && written;
    }
    written = m_logFile.NewLine() && written;
    // Only noted here; the failure is reported when the log ends.
    if (!written)
        m_logWriteFailed = true;
}

void SideBarPanel::WriteLogRecord()
{
    // Also covers notifications that arrive after the log has ended; while the link is down no
    // records are written.
    if (!m_logging || !m_document || !IsDocumentLinkUp(m_document))
        return;
    const wxDateTime now = wxDateTime::UNow();
    // Milliseconds are padded to three digits: 45 ms after 14:03:07 gives 14:03:07.045 where the
    // decimal sign is a point.
    const wxString stamp = now.Format("%x %H:%M:%S") +
                           wxString::Format("%s%03d", kq::GetDecimalPoint(), static_cast<int>(now.GetMillisecond()));
    bool written = m_logFile.AddField(stamp);
    for (const LogColumn& column : m_logColumns)
    {
        // A value that is missing becomes an empty text, so the later fields stay under their
        // headers.
        const kq::TypedValue value = m_document->GetParameterValue(column.id, column.key, kq::TypedValue(wxString()));
        wxString text;
        // Only the low byte of the type is compared, so further bits do not matter. The number is
        // written without a unit, which is already in the header.
        if ((value.GetType() & 0xFF) == kq::TvDouble)
            text = kq::FormatDoubleWithUnit(wxString(), m_document->GetPrecision(column.id), -1, wxString(),
                                            wxString(), wxString(), value.GetDouble());
        else
            text = value.ToString();
        written = m_logFile.AddField(text) && written;
    }
    written = m_logFile.NewLine() && written;
    if (written)
        return;
    // A full disk or a vanished folder: the log ends here and says so.
    m_logWriteFailed = true;
    // The failure flag is set first, because FinishLog reads it to decide on the message.
    StopLog();
}

void SideBarPanel::StopLog()
{
    FinishLog(true);
}

void SideBarPanel::FinishLog(bool restoreSideBar)
{
    // Makes a call without a running log harmless, as in the destructor.
    if (!m_logging)
        return;
    // The cycle notifications still arrive; without a log they write nothing.
    m_logging = false;
    if (m_logButton)
        m_logButton->SetLabel(SideBarText::StartLog.GetText());
    // Closing can fail even if each write succeeded, and that counts as a failed log too.
    const bool closed = m_logFile.Close();
    if (m_logWriteFailed || !closed)
        ReportLogFailure();
    m_logWriteFailed = false;
    m_logColumns.clear();
    if (!restoreSideBar)
        return;
    InstallDropTarget();
    // Makes up for the item changes that were ignored during the log.
    RebuildParameterItems();
}

void SideBarPanel::ReportLogFailure()
{
    wxString message = AppError::SidebarLogNotWritten.GetText();
    // Called after a failed Create as well as after Close, so the log file object has to keep its
    // name in both cases.
    message.Replace("$1", m_logFile.GetFileName());
    kqx::ShowErrorMessageBox(this, message, nullptr, SideBarMessageStyle);
}
