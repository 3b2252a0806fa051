/*
 * Shows the drive's current error above its error history and keeps reading apart from drawing.
 * RequestErrorState only queues reads; the lists are filled later from the values the document
 * holds, when the notification for ErrorStateEndId arrives. The widgets are built once, in the
 * constructor, by the access level and variant found then, and pointers to parts that were not
 * built stay null. The column order set up in CreateHistoryPart has to match the one the row
 * methods fill. m_chronology and m_counters keep what the lists were last built from, which lets a
 * refresh skip unchanged data.
 */
#include "monitoring/errorstatepanel.h"

#include "common.wx/parameters/propertymap.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/columnwidths.h"
#include "control/controlitem.h"
#include "control/controlitemfactory.h"
#include "core/applicationaccesslevel.h"
#include "core/applicationerrortexts.h"
#include "core/inverterdocument.h"
#include "frames/applicationtexts.h"
#include "movrix/movrixdeleteerrorhistoryreplywxevent.h"
#include "movrix/movrixerrorackreplywxevent.h"
#include "movrix/movrixparametertemplates.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(ErrorStatePanel, wxPanel);

// The document's notification arrives as a plain command event under NotifiedId, the id handed to
// AddListener in the constructor. The two drive replies have event types of their own and are
// bound there.
wxBEGIN_EVENT_TABLE(ErrorStatePanel, wxPanel)
    EVT_COMMAND(ErrorStatePanel::NotifiedId, wxEVT_COMMAND_ENTER, ErrorStatePanel::OnErrorStateNotified)
    EVT_BUTTON(ErrorStatePanel::DeleteId, ErrorStatePanel::OnDeleteHistory)
wxEND_EVENT_TABLE()

namespace
{
// The texts below are constructed from this string during static initialisation, which follows the
// order of definition within a file, so it must stay above them.
const wxString ErrorPanelDomain = "ErrorStatePanel";
kqx::ResText HistoryHeading(ErrorPanelDomain, "Error History Frame Text", "Error History:");
kqx::ResText ChronologyPage(ErrorPanelDomain, "tab chronology", "Chronology");
kqx::ResText CountersPage(ErrorPanelDomain, "tab counters", "Counters");
kqx::ResText TimeColumn(ErrorPanelDomain, "error time", "Time");
kqx::ResText ActiveTimeColumn(ErrorPanelDomain, "active time", "Active Time");
kqx::ResText NumberColumn(ErrorPanelDomain, "error number", "Number");
kqx::ResText MessageColumn(ErrorPanelDomain, "error message", "Message");
kqx::ResText CountColumn(ErrorPanelDomain, "error count", "Count");
kqx::ResText DeleteButtonText(ErrorPanelDomain, "delete button", "Delete");

constexpr uint32_t OperatingTimeId = 0x40001;
constexpr uint32_t CountersExistId = 0x130001;
constexpr uint32_t CountersReadId = 0x130000;
// Read in this order: the still-present words first, so that the pending
// ones, read last, never show an error that has gone as still there.
constexpr uint32_t ErrorWordIds[] = {0x7008D, 0x70076, 0x70075, 0x70077};
// Also the last entry of ErrorWordIds, so a refresh reads the word this item is made for after the
// other error words.
constexpr uint32_t CurrentErrorId = 0x70077;
constexpr int ErrorHistoryLevel = 2;
// Room beside a column heading: the list draws it inside a frame.
constexpr int HeadingMargin = 16;
// Applies to the counters page and the Delete button alike: at level 2 a user gets the chronology
// without either of them.
constexpr int ErrorCountersLevel = 3;
constexpr int ErrorPanelBorder = 10;
constexpr int ListMinHeight = 50;
constexpr int CurrentErrorMinHeight = 100;
constexpr int NumberColumnExtra = 30;
// The lists show their heading and this many rows at least: a GTK row is a
// text line with this much padding.
constexpr int ListRowsShown = 3;
constexpr int ListRowPadding = 8;
constexpr long ErrorPanelBoxStyle = kqx::MsgIconError | kqx::MsgClose;
// Samples for measuring widths: a column is made as wide as so many capital M, which follows the
// font where a fixed pixel number would not.
const wxString TenLetters(10, 'M');
const wxString FortyEightLetters(48, 'M');
}

