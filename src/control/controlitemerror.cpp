/*
 * Shows the error words of the document as a count, a list and a Reset button. A notification from
 * the document leads to UpdateErrors, which reads all four words, compares them with the cached
 * ones and rebuilds the rows when they differ. The static functions from WarningWord to
 * IsResetAllowed work on the words alone, without a window or a document. In the side bar each
 * rebuild may also hide or show the list and change its least width, and RelayoutInSideBar then
 * passes the new size on to the scrolled parent.
 */
#include "control/controlitemerror.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/columnwidths.h"
#include "control/controlitemfactory.h"
#include "core/inverterdocument.h"
#include "frames/applicationtexts.h"
#include "movrix/movrixparametertemplates.h"
#include "movrix/movrixvalueids.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <bitset>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemError, ControlItem);

wxBEGIN_EVENT_TABLE(ControlItemError, ControlItem)
    EVT_COMMAND(ControlItemError::NotifiedId, wxEVT_COMMAND_ENTER, ControlItemError::OnErrorsNotified)
    EVT_BUTTON(ControlItemError::ResetId, ControlItemError::OnReset)
wxEND_EVENT_TABLE()

namespace
{
kqx::ResTextError ErrorCountText("ControlItemError", "errorNo", "Number of errors: $1");
kqx::ResText NumberColumnText("ControlItemError", "error number", "Number");
kqx::ResText MessageColumnText("ControlItemError", "error message", "Message");
kqx::ResText ResetButtonText("ControlItemError", "reset button", "Reset");
kqx::ResText WarningSuffixText("ControlItemError", "warning", " (Warning)");

constexpr uint32_t FirstActiveId = 0x7008D;
constexpr uint32_t SecondActiveId = 0x70076;
constexpr uint32_t FirstErrorId = 0x70075;
constexpr uint32_t SecondErrorId = 0x70077;
// Bit 31 of a word never stands for an error.
constexpr int ErrorBits = 31;
// Bits 0 to 30 of the first word give the numbers 1 to 31, so the second word continues at 32.
constexpr int SecondWordFirstNumber = 32;
constexpr int UnexpectedLayoutLine = 162;
// Meant to lie beyond any real content: the scrolled window limits the position to its range,
// which gives the end.
constexpr int SideBarScrollEnd = 100000;

int CountBits(uint32_t word)
{
    return static_cast<int>(std::bitset<32>(word).count());
}

bool IsBitSet(uint32_t word, int bit)
{
    return (word >> bit) & 1u;
}

// The same name that ChooseControlItemType returns for an error value id, so the two must change
// together.
ControlItemFactoryOf<ControlItemError> ErrorFactory("ListCtrlError");
}

bool ControlItemError::Words::operator==(const Words& other) const
{
    return firstActive == other.firstActive && secondActive == other.secondActive &&
           firstError == other.firstError && secondError == other.secondError;
}

bool ControlItemError::Row::operator==(const Row& other) const
{
    return number == other.number && bold == other.bold && warning == other.warning;
}

uint32_t ControlItemError::WarningWord(const Words& words)
{
    return words.firstError < words.firstActive ? words.firstActive - words.firstError : 0;
}

// In the second family secondError holds one code, not a set of bits, so it counts as one error at
// most, whatever its value.
int ControlItemError::CountErrors(const Words& words, bool secondFamily)
{
    if (secondFamily)
        return words.secondError != 0 ? 1 : 0;
    return CountBits(words.firstError) + CountBits(words.secondError) + CountBits(WarningWord(words));
}

// An example for the first family: firstActive 5 and firstError 1 leave a warning word of 4. Bit 0
// gives row 1, bold; bit 2 gives row 3, bold and marked as a warning. A secondError of 2 adds row
// 33.
std::vector<ControlItemError::Row> ControlItemError::MakeRows(const Words& words, bool secondFamily)
{
    std::vector<Row> rows;
    // The default row with number 0 makes UpdateErrors write the "No error" text, so the list is
    // not left blank.
    if (CountErrors(words, secondFamily) == 0)
        rows.push_back(Row{});
    if (secondFamily)
    {
        if (words.secondError != 0)
            rows.push_back(Row{static_cast<int>(words.secondError), false, false});
        return rows;
    }
    const uint32_t warning = WarningWord(words);
    for (int k = 0; k < ErrorBits; ++k)
        if (IsBitSet(words.firstError, k) || IsBitSet(warning, k))
            rows.push_back(Row{k + 1, IsBitSet(words.firstActive, k), IsBitSet(warning, k)});
    // An active bit in the second word makes a pending error bold but gives no row by itself;
    // warnings come from the first word alone.
    for (int k = 0; k < ErrorBits; ++k)
        if (IsBitSet(words.secondError, k))
            rows.push_back(Row{SecondWordFirstNumber + k, IsBitSet(words.secondActive, k), false});
    return rows;
}

