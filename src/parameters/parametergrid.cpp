/*
 * Shows a document's parameters as grid rows, one id a row, under the columns of a chosen column
 * set. A Setup method first lets CommonSetupStart replace the columns, then loads the saved widths
 * and sort order, gathers the ids and ends in FinishColumns, which maps ids to rows and starts
 * listening to the document. Notifications find their row through that map, so it must always
 * match the id list. While a cell editor is open they are held back and sent again when it closes.
 * When space is short, the name column gives up width for the value column.
 */
#include "parameters/parametergrid.h"
#include "parameters/namecellrenderer.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/columnwidths.h"
#include "common.wx/widgets/gridcellchoicepopupeditor.h"
#include "common.wx/widgets/gridcelldoublepopupeditor.h"
#include "common.wx/widgets/gridcelllongpopupeditor.h"
#include "common.wx/widgets/gridcellstringpopupeditor.h"
#include "common.wx/widgets/grideditorcontrols.h"
#include "core/applicationaccesslevel.h"
#include "core/changeparameterreceiptevent.h"
#include "core/inverterdocument.h"
#include "parameters/parametergridattrprovider.h"
#include "parameters/parametergridtable.h"
#include "parameters/parametergridtexts.h"
#include "frames/applicationtexts.h"
#include "frames/displayconstants.h"

#include <wx/utils.h>

#include <algorithm>

using namespace kqx::ParamKey;

// Creating the class by name needs the default constructor, which sets up no table; the destructor
// and ClearColumns therefore return early when there is none.
wxIMPLEMENT_DYNAMIC_CLASS(ParameterGrid, wxGrid);

// clang-format off
wxBEGIN_EVENT_TABLE(ParameterGrid, wxGrid)
    EVT_KEY_DOWN(ParameterGrid::OnKeyDown)
    EVT_COMMAND(ParameterGrid::NotifyId, wxEVT_COMMAND_ENTER, ParameterGrid::OnParameterChanged)
    EVT_COMMAND(ParameterGrid::WriteDoneId, wxEVT_COMMAND_ENTER, ParameterGrid::OnWriteDone)
    EVT_GRID_CELL_BEGIN_DRAG(ParameterGrid::OnBeginRowDrag)
    EVT_GRID_LABEL_LEFT_CLICK(ParameterGrid::OnColumnLabelClick)
    EVT_GRID_COL_SIZE(ParameterGrid::OnColumnResized)
    EVT_GRID_CELL_RIGHT_CLICK(ParameterGrid::OnCellRightClick)
    EVT_GRID_EDITOR_SHOWN(ParameterGrid::OnEditorShown)
    EVT_GRID_EDITOR_HIDDEN(ParameterGrid::OnEditorHidden)
    EVT_MENU(ParameterGrid::IdAddToSideBar, ParameterGrid::OnAddToSideBar)
    EVT_MENU(ParameterGrid::IdAddValue2ToSideBar, ParameterGrid::OnAddValue2ToSideBar)
    EVT_MENU(ParameterGrid::IdCopyRowValueToValue2, ParameterGrid::OnCopyCommand)
    EVT_MENU(ParameterGrid::IdCopyRowValue2ToValue, ParameterGrid::OnCopyCommand)
    EVT_MENU(ParameterGrid::IdCopyRowCompareToValue, ParameterGrid::OnCopyCommand)
    EVT_MENU(ParameterGrid::IdCopyRowCompare2ToValue2, ParameterGrid::OnCopyCommand)
    EVT_MENU(ParameterGrid::IdCopyAllValueToValue2, ParameterGrid::OnCopyCommand)
    EVT_MENU(ParameterGrid::IdCopyAllCompare2ToValue2, ParameterGrid::OnCopyCommand)
    EVT_MENU(ParameterGrid::IdCopyAllValue2ToValue, ParameterGrid::OnCopyCommand)
    EVT_MENU(ParameterGrid::IdCopyAllCompareToValue, ParameterGrid::OnCopyCommand)
    wx__DECLARE_EVT1(ChangeParameterReceiptEventType, wxID_ANY, wxCommandEventHandler(ParameterGrid::OnChangeReceipt))
wxEND_EVENT_TABLE()
// clang-format on

ParameterGrid::ParameterGrid() = default;