ErrorStatePanel::ErrorStatePanel(InverterDocument* document, wxWindow* parent, wxWindowID, const wxPoint&,
                                 const wxSize&, long, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name), m_document(document)
{
    Bind(EVT_MOVRIX_ERROR_ACK_REPLY, &ErrorStatePanel::OnErrorAckReply, this);
    Bind(EVT_MOVRIX_DELETE_ERROR_HISTORY_REPLY, &ErrorStatePanel::OnDeleteHistoryReply, this);
    // Taken once for the panel's life. ShowHistory and OnErrorStateNotified rely on this flag and
    // do not ask for the level again.
    m_levelAllowed = GetApplicationAccessLevel() >= ErrorHistoryLevel;
    SetBackgroundColour(parent->GetBackgroundColour());
    // Has to come before CreateLayout, which inserts one chronology column for each entry
    // collected here.
    if (m_document)
        m_snapshotColumns = ErrorStateEntries::CollectSnapshotColumns(*m_document);
    CreateLayout();
    for (wxListCtrl* list : {m_chronologyList, m_countersList})
    {
        if (!list)
            continue;
        // The history's columns differ between the families and variants
        // that share its stored widths.
        if (kqx::AreListCtrlColumnWidthsStoredForItsColumns(list))
            kqx::RestoreListCtrlColumnWidths(list);
        // Set after the restore, which may have given the blank first column another width.
        list->SetColumnWidth(0, 1);
    }
    if (!m_document)
        return;
    // Registered only now that the lists exist, since the notification leads straight to filling
    // them.
    m_document->AddListener(this, NotifiedId, ErrorStateEndId);
    if (m_levelAllowed)
    {
        // The first fill shows what the document already holds, without waiting for a read from
        // the drive.
        RefreshChronology();
        RefreshCounters();
    }
}

// The document must outlive the panel unless SetDocument has replaced it or set it to null before,
// because it is called here.
ErrorStatePanel::~ErrorStatePanel()
{
    if (m_document)
        m_document->RemoveListener(this);
    // The lists are child windows, which wxWidgets destroys only in the base class destructors
    // after this body, so their widths can still be read.
    for (wxListCtrl* list : {m_chronologyList, m_countersList})
        if (list)
            kqx::SaveListCtrlColumnWidths(list);
}

int ErrorStatePanel::GetTextWidth(const wxString& text) const
{
    return kqx::GetTextExtent(this, text).GetWidth();
}

// One row is added for the heading. With a text height of 16 pixels this gives (3 + 1) * (16 + 8)
// = 96.
int ErrorStatePanel::GetListRowsHeight() const
{
    return (ListRowsShown + 1) * (kqx::GetTextExtent(this, "Mg").GetHeight() + ListRowPadding);
}

// False without a document, which callers use as their null test too.
bool ErrorStatePanel::IsVariantQsOrQst() const
{
    return m_document && (m_document->IsVariantQS() || m_document->IsVariantQST());
}

void ErrorStatePanel::CreateLayout()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    CreateCurrentErrorPart(sizer);
    CreateHistoryPart(sizer);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
}