// One error still present blocks the reset for all of them: firstError 3 with firstActive 0 may be
// reset, with firstActive 2 it may not.
bool ControlItemError::IsResetAllowed(const Words& words)
{
    return words.firstActive == 0 && words.secondActive == 0 && (words.firstError != 0 || words.secondError != 0);
}

ControlItemError::ControlItemError(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                   const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name)
{
    AddErrorValueIds(m_ids);
    const wxString layout = attributes.GetText("layout", "left");
    if (layout != "left" && layout != "sidebar")
    {
        // Leaves the item without children and without SetValid. The null checks on m_list and
        // m_reset in the other methods cover this state.
        kqx::ReportDefaultCase(0, "controlitemerror", UnexpectedLayoutLine);
        return;
    }
    m_sideBar = layout == "sidebar";
    // The connection is looked at once, here: an item made without one has no Reset button for its
    // whole life.
    CreateLayout(document && document->IsConnected());
    // With a parameter object id a document is required, and without one the item stays not valid.
    // With id 0 no listener is added, and the item shows what UpdateErrors reads now.
    if (GetParamObjId() != 0)
    {
        if (!document)
            return;
        for (const uint32_t valueId : m_ids)
            document->AddListener(this, NotifiedId, valueId);
    }
    // Has to come after the list has its name and columns, and before UpdateErrors, because
    // FitListToRows adds up the current column widths.
    kqx::RestoreListCtrlColumnWidths(m_list);
    UpdateErrors();
    SetValid();
}

// The list still exists here, since child windows are destroyed later, in the base class
// destructor. It is null when the constructor stopped at an unknown layout.
ControlItemError::~ControlItemError()
{
    if (m_list)
        kqx::SaveListCtrlColumnWidths(m_list);
}

void ControlItemError::CreateList()
{
    const int numberWidth = kqx::GetTextExtent(this, NumberColumnText.GetText()).GetWidth() + 30;
    const int messageWidth = kqx::GetTextExtent(this, wxString('M', 25)).GetWidth();
    m_list = new wxListCtrl(this, ListId, wxDefaultPosition, wxSize(messageWidth, 50), wxLC_REPORT | wxBORDER_SUNKEN,
                            wxDefaultValidator, "listCtrl");
    // Its column widths are kept under this name.
    m_list->SetName("ErrorStateList");
    // Column 0 holds a mere blank. AddRow and FitListToRows count on number and message being in
    // columns 1 and 2.
    m_list->InsertColumn(0, " ", wxLIST_FORMAT_RIGHT, 1);
    m_list->InsertColumn(1, NumberColumnText.GetText(), wxLIST_FORMAT_RIGHT, numberWidth);
    m_list->InsertColumn(2, MessageColumnText.GetText(), wxLIST_FORMAT_LEFT, messageWidth);
    m_list->SetMinSize(wxSize(messageWidth, -1));
    m_listWholeWidth = messageWidth;
}

