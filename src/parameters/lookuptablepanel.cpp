/*
 * Shows the lookup table of an inverter document in two grids and sends it to or fetches it from
 * the drive on request. The document is the shared state: the fill methods copy its values into
 * the cells, and a typed text is checked, stored there and marked as edited. Read queues requests
 * whose answer comes back as a notification, which refills both grids. Write builds one complete
 * record from the document, sends it and waits for a second notification that carries the result.
 * A timer keeps the two buttons in step with the state of the link.
 */
#include "parameters/lookuptablepanel.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/grideditorcontrols.h"
#include "core/inverterdocument.h"
#include "frames/displayconstants.h"
#include "parameters/documentlink.h"
#include "parameters/lookuptablevalues.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

namespace Lut = LookupTableValues;


namespace
{
const char* const LutValueKey = "value";
constexpr int LutPanelBorder = 10;
constexpr unsigned LutErrorStyle = kqx::MsgIconError | kqx::MsgClose;

kqx::ResTextButton LutReadText("LUTDialog", "&Read");
kqx::ResTextButton LutWriteText("LUTDialog", "&Write");
// CreateGrids indexes this array with every column up to Lut::Columns, so a change of that
// constant needs a matching number of entries here.
kqx::ResText LutColumnLabels[Lut::Columns] = {
    {"LUTDGrid", "col label value 1", "Value 1"}, {"LUTDGrid", "col label value 2", "Value 2"},
    {"LUTDGrid", "col label value 3", "Value 3"}, {"LUTDGrid", "col label value 4", "Value 4"},
    {"LUTDGrid", "col label value 5", "Value 5"}, {"LUTDGrid", "col label value 6", "Value 6"},
    {"LUTDGrid", "col label value 7", "Value 7"}, {"LUTDGrid", "col label value 8", "Value 8"}};
kqx::ResTextError LutNotANumber("LUTDialog", "not a number", "\"$1\" is not a number.");
kqx::ResTextError LutNotAHeaderValue("LUTDialog", "not a header value",
                                  "\"$1\" is not a whole number from 0 to 4294967295.");
kqx::ResTextError LutInvalidName("LUTDialog", "invalid name",
                              "The name \"$1\" cannot be sent to the drive: it may have at most 16 characters, all "
                              "of the Western European character set.");
// The 112 in the text is Rows times Columns, 14 times 8, written out by hand; it does not follow
// the constants.
kqx::ResTextError LutMissingPoints("LUTDialog", "missing points",
                                "The lookup table is not written: $1 of its 112 points are missing. Read the table "
                                "from the drive first.");
kqx::ResTextError LutNotWritten("LUTDialog", "not written", "The lookup table was not written to the drive.");
kqx::ResTextError LutPartlyWritten("LUTDialog", "partly written",
                                   "The lookup table was partly written to the drive. The table shows what the "
                                   "drive holds now.");
kqx::ResTextError LutNoCommunication("LUTDialog", "no communication",
                                  "The lookup table cannot be written: there is no connection to the drive.");

// The row label of the points: the first point's label cut before its last "_".
wxString LutRowLabel(const InverterDocument* document, int row)
{
    // With a label such as "Curve_A_1" the search from the end cuts at the second "_" and gives
    // "Curve_A". A label without "_", or no document, gives an empty row label.
    const wxString label = document ? document->GetLabel(Lut::PointId(row, 0)) : wxString();
    const int cut = label.Find('_', true);
    return cut == wxNOT_FOUND ? wxString() : label.Left(cut);
}
}

// The last entry takes wxEVT_COMMAND_ENTER from any id, so OnDocumentNotify has to tell the
// document's notifications from other senders by the event's id.
wxBEGIN_EVENT_TABLE(LookupTablePanel, wxPanel)
    EVT_BUTTON(LookupTablePanel::ReadId, LookupTablePanel::OnRead)
    EVT_BUTTON(LookupTablePanel::WriteId, LookupTablePanel::OnWrite)
    EVT_TIMER(LookupTablePanel::EnableTimerId, LookupTablePanel::OnEnableTimer)
    EVT_GRID_CMD_CELL_CHANGING(LookupTablePanel::HeaderGridId, LookupTablePanel::OnHeaderChanging)
    EVT_GRID_CMD_CELL_CHANGING(LookupTablePanel::PointGridId, LookupTablePanel::OnPointChanging)
    EVT_COMMAND(wxID_ANY, wxEVT_COMMAND_ENTER, LookupTablePanel::OnDocumentNotify)
wxEND_EVENT_TABLE()

