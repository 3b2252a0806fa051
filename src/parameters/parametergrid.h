// The table in which the user sees and edits the parameters of one device
// document: one row per parameter (value id), one column per property. The
// grid holds no copy of the parameters: its table (ParameterGridTable) reads
// each cell's text from the document when the cell is drawn, and its cell
// attributes (font, colours, read-only, editor) are worked out from the cell's
// property map at the same moment. A change notification therefore only
// repaints the changed parameter's row.
#pragma once
#include "common.wx/parameters/propertymap.h"
#include "parameters/parametergridcolumns.h"

#include <wx/dnd.h>
#include <wx/grid.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class InverterDocument;
class DataObjectColumn;
class DataObjectValue;
class ParameterGridTable;

namespace kqx
{
class GridGateway;
}

class ParameterGrid : public wxGrid
{
public:
    struct ColumnRecord
    {
        int gridColumn;
        wxString key;
        bool editable;
        kq::PropertyMap settings;
        GridColumnKind kind;
        wxString label;
    };

    // Listener ids of the document notifications.
    static constexpr int NotifyId = 6001;
    static constexpr int WriteDoneId = 6002;
    // Menu commands.
    enum : int
    {
        IdAddToSideBar = 6003,
        IdAddValue2ToSideBar = 6004,
        IdExport = 6010,
        IdDataSets = 6022,
        IdCopyRowValueToValue2 = 6023,
        IdCopyRowValue2ToValue = 6024,
        IdCopyAllValueToValue2 = 6025,
        IdCopyAllCompareToValue2 = 6026,
        IdCopyAllCompare2ToValue2 = 6027,
        IdCopyAllValue2ToValue = 6028,
        IdCopyAllCompareToValue = 6029,
        IdCopyAllCompare2ToValue = 6030,
        IdCopyRowCompareToValue = 6031,
        IdCopyRowCompare2ToValue2 = 6032
    };
    // Document keys the grid listens to besides its rows.
    static constexpr uint32_t KeyActiveDataSet = 0x700C2;
    static constexpr uint32_t KeyFilterParameter1 = 0x20170;
    static constexpr uint32_t KeyFilterParameter2 = 0x2016E;
    static constexpr uint32_t KeyGroupNames = 0x1000A;

