// The parameter grid's drags and drops (rows, values, columns), the export of
// what it shows and the copy of a cell to the clipboard.
#include "parameters/parametergrid.h"

#include "common.wx/files/csvfilesequential.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "common.wx/widgets/filewildcard.h"
#include "core/dataobjectcolumn.h"
#include "core/dataobjectspfnativeid.h"
#include "core/dataobjectvalue.h"
#include "core/inverterdocument.h"
#include "parameters/parametergridtexts.h"
#include "parameters/parametervaluetext.h"
#include "frames/displayconstants.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <cmath>

using namespace kqx::ParamKey;

namespace
{
constexpr unsigned DropErrorStyle = kqx::MsgIconError | kqx::MsgClose;

// Sits on the label window and takes dragged columns. The vertical position is dropped because a
// column is found from x alone.
class GridDropTarget : public wxDropTarget
{
public:
    explicit GridDropTarget(ParameterGrid* grid) : wxDropTarget(new DataObjectColumn), m_grid(grid) {}
    wxDragResult OnDragOver(wxCoord x, wxCoord, wxDragResult proposed) override
    {
        return m_grid ? m_grid->OnDragOverColumn(x) : proposed;
    }
    wxDragResult OnData(wxCoord x, wxCoord, wxDragResult) override
    {
        // GetData copies the dragged data into the target's own data object, so it has to succeed
        // before that object is read. The cast below holds because the constructor installed a
        // DataObjectColumn.
        if (!GetData())
            return wxDragNone;
        return m_grid->OnDropColumn(x, *static_cast<DataObjectColumn*>(GetDataObject()));
    }

private:
    ParameterGrid* m_grid;
};

// The counterpart for the cell area. It takes single values and passes both coordinates on, since
// a value needs a row as well as a column.
class GridCellDropTarget : public wxDropTarget
{
public:
    explicit GridCellDropTarget(ParameterGrid* grid) : wxDropTarget(new DataObjectValue), m_grid(grid) {}
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult proposed) override
    {
        return m_grid ? m_grid->OnDragOverValue(x, y) : proposed;
    }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult) override
    {
        if (!GetData())
            return wxDragNone;
        return m_grid->OnDropValue(x, y, *static_cast<DataObjectValue*>(GetDataObject()));
    }

private:
    ParameterGrid* m_grid;
};

bool IsValueKindGridKey(const wxString& key)
{
    return key == Value || key == Value2 || key == CompareValue || key == CompareValue2 || key == LimitLo ||
           key == LimitHi;
}
}

// Labels and cells are separate child windows of a wxGrid, so each needs its own target. A window
// owns the target it is given and deletes it, so none is kept here.
void ParameterGrid::InstallDropTargets()
{
    if (wxWindow* labels = GetGridColLabelWindow())
        labels->SetDropTarget(new GridDropTarget(this));
    if (wxWindow* cells = GetGridWindow())
        cells->SetDropTarget(new GridCellDropTarget(this));
}