LookupTablePanel::LookupTablePanel(InverterDocument* document, wxWindow* parent, wxWindowID, const wxPoint&,
                                   const wxSize&, long, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name), m_document(document),
      m_enableTimer(this, EnableTimerId)
{
    // HeaderKey is the one key listened for here. ReadTable asks for the header after the rows, so
    // a single notification stands for the whole table.
    if (m_document)
        m_document->AddListener(this, NotifyId, Lut::HeaderKey);
    SetBackgroundColour(parent->GetBackgroundColour());
    // The order matters: ShowDocumentValues writes into the grids and UpdateButtons uses the
    // buttons, and CreateGrids makes both. The timer starts last because its handler touches the
    // buttons too.
    CreateGrids();
    ShowDocumentValues();
    UpdateButtons();
    m_enableTimer.Start(EnableIntervalMs);
}

LookupTablePanel::~LookupTablePanel()
{
    // The timer and the document both send events to this window, so both are cut off before it
    // goes.
    m_enableTimer.Stop();
    if (m_document)
        m_document->RemoveListener(this);
}

void LookupTablePanel::SetDocument(InverterDocument* document)
{
    // The old document is left before the pointer is replaced, as afterwards nothing here could
    // reach it to unregister. The cells keep their texts until ShowDocumentValues runs again.
    if (m_document)
        m_document->RemoveListener(this);
    m_document = document;
}

void LookupTablePanel::CreateGrids()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    m_headerGrid = new wxGrid(this, HeaderGridId, wxPoint(0, 0), wxDefaultSize, wxWANTS_CHARS, "grid");
    m_headerGrid->CreateGrid(Lut::HeaderRows, 1, wxGrid::wxGridSelectCells);
    // A label height of 0 hides the column header, which a grid with a single column does not
    // need.
    m_headerGrid->SetColLabelSize(0);
    kqx::DropEditorControlsAfterEdits(m_headerGrid);
    for (int row = 0; row < Lut::HeaderRows; ++row)
    {
        m_headerGrid->SetRowLabelValue(row, m_document ? m_document->GetLabel(Lut::FirstHeaderId + row) : wxString());
        // Rows 0 to 3 take numbers and the last row takes the name. The range -1, -1 means no
        // limits, which gives a plain text field instead of a spin control; the limits are checked
        // in OnHeaderChanging. The cell takes over its editor, hence a new one per row.
        if (row < Lut::HeaderRows - 1)
            m_headerGrid->SetCellEditor(row, 0, new wxGridCellNumberEditor(-1, -1));
        // The name's editor takes any length: a name too long for the
        // drive is refused with a message rather than cut while typed.
    }
    // The automatic size is measured from the labels present at this moment, so it has to come
    // after the loop that sets them.
    m_headerGrid->SetRowLabelSize(wxGRID_AUTOSIZE);
    m_headerGrid->SetColSize(0, FromDIP(160));
    auto* headerSizer = new wxBoxSizer(wxVERTICAL);
    headerSizer->Add(m_headerGrid, 1, wxEXPAND);
    sizer->Add(headerSizer, 0, wxLEFT | wxTOP, LutPanelBorder);

    m_pointGrid = new wxGrid(this, PointGridId, wxPoint(0, 0), wxDefaultSize, wxWANTS_CHARS, "grid");
    m_pointGrid->CreateGrid(Lut::Rows, Lut::Columns, wxGrid::wxGridSelectCells);
    kqx::DropEditorControlsAfterEdits(m_pointGrid);
    // The cells keep the toolkit's text editor: its floating-point editor
    // would read a typed number in the user's locale only, and the program
    // reads either decimal mark.
    for (int column = 0; column < Lut::Columns; ++column)
        m_pointGrid->SetColLabelValue(column, LutColumnLabels[column].GetText());
    for (int row = 0; row < Lut::Rows; ++row)
        m_pointGrid->SetRowLabelValue(row, LutRowLabel(m_document, row));
    m_pointGrid->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    // As with the header grid, the width is taken from the row labels set just above.
    m_pointGrid->SetRowLabelSize(wxGRID_AUTOSIZE);
    auto* pointSizer = new wxBoxSizer(wxVERTICAL);
    pointSizer->Add(m_pointGrid, 1, wxEXPAND);
    sizer->Add(pointSizer, 0, wxLEFT | wxTOP, LutPanelBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_readButton = new wxButton(this, ReadId, LutReadText.GetText());
    m_writeButton = new wxButton(this, WriteId, LutWriteText.GetText());
    buttons->Add(m_readButton, 0);
    buttons->Add(m_writeButton, 0, wxLEFT, LutPanelBorder);
    sizer->Add(buttons, 0, wxLEFT | wxTOP, LutPanelBorder);

    SetSizer(sizer);
    // Makes the size that fits both grids and the buttons the least size of the panel.
    sizer->SetSizeHints(this);
    Layout();
}