void ControlItemError::CreateLayout(bool connected)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_statusText = new wxStaticText(this, wxID_ANY, ErrorCountText.Format1("0"), wxDefaultPosition, wxDefaultSize, 0,
                                    "staticText");
    CreateList();
    const int flags = m_sideBar ? wxTOP | wxBOTTOM | wxLEFT : wxTOP | wxBOTTOM;
    sizer->Add(m_statusText, 0, flags, 5);
    // In the side bar the list takes the bar's width up to its whole width,
    // and gives way in a narrow bar as far as its rows show whole.
    sizer->Add(m_list, m_sideBar ? 0 : 1, flags | wxEXPAND, 5);
    if (m_sideBar)
    {
        m_list->SetMaxSize(wxSize(m_listWholeWidth, -1));
        // The sizer item keeps its own minimum and also sets it on the window, so FitListToRows
        // can change it here and compare with the window's value.
        sizer->GetItem(m_list)->SetMinSize(m_list->GetMinSize());
    }
    if (connected)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The spacer pushes the button to the right when the row is expanded. The side bar adds
        // the row without wxEXPAND, so there the button stays at the left.
        row->AddStretchSpacer();
        m_reset = new wxButton(this, ResetId, ResetButtonText.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
        row->Add(m_reset, 0, wxALL, 0);
        if (m_sideBar)
            sizer->Add(row, 0, wxTOP | wxBOTTOM | wxLEFT, 5);
        else
            sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }
    // Mouse events do not travel from a child to its parent, so double clicks on the text and the
    // list are passed on by hand.
    if (m_sideBar)
    {
        m_statusText->Bind(wxEVT_LEFT_DCLICK, &ControlItemError::PassDoubleClick, this);
        m_list->Bind(wxEVT_LEFT_DCLICK, &ControlItemError::PassDoubleClick, this);
    }
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
}

// Moves the position from the child's coordinates to those of the item's parent: a click at (10,
// 8) in a child at (5, 5) of an item at (0, 200) arrives at (15, 213). The copy is queued with the
// parent as its event object.
void ControlItemError::PassDoubleClick(wxMouseEvent& event)
{
    wxWindow* child = wxDynamicCast(event.GetEventObject(), wxWindow);
    wxWindow* parent = GetParent();
    if (!child || !parent)
        return;
    wxMouseEvent passed(event);
    passed.SetPosition(event.GetPosition() + child->GetPosition() + GetPosition());
    passed.SetEventObject(parent);
    wxPostEvent(parent, passed);
}

wxSize ControlItemError::DoGetBestSize() const
{
    const wxSize letters = kqx::GetTextExtent(this, "XXXXXXXXXXX");
    return wxSize(letters.GetWidth() + GetLabelFieldWidth() + 25, kqx::GetTextExtent(this, "M").GetHeight());
}

// The Reset button is the one thing here worth a tab stop, so the item takes the focus just while
// that button can be pressed.
bool ControlItemError::AcceptsFocus() const
{
    return m_reset && m_reset->IsShown() && m_reset->IsEnabled();
}

void ControlItemError::RequestValue()
{
    if (InverterDocument* document = GetDocument())
        for (const uint32_t id : m_ids)
            document->ReadParameter(id);
}

// The event does not matter: UpdateErrors reads every word anew, and a notification without a
// change ends at its cache test.
void ControlItemError::OnErrorsNotified(wxCommandEvent&)
{
    UpdateErrors();
}

void ControlItemError::OnReset(wxCommandEvent&)
{
    if (InverterDocument* document = GetDocument())
        document->AcknowledgeError(this);
}

void ControlItemError::UpdateErrors()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_list)
        return;
    Words words;
    words.firstActive = document->GetParameterULong(FirstActiveId, "value", 0);
    words.secondActive = document->GetParameterULong(SecondActiveId, "value", 0);
    words.firstError = document->GetParameterULong(FirstErrorId, "value", 0);
    words.secondError = document->GetParameterULong(SecondErrorId, "value", 0);
    // A fresh cache is all zero, just like the words of a drive without errors. Without
    // m_cachedValid the first call would return here and the "No error" row would be missing.
    if (m_cachedValid && words == m_cached)
        return;
    m_cached = words;
    m_cachedValid = true;
    ++m_rebuilds;

    const bool secondFamily = document->IsNubraxoDocument();
    m_errorCount = CountErrors(words, secondFamily);
    // The list is shown or hidden before it is filled, because FitListToRows lays out anew only
    // while the list is shown. Outside the side bar it stays visible.
    if (m_sideBar)
        ShowList(m_errorCount != 0);
    m_list->DeleteAllItems();
    m_statusText->SetLabel(ErrorCountText.Format1(wxString::Format("%d", m_errorCount)));
    if (m_reset)
        m_reset->Enable(IsResetAllowed(words));
    MovrixParameterTemplates templates;
    for (const Row& row : MakeRows(words, secondFamily))
    {
        if (row.number == 0)
            AddRow(wxString(), AppText::NoError.GetText(), false, false);
        else if (secondFamily)
            AddRow(wxString::Format("%d", row.number), document->GetDeviceErrorText(row.number), false, false);
        else
            AddRow(wxString::Format("%d", row.number), templates.GetErrorText(row.number), row.bold, row.warning);
    }
    // Last, since it measures the rows just added.
    FitListToRows();
}