ParameterGrid::ParameterGrid(wxWindow* parent, const wxString& name, wxWindowID id, const wxPoint&, const wxSize&,
                             long)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxWANTS_CHARS, name)
{
    m_table = new ParameterGridTable(this);
    m_table->SetAttrProvider(new ParameterGridAttrProvider(this));
    // With true the grid owns the table and deletes it, so m_table is only a borrowed pointer. The
    // table in turn owns its attribute provider.
    SetTable(m_table, true, wxGridSelectCells);
    DisableDragRowSize();
    kqx::DropEditorControlsAfterEdits(this);
    InstallDropTargets();
    ConnectFrameCommands();
    // Bound to the inner cell window, because its client width is what FitNameColumn measures.
    GetGridWindow()->Bind(wxEVT_SIZE, &ParameterGrid::OnGridWindowSize, this);
}

ParameterGrid::~ParameterGrid()
{
    if (!m_table)
        return;
    DisconnectFrameCommands();
    // Widths and sort order are saved while the columns still exist; without columns there is
    // nothing to keep.
    if (GetNumberCols() > 0)
        SaveSortCriteria();
    // Otherwise the document would go on notifying a grid that no longer exists.
    if (m_document)
        m_document->RemoveListener(this);
}

int ParameterGrid::FindColumn(const wxString& key) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].key == key)
            return static_cast<int>(i);
    return -1;
}

bool ParameterGrid::HasColumnKey(int column, const wxString& key) const
{
    // The bounds come first, so -1 from FindColumn or from an event simply answers false.
    return column >= 0 && column < static_cast<int>(m_columns.size()) && m_columns[column].key == key;
}

bool ParameterGrid::IsValueKeyColumn(int column) const
{
    return HasColumnKey(column, Value);
}

bool ParameterGrid::IsValueColumn(int column) const
{
    return HasColumnKey(column, Value2) || HasColumnKey(column, Value);
}

bool ParameterGrid::IsCompareColumn(int column) const
{
    return HasColumnKey(column, CompareValue2) || HasColumnKey(column, CompareValue);
}

bool ParameterGrid::IsDataColumn(int column) const
{
    return IsValueColumn(column) || IsCompareColumn(column);
}

int ParameterGrid::FindRow(uint32_t id) const
{
    // Gives -1 for an id without a row, which RefreshRow takes as nothing to do.
    const auto found = m_rowOfId.find(id);
    return found == m_rowOfId.end() ? -1 : found->second;
}

bool ParameterGrid::IsAdminColumnSet() const
{
    return m_columnSet == ColumnSetParAdmin || m_columnSet == ColumnSetMMIAdmin;
}

// Columns.

wxString ParameterGrid::ValueColumnLabel() const
{
    // The numbered label is used when data set selection is on, and in the administration sets
    // whatever the document says. OnParameterChanged asks again when the active data set changes.
    const bool one = (m_document && m_document->IsDataSetSelectionOn()) || IsAdminColumnSet();
    return one ? GridText::LabelValue1.GetText() : GridText::LabelValue.GetText();
}

namespace
{
// The label's margins and the room its sort arrow takes.
constexpr int ColumnLabelPadding = 20;

// A column of the parameters' names, in any language: it gives way for the values.
bool IsNameKind(GridColumnKind kind)
{
    return kind == GridColumnKind::Name || kind == GridColumnKind::GermanName || kind == GridColumnKind::EnglishName;
}

wxString AccessLevelTable()
{
    ::ValueTable table;
    const int level = GetApplicationAccessLevel();
    // Levels 1 and 2 are listed for everyone, 3 to 5 only up to the application's own level: at
    // level 1 the table holds 1 and 2, at level 4 it holds 1 to 4.
    for (int n = 1; n <= 5; ++n)
        if (n <= 2 || level >= n)
            table.SetText(n, AppText::GetAccessLevelName(n));
    return table.ToText();
}

wxString TwoOrThreeEntryTable(std::initializer_list<const kqx::ResText*> texts)
{
    ::ValueTable table;
    // Entries are numbered from 0 in the order given, so the order of the arguments decides which
    // value each text stands for.
    int n = 0;
    for (const kqx::ResText* text : texts)
        table.SetText(n++, text->GetText());
    return table.ToText();
}

void SetHelp(kq::PropertyMap& settings, const kqx::ResText& help)
{
    settings.SetString(HelpText, help.GetText());
}
}

