// Writing and copying values of the parameter grid, its context menu and the
// side-bar commands.
#include "parameters/parametergrid.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/commandstring.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/menuhelpers.h"
#include "common.wx/widgets/popupmenu.h"
#include "core/changeparameterreceiptevent.h"
#include "core/inverterdocument.h"
#include "movrix/spfdatatypes.h"
#include "parameters/editednumber.h"
#include "parameters/parametergridtexts.h"
#include "frames/displayconstants.h"

#include <cmath>

using namespace kqx::ParamKey;

namespace
{
constexpr unsigned ErrorBoxStyle = kqx::MsgIconError | kqx::MsgClose;
// These refusals share the number space of the document's result codes, where 0 is success, so
// GetParameterErrorText can word both kinds.
constexpr int CodeInvalidValue = 1;
constexpr int CodeNotWritable = 2;

// Both bounds belong to the range: 0x20000 and 0x2FFFF pass, 0x1FFFF and 0x30000 do not.
bool IsGridParameterId(uint32_t id)
{
    return id >= 0x20000 && id <= 0x2FFFF;
}

// Decides two things: which columns have edited text parsed as a number in WriteCellValue, and
// which cells CanCopyCell accepts.
bool IsNumericKey(const wxString& key)
{
    return key == Value || key == Value2 || key == LimitLo || key == LimitHi || key == CompareValue ||
           key == CompareValue2;
}

// Callers pass __LINE__, so the number names the guard that failed. The fixed English wording
// serves when the application has no such text registered.
wxString InternalErrorText(int line)
{
    const kqx::ResText* text = kqx::ResText::Find("Error", "Application", "SW.Internal");
    const wxString file = "parametergridwriting.cpp";
    return text ? text->Format2(file, wxString::Format("%d", line))
                : wxString::Format("E99999 Software: Internal error in file '%s' at line %d", file, line);
}

// Ties a menu id to the keys of the source and target columns; allRows chooses between
// CopyColumnValues and the single row the menu was opened on.
struct CopyCommand
{
    int id;
    const wchar_t* source;
    const wchar_t* target;
    bool allRows;
};

// OnCopyCommand acts on this table and BuildCellMenu labels its single-row items from it. A new
// all-rows id must also lie inside the id range bound in ConnectFrameCommands, or the main menu's
// command never arrives here.
const CopyCommand CopyCommands[] = {
    {ParameterGrid::IdCopyRowValueToValue2, Value, Value2, false},
    {ParameterGrid::IdCopyRowValue2ToValue, Value2, Value, false},
    {ParameterGrid::IdCopyRowCompareToValue, CompareValue, Value, false},
    {ParameterGrid::IdCopyRowCompare2ToValue2, CompareValue2, Value2, false},
    {ParameterGrid::IdCopyAllValueToValue2, Value, Value2, true},
    {ParameterGrid::IdCopyAllCompareToValue2, CompareValue, Value2, true},
    {ParameterGrid::IdCopyAllCompare2ToValue2, CompareValue2, Value2, true},
    {ParameterGrid::IdCopyAllValue2ToValue, Value2, Value, true},
    {ParameterGrid::IdCopyAllCompareToValue, CompareValue, Value, true},
    {ParameterGrid::IdCopyAllCompare2ToValue, CompareValue2, Value, true},
};
}

void ParameterGrid::ShowError(const wxString& text)
{
    kqx::ShowErrorMessageBox(this, text, nullptr, ErrorBoxStyle);
}