// The item may be null, in which case the part stays empty and the rest of the panel is built as
// usual.
void ErrorStatePanel::CreateCurrentErrorPart(wxBoxSizer* sizer)
{
    auto* part = new wxBoxSizer(wxVERTICAL);
    m_currentError = CreateControlItemForParameter(CurrentErrorId, m_document, kq::PropertyMap(), this, wxID_ANY,
                                                   wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    if (m_currentError)
    {
        // The item's list shows a few rows under its count and above its
        // Reset button, which a fixed height leaves no room for.
        if (wxWindow* list = m_currentError->FindWindow("ErrorStateList"))
            list->SetMinSize(wxSize(list->GetMinSize().GetWidth(), GetListRowsHeight()));
        // Measured after the list's minimum was raised, so the content height includes the extra
        // rows. A content height of 140 is kept, while 80 is lifted to 100.
        wxSizer* content = m_currentError->GetSizer();
        const int height = std::max(CurrentErrorMinHeight, content ? content->GetMinSize().GetHeight() : 0);
        m_currentError->SetMinSize(wxSize(GetTextWidth(FortyEightLetters), height));
        part->Add(m_currentError, 1, wxEXPAND, 0);
    }
    sizer->Add(part, 1, wxEXPAND | wxLEFT | wxRIGHT, ErrorPanelBorder);
}

// The notebook is the parent of the new list, so m_notebook has to be created before this is
// called.
wxListCtrl* ErrorStatePanel::CreateList(int id, const wxString& name)
{
    const int w48 = GetTextWidth(FortyEightLetters);
    auto* list = new wxListCtrl(m_notebook, id, wxDefaultPosition, wxSize(w48, -1), wxLC_REPORT, wxDefaultValidator,
                                "listCtrl");
    list->SetName(name);
    // The row height decides in practice: a text line of 5 pixels already gives 4 * 13 = 52, above
    // the fixed minimum of 50.
    list->SetMinSize(wxSize(w48, std::max(ListMinHeight, GetListRowsHeight())));
    return list;
}

void ErrorStatePanel::CreateHistoryPart(wxBoxSizer* sizer)
{
    const int w10 = GetTextWidth(TenLetters);
    const int w48 = GetTextWidth(FortyEightLetters);
    const int wn = GetTextWidth(NumberColumn.GetText()) + NumberColumnExtra;
    const bool qs = IsVariantQsOrQst();
    const int level = GetApplicationAccessLevel();

    m_historySizer = new wxBoxSizer(wxVERTICAL);
    m_historySizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                         "staticLine"),
                        0, wxEXPAND, 0);

    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    auto* headingText = new wxBoxSizer(wxVERTICAL);
    headingText->AddStretchSpacer();
    headingText->Add(new wxStaticText(this, wxID_ANY, HistoryHeading.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                      "staticText"));
    headingText->AddStretchSpacer();
    heading->Add(headingText, 0, wxEXPAND, 0);
    heading->AddStretchSpacer();
    m_operatingTime = CreateControlItemForParameter(OperatingTimeId, m_document, kq::PropertyMap(), this, wxID_ANY,
                                                    wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    if (m_operatingTime)
        heading->Add(m_operatingTime, 0, wxEXPAND, 0);
    m_historySizer->Add(heading, 0, wxEXPAND | wxTOP | wxBOTTOM, ErrorPanelBorder);

    m_notebook = new wxNotebook(this, NotebookId, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    m_chronologyList = CreateList(ChronologyId, "ErrorHistoryList");
    // A blank column one pixel wide comes first; the visible texts of each row start at column 1.
    m_chronologyList->InsertColumn(0, " ", wxLIST_FORMAT_RIGHT, 1);
    m_chronologyList->InsertColumn(1, TimeColumn.GetText(), wxLIST_FORMAT_RIGHT, w10);
    if (qs)
        m_chronologyList->InsertColumn(2, ActiveTimeColumn.GetText(), wxLIST_FORMAT_RIGHT, w10);
    // Number lands in column 2, or in column 3 when Active Time is present, then come Message and
    // the drive values. AddChronologyRow counts its cells the same way, so a column added or moved
    // here needs the same change there.
    int column = m_chronologyList->GetColumnCount();
    m_chronologyList->InsertColumn(column++, NumberColumn.GetText(), wxLIST_FORMAT_RIGHT, wn);
    m_chronologyList->InsertColumn(column++, MessageColumn.GetText(), wxLIST_FORMAT_LEFT, w48);
    // A drive value's column is at least as wide as its heading, which names
    // the value ("Setpoint frequency" would not fit the width of ten digits).
    for (const SnapshotColumn& snapshot : m_snapshotColumns)
        m_chronologyList->InsertColumn(column++, snapshot.heading, wxLIST_FORMAT_RIGHT,
                                       std::max(w10, kqx::GetTextExtent(this, snapshot.heading).GetWidth() +
                                                         HeadingMargin));
    m_notebook->AddPage(m_chronologyList, ChronologyPage.GetText());

    // When this condition fails, m_countersList stays null and RefreshCounters returns at once, so
    // the counters need no other switch.
    if (m_document && m_document->HasParameter(CountersExistId) && level >= ErrorCountersLevel)
    {
        m_countersList = CreateList(CountersId, "ErrorCounterList");
        m_countersList->InsertColumn(0, " ", wxLIST_FORMAT_RIGHT, 1);
        m_countersList->InsertColumn(1, NumberColumn.GetText(), wxLIST_FORMAT_RIGHT, wn);
        m_countersList->InsertColumn(2, MessageColumn.GetText(), wxLIST_FORMAT_LEFT, w48);
        m_countersList->InsertColumn(3, CountColumn.GetText(), wxLIST_FORMAT_RIGHT, w10);
        m_notebook->AddPage(m_countersList, CountersPage.GetText());
    }
    // The page's minimum and the tabs above it.
    m_historySizer->Add(m_notebook, 1, wxEXPAND, 0)
        ->SetMinSize(m_notebook->CalcSizeFromPage(m_chronologyList->GetMinSize()));

    // The document needs no null test here, because qs is true only with a document. Without a
    // communication thread there is no button, and RefreshChronology tests the pointer before it
    // enables it.
    if (qs && level >= ErrorCountersLevel && m_document->HasComThread())
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddStretchSpacer();
        m_deleteButton = new wxButton(this, DeleteId, DeleteButtonText.GetText(), wxDefaultPosition, wxDefaultSize,
                                      0, wxDefaultValidator, "button");
        row->Add(m_deleteButton, 0, wxALL, 0);
        m_historySizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, ErrorPanelBorder);
    }
    // The proportions share the height 1 to 2: of 600 pixels the current error gets 200 and the
    // history 400, as long as both minimum heights fit. With the history hidden, the current error
    // takes it all.
    sizer->Add(m_historySizer, 2, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, ErrorPanelBorder);
}