// GetGridColumnInfo supplies what is fixed for a kind, such as key, editor and alignment; the
// record adds what depends on the document and the column set. Columns are appended, so the order
// of calls is the order of the columns.
void ParameterGrid::AddColumn(GridColumnKind kind, bool editable)
{
    const GridColumnInfo& info = GetGridColumnInfo(kind);
    ColumnRecord record;
    record.gridColumn = static_cast<int>(m_columns.size());
    record.key = info.key;
    // Both the kind and the caller must allow editing; either one alone leaves the column
    // read-only.
    record.editable = info.editableByCaller && editable;
    record.kind = kind;
    record.label = kind == GridColumnKind::Value ? ValueColumnLabel() : info.label->GetText();
    // A compare column names the file its values come from.
    if ((kind == GridColumnKind::Compare1 || kind == GridColumnKind::Compare2) && m_document &&
        !m_document->GetCompareSource().empty())
        record.label = GridText::LabelCompareSource.Format2(record.label, m_document->GetCompareSource());
    kq::PropertyMap& s = record.settings;
    const wxString numbered = "#: $";
    switch (kind)
    {
    case GridColumnKind::GroupChoice:
        SetHelp(s, GridText::HelpGroup);
        break;
    case GridColumnKind::GroupNumber:
        SetHelp(s, GridText::HelpGroup);
        s.SetLong(LimitLo, 0);
        s.SetLong(LimitHi, 31);
        break;
    case GridColumnKind::GroupIndex:
        SetHelp(s, GridText::HelpGroupIndex);
        s.SetLong(LimitLo, 0);
        s.SetLong(LimitHi, 255);
        break;
    case GridColumnKind::ReadLevel:
    case GridColumnKind::WriteLevel:
        s.SetString(kqx::ParamKey::ValueTable, AccessLevelTable());
        s.SetString(ValueTableGenerateTemplate, numbered);
        SetHelp(s, kind == GridColumnKind::ReadLevel ? GridText::HelpReadLevel : GridText::HelpWriteLevel);
        break;
    case GridColumnKind::Controller:
        s.SetString(kqx::ParamKey::ValueTable, TwoOrThreeEntryTable({&GridText::Controller0, &GridText::Controller1}));
        s.SetString(ValueTableGenerateTemplate, numbered);
        SetHelp(s, GridText::HelpController);
        break;
    case GridColumnKind::Acceptance:
        s.SetString(kqx::ParamKey::ValueTable, TwoOrThreeEntryTable({&GridText::Acceptance0, &GridText::Acceptance1,
                                                      &GridText::Acceptance2}));
        // The administration sets use the template with the number and the text, the others the
        // one with the text alone.
        s.SetString(ValueTableGenerateTemplate, IsAdminColumnSet() ? numbered : wxString("$"));
        SetHelp(s, GridText::HelpAcceptance);
        break;
    case GridColumnKind::GermanName:
    case GridColumnKind::EnglishName:
        SetHelp(s, kind == GridColumnKind::GermanName ? GridText::HelpNameGerman : GridText::HelpNameEnglish);
        s.SetLong(LimitHi, 16);
        break;
    case GridColumnKind::Unit:
        SetHelp(s, GridText::HelpUnit);
        s.SetLong(LimitHi, 8);
        break;
    case GridColumnKind::MinValue:
        SetHelp(s, GridText::HelpMinValue);
        break;
    case GridColumnKind::MaxValue:
        SetHelp(s, GridText::HelpMaxValue);
        break;
    case GridColumnKind::Value:
    case GridColumnKind::Value2:
    case GridColumnKind::Compare1:
    case GridColumnKind::Compare2:
        s.SetString(ValueTableGenerateTemplate, numbered);
        break;
    case GridColumnKind::ScalingFactor:
        SetHelp(s, GridText::HelpScalingFactor);
        break;
    default:
        break;
    }

    wxGridCellEditor* editor = nullptr;
    kqx::GridGateway* gateway = GetParameterGridGateway();
    switch (info.editor)
    {
    case GridEditorKind::Choice:
        editor = new kqx::GridCellChoicePopupEditor(gateway);
        break;
    case GridEditorKind::Long:
        editor = new kqx::GridCellLongPopupEditor(gateway);
        break;
    case GridEditorKind::Double:
        editor = new kqx::GridCellDoublePopupEditor(gateway);
        break;
    case GridEditorKind::String:
        editor = new kqx::GridCellStringPopupEditor(gateway);
        break;
    case GridEditorKind::None:
        break;
    }
    const int column = record.gridColumn;
    const bool readOnly = !record.editable;
    // The record must be in m_columns before SyncColumns, so that the grid has the column when its
    // attribute and width are set. The record is moved from here on, which is why its index and
    // read-only state were copied first and the label is read from m_columns.
    m_columns.push_back(std::move(record));
    m_table->SyncColumns();
    SetColumnAttribute(column, editor, readOnly, info.rightAligned ? wxALIGN_RIGHT : wxALIGN_LEFT, IsNameKind(kind));
    SetColSize(column, DefaultColumnWidth(kind, m_columns.back().label));
}