// True means that the edit was dealt with, even if it was refused; false is left for a cell
// outside the grid or a missing document. A refusal is reported by a receipt event rather than by
// the return value.
bool ParameterGrid::WriteCellValue(int row, int column, const kq::TypedValue& edited)
{
    if (!IsCellInGrid(row, column) || !m_document)
        return false;
    const uint32_t id = m_rowIds[row];
    const wxString key = m_columns[column].key;
    kq::TypedValue value = edited;
    // The receipt is queued, not handled on the spot, so the error box of OnChangeReceipt opens
    // only after the editor's call has returned.
    auto refuse = [&](int code) {
        ChangeParameterReceiptEvent receipt(code, id, key);
        AddPendingEvent(receipt);
    };
    // An address is typed as text but written as a number. This test comes before the numeric one,
    // which would otherwise take the dotted text for an ordinary number.
    if (IsValueKindCell(row, column) && m_document->GetParameterString(id, Unit, wxString()) == "ipv4")
    {
        const double address = ParseIpAddressText(value.ToString(wxString()));
        if (std::isnan(address))
        {
            refuse(CodeInvalidValue);
            return true;
        }
        value = kq::TypedValue(address);
    }
    else if (IsNumericKey(key) && (value.GetType() & 0xFF) == kq::TvString &&
             (m_document->GetParameterValue(id, key, kq::TypedValue()).GetType() & 0xFF) != kq::TvString)
    {
        // A number that arrives as text is read with either decimal mark, never
        // by the thread's locale alone.
        const double number = ParseEditedNumber(value.ToString(wxString()));
        // NaN is the parser's sign for unreadable text, which is refused before the document is
        // touched. A parameter whose present value is itself a string does not come here and keeps
        // its text.
        if (std::isnan(number))
        {
            refuse(CodeInvalidValue);
            return true;
        }
        value = kq::TypedValue(number);
    }
    // Only floating-point values in value cells are rounded; integers, strings and the limit
    // columns go through as they are.
    if (IsValueKindCell(row, column) && (value.GetType() == kq::TvDouble || value.GetType() == kq::TvFloat))
    {
        // The drive gets the number as the cell shows it, not digits the cell
        // hides: what the user sees is what the drive holds.
        const uint32_t type = value.GetType();
        // With a Prec of 2, an entered 12.346 is written as 12.35.
        value = kq::TypedValue(kq::RoundToShownDecimals(value.ToDouble(0.0),
                                                        m_document->GetParameterLong(id, Prec, -1)));
        // The rounded value was rebuilt as a double, so a float has to be turned back into its own
        // type before the write.
        value.ChangeType(type);
    }
    // The returned code covers only what the document refuses at once. The grid and WriteDoneId go
    // along so that a later result can come back as an event; see OnWriteDone.
    const int32_t code = m_document->SetParameterAttribute(id, key, value, IsWriteThrough(), this, WriteDoneId);
    if (code != 0)
        refuse(code);
    return true;
}

// Writes for the copy commands and returns the error text directly, empty on success, so that a
// caller can collect several. Rights are tested before the value, so a write-protected parameter
// reports that even if the number is bad too. Limits are checked only for the two value columns.
wxString ParameterGrid::WriteValueChecked(uint32_t id, const wxString& key, double value)
{
    if (!m_document)
        return InternalErrorText(__LINE__);
    int32_t code = 0;
    // The id range is tested first, so the document is not asked about foreign ids. A parameter
    // marked NoDataSet refuses a write to Value2.
    if (!IsGridParameterId(id) || !m_document->IsParameterWritable(id) ||
        (key == Value2 && m_document->HasParameterProperty(id, NoDataSet)))
        code = CodeNotWritable;
    else if (std::isnan(value) || ((key == Value || key == Value2) && !IsValueWithinLimits(value, id)))
        code = CodeInvalidValue;
    else
        code = m_document->SetParameterAttribute(id, key, kq::TypedValue(value), IsWriteThrough(), this, -1);
    return code == 0 ? wxString() : m_document->GetParameterErrorText(id, code);
}

// Copies the number held by the document, not the text shown in the cell, so digits hidden by the
// display are copied too.
wxString ParameterGrid::CopyRowValue(int row, const wxString& sourceKey, const wxString& targetKey)
{
    if (!m_document || row < 0 || row >= static_cast<int>(m_rowIds.size()))
        return InternalErrorText(__LINE__);
    const uint32_t id = m_rowIds[row];
    const int target = FindColumn(targetKey);
    // A target column that is not displayed gives a negative index; the cell rules are then passed
    // over and the checks in WriteValueChecked decide alone.
    if (target >= 0 && IsCellReadOnlyByRules(row, target))
        return m_document->GetParameterErrorText(id, CodeNotWritable);
    // A parameter without the source property, or without a data set when Value2 is the source,
    // has nothing to copy and gets the invalid-value text. The NaN default makes WriteValueChecked
    // refuse a source that cannot be read as a number.
    if (m_document->HasParameterProperty(id, sourceKey) &&
        !(sourceKey == Value2 && m_document->HasParameterProperty(id, NoDataSet)))
        return WriteValueChecked(id, targetKey, m_document->GetParameterDouble(id, sourceKey, std::nan("")));
    return m_document->GetParameterErrorText(id, CodeInvalidValue);
}