// Paints straight onto the cell window, outside its normal painting. The frame is not part of the
// grid's content, so the callers erase it by refreshing the same rectangle after the drag.
void ParameterGrid::DrawDragFrame(const wxRect& rect)
{
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->SetFocus();
    // Carries out pending repaints first; otherwise they could wipe out the frame just after it is
    // drawn.
    GetGridWindow()->Update();
    wxClientDC dc(GetGridWindow());
    dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

// Row drag.

bool ParameterGrid::AppendColumnText(wxString& text, int row, const wxString& prefix, const wxString& key) const
{
    // A column that is not shown adds nothing, not even its prefix. The dragged text therefore
    // holds just what the grid displays.
    const int column = FindColumn(key);
    if (column < 0)
        return false;
    text << prefix << GetCellText(row, column) << " ";
    return true;
}

// Joins the cell texts into one line. With the texts 303, Speed, 50 and 40 for number, name and
// the two values, it gives "303 Speed = 50 | 40 " and a line break. The bracketed part follows if
// the first compare column is shown.
wxString ParameterGrid::GetRowDragText(int row) const
{
    wxString text;
    AppendColumnText(text, row, wxString(), MovrixId);
    AppendColumnText(text, row, wxString(), Label);
    text << "= ";
    AppendColumnText(text, row, wxString(), Value);
    AppendColumnText(text, row, "| ", Value2);
    if (FindColumn(CompareValue) >= 0)
    {
        wxString compare = GridText::CompareText().GetText();
        // The text contains the "&" that marks a keyboard shortcut in wxWidgets labels, which
        // would look wrong in plain text.
        compare.Replace("&", wxString());
        AppendColumnText(text, row, "( " + compare + " = ", CompareValue);
        AppendColumnText(text, row, "| ", CompareValue2);
        text << ") ";
    }
    text << "\n";
    return text;
}

// Returns a new object that the caller owns, or null if the cell offers neither a parameter nor a
// value. With both, the composite holds the id, the row's text and the value, and the drop target
// picks the format it understands. The composite owns the objects added to it.
wxDataObject* ParameterGrid::MakeRowDragData(int row, int column) const
{
    const bool dragParameter = CanAddToSideBar(row, column);
    const bool dragValue = CanCopyCell(row, column);
    if ((!dragParameter && !dragValue) || row < 0 || row >= static_cast<int>(m_rowIds.size()) || m_rowIds[row] == 0)
        return nullptr;
    const uint32_t id = m_rowIds[row];
    auto* data = new wxDataObjectComposite;
    if (dragParameter)
    {
        // A drag from the second value column carries a changed id, so that the receiver can tell
        // it from the first value.
        const uint32_t dragged = HasColumnKey(column, Value2) ? ChangeValueIdKind(id, 2, 16) : id;
        data->Add(new DataObjectSPFNativeID(dragged));
        data->Add(new wxTextDataObject(GetRowDragText(row)));
    }
    if (dragValue)
    {
        wxString unit = m_document->GetUnit(id);
        // For a parameter with a value table, the table's text travels in place of the unit. The
        // drop tests compare against the same text, so such a value fits parameters with an equal
        // table.
        if (m_document->HasParameterProperty(id, kqx::ParamKey::ValueTable))
            unit = m_document->GetParameterString(id, kqx::ParamKey::ValueTable, wxString());
        const double value = m_document->GetParameterDouble(id, m_columns[column].key, std::nan(""));
        data->Add(new DataObjectValue(value, unit));
    }
    return data;
}

void ParameterGrid::OnBeginRowDrag(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int column = event.GetCol();
    // wxDropSource refers to the data without owning it, so the pointer has to live until the drag
    // is over.
    std::unique_ptr<wxDataObject> data(MakeRowDragData(row, column));
    if (!data)
        return;
    const wxRect cell = CellToRect(row, column);
    int x = 0;
    int y = 0;
    int unitX = 0;
    int unitY = 0;
    GetViewStart(&x, &y);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    wxRect frame(wxPoint(cell.GetLeft(), cell.GetTop()), wxPoint(cell.GetRight() - 2, cell.GetBottom() - 2));
    // CellToRect ignores scrolling, while the frame is drawn in window coordinates. With a view
    // start of 3 and 10 pixels per unit, the frame moves left by 30.
    frame.Offset(-x * unitX, -y * unitY);
    DrawDragFrame(frame);
    wxDropSource source(*data, this);
    // Returns when the drag has ended, by a drop or a cancel. The refresh after it then removes
    // the frame, one pixel wider on each side.
    source.DoDragDrop(wxDrag_CopyOnly);
    GetGridWindow()->RefreshRect(frame.Inflate(1), true);
}

// Column drag.

int32_t ParameterGrid::GetColumnDragTag() const
{
    return static_cast<int32_t>(GetId());
}

void ParameterGrid::StartColumnDrag(int column)
{
    DataObjectColumn data(column, GetColumnDragTag());
    // Set for the duration of the drag, because OnDragOverColumn and OnDropColumn run inside
    // DoDragDrop and use it to refuse the column's own label. It is reset to -1 right afterwards.
    m_draggedColumn = column;
    const wxRect top = CellToRect(0, column);
    // The frame spans from the first to the last row; the max keeps the row from becoming -1 in an
    // empty grid.
    const wxRect bottom = CellToRect(std::max(0, GetNumberRows() - 1), column);
    int x = 0;
    int y = 0;
    int unitX = 0;
    int unitY = 0;
    GetViewStart(&x, &y);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    wxRect frame(wxPoint(top.GetLeft(), top.GetTop()), wxPoint(top.GetRight() - 2, bottom.GetBottom() - 2));
    frame.Offset(-x * unitX, -y * unitY);
    DrawDragFrame(frame);
    wxDropSource source(data, this);
    source.DoDragDrop(wxDrag_CopyOnly);
    m_draggedColumn = -1;
    GetGridWindow()->RefreshRect(frame.Inflate(1), true);
}

wxDragResult ParameterGrid::OnDragOverColumn(wxCoord x)
{
    // Column numbers mean something just in the grid they come from, so a drag started under
    // another tag is turned down.
    if (DataObjectColumn::GetCurrentSourceWindowId() != GetColumnDragTag())
        return wxDragNone;
    int unscrolledX = 0;
    CalcUnscrolledPosition(x, 0, &unscrolledX, nullptr);
    const int column = XToCol(unscrolledX);
    // XToCol gives -1 outside the columns, so that is tested before the number is used.
    return column >= 0 && IsValueColumn(column) && column != m_draggedColumn ? wxDragCopy : wxDragNone;
}

// Starts the bulk copy for a pair of columns instead of copying itself. The target is checked
// again here, independently of the earlier drag test.
wxDragResult ParameterGrid::OnDropColumn(wxCoord x, const DataObjectColumn& data)
{
    int unscrolledX = 0;
    CalcUnscrolledPosition(x, 0, &unscrolledX, nullptr);
    const int target = XToCol(unscrolledX);
    if (target < 0 || !IsValueColumn(target) || target == m_draggedColumn)
        return wxDragNone;
    const int source = data.GetColumn();
    // The source number comes out of the data object and is used as an index below, so it is
    // checked against the current columns.
    if (source < 0 || source >= static_cast<int>(m_columns.size()) || target >= static_cast<int>(m_columns.size()))
        return wxDragNone;
    struct Pair
    {
        const wchar_t* source;
        const wchar_t* target;
        int command;
    };
    // The permitted directions. Both value columns can be filled from each other and from either
    // compare column; a compare column is never a target.
    static const Pair pairs[] = {
        {Value, Value2, IdCopyAllValueToValue2},         {CompareValue, Value2, IdCopyAllCompareToValue2},
        {CompareValue2, Value2, IdCopyAllCompare2ToValue2}, {Value2, Value, IdCopyAllValue2ToValue},
        {CompareValue, Value, IdCopyAllCompareToValue},     {CompareValue2, Value, IdCopyAllCompare2ToValue},
    };
    for (const Pair& pair : pairs)
    {
        if (m_columns[source].key == pair.source && m_columns[target].key == pair.target)
        {
            wxCommandEvent command(wxEVT_MENU, pair.command);
            command.SetEventObject(this);
            // The command is queued and handled later by the event loop, so the copy does not run
            // inside the drop callback.
            AddPendingEvent(command);
            return wxDragCopy;
        }
    }
    return wxDragNone;
}

// Value drops.

wxDragResult ParameterGrid::OnDragOverValue(wxCoord x, wxCoord y)
{
    // Answers while the mouse moves, before the value itself has been fetched. It can judge by the
    // cell and the last known unit alone.
    if (!m_document)
        return wxDragNone;
    const wxPoint point = CalcUnscrolledPosition(wxPoint(x, y));
    const int column = XToCol(point.x);
    const int row = YToRow(point.y);
    if (column < 0 || row < 0 || !IsEditableValueCell(row, column) || row >= static_cast<int>(m_rowIds.size()))
        return wxDragNone;
    const uint32_t id = m_rowIds[row];
    // Without a known unit the drop is allowed for now, and OnDropValue compares the units once
    // the data has arrived.
    if (!DataObjectValue::HasLastUnit())
        return wxDragCopy;
    const wxString last = DataObjectValue::GetLastUnit();
    if (last == m_document->GetUnit(id))
        return wxDragCopy;
    // A table's text counts as the unit here, matching what MakeRowDragData puts in.
    if (m_document->HasParameterProperty(id, kqx::ParamKey::ValueTable) &&
        m_document->GetParameterString(id, kqx::ParamKey::ValueTable, wxString()) == last)
        return wxDragCopy;
    return wxDragNone;
}

wxDragResult ParameterGrid::OnDropValue(wxCoord x, wxCoord y, const DataObjectValue& data)
{
    const wxPoint point = CalcUnscrolledPosition(wxPoint(x, y));
    const int column = XToCol(point.x);
    const int row = YToRow(point.y);
    if (column < 0 || row < 0 || row >= static_cast<int>(m_rowIds.size()) || !m_document)
        return wxDragNone;
    const uint32_t id = m_rowIds[row];
    // A drop that the drag test could not see (no unit known, or a cell that
    // is not an editable value cell) is checked here, so nothing the cell
    // refuses is written.
    if (!IsEditableValueCell(row, column))
    {
        kqx::ShowErrorMessageBox(this, m_document->GetParameterErrorText(id, 2), nullptr, DropErrorStyle);
        return wxDragNone;
    }
    // When the unit was known, the drag test has compared it already; this branch makes up for it
    // when it was not.
    if (!DataObjectValue::HasLastUnit())
    {
        wxString expected = m_document->GetUnit(id);
        // The table's text is cut to UnitUnits - 1 characters before the comparison, so two tables
        // that differ just beyond that length count as equal.
        if (m_document->HasParameterProperty(id, kqx::ParamKey::ValueTable))
            expected = m_document->GetParameterString(id, kqx::ParamKey::ValueTable, wxString()).Left(DataObjectValue::UnitUnits - 1);
        if (data.GetUnit() != expected)
        {
            kqx::ShowErrorMessageBox(this, m_document->GetParameterErrorText(id, 1), nullptr, DropErrorStyle);
            return wxDragNone;
        }
    }
    const wxString error = WriteValueChecked(id, m_columns[column].key, data.GetValue());
    if (!error.empty())
        kqx::ShowErrorMessageBox(this, error, nullptr, DropErrorStyle);
    return wxDragCopy;
}

// Export.

bool ParameterGrid::ExportCsv(const wxString& fileName, const wxString& separator, wxString* error) const
{
    kqx::CsvFileSequential file(separator, "\"");
    if (!file.Create(fileName))
    {
        if (error)
            *error = kqx::StdText::WithSystemError(kqx::StdText::ErrorFileCreate.Format1(fileName),
                                                   file.GetSystemError());
        return false;
    }
    const wxString unitLabel = GridText::LabelUnit.GetText();
    for (const ColumnRecord& record : m_columns)
    {
        file.AddField(record.label);
        // A column of this kind takes two fields, the value and its unit. The rows below follow
        // the same rule and must keep to it, or headings and data shift apart: Number, Name, Value
        // and Value2 give six fields.
        if (IsValueKindGridKey(record.key))
            file.AddField(unitLabel);
    }
    file.NewLine();
    const int rows = GetNumberRows();
    const int columns = GetNumberCols();
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            // A new map for each cell, so that no unit or table of the cell before remains in it.
            // Text and unit come from the same map, and a whole number whose "int" marker was
            // removed gets an empty unit field.
            kq::PropertyMap map;
            GetCellProperties(row, column, map);
            file.AddField(FormatValueText(map, true));
            if (IsValueKindCell(row, column))
                file.AddField(map.GetString(Unit, wxString()));
        }
        file.NewLine();
    }
    // A write that failed stays failed: the close discards the file and says so.
    if (file.Close())
        return true;
    if (error)
        *error = kqx::StdText::WithSystemError(kqx::StdText::ErrorFileWrite.Format1(fileName), file.GetSystemError());
    return false;
}