    ParameterGrid();
    ParameterGrid(wxWindow* parent, const wxString& name, wxWindowID id = wxID_ANY,
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~ParameterGrid() override;

    // Column sets.
    void SetupParSelect(InverterDocument* document, int groupFilter);
    void SetupParValue(InverterDocument* document, int groupFilter);
    void SetupParValueList(InverterDocument* document, const std::vector<uint32_t>& ids);
    void SetupParAdmin(InverterDocument* document, int groupFilter);
    void SetupMMIAdmin(InverterDocument* document, int groupFilter);
    void RebuildRows(int groupFilter);
    void AddRow(uint32_t id);
    void ClearRows();
    void ClearColumns();
    void SaveSortCriteria();
    void LoadSortCriteria();
    bool IsSortable() const;
    int GetSortColumn() const;
    void SetDocument(InverterDocument* document);

    // Queries.
    InverterDocument* GetDocument() const { return m_document; }
    int GetColumnSetKind() const { return m_columnSet; }
    int GetSortCriterion() const { return m_sortCriterion; }
    void SetSortCriterion(int criterion) { m_sortCriterion = criterion; }
    int GetGroupFilter() const { return m_groupFilter; }
    const std::vector<uint32_t>& GetRowIds() const { return m_rowIds; }
    const std::vector<ColumnRecord>& GetColumnRecords() const { return m_columns; }
    // The width the user gave the column, also while the grid shows it narrower.
    int GetUserColSize(int column) const;
    // The width down to which the column gives way for the value (the name's
    // heading), else the user's width.
    int GetLeastColSize(int column) const;
    int FindColumn(const wxString& key) const;
    bool HasColumnKey(int column, const wxString& key) const;
    bool IsValueKeyColumn(int column) const;
    bool IsValueColumn(int column) const;
    bool IsCompareColumn(int column) const;
    bool IsDataColumn(int column) const;
    int FindRow(uint32_t id) const;
    bool IsCellInGrid(int row, int column) const;
    bool IsValueKindCell(int row, int column) const;
    bool IsEditableValueCell(int row, int column) const;
    bool IsAdminColumnSet() const;
    // Whether the cell may be edited, by the column and the parameter.
    bool IsCellReadOnlyByRules(int row, int column) const;
    const wxString& GetGroupTable(int controller) const { return m_groupTables[controller & 1]; }

    // Cells.
    bool GetCellProperties(int row, int column, kq::PropertyMap& map) const;
    bool IsValueWithinLimits(double value, uint32_t id) const;
    // The cell's font and colours (the attribute provider asks when drawing).
    void GetCellStyle(int row, int column, wxFont& font, wxColour& text, wxColour& background) const;
    void RefreshRow(uint32_t id);
    wxString MakeGroupValueTable(int controller) const;
    void UpdateGroupTables();
    // The cell's text as shown.
    wxString GetCellText(int row, int column) const;

    // Writing and copying.
    bool WriteCellValue(int row, int column, const kq::TypedValue& value);
    wxString WriteValueChecked(uint32_t id, const wxString& key, double value);
    wxString CopyRowValue(int row, const wxString& sourceKey, const wxString& targetKey);
    void CopyColumnValues(const wxString& sourceKey, const wxString& targetKey);
    bool IsWriteThrough() const { return !IsAdminColumnSet(); }

    // Context menu and side bar.
    bool CanAddToSideBar(int row, int column) const;
    bool CanCopyCell(int row, int column) const;
    // The context menu's items for the clicked cell, without showing it (a
    // null menu when the cell gets none).
    wxMenu* BuildCellMenu(int row, int column, wxRect* frame);
    static void AppendCopyAllValueToValue2(wxMenu* menu);
    static void AppendCopyAllValue2ToValue(wxMenu* menu);
    static void AppendCopyAllCompareToValue(wxMenu* menu);
    static void AppendCopyAllCompare2ToValue2(wxMenu* menu);
    int GetMenuRow() const { return m_menuRow; }
    int GetMenuColumn() const { return m_menuColumn; }
    void SetMenuCell(int row, int column)
    {
        m_menuRow = row;
        m_menuColumn = column;
    }

    // Row drag and export.
    wxString GetRowDragText(int row) const;
    bool AppendColumnText(wxString& text, int row, const wxString& prefix, const wxString& key) const;
    // The composite object a drag from the cell carries; null when nothing may be dragged.
    wxDataObject* MakeRowDragData(int row, int column) const;
    // False when the file could not be created or written whole; the error,
    // when given, then names the file and the system's reason.
    bool ExportCsv(const wxString& fileName, const wxString& separator, wxString* error = nullptr) const;
    void DrawDragFrame(const wxRect& rect);

    // Drop targets.
    wxDragResult OnDragOverColumn(wxCoord x);
    wxDragResult OnDropColumn(wxCoord x, const DataObjectColumn& data);
    wxDragResult OnDragOverValue(wxCoord x, wxCoord y);
    wxDragResult OnDropValue(wxCoord x, wxCoord y, const DataObjectValue& data);
    int GetDraggedColumn() const { return m_draggedColumn; }
    int32_t GetColumnDragTag() const;

    // Notifications.
    void OnParameterChanged(wxCommandEvent& event);
    void OnWriteDone(wxCommandEvent& event);
    void OnChangeReceipt(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    bool IsDeferring() const { return m_deferNotifications; }
    const std::vector<uint32_t>& GetDeferredIds() const { return m_deferredIds; }
    void OnEditorShown(wxGridEvent& event);
    void OnEditorHidden(wxGridEvent& event);

    // The text under the grid cursor put on the clipboard; false when it cannot be opened.
    bool CopyCursorCellToClipboard();

    void DrawColLabel(wxDC& dc, int column) override;

private:
    void Init();
    void CommonSetupStart(InverterDocument* document, int groupFilter, int set);
    void AddColumn(GridColumnKind kind, bool editable);
    void SetColumnAttribute(int column, wxGridCellEditor* editor, bool readOnly, int alignment, bool ellipsize);
    // The name gives way, as far as needed, for the value to end inside the grid.
    void FitNameColumn();
    int FindNameColumn() const;
    void ShowUserNameWidth();
    int DefaultColumnWidth(GridColumnKind kind, const wxString& label) const;
    // The room the heading takes, with its margins and sort arrow.
    int HeadingWidth(const wxString& label) const;
    wxString ValueColumnLabel() const;
    void CollectRowIds();
    void FinishColumns();
    void SetRowIds(std::vector<uint32_t> ids);
    void ListenToRows();
    void ConnectFrameCommands();
    void DisconnectFrameCommands();
    void InstallDropTargets();
    void ShowError(const wxString& text);
    void RunRowCopy(const wxString& source, const wxString& target);
    void StartColumnDrag(int column);
    bool IsReadOnlyCell(int row, int column) const;

    void OnColumnLabelClick(wxGridEvent& event);
    void OnColumnResized(wxGridSizeEvent& event);
    void OnGridWindowSize(wxSizeEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnGridWindowRightDown(wxMouseEvent& event);
    void OnBeginRowDrag(wxGridEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void OnAddValue2ToSideBar(wxCommandEvent& event);
    void OnCopyCommand(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnUpdateDataSetsCommand(wxUpdateUIEvent& event);
    void OnUpdateCopyCompareToValue(wxUpdateUIEvent& event);
    void OnUpdateCopyCompare2ToValue2(wxUpdateUIEvent& event);

    std::vector<uint32_t> m_rowIds;
    std::vector<ColumnRecord> m_columns;
    InverterDocument* m_document = nullptr;
    int m_groupFilter = -1;
    int m_menuRow = -1;
    int m_menuColumn = -1;
    int m_sortCriterion = SortByGroup;
    int m_columnSet = ColumnSetParValue;
    int m_draggedColumn = -1;
    // The user's width of the name column while it gives way, else 0.
    int m_userNameWidth = 0;
    bool m_deferNotifications = false;
    std::vector<uint32_t> m_deferredIds;
    wxString m_groupTables[2];
    // The plain group names of a second-family document, kept with the two tables.
    wxString m_familyGroupTable;

    // Row of each shown id (the first row when an id is listed twice).
    std::unordered_map<uint32_t, int> m_rowOfId;
    ParameterGridTable* m_table = nullptr;
    wxWindow* m_boundFrame = nullptr;
    // A flashing cell's colour (a refused write), drawn over the style.
    int m_flashRow = -1;
    int m_flashColumn = -1;

    wxDECLARE_DYNAMIC_CLASS(ParameterGrid);
    wxDECLARE_EVENT_TABLE();
};

// The one gateway through which every popup editor of every grid reads a
// cell's settings and writes its edited value.
kqx::GridGateway* GetParameterGridGateway();