// A failing row does not stop the others: if 3 of 200 suitable rows fail, 197 are written and one
// box lists the 3 errors.
void ParameterGrid::CopyColumnValues(const wxString& sourceKey, const wxString& targetKey)
{
    if (!m_document)
        return;
    const int source = FindColumn(sourceKey);
    const int target = FindColumn(targetKey);
    wxArrayString errors;
    for (size_t row = 0; row < m_rowIds.size(); ++row)
    {
        const int r = static_cast<int>(row);
        // Rows that cannot take part, such as those with an empty source cell, are passed over
        // silently; only an attempted copy can add an error.
        if (!IsGridParameterId(m_rowIds[row]) || !IsEditableValueCell(r, target) || !CanCopyCell(r, source))
            continue;
        const wxString error = CopyRowValue(r, sourceKey, targetKey);
        if (!error.empty())
            errors.Add(error);
    }
    if (!errors.empty())
        kqx::ShowErrorMessageBox(this, GridText::CopyErrors.GetText(), &errors, ErrorBoxStyle);
}

// The menu command carries no row, so the row remembered by BuildCellMenu is used. CopyRowValue
// checks it again, as the list may have become shorter since.
void ParameterGrid::RunRowCopy(const wxString& source, const wxString& target)
{
    const wxString error = CopyRowValue(m_menuRow, source, target);
    if (!error.empty())
        ShowError(error);
}

void ParameterGrid::OnCopyCommand(wxCommandEvent& event)
{
    for (const CopyCommand& command : CopyCommands)
    {
        if (command.id != event.GetId())
            continue;
        if (command.allRows)
            CopyColumnValues(command.source, command.target);
        else
            RunRowCopy(command.source, command.target);
        return;
    }
    // The frame binding covers a whole range of ids, so an id that is not in the table is passed
    // on to other handlers.
    event.Skip();
}

// Frame bindings.

void ParameterGrid::ConnectFrameCommands()
{
    // Bound to the inner window because mouse events go to the window under the pointer and do not
    // travel up to the grid.
    GetGridWindow()->Bind(wxEVT_RIGHT_DOWN, &ParameterGrid::OnGridWindowRightDown, this);
    // The frame is remembered so that DisconnectFrameCommands unbinds from the very window bound
    // here, even if the grid has another parent by then.
    m_boundFrame = kqx::GetTopLevelParent(this);
    if (!m_boundFrame)
        return;
    m_boundFrame->Bind(wxEVT_MENU, &ParameterGrid::OnExport, this, IdExport);
    // The two ids are the ends of a range; the all-rows copy ids must be numbered between them.
    m_boundFrame->Bind(wxEVT_MENU, &ParameterGrid::OnCopyCommand, this, IdCopyAllValueToValue2,
                       IdCopyAllCompare2ToValue);
    m_boundFrame->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCopyCompareToValue, this, IdCopyAllCompareToValue);
    m_boundFrame->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCopyCompare2ToValue2, this,
                       IdCopyAllCompare2ToValue2);
    m_boundFrame->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateDataSetsCommand, this, IdDataSets);
}

// wxWidgets finds a binding by event type, ids, method and object, so each Unbind repeats its Bind
// exactly. A binding added to ConnectFrameCommands needs its counterpart here.
void ParameterGrid::DisconnectFrameCommands()
{
    GetGridWindow()->Unbind(wxEVT_RIGHT_DOWN, &ParameterGrid::OnGridWindowRightDown, this);
    if (!m_boundFrame)
        return;
    m_boundFrame->Unbind(wxEVT_MENU, &ParameterGrid::OnExport, this, IdExport);
    m_boundFrame->Unbind(wxEVT_MENU, &ParameterGrid::OnCopyCommand, this, IdCopyAllValueToValue2,
                         IdCopyAllCompare2ToValue);
    m_boundFrame->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCopyCompareToValue, this, IdCopyAllCompareToValue);
    m_boundFrame->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCopyCompare2ToValue2, this,
                         IdCopyAllCompare2ToValue2);
    m_boundFrame->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateDataSetsCommand, this, IdDataSets);
    m_boundFrame = nullptr;
}