// Folder and filter are remembered per window. They are saved once a path has been chosen, so
// cancelling the dialog leaves the earlier ones in place.
void ParameterGrid::OnExport(wxCommandEvent&)
{
    kqx::FileWildcard wildcard;
    wildcard.AddExcelCsv();
    wildcard.AddCsv();
    wildcard.AddText();
    wxString folder;
    kqx::ReadWindowConfigString(this, "ExportPath", folder);
    unsigned long filter = 0;
    kqx::ReadWindowConfigULong(this, "ExportFilter", filter);
    // The stored number may not fit the present list of filters; the first one is used then.
    if (filter >= static_cast<unsigned long>(wildcard.GetCount()))
        filter = 0;
    wxFileDialog dialog(this, GridText::ExportFileTitle.GetText(), folder, wxString(), wildcard.GetText(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.SetFilterIndex(static_cast<int>(filter));
    wxString path;
    if (kqx::RunFileDialog(dialog, path) != wxID_OK || path.empty())
        return;
    const int chosen = dialog.GetFilterIndex();
    kqx::WriteWindowConfigString(this, "ExportPath", wxFileName(path).GetPath());
    kqx::WriteWindowConfigULong(this, "ExportFilter", static_cast<unsigned long>(chosen));
    wxString error;
    // The separator depends on the filter's position: the first entry, added by AddExcelCsv,
    // writes tabs and the others write commas. Changing the order of the Add calls above changes
    // this too.
    if (!ExportCsv(path, chosen == 0 ? wxString("\t") : wxString(","), &error))
        kqx::ShowErrorMessageBox(this, error, nullptr, kqx::MsgIconError | kqx::MsgClose);
}

// Clipboard.

bool ParameterGrid::CopyCursorCellToClipboard()
{
    // The text is made before the clipboard is opened, so the clipboard is held just for the
    // handover.
    const wxString text = GetCellText(GetGridCursorRow(), GetGridCursorCol());
    if (!wxTheClipboard->Open())
        return false;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    return true;
}

void ParameterGrid::OnKeyDown(wxKeyEvent& event)
{
    // The key is used up just when the copy worked. In the other cases Skip passes it on, so that
    // wxGrid still handles its arrow keys and editing.
    if (event.ControlDown() && event.GetKeyCode() == 'C' && CopyCursorCellToClipboard())
        return;
    event.Skip();
}