// The old document must still be alive when this is called. Null is accepted: the tests of
// m_document then turn requests, refreshes and deletion into no-ops.
void ErrorStatePanel::SetDocument(InverterDocument* document)
{
    if (m_document)
        m_document->RemoveListener(this);
    m_document = document;
    // The operating-time item too: it must not keep a document that is
    // closed before the window.
    for (ControlItem* item : {m_currentError, m_operatingTime})
        if (item)
            item->SetDocument(document);
}

// Returns before any value has arrived. With the history hidden it queues five reads, the four
// error words and the end marker; with it shown, three more requests go in between. The end marker
// has to stay last, or the lists would be rebuilt from values of the previous refresh.
void ErrorStatePanel::RequestErrorState()
{
    if (!m_document)
        return;
    for (const uint32_t id : ErrorWordIds)
        m_document->ReadParameter(id);
    if (m_historyShown)
    {
        m_document->ReadParameter(CountersReadId);
        m_document->ReadErrorState();
        m_document->ReadParameter(OperatingTimeId);
    }
    // Answered after everything queued before it: its notification ends the refresh.
    m_document->ReadParameter(ErrorStateEndId);
}

void ErrorStatePanel::ShowHistory(bool show)
{
    // The access level wins over the caller's wish, and RequestErrorState uses the result to leave
    // out the history reads.
    m_historyShown = m_levelAllowed && show;
    GetSizer()->Show(m_historySizer, m_historyShown, false);
    // The hidden part no longer counts towards the panel's minimum, so that
    // its window may shrink.
    SetMinSize(GetSizer()->GetMinSize());
    Layout();
}

// Reads the entries anew from the document, compares them with those shown and rebuilds the whole
// list on a difference. Rows are not updated singly, so scroll position and selection survive only
// when nothing changed.
void ErrorStatePanel::RefreshChronology()
{
    if (!m_chronologyList || !m_document)
        return;
    std::vector<ErrorChronologyEntry> entries =
        ErrorStateEntries::ReadChronology(*m_document, GetApplicationAccessLevel());
    // An empty result is not skipped even when it equals the last one. m_chronology starts out
    // empty, so the first fill of a drive without errors would otherwise leave out the row that
    // says so.
    if (!entries.empty() && entries == m_chronology)
        return;
    m_chronology = std::move(entries);
    ++m_chronologyRebuilds;
    // Holds back repainting while the rows are replaced. Each Freeze needs its Thaw, so no return
    // may be put between the two.
    m_chronologyList->Freeze();
    m_chronologyList->DeleteAllItems();
    // Deleting is offered only while there are entries; the button exists for some variants and
    // levels only.
    if (m_deleteButton)
        m_deleteButton->Enable(!m_chronology.empty());
    for (const ErrorChronologyEntry& entry : m_chronology)
        AddChronologyRow(entry);
    if (m_chronology.empty())
    {
        // This row stands for no entry: the list then has one item while m_chronology is empty, so
        // the item count is not the number of errors.
        const long row = m_chronologyList->InsertItem(0, wxString());
        m_chronologyList->SetItem(row, 2, AppText::NoError.GetText());
    }
    m_chronologyList->Thaw();
}