int ParameterGrid::DefaultColumnWidth(GridColumnKind kind, const wxString& label) const
{
    // Measured in the grid's own fonts, so that the label and the usual
    // texts show whole whatever the desktop's font; widths the user saved
    // for the column set replace these.
    int contents = 0;
    switch (kind)
    {
    case GridColumnKind::Name:
    case GridColumnKind::GermanName:
    case GridColumnKind::EnglishName:
        contents = kqx::GetTextExtent(this, wxString('M', 17)).GetWidth();
        break;
    case GridColumnKind::Value:
    case GridColumnKind::Value2:
    case GridColumnKind::Compare1:
    case GridColumnKind::Compare2:
    case GridColumnKind::MmiValue:
    case GridColumnKind::MmiDefault:
        // Room for a value with its unit or a value-table entry such as "5: Frequency reached".
        contents = kqx::GetTextExtent(this, wxString('M', 13)).GetWidth();
        break;
    default:
        break;
    }
    // The widest of the three wins: with a default of 80, a heading of 70 and contents of 190 the
    // column gets 190. Kinds without a contents width are sized by the first two.
    return std::max({GetDefaultColSize(), HeadingWidth(label), contents});
}

int ParameterGrid::HeadingWidth(const wxString& label) const
{
    const wxFont labelFont = GetLabelFont();
    int labelWidth = 0;
    GetTextExtent(label, &labelWidth, nullptr, nullptr, nullptr, &labelFont);
    return labelWidth + ColumnLabelPadding;
}

void ParameterGrid::SetColumnAttribute(int column, wxGridCellEditor* editor, bool readOnly, int alignment,
                                       bool ellipsize)
{
    // The new attribute's reference passes to the grid in SetColAttr, and the attribute takes over
    // the renderer and the editor, so nothing is released here.
    auto* attr = new wxGridCellAttr;
    if (ellipsize)
    {
        // Names are cut with an ellipsis because FitNameColumn may make their column narrower than
        // the text.
        attr->SetFitMode(wxGridFitMode::Ellipsize(wxELLIPSIZE_END));
        attr->SetRenderer(new NameCellRenderer);
    }
    if (editor)
        attr->SetEditor(editor);
    attr->SetReadOnly(readOnly);
    if (readOnly)
        attr->SetBackgroundColour(GetReadOnlyBackgroundColour());
    attr->SetAlignment(alignment, wxALIGN_CENTRE);
    SetColAttr(column, attr);
}

void ParameterGrid::ClearColumns()
{
    if (!m_table)
        return;
    // Must come first: the save reads the columns' current widths and, through FindNameColumn,
    // their records.
    if (GetNumberCols() > 0)
        SaveSortCriteria();
    // The remembered width belongs to the columns being dropped and must not be applied to the
    // next set's name column.
    m_userNameWidth = 0;
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    // This ends the listening and takes the rows from the grid, but keeps the id list, which is
    // therefore emptied separately.
    ClearRows();
    m_rowIds.clear();
    m_rowOfId.clear();
    m_table->SyncRows();
    m_columns.clear();
    // Attributes are kept by column, so those of the old set would otherwise turn up on the new
    // set's columns.
    static_cast<ParameterGridAttrProvider*>(m_table->GetAttrProvider())->ClearColumns();
    m_table->SyncColumns();
}