void LookupTablePanel::ShowDocumentValues()
{
    FillHeader();
    FillPoints();
}

void LookupTablePanel::FillHeader()
{
    for (int row = 0; row < Lut::HeaderRows; ++row)
    {
        // Grid rows and header ids run in parallel: row 0 is 0x180001 and row 4 is 0x180005, which
        // is NameId.
        const uint32_t id = Lut::FirstHeaderId + row;
        wxString text;
        // A parameter the document does not hold clears its cell, so no text of an earlier fill
        // stays behind. The numbers are formatted as unsigned: the largest shows as 4294967295 and
        // not as -1.
        if (m_document && m_document->HasParameter(id))
            text = id == Lut::NameId ? m_document->GetParameterString(id, LutValueKey, wxString())
                                : wxString::Format("%lu", static_cast<unsigned long>(
                                                              m_document->GetParameterULong(id, LutValueKey, 0)));
        m_headerGrid->SetCellValue(row, 0, text);
        ShowWrittenState(m_headerGrid, row, 0, id);
    }
}

void LookupTablePanel::ShowWrittenState(wxGrid* grid, int row, int column, uint32_t id)
{
    // An edit the drive has not taken shows as in the parameter grid: it is
    // not what the drive holds, also after a write that failed.
    const bool edited = m_document && m_document->IsParameterPropertyModified(id, LutValueKey);
    // Three looks are possible: normal for an unedited value, modified for an edit while the
    // document is connected, and offline modified for an edit without a connection. Colour and
    // font are chosen by the same two flags and have to stay in step.
    const bool bound = m_document && m_document->IsConnected();
    grid->SetCellTextColour(row, column,
                            !edited ? GetTextColour() : bound ? GetModifiedColour() : GetOfflineModifiedColour());
    grid->SetCellFont(row, column, !edited ? GetNormalFont() : bound ? GetModifiedFont() : GetOfflineModifiedFont());
}

void LookupTablePanel::FillPoints()
{
    for (int row = 0; row < Lut::Rows; ++row)
        for (int column = 0; column < Lut::Columns; ++column)
        {
            const uint32_t id = Lut::PointId(row, column);
            // Only the points the document holds are shown; a missing one stays empty.
            wxString text;
            // The "%f" format writes six decimals, so 0.5 shows as 0.500000. Testing for the
            // property first keeps a missing point apart from one whose value is 0.
            if (m_document && m_document->HasParameterProperty(id, LutValueKey))
                text = wxString::Format("%f", m_document->GetParameterDouble(id, LutValueKey, 0.0));
            m_pointGrid->SetCellValue(row, column, text);
            ShowWrittenState(m_pointGrid, row, column, id);
        }
}

void LookupTablePanel::UpdateButtons()
{
    if (!m_document)
        return;
    // Read and Write reach the drive only over a link that is up.
    const bool enable = m_document->HasComThread() && IsDocumentLinkUp(m_document);
    m_readButton->Enable(enable);
    m_writeButton->Enable(enable);
}

void LookupTablePanel::ShowError(const wxString& message)
{
    kqx::ShowErrorMessageBox(this, message, nullptr, LutErrorStyle);
}

void LookupTablePanel::OnRead(wxCommandEvent&)
{
    ReadTable();
}

void LookupTablePanel::ReadTable()
{
    if (!m_document)
        return;
    // Queues 14 row requests. They have no listener in this panel, so the grids are not refilled
    // until the header's notification arrives.
    for (int row = 0; row < Lut::Rows; ++row)
        m_document->ReadParameter(Lut::RowId(row));
    // The header last: its notification finds the rows in the document.
    m_document->ReadParameter(Lut::HeaderKey);
}