void ErrorStatePanel::AddChronologyRow(const ErrorChronologyEntry& entry)
{
    if (!m_document)
        return;
    // Appending keeps the rows in the order of m_chronology.
    const long row = m_chronologyList->InsertItem(m_chronologyList->GetItemCount(), " ");
    int column = 1;
    m_chronologyList->SetItem(row, column++, ErrorStateEntries::FormatTime(entry.timeStamp));
    if (IsVariantQsOrQst())
        m_chronologyList->SetItem(row, column++, ErrorStateEntries::FormatTime(entry.activeTime));
    m_chronologyList->SetItem(row, column++, wxString::Format("%d", static_cast<int32_t>(entry.number)));
    m_chronologyList->SetItem(row, column++, m_document->GetDeviceErrorText(static_cast<int32_t>(entry.number)));
    // Without the entry's parameter in the document there are no drive values to show. The row
    // keeps its times, number and message, and the remaining cells stay blank.
    if (!m_document->HasParameter(entry.id))
        return;
    for (const SnapshotColumn& snapshot : m_snapshotColumns)
    {
        // All rows use the same snapshot keys, and the entry's id selects the error they belong
        // to. The loop runs in the order in which the columns were inserted.
        const double value = m_document->GetParameterDouble(entry.id, snapshot.key, 0.0);
        m_chronologyList->SetItem(
            row, column++, kq::FormatDoubleWithUnit(snapshot.unit, snapshot.precision, -1, wxString(), " ", wxString(), value));
    }
}

// Follows the same scheme as RefreshChronology, against its own copy and its own rebuild count, so
// a change in one list does not redraw the other.
void ErrorStatePanel::RefreshCounters()
{
    if (!m_countersList || !m_document)
        return;
    std::vector<ErrorCounterEntry> entries = ErrorStateEntries::ReadCounters(*m_document);
    // As in the chronology, an empty result goes on to the rebuild, so that the row saying there
    // is no error appears on the first fill.
    if (!entries.empty() && entries == m_counters)
        return;
    m_counters = std::move(entries);
    ++m_counterRebuilds;
    m_countersList->Freeze();
    m_countersList->DeleteAllItems();
    for (const ErrorCounterEntry& entry : m_counters)
        AddCounterRow(entry);
    if (m_counters.empty())
    {
        const long row = m_countersList->InsertItem(0, wxString());
        m_countersList->SetItem(row, 1, AppText::NoError.GetText());
    }
    m_countersList->Thaw();
}

void ErrorStatePanel::AddCounterRow(const ErrorCounterEntry& entry)
{
    MovrixParameterTemplates templates(this);
    const long row = m_countersList->InsertItem(m_countersList->GetItemCount(), " ");
    m_countersList->SetItem(row, 1, wxString::Format("%d", static_cast<int32_t>(entry.number)));
    // The message is looked up through the parameter templates, whereas the chronology asks the
    // document for it. A change to how error texts are found concerns both places.
    m_countersList->SetItem(row, 2, templates.GetErrorText(static_cast<int32_t>(entry.number)));
    m_countersList->SetItem(row, 3, wxString::Format("%d", static_cast<int32_t>(entry.count)));
}

// Runs when the end marker of a refresh is notified. Each list decides for itself whether its
// entries changed, so calling both costs little on an unchanged drive.
void ErrorStatePanel::OnErrorStateNotified(wxCommandEvent&)
{
    if (!m_document || !m_levelAllowed)
        return;
    RefreshChronology();
    RefreshCounters();
}

// Only a failed acknowledgement, with a result other than 0, is shown; a successful one passes
// silently.
void ErrorStatePanel::OnErrorAckReply(MovrixErrorAckReplyWxEvent& event)
{
    if (event.GetResult() != 0)
        kqx::ShowErrorMessageBox(this, AppError::AcknowledgeFailed.GetText(), nullptr, ErrorPanelBoxStyle);
}

// The lists are not touched here on success either: they change when a refresh's end notification
// finds other entries in the document.
void ErrorStatePanel::OnDeleteHistoryReply(MovrixDeleteErrorHistoryReplyWxEvent& event)
{
    if (event.GetResult() != 0)
        kqx::ShowErrorMessageBox(this, AppError::DeleteHistoryFailed.GetText(), nullptr, ErrorPanelBoxStyle);
}

// Only sends the request. The panel passes itself as the receiver, and the outcome comes back
// later as the event that OnDeleteHistoryReply handles.
void ErrorStatePanel::OnDeleteHistory(wxCommandEvent&)
{
    if (m_document)
        m_document->DeleteErrorHistory(this);
}