// Column sets.

void ParameterGrid::CommonSetupStart(InverterDocument* document, int groupFilter, int set)
{
    // Only a change of document needs this; if it stays the same, ClearColumns ends the listening
    // through ClearRows.
    if (m_document && m_document != document)
        m_document->RemoveListener(this);
    m_document = document;
    m_groupFilter = groupFilter;
    EnableDragCell(true);
    // Runs before m_columnSet changes, because saving the sort criterion depends on whether the
    // old set was sortable.
    ClearColumns();
    m_columnSet = set;
    SetRowLabelSize(0);
    SetName(GetColumnSetWindowName(set));
    // Without a document the grid keeps the new set and name but has no columns.
    if (!m_document)
        return;
    ColumnSetContext context;
    context.level = m_document->GetEffectiveAccessLevel();
    context.documentLevel = m_document->GetDocumentAccessLevel();
    context.secondFamily = m_document->IsNubraxoDocument();
    context.dataSets = m_document->IsDataSetSelectionOn();
    context.compareValues = m_document->HasCompareValues();
    const ColumnSetPlan plan = PlanColumnSet(set, context);
    // A negative criterion means the plan has no preference, and the current one stays. In a
    // sortable set LoadSortCriteria may still replace either with the saved one.
    if (plan.sortCriterion >= 0)
        m_sortCriterion = plan.sortCriterion;
    BeginBatch();
    for (const PlannedColumn& column : plan.columns)
        AddColumn(column.kind, column.editable);
    EndBatch();
}

void ParameterGrid::SetupParSelect(InverterDocument* document, int groupFilter)
{
    CommonSetupStart(document, groupFilter, ColumnSetParSelect);
    // Comes after the columns exist, since it sets their widths, and before the ids are collected,
    // since a sortable set collects them in the loaded order.
    LoadSortCriteria();
    CollectRowIds();
    FinishColumns();
}

void ParameterGrid::SetupParValue(InverterDocument* document, int groupFilter)
{
    CommonSetupStart(document, groupFilter, ColumnSetParValue);
    LoadSortCriteria();
    CollectRowIds();
    FinishColumns();
}

void ParameterGrid::SetupParValueList(InverterDocument* document, const std::vector<uint32_t>& ids)
{
    // The rows are the caller's list in the caller's order, so no group applies and CollectRowIds
    // isn't called. OnParameterChanged leaves this set out of its rebuild, which would replace the
    // list with collected ids.
    CommonSetupStart(document, -1, ColumnSetParValueList);
    LoadSortCriteria();
    m_rowIds = ids;
    FinishColumns();
}

void ParameterGrid::SetupParAdmin(InverterDocument* document, int groupFilter)
{
    CommonSetupStart(document, groupFilter, ColumnSetParAdmin);
    if (!m_document)
        return;
    LoadSortCriteria();
    CollectRowIds();
    FinishColumns();
}

void ParameterGrid::SetupMMIAdmin(InverterDocument* document, int groupFilter)
{
    CommonSetupStart(document, groupFilter, ColumnSetMMIAdmin);
    if (!m_document)
        return;
    LoadSortCriteria();
    CollectRowIds();
    FinishColumns();
}

void ParameterGrid::CollectRowIds()
{
    if (!m_document)
        return;
    kqx::ValueIdList ids;
    switch (m_columnSet)
    {
    case ColumnSetParSelect:
        m_document->CollectParameterIds(ids, m_groupFilter, false, SortByGroup);
        // This set is in group order whatever m_sortCriterion says.
        break;
    case ColumnSetParAdmin:
        m_document->CollectParameterIds(ids, m_groupFilter, true, m_sortCriterion);
        break;
    case ColumnSetMMIAdmin:
        m_document->CollectMmiIds(ids, m_groupFilter, m_sortCriterion);
        break;
    default:
        m_document->CollectParameterIds(ids, m_groupFilter, false, m_sortCriterion);
        // The extra id is added after the collected ones, so it stands in the last row and takes
        // no part in the sorting.
        if (m_document->IsNubraxoVariantB() && m_groupFilter == 1 && m_document->IsParameterReadable(0x20195))
            ids.push_back(0x20195);
        break;
    }
    m_rowIds.assign(ids.begin(), ids.end());
}