int ControlItemError::GetListGiveWay() const
{
    if (!m_sideBar || !m_list || !m_list->IsShown())
        return 0;
    // With a whole width of 400 and a least width of 250 the list can give way by 150.
    return std::max(0, m_listWholeWidth - m_list->GetMinSize().x);
}

// Finds the right edge of the widest text, counted from the left of the list. With columns of 1,
// 60 and 400, a message 180 wide starts at 61 and needs 61 + 180 + 8 = 249, plus both borders. The
// empty rest of the message column is not counted, and the result is capped at the whole width.
void ControlItemError::FitListToRows()
{
    if (!m_sideBar || !m_list || !GetSizer())
        return;
    // A cell draws its text a few pixels inside its column.
    const int cellMargin = FromDIP(8);
    int needed = 0;
    int start = 0;
    for (int column = 0; column < m_list->GetColumnCount(); ++column)
    {
        wxListItem caption;
        caption.SetMask(wxLIST_MASK_TEXT);
        m_list->GetColumn(column, caption);
        const auto fit = [&](const wxString& text, const wxFont& font) {
            int width = 0;
            int height = 0;
            // Blank texts are left out, so the spacer column asks for no room of its own.
            if (!text.Strip(wxString::both).empty())
            {
                m_list->GetTextExtent(text, &width, &height, nullptr, nullptr, font.IsOk() ? &font : nullptr);
                needed = std::max(needed, start + width + cellMargin);
            }
        };
        fit(caption.GetText(), wxNullFont);
        // A pending error's row is bold.
        for (long row = 0; row < m_list->GetItemCount(); ++row)
            fit(m_list->GetItemText(row, column), m_list->GetItemFont(row));
        start += m_list->GetColumnWidth(column);
    }
    needed += 2 * m_list->GetWindowBorderSize().x;
    needed = std::min(needed, m_listWholeWidth);
    // An unchanged width ends here and spares the side bar a new layout.
    if (needed == m_list->GetMinSize().x)
        return;
    GetSizer()->GetItem(m_list)->SetMinSize(wxSize(needed, -1));
    // While the list is hidden the new minimum is just stored; ShowList does the layout when the
    // list appears.
    if (m_list->IsShown())
        RelayoutInSideBar(false);
}

void ControlItemError::RelayoutInSideBar(bool scrollToEnd)
{
    // The item's own size limits come first, because the parent's sizer works with them. The
    // virtual size must follow that layout and precede the scrolling, which is limited by it.
    GetSizer()->SetSizeHints(this);
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // The side bar is a scrolled window: its content grows, and it scrolls to
    // its end so that the list is seen.
    if (auto* scrolled = wxDynamicCast(parent, wxScrolledWindow); scrolled && scrolled->GetSizer())
    {
        scrolled->GetSizer()->Layout();
        scrolled->SetVirtualSize(scrolled->GetSizer()->GetMinSize());
        scrolled->Layout();
        if (scrollToEnd)
            scrolled->Scroll(-1, SideBarScrollEnd);
        return;
    }
    parent->Layout();
}

void ControlItemError::AddRow(const wxString& number, const wxString& message, bool bold, bool warning)
{
    // Rows beyond the limit are dropped, not the count: with five errors the side bar lists three
    // while the status text says 5.
    if (!m_list || (m_sideBar && m_list->GetItemCount() >= SideBarRows))
        return;
    const long index = m_list->InsertItem(m_list->GetItemCount(), " ");
    m_list->SetItem(index, 1, number);
    m_list->SetItem(index, 2, warning ? message + WarningSuffixText.GetText() : message);
    if (bold)
        m_list->SetItemFont(index, wxFont(GetFont().GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                          wxFONTWEIGHT_BOLD));
}

// Acts on a change between hidden and shown only, so going from one error to two does not scroll
// the bar again. The Reset button follows the list, and scrolling to the end happens just when the
// list appears.
void ControlItemError::ShowList(bool show)
{
    if (m_list->IsShown() == show)
        return;
    m_list->Show(show);
    if (m_reset)
        m_reset->Show(show);
    RelayoutInSideBar(show);
}