void LookupTablePanel::OnWrite(wxCommandEvent&)
{
    if (!m_document)
        return;
    InverterDocument::LookupTablePoints points{};
    InverterDocument::LookupTableHeader header{};
    int missing = 0;
    // Both refusals return before anything is sent, so an incomplete table or an unusable name
    // leaves the drive untouched.
    switch (Lut::BuildRecord(*m_document, points, header, missing))
    {
    case Lut::RecordResult::MissingPoints: ShowError(LutMissingPoints.Format1(wxString::Format("%d", missing))); return;
    case Lut::RecordResult::InvalidName:
        ShowError(LutInvalidName.Format1(m_document->GetParameterString(Lut::NameId, LutValueKey, wxString())));
        return;
    default: break;
    }
    // An empty ticket means that no write was started, so no answer would ever come; the user is
    // told at once and no listener is added. A valid ticket ties the WriteDoneId notification to
    // this very write.
    const WriteTicket ticket = m_document->SendLookupTable(points, header);
    if (!ticket)
    {
        ShowError(LutNoCommunication.GetText());
        return;
    }
    // The answer comes later, on this thread: the listener is in place by then.
    m_document->AddWriteListener(this, WriteDoneId, Lut::FirstHeaderId, ticket);
}

void LookupTablePanel::OnEnableTimer(wxTimerEvent&)
{
    UpdateButtons();
}

// Runs before the grid takes over the typed text, which the event carries; the cell itself still
// shows the old one. A veto makes the grid keep that old text.
void LookupTablePanel::OnHeaderChanging(wxGridEvent& event)
{
    if (!m_document)
        return;
    const int row = event.GetRow();
    const wxString text = event.GetString();
    if (Lut::FirstHeaderId + row == Lut::NameId)
    {
        if (!Lut::IsValidName(text))
        {
            event.Veto();
            ShowError(LutInvalidName.Format1(text));
            return;
        }
        // The document is changed first, since ShowWrittenState asks it whether the value is
        // modified.
        m_document->SetParameterAttribute(Lut::NameId, LutValueKey, kq::TypedValue(text), true, nullptr, -1);
        ShowWrittenState(m_headerGrid, row, 0, Lut::NameId);
        return;
    }
    uint32_t value = 0;
    // Rows 0 to 3 hold the numbers, and the row is tested before the text is parsed. "4294967296",
    // "-1" and "2.5" are refused; "2.0" is accepted as 2.
    if (row < 0 || row >= Lut::HeaderRows - 1 || !Lut::ParseHeaderValue(text, value))
    {
        event.Veto();
        ShowError(LutNotAHeaderValue.Format1(text));
        return;
    }
    m_document->SetParameterAttribute(Lut::FirstHeaderId + row, LutValueKey, kq::TypedValue(value), true, nullptr, -1);
    ShowWrittenState(m_headerGrid, row, 0, Lut::FirstHeaderId + row);
}

void LookupTablePanel::OnPointChanging(wxGridEvent& event)
{
    if (!m_document)
        return;
    const wxString text = event.GetString();
    double value = 0.0;
    // Like the header's handler, this one sees the typed text before the cell changes, and a veto
    // leaves the old point in place.
    if (!Lut::ParsePoint(text, value))
    {
        event.Veto();
        ShowError(LutNotANumber.Format1(text));
        return;
    }
    // The point is kept as a double here; it is narrowed to a float when GatherPoints collects the
    // table for a write.
    m_document->SetParameterAttribute(Lut::PointId(event.GetRow(), event.GetCol()), LutValueKey, kq::TypedValue(value), true,
                                      nullptr, -1);
    ShowWrittenState(m_pointGrid, event.GetRow(), event.GetCol(), Lut::PointId(event.GetRow(), event.GetCol()));
}

// For NotifyId the event's int is the key that was read; for WriteDoneId its extra long is the
// result, with 0 for success. Anything else is skipped so that other handlers can still get it.
void LookupTablePanel::OnDocumentNotify(wxCommandEvent& event)
{
    if (event.GetId() == NotifyId && static_cast<uint32_t>(event.GetInt()) == Lut::HeaderKey)
        ShowDocumentValues();
    else if (event.GetId() == WriteDoneId && event.GetExtraLong() == 0 && m_document)
        ShowDocumentValues();
    else if (event.GetId() == WriteDoneId && event.GetExtraLong() != 0 && m_document)
    {
        // The edits stay shown as not written; what the drive holds now is
        // read, whatever part of the table reached it.
        ShowDocumentValues();
        // The read is requested before the message box opens, because the box holds this handler
        // until the user closes it.
        ReadTable();
        wxArrayString details;
        details.Add(m_document->GetParameterErrorText(Lut::FirstHeaderId, static_cast<int32_t>(event.GetExtraLong())));
        // The document knows whether a part of the table reached the drive before the failure, and
        // that decides between the two messages; the error text of the result code goes into the
        // details.
        const kqx::ResTextError& message = m_document->IsLookupTablePartlyWritten() ? LutPartlyWritten : LutNotWritten;
        kqx::ShowErrorMessageBox(this, message.GetText(), &details, LutErrorStyle);
    }
    else
        event.Skip();
}