void ParameterGrid::FinishColumns()
{
    if (!m_document)
        return;
    wxBusyCursor busy;
    UpdateGroupTables();
    BeginBatch();
    // Ids the document lacks are left out before the grid learns the row count.
    m_rowIds.erase(std::remove_if(m_rowIds.begin(), m_rowIds.end(),
                                  [this](uint32_t id) { return !m_document->HasParameter(id); }),
                   m_rowIds.end());
    m_rowOfId.clear();
    m_rowOfId.reserve(m_rowIds.size());
    // Runs after the removal, so that the numbers match the final rows: if B is missing from A, B,
    // C, then C gets row 1. For an id listed twice the map keeps the first row.
    for (size_t row = 0; row < m_rowIds.size(); ++row)
        m_rowOfId.emplace(m_rowIds[row], static_cast<int>(row));
    m_table->SyncRows();
    ListenToRows();
    EndBatch();
    ForceRefresh();
}

void ParameterGrid::ListenToRows()
{
    // Besides its rows the grid listens to a few special keys, and each has its own branch in
    // OnParameterChanged: the active data set changes a heading, the filter parameters may change
    // the rows, the group names change the group tables. Earlier listening must have been ended
    // first, as ClearRows does.
    m_document->AddListener(this, NotifyId, KeyActiveDataSet);
    for (uint32_t id : m_rowIds)
        m_document->AddListener(this, NotifyId, id);
    for (uint32_t key : {KeyFilterParameter1, KeyFilterParameter2, KeyGroupNames})
        m_document->AddListener(this, NotifyId, key);
}

void ParameterGrid::RebuildRows(int groupFilter)
{
    m_groupFilter = groupFilter;
    if (!m_document)
        return;
    CollectRowIds();
    // Without columns only the id list is renewed. Otherwise the new ids are set aside while
    // ClearRows ends the old listening and empties the grid, and FinishColumns then starts afresh
    // with them.
    if (GetNumberCols() > 0)
    {
        std::vector<uint32_t> ids;
        ids.swap(m_rowIds);
        ClearRows();
        m_rowIds.swap(ids);
        FinishColumns();
    }
}

void ParameterGrid::ClearRows()
{
    if (!m_document)
        return;
    m_document->RemoveListener(this);
    // The table's rows follow the id list: the caller replaces the ids, and the
    // grid forgets its rows until then.
    std::vector<uint32_t> ids;
    ids.swap(m_rowIds);
    m_rowOfId.clear();
    m_table->SyncRows();
    m_rowIds.swap(ids);
}

void ParameterGrid::AddRow(uint32_t id)
{
    if (!m_document || !m_document->HasParameter(id))
        return;
    // The row goes to the end whatever the sort order, until the next rebuild puts it in place.
    // List, map and table are brought up to date before RefreshRow, which looks the id up in the
    // map.
    m_rowIds.push_back(id);
    m_rowOfId.emplace(id, static_cast<int>(m_rowIds.size() - 1));
    m_table->SyncRows();
    RefreshRow(id);
    ForceRefresh();
    MakeCellVisible(static_cast<int>(m_rowIds.size() - 1), 0);
    m_document->AddListener(this, NotifyId, id);
}

void ParameterGrid::SetDocument(InverterDocument* document)
{
    // Ends the listening to the old document only; listening to the new one starts with the next
    // Setup call, which also renews columns and rows.
    if (m_document)
        m_document->RemoveListener(this);
    m_document = document;
}

// Sorting.

bool ParameterGrid::IsSortable() const
{
    if (m_columnSet == ColumnSetMMIAdmin)
        return true;
    // ParAdmin can be sorted only from effective level 4 on; below that its criterion is neither
    // saved nor loaded.
    return m_columnSet == ColumnSetParAdmin && m_document && m_document->GetEffectiveAccessLevel() >= 4;
}