void ParameterGrid::OnUpdateDataSetsCommand(wxUpdateUIEvent& event)
{
    // The ParAdmin column set keeps the command enabled even while data set selection is off.
    event.Enable(m_document && (m_document->IsDataSetSelectionOn() || m_columnSet == ColumnSetParAdmin));
}

void ParameterGrid::OnUpdateCopyCompareToValue(wxUpdateUIEvent& event)
{
    event.Enable(m_document && m_document->HasCompareValues());
}

void ParameterGrid::OnUpdateCopyCompare2ToValue2(wxUpdateUIEvent& event)
{
    // Unlike the copy into the first value, this one writes Value2 and therefore also needs data
    // set selection.
    event.Enable(m_document && m_document->HasCompareValues() && m_document->IsDataSetSelectionOn());
}

// Context menu.

bool ParameterGrid::CanAddToSideBar(int row, int column) const
{
    // Both the toolkit's counts and the grid's own lists are checked, because the toolkit learns
    // of a change only when the table is synchronised. A column of -1 answers false, which
    // BuildCellMenu relies on when it passes the index of a column that may not be displayed.
    if (row < 0 || row >= GetNumberRows() || row >= static_cast<int>(m_rowIds.size()) || column < 0 ||
        column >= GetNumberCols() || column >= static_cast<int>(m_columns.size()))
        return false;
    if (!m_document || m_columnSet == ColumnSetParValueList || !m_document->IsDeviceDocument())
        return false;
    const wxString& key = m_columns[column].key;
    // The first value is offered even if its cell is empty, while Value2 needs a shown text and
    // data set selection.
    if (key == Label || key == MovrixId || key == Value)
        return true;
    return key == Value2 && !GetCellText(row, column).empty() && m_document->IsDataSetSelectionOn();
}

bool ParameterGrid::CanCopyCell(int row, int column) const
{
    if (!IsCellInGrid(row, column) || GetCellText(row, column).empty())
        return false;
    return IsNumericKey(m_columns[column].key);
}

namespace
{
// Compares the keys by content, not by pointer. A key that is none of the three gets the label of
// the first value.
wxString ColumnArgument(const wchar_t* key)
{
    if (wxString(key) == Value2)
        return GridText::LabelValue2.GetText();
    if (wxString(key) == CompareValue)
        return GridText::LabelCompare1.GetText();
    if (wxString(key) == CompareValue2)
        return GridText::LabelCompare2.GetText();
    return GridText::LabelValue.GetText();
}

// With the default texts, CompareValue to Value reads "Copy 'Compare 1' to 'Value'" for one row.
void AppendCopyItem(wxMenu* menu, int id, const wchar_t* source, const wchar_t* target, bool allRows)
{
    const kqx::ResText& text = allRows ? GridText::CopyAllValuesText() : GridText::CopyValueText();
    const kqx::ResText& help = allRows ? GridText::CopyAllValuesHelp() : GridText::CopyValueHelp();
    const wxString a = ColumnArgument(source);
    const wxString b = ColumnArgument(target);
    menu->Append(id, text.Format2(a, b), help.Format2(a, b));
}
}

// This and the next three share one signature, so that BuildCellMenu can keep its choice in a
// plain function pointer until the menu is put together.
void ParameterGrid::AppendCopyAllValueToValue2(wxMenu* menu)
{
    AppendCopyItem(menu, IdCopyAllValueToValue2, Value, Value2, true);
}

void ParameterGrid::AppendCopyAllValue2ToValue(wxMenu* menu)
{
    AppendCopyItem(menu, IdCopyAllValue2ToValue, Value2, Value, true);
}

void ParameterGrid::AppendCopyAllCompareToValue(wxMenu* menu)
{
    AppendCopyItem(menu, IdCopyAllCompareToValue, CompareValue, Value, true);
}

void ParameterGrid::AppendCopyAllCompare2ToValue2(wxMenu* menu)
{
    AppendCopyItem(menu, IdCopyAllCompare2ToValue2, CompareValue2, Value2, true);
}

// First decides from the column's key which items apply and which cells to frame, then builds the
// menu. Returns null where no menu belongs; otherwise the caller owns the result. The frame is
// optional and is set only when a menu is returned.
wxMenu* ParameterGrid::BuildCellMenu(int row, int column, wxRect* frame)
{
    if (!m_document || m_columnSet == ColumnSetMMIAdmin)
        return nullptr;
    // The sidebar and row-copy handlers read the row from here when an item is chosen, as their
    // events know only the command id.
    m_menuRow = row;
    m_menuColumn = column;
    if (row < 0 || column < 0 || column >= static_cast<int>(m_columns.size()))
        return nullptr;
    const wxString& key = m_columns[column].key;
    bool sideBar1 = false;
    bool sideBar2 = false;
    int rowCopy = 0;
    void (*allRows)(wxMenu*) = nullptr;
    int firstColumn = column;
    int lastColumn = column;
    // Copying between the two values needs data set selection or one of these two column sets; the
    // copy from the first compare column does not depend on it.
    const bool copies = m_columnSet == ColumnSetParAdmin || m_columnSet == ColumnSetParValueList ||
                        m_document->IsDataSetSelectionOn();
    if (key == MovrixId || key == Label)
    {
        // A click on the number or name stands for the whole parameter, so the frame runs from
        // column 0 to the label column and both values may be offered to the sidebar. If the label
        // column is not displayed, the frame stays on column 0.
        firstColumn = 0;
        lastColumn = std::max(0, FindColumn(Label));
        sideBar1 = CanAddToSideBar(row, FindColumn(Value));
        sideBar2 = CanAddToSideBar(row, FindColumn(Value2));
    }
    else if (key == Value)
    {
        sideBar1 = CanAddToSideBar(row, column);
        if (copies)
        {
            // Zero means no single-row item. An empty cell loses only that item; the copy for all
            // rows is still offered.
            rowCopy = CanCopyCell(row, column) ? IdCopyRowValueToValue2 : 0;
            allRows = &AppendCopyAllValueToValue2;
        }
    }
    else if (key == Value2)
    {
        sideBar2 = CanAddToSideBar(row, column);
        if (copies)
        {
            rowCopy = CanCopyCell(row, column) ? IdCopyRowValue2ToValue : 0;
            allRows = &AppendCopyAllValue2ToValue;
        }
    }
    else if (key == CompareValue)
    {
        rowCopy = CanCopyCell(row, column) ? IdCopyRowCompareToValue : 0;
        allRows = &AppendCopyAllCompareToValue;
    }
    else if (key == CompareValue2)
    {
        if (m_document->IsDataSetSelectionOn())
        {
            rowCopy = CanCopyCell(row, column) ? IdCopyRowCompare2ToValue2 : 0;
            allRows = &AppendCopyAllCompare2ToValue2;
        }
    }
    else
        return nullptr;

    if (frame)
    {
        const wxRect first = CellToRect(row, firstColumn);
        const wxRect last = CellToRect(row, lastColumn);
        int x = 0;
        int y = 0;
        int unitX = 0;
        int unitY = 0;
        GetViewStart(&x, &y);
        GetScrollPixelsPerUnit(&unitX, &unitY);
        *frame = wxRect(wxPoint(first.GetLeft(), first.GetTop()), wxPoint(last.GetRight() - 2, last.GetBottom() - 2));
        // CellToRect ignores scrolling, so the frame is moved by the scrolled distance: a view
        // starting at unit 3 with 15 pixels per unit shifts it by 45 pixels.
        frame->Offset(-x * unitX, -y * unitY);
    }

    auto* menu = new kqx::PopupMenu(this);
    const wxString value = GridText::LabelValue.GetText();
    const wxString value2 = GridText::LabelValue2.GetText();
    if (sideBar1)
        menu->Append(IdAddToSideBar, GridText::AddToSideBar.Format1(value), GridText::AddToSideBarHelp.GetText());
    if (sideBar2)
        menu->Append(IdAddValue2ToSideBar, GridText::AddToSideBar2.Format1(value2),
                     GridText::AddToSideBarHelp.GetText());
    // Separators are added whether or not items stand around them; RemoveRedundantMenuSeparators
    // clears up at the end.
    menu->AppendSeparator();
    // The writable check applies to the clicked row alone, since the copy for all rows decides row
    // by row.
    if (rowCopy && row < static_cast<int>(m_rowIds.size()) && m_document->IsParameterWritable(m_rowIds[row]))
    {
        for (const CopyCommand& command : CopyCommands)
            if (command.id == rowCopy)
                AppendCopyItem(menu, command.id, command.source, command.target, false);
    }
    menu->AppendSeparator();
    if (allRows)
        allRows(menu);
    kqx::RemoveRedundantMenuSeparators(menu);
    return menu;
}