int ParameterGrid::GetSortColumn() const
{
    if (m_sortCriterion == SortByIndex)
        return FindColumn(Index);
    // Sorting by group is shown at the MovrixId column in ParAdmin and at Group in MMIAdmin, the
    // same columns whose labels choose it in OnColumnLabelClick. Other sets have no such column
    // and give -1.
    if (m_sortCriterion == SortByGroup)
    {
        if (m_columnSet == ColumnSetParAdmin)
            return FindColumn(MovrixId);
        if (m_columnSet == ColumnSetMMIAdmin)
            return FindColumn(Group);
    }
    return -1;
}

void ParameterGrid::SaveSortCriteria()
{
    // The width the name gave way to is the frame's, not the user's: keep his.
    const int name = m_userNameWidth > 0 ? FindNameColumn() : -1;
    const int shown = name >= 0 ? GetColSize(name) : 0;
    // The saving takes widths from the grid itself, so the user's width is put back for that
    // moment. If he chose 170 and 120 is shown, 170 is saved and 120 is shown again afterwards.
    if (name >= 0)
        SetColSize(name, m_userNameWidth);
    kqx::SaveGridColumnWidths(this);
    if (name >= 0)
        SetColSize(name, shown);
    if (IsSortable() && GetParent())
        kqx::WriteWindowConfigInt(GetParent(), "SortCriteria", m_sortCriterion);
}

void ParameterGrid::LoadSortCriteria()
{
    // The restored widths are the user's own, so no separate one is remembered until FitNameColumn
    // narrows the name again.
    m_userNameWidth = 0;
    kqx::RestoreGridColumnWidths(this);
    // The widths are kept by place: with compare values or data sets another
    // column may stand at a place, and its heading still shows whole.
    for (int column = 0; column < GetNumberCols() && column < static_cast<int>(m_columns.size()); ++column)
        SetColSize(column, std::max(GetColSize(column), HeadingWidth(m_columns[column].label)));
    int criterion = 0;
    if (IsSortable() && GetParent() && kqx::ReadWindowConfigInt(GetParent(), "SortCriteria", criterion))
        m_sortCriterion = criterion;
}

int ParameterGrid::GetUserColSize(int column) const
{
    // m_userNameWidth is above 0 only while the name column is shown narrower than the user set
    // it; at 0 the shown size is his.
    return m_userNameWidth > 0 && column == FindNameColumn() ? m_userNameWidth : GetColSize(column);
}

int ParameterGrid::GetLeastColSize(int column) const
{
    const int user = GetUserColSize(column);
    if (column != FindNameColumn() || column < 0 || static_cast<size_t>(column) >= m_columns.size())
        return user;
    // The smaller of the two, so the lower bound never exceeds the user's width, as std::clamp in
    // FitNameColumn requires. A name column the user made narrower than its heading stays that
    // way.
    return std::min(user, HeadingWidth(m_columns[column].label));
}

int ParameterGrid::FindNameColumn() const
{
    for (const ColumnRecord& record : m_columns)
        if (IsNameKind(record.kind))
            return record.gridColumn;
    return -1;
}

void ParameterGrid::ShowUserNameWidth()
{
    const int name = FindNameColumn();
    if (m_userNameWidth > 0 && name >= 0)
        SetColSize(name, m_userNameWidth);
    m_userNameWidth = 0;
}

void ParameterGrid::FitNameColumn()
{
    const int visible = GetGridWindow()->GetClientSize().x;
    const int name = FindNameColumn();
    const int value = FindColumn(Value);
    // Narrowing the name helps only when it stands before the value column; in a set without
    // either column the widths stay as they are.
    if (visible <= 0 || name < 0 || value < 0 || GetColPos(name) > GetColPos(value))
        return;
    const int user = GetUserColSize(name);
    int valueEnd = 0;
    // Adds up the widths in display order to the right edge of the value column, counting the name
    // at the user's width and not at the shown one, so that an earlier narrowing doesn't affect
    // the result.
    for (int position = 0; position <= GetColPos(value); ++position)
    {
        const int column = GetColAt(position);
        valueEnd += column == name ? user : GetColSize(column);
    }
    // Never narrower than its heading: the column still says what it holds.
    const int least = GetLeastColSize(name);
    // With 500 visible, a value edge at 550 and a name of 170, the name gets 120. If only 300 are
    // visible, 170 - 250 is below zero and the least width applies.
    const int width = std::clamp(user - std::max(0, valueEnd - visible), least, user);
    if (width == user)
    {
        // There is room again, so the user's width returns and the remembered one is cleared.
        ShowUserNameWidth();
        return;
    }
    m_userNameWidth = user;
    // Setting the size from code sends no column size event, so OnColumnResized doesn't take this
    // for the user's choice.
    if (GetColSize(name) != width)
        SetColSize(name, width);
}

void ParameterGrid::OnGridWindowSize(wxSizeEvent& event)
{
    FitNameColumn();
    event.Skip();
}

void ParameterGrid::OnColumnResized(wxGridSizeEvent& event)
{
    // A width the user drags the name to is his own.
    if (event.GetRowOrCol() == FindNameColumn())
        m_userNameWidth = 0;
    event.Skip();
}

void ParameterGrid::OnColumnLabelClick(wxGridEvent& event)
{
    const int column = event.GetCol();
    // Clicks on a row label or the corner arrive with column -1.
    if (column < 0)
        return;
    // Value and compare headings start a drag, so they never serve for sorting.
    if (IsDataColumn(column))
    {
        StartColumnDrag(column);
        return;
    }
    if (!IsSortable())
        return;
    const wxString& key = m_columns[column].key;
    if (key == Index)
        m_sortCriterion = SortByIndex;
    else if ((m_columnSet == ColumnSetParAdmin && key == MovrixId) ||
             (m_columnSet == ColumnSetMMIAdmin && key == Group))
        m_sortCriterion = SortByGroup;
    else
        return;
    // The ids are collected again with the same filter, because the document delivers them in the
    // order of the criterion.
    RebuildRows(m_groupFilter);
    GetGridColLabelWindow()->Refresh();
}

// Notifications.

void ParameterGrid::OnParameterChanged(wxCommandEvent& event)
{
    const uint32_t key = static_cast<uint32_t>(event.GetInt());
    if (m_deferNotifications)
    {
        // Each key is kept once, however often it changes while the editor is open, so it is
        // handled once afterwards.
        if (std::find(m_deferredIds.begin(), m_deferredIds.end(), key) == m_deferredIds.end())
            m_deferredIds.push_back(key);
        return;
    }
    // In these groups the filter parameters can change which rows belong in the grid, so redrawing
    // one row isn't enough. With another filter or column set the key goes on to RefreshRow like
    // any parameter.
    if ((m_columnSet == ColumnSetParValue || m_columnSet == ColumnSetParSelect) &&
        (key == KeyFilterParameter1 || key == KeyFilterParameter2) &&
        (m_groupFilter == 33 || m_groupFilter == 34 || m_groupFilter == -1))
    {
        RebuildRows(m_groupFilter);
        return;
    }
    if (key == KeyGroupNames)
    {
        UpdateGroupTables();
        return;
    }
    if (key == KeyActiveDataSet)
    {
        // Only the heading is renewed here; the cells aren't redrawn by this branch.
        const int column = FindColumn(Value);
        if (column >= 0)
        {
            m_columns[column].label = ValueColumnLabel();
            GetGridColLabelWindow()->Refresh();
        }
        return;
    }
    RefreshRow(key);
}

void ParameterGrid::OnEditorShown(wxGridEvent& event)
{
    m_deferNotifications = true;
    event.Skip();
}

void ParameterGrid::OnEditorHidden(wxGridEvent& event)
{
    // Cleared before the keys are sent again, or OnParameterChanged would defer them once more.
    // They are queued as pending events, so a rebuild of the rows doesn't run inside the closing
    // of the editor.
    m_deferNotifications = false;
    for (uint32_t id : m_deferredIds)
    {
        wxCommandEvent notification(wxEVT_COMMAND_ENTER, NotifyId);
        notification.SetInt(static_cast<int>(id));
        AddPendingEvent(notification);
    }
    m_deferredIds.clear();
    event.Skip();
}

void ParameterGrid::RefreshRow(uint32_t id)
{
    const int row = FindRow(id);
    // A notification may still be queued when its row, parameter or columns are gone; it is then
    // dropped.
    if (row < 0 || !m_document || !m_document->HasParameter(id) || GetNumberCols() == 0)
        return;
    // Texts and styles are read when the row is drawn again.
    RefreshBlock(row, 0, row, GetNumberCols() - 1);
}