// The frame is drawn straight onto the window before the menu opens and is wiped by repainting
// that area afterwards, one pixel wider on each side so that no edge remains. The menu is
// destroyed on return.
void ParameterGrid::OnCellRightClick(wxGridEvent& event)
{
    wxRect frame;
    std::unique_ptr<wxMenu> menu(BuildCellMenu(event.GetRow(), event.GetCol(), &frame));
    if (!menu)
        return;
    DrawDragFrame(frame);
    static_cast<kqx::PopupMenu*>(menu.get())->Popup();
    GetGridWindow()->RefreshRect(frame.Inflate(1), true);
}

void ParameterGrid::OnGridWindowRightDown(wxMouseEvent& event)
{
    if (event.GetEventType() != wxEVT_RIGHT_DOWN)
    {
        event.Skip();
        return;
    }
    const wxPoint position = event.GetPosition();
    // Over a cell the event is skipped, which lets wxGrid turn it into the cell right-click that
    // OnCellRightClick handles. Over empty space the parent is asked for its context menu instead.
    if (XToCol(position.x) >= 0 && YToRow(position.y) >= 0)
    {
        event.Skip();
        return;
    }
    if (wxWindow* parent = GetParent())
    {
        wxContextMenuEvent menuEvent(wxEVT_CONTEXT_MENU, 0, wxDefaultPosition);
        menuEvent.SetEventObject(parent);
        wxPostEvent(parent, menuEvent);
    }
}

void ParameterGrid::OnAddToSideBar(wxCommandEvent&)
{
    if (m_menuRow < 0 || m_menuRow >= static_cast<int>(m_rowIds.size()))
        return;
    // The request travels as a text command holding the parameter id. wxPostEvent queues a copy,
    // so the local event may go out of scope.
    kqxCommandEvent command(FormatCommandString("add2sidebar", static_cast<int>(m_rowIds[m_menuRow])));
    if (wxWindow* root = kqx::GetRootTopLevelWindow(this))
        wxPostEvent(root, command);
}

void ParameterGrid::OnAddValue2ToSideBar(wxCommandEvent&)
{
    // The range test comes before the id is converted, so an id outside the grid's range is never
    // turned into one for the second value.
    if (m_menuRow < 0 || m_menuRow >= static_cast<int>(m_rowIds.size()) || !IsGridParameterId(m_rowIds[m_menuRow]))
        return;
    const uint32_t id = ChangeValueIdKind(m_rowIds[m_menuRow], 2, 16);
    kqxCommandEvent command(FormatCommandString("add2sidebar", static_cast<int>(id)));
    if (wxWindow* root = kqx::GetRootTopLevelWindow(this))
        wxPostEvent(root, command);
}

// Write results.

void ParameterGrid::OnWriteDone(wxCommandEvent& event)
{
    // The event carries the result in its extra long and the parameter id in its int. Success
    // stays silent.
    const int32_t code = static_cast<int32_t>(event.GetExtraLong());
    if (m_document && code != 0)
        ShowError(m_document->GetParameterErrorText(static_cast<uint32_t>(event.GetInt()), code));
}

// Reports a refused change with the cell marked while the message is open. If the parameter or its
// column is not displayed, only the message appears.
void ParameterGrid::OnChangeReceipt(wxCommandEvent& event)
{
    const ParameterChangeReceipt& receipt = static_cast<ChangeParameterReceiptEvent&>(event).GetReceipt();
    if (!m_document || receipt.resultCode == 0)
        return;
    const int row = FindRow(receipt.parameterId);
    const int column = FindColumn(receipt.key);
    const bool found = row >= 0 && column >= 0;
    if (found)
    {
        m_flashRow = row;
        m_flashColumn = column;
        RefreshBlock(row, column, row, column);
        // Paints the mark immediately; a repaint that was merely requested might not happen before
        // the message box opens.
        Update();
        ForceRefresh();
    }
    ShowError(m_document->GetParameterErrorText(receipt.parameterId, receipt.resultCode));
    if (found)
    {
        // The mark is taken back before the row is repainted, otherwise the cell would be drawn
        // marked again.
        m_flashRow = -1;
        m_flashColumn = -1;
        RefreshRow(receipt.parameterId);
        if (row == GetNumberRows() - 1)
            GetGridWindow()->Refresh();
    }
}
