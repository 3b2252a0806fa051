// The parameter grid's cells: the property map of a cell, its text, the limit
// check, the font and colours, and the column labels with their images.
#include "parameters/parametergrid.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/values/tolerance.h"
#include "common.wx/widgets/gridcellchoicepopupeditor.h"
#include "common.wx/widgets/gridcellstringpopupeditor.h"
#include "core/applicationaccesslevel.h"
#include "core/inverterdocument.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spfdatatypes.h"
#include "parameters/parametergridattrprovider.h"
#include "parameters/parametervaluetext.h"
#include "frames/displayconstants.h"

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/settings.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace kqx::ParamKey;

namespace
{
// The relative part lets a value that has passed through single precision still equal its limit:
// at 100 the margin is about 0.000012. The absolute part keeps the margin above zero when the
// number itself is 0. Cell maps and the limit check share both numbers, so display and check
// agree.
constexpr double GridRelativeTolerance = FLT_EPSILON;
constexpr double GridAbsoluteTolerance = FLT_MIN;

// Both ends of the range belong to it. GetCellProperties attaches a group text table just to ids
// that pass this test.
bool IsParameterId(uint32_t id)
{
    return id >= 0x20000 && id <= 0x2FFFF;
}

// The widest of the key groups: values, compare values and limits. These cells carry a unit and a
// precision, and IsValueKindCell uses the same set.
bool IsValueKindKey(const wxString& key)
{
    return key == Value || key == Value2 || key == CompareValue || key == CompareValue2 || key == LimitLo ||
           key == LimitHi;
}

// Leaves out the limits, so a limit cell does not get the parameter's value table copied into its
// map.
bool IsDataKey(const wxString& key)
{
    return key == Value || key == Value2 || key == CompareValue || key == CompareValue2;
}

bool IsValueKey(const wxString& key)
{
    return key == Value || key == Value2;
}

// The columns that IsCellReadOnlyByRules can open for a parameter with writable texts, even when
// the column itself is read-only.
bool IsTextOrLimitKey(const wxString& key)
{
    return key == DefName || key == UsrName || key == LimitLo || key == LimitHi;
}
}

// The records and the wxGrid counts are separate and may differ while rows or columns are being
// rebuilt. Taking the smaller of the two keeps a passing cell valid both as an index into m_rowIds
// and m_columns and as a grid coordinate.
bool ParameterGrid::IsCellInGrid(int row, int column) const
{
    return row >= 0 && row < std::min(static_cast<int>(m_rowIds.size()), GetNumberRows()) && column >= 0 &&
           column < std::min(static_cast<int>(m_columns.size()), GetNumberCols());
}

bool ParameterGrid::IsValueKindCell(int row, int column) const
{
    return IsCellInGrid(row, column) && IsValueKindKey(m_columns[column].key);
}

// Narrower than "not read-only": names, groups and levels may be editable in the grid yet still
// fail here. The value drops rely on this test before they write a number.
bool ParameterGrid::IsEditableValueCell(int row, int column) const
{
    if (!IsCellInGrid(row, column) || !m_document || IsReadOnlyCell(row, column))
        return false;
    const wxString& key = m_columns[column].key;
    return IsValueKey(key) || key == LimitLo || key == LimitHi;
}

bool ParameterGrid::IsReadOnlyCell(int row, int column) const
{
    return IsCellReadOnlyByRules(row, column);
}

// The rules run in order and the first match decides. The two refusals come before the exception
// for writable texts, and the column's own flag is the last resort. A cell outside the grid counts
// as read-only, which lets callers ask before they have checked the position.
bool ParameterGrid::IsCellReadOnlyByRules(int row, int column) const
{
    if (!IsCellInGrid(row, column))
        return true;
    const ColumnRecord& record = m_columns[column];
    if (!m_document)
        return !record.editable;
    const uint32_t id = m_rowIds[row];
    const wxString& key = record.key;
    // A parameter without data sets has no second value, so its second columns stay locked even
    // where the column is editable.
    if ((key == Value2 || key == CompareValue2) && m_document->GetParameterBool(id, NoDataSet, false))
        return true;
    if (IsValueKey(key) && !m_document->IsParameterWritable(id))
        return true;
    // This can open a cell whose column is read-only. It needs an effective level of 3 or more; at
    // level 2 the column's flag still decides.
    if (IsTextOrLimitKey(key) && IsParameterWithWritableTexts(id) && m_document->GetEffectiveAccessLevel() > 2)
        return false;
    return !record.editable;
}

// Builds the map that display, editors and export work from. The column's settings go in first,
// then the parameter's properties are laid over them. On false the map may already hold the column
// settings, because the data-set test comes after they are copied, so a caller that ignores the
// result formats a map without the parameter's value.
bool ParameterGrid::GetCellProperties(int row, int column, kq::PropertyMap& map) const
{
    if (!IsCellInGrid(row, column) || !m_document)
        return false;
    const uint32_t id = m_rowIds[row];
    if (!m_document->HasParameter(id))
        return false;
    const ColumnRecord& record = m_columns[column];
    const wxString& key = record.key;
    map.SetAll(record.settings, kq::CreateOrSet);
    const bool noDataSet = m_document->GetParameterBool(id, NoDataSet, false);
    if ((key == Value2 || key == CompareValue2) && noDataSet)
        return false;
    // Whatever the column's key is, its property is stored under Value. The formatter therefore
    // reads one name for a limit, a compare value or a group alike.
    m_document->CopyPropertyToMap(id, key, map, Value);
    if (IsValueKindKey(key))
    {
        m_document->CopyPropertyToMap(id, Unit, map, Unit);
        // Copied after Unit and to the same name, so that the second value's unit takes the first
        // one's place.
        if (key == Value2)
            m_document->CopyPropertyToMap(id, Unit2, map, Unit);
        m_document->CopyPropertyToMap(id, Prec, map, Prec);
        map.SetDouble("epsilon_rel", GridRelativeTolerance);
        map.SetDouble("epsilon_abs", GridAbsoluteTolerance);
        // Limits, the tolerated value and the help text go to the two value columns alone; compare
        // and limit cells do not get them from here.
        if (IsValueKey(key))
        {
            for (const wchar_t* copied : {LimitHi, LimitLo, L"value_tolerable", HelpText})
                m_document->CopyPropertyToMap(id, copied, map, copied);
        }
        if (IsDataKey(key))
            m_document->CopyPropertyToMap(id, kqx::ParamKey::ValueTable, map, kqx::ParamKey::ValueTable);
        const wxString unit = map.GetString(Unit, wxString());
        // Here the unit is a marker for whole numbers and not a text to show. It is removed, and
        // the value is converted to a long.
        if (unit == "int")
        {
            map.Remove(Unit);
            // The cell's copy may change its type even where the parameter's
            // own value may not.
            map.SetTypeChangeAllowed(Value, true);
            map.ConvertType(Value, kq::TvLong);
        }
        else if (unit == "ipv4")
        {
            // Both reads must come before the loop below, which removes Value from the map. The
            // limits go as well, since they are numbers and the cell now holds address text.
            const bool hasValue = map.Has(Value);
            const double number = map.GetTypeCode(Value) == kq::TvDouble ? map.GetDouble(Value, 0.0) : 0.0;
            for (const wchar_t* removed : {Unit, Value, LimitHi, LimitLo})
                map.Remove(removed);
            // A cell without a value (a missing compare value) stays empty
            // instead of showing the address 0.0.0.0.
            if (hasValue)
                map.SetString(Value, FormatIpAddressText(number));
        }
        // The mask compares the low byte of the type code alone. The test follows the conversions
        // above, so an address that has just become text is marked for the string editor too.
        if ((map.GetTypeCode(Value) & 0xFF) == kq::TvString)
            map.SetBool("is_string_editor", true);
    }
    else if (key == Group && IsParameterId(id))
    {
        if (m_document->IsMovrixDocument())
        {
            // The parameter's controller picks one of the two cached tables. With any other
            // number, including the -1 used when the property is missing, a table left by the
            // column settings is removed so that the plain group number shows.
            const int32_t controller = m_document->GetParameterValue(id, UcSel, kq::TypedValue(-1)).ToLong(-1);
            if (controller == 0 || controller == 1)
                map.SetString(kqx::ParamKey::ValueTable, m_groupTables[controller]);
            else
                map.Remove(kqx::ParamKey::ValueTable);
        }
        else
            map.SetString(kqx::ParamKey::ValueTable, m_familyGroupTable);
    }
    return true;
}

// The result of GetCellProperties is ignored on purpose of the flow: a cell it refuses is
// formatted from whatever the map holds, without a value from the parameter.
wxString ParameterGrid::GetCellText(int row, int column) const
{
    kq::PropertyMap map;
    GetCellProperties(row, column, map);
    return FormatValueText(map, false);
}

// Three tests in order of rank. A value table decides alone and the limits are not looked at;
// next, the one tolerated value passes even outside the limits; last come the upper and lower
// limits. NaN fails, so callers can pass it as the default for a missing number.
bool ParameterGrid::IsValueWithinLimits(double value, uint32_t id) const
{
    if (!m_document || std::isnan(value))
        return false;
    if (m_document->HasParameterProperty(id, kqx::ParamKey::ValueTable))
    {
        const ::ValueTable table(m_document->GetParameterString(id, kqx::ParamKey::ValueTable, wxString()));
        // The range is tested before the cast because converting a double beyond int32_t is
        // undefined in C++. Fractions are dropped towards zero, so 3.9 is looked up as 3 and -0.5
        // as 0.
        const double truncated = std::trunc(value);
        if (truncated < INT32_MIN || truncated > INT32_MAX)
            return false;
        return table.Has(static_cast<int32_t>(truncated));
    }
    if (m_document->HasParameterProperty(id, L"value_tolerable") &&
        kq::IsNearlyEqual(m_document->GetParameterDouble(id, L"value_tolerable", 0.0), value, GridRelativeTolerance,
                          GridAbsoluteTolerance))
        return true;
    // A missing limit becomes DBL_MAX, which no finite value exceeds. With a limit of 50 the
    // margin is about 0.000006: 50.000005 passes and 50.00001 fails.
    const double hi = m_document->GetParameterDouble(id, LimitHi, DBL_MAX);
    if (value > hi + (std::fabs(hi) * GridRelativeTolerance + GridAbsoluteTolerance))
        return false;
    // Here the margin grows with the value instead of the limit. For a lower limit of 100,
    // 99.99999 passes because its margin is about 0.000012, while 99.9999 fails.
    const double lo = m_document->GetParameterDouble(id, LimitLo, -DBL_MAX);
    if (lo > value + (std::fabs(value) * GridRelativeTolerance + GridAbsoluteTolerance))
        return false;
    return true;
}

// The background is set several times and the last assignment wins, so the order of the blocks is
// the order of rank: read-only or white, data-set difference, limit error, then the flash. Moving
// a block changes which state the user sees. Font and text colour depend just on the modified
// state.
void ParameterGrid::GetCellStyle(int row, int column, wxFont& font, wxColour& text, wxColour& background) const
{
    const bool readOnly = IsCellReadOnlyByRules(row, column);
    font = GetNormalFont();
    text = GetTextColour();
    background = readOnly ? GetReadOnlyBackgroundColour() : GetWhiteBackgroundColour();
    if (!m_document || !IsCellInGrid(row, column))
        return;
    const uint32_t id = m_rowIds[row];
    const wxString& key = m_columns[column].key;
    if (m_document->IsParameterPropertyModified(id, key))
    {
        // A modified property looks different while the document is connected and while it is
        // offline.
        const bool port = m_document->IsConnected();
        font = port ? GetModifiedFont() : GetOfflineModifiedFont();
        text = port ? GetModifiedColour() : GetOfflineModifiedColour();
    }
    const bool noDataSet = m_document->GetParameterBool(id, NoDataSet, false);
    if (IsValueKey(key))
    {
        // Marks a pair whose two data sets differ, with one colour for each of the two columns.
        // Read-only cells keep their grey-out state unless a later test overrides it.
        if (!readOnly && m_document->IsDataSetSelectionOn() && !noDataSet &&
            !m_document->ArePropertiesEqual(id, Value, Value2))
            background = key == Value ? GetCompareValueColour() : GetCompareOtherColour();
        if (GetApplicationAccessLevel() >= 3 && m_columnSet != ColumnSetMMIAdmin && !(key == Value2 && noDataSet))
        {
            // Text and missing values are left out here. They would reach the limit check as NaN,
            // which it rejects, and would be coloured as errors.
            const uint32_t type = m_document->GetParameterValue(id, key, kq::TypedValue()).GetType();
            if ((type == kq::TvDouble || type == kq::TvLong || type == kq::TvULong) &&
                !IsValueWithinLimits(m_document->GetParameterDouble(id, key, std::nan("")), id))
                background = GetLimitErrorColour();
        }
    }
    // The first matching state wins: no compare value, then outside the limits, then different
    // from the reference. A missing value has to be tested first, since its NaN default would
    // otherwise count as a limit error. Where nothing matches, the background chosen above stays.
    auto compare = [&](const wchar_t* compareKey, const wchar_t* referenceKey) {
        if (!m_document->HasParameterProperty(id, compareKey))
            background = GetNoValueColour();
        else if (!IsValueWithinLimits(m_document->GetParameterDouble(id, compareKey, std::nan("")), id))
            background = GetLimitErrorColour();
        else if (!m_document->ArePropertiesEqual(id, referenceKey, compareKey))
            background = GetDifferenceColour();
    };
    if (key == CompareValue)
        compare(CompareValue, Value);
    else if (key == CompareValue2 && !noDataSet)
        compare(CompareValue2, Value2);
    // Comes last so that the flashing cell stands out over each of the other states.
    if (row == m_flashRow && column == m_flashColumn)
        background = GetHighlightColour();
}

// Each controller has a block of 32 groups, but the table's keys start at 0 for both. For
// controller 1, key 5 gets the name of group 37 (5 + 32). Without a document the text comes from
// an empty table.
wxString ParameterGrid::MakeGroupValueTable(int controller) const
{
    ::ValueTable table;
    if (m_document)
        for (int n = 0; n < 32; ++n)
            table.SetText(n, m_document->GetGroupName(n + 32 * controller));
    return table.ToText();
}

// GetCellProperties reads these cached texts and does not rebuild them, so new group names,
// another document or a new Group column show up after this has run again.
void ParameterGrid::UpdateGroupTables()
{
    m_groupTables[0] = MakeGroupValueTable(0);
    m_groupTables[1] = MakeGroupValueTable(1);
    m_familyGroupTable.clear();
    if (m_document && !m_document->IsMovrixDocument() && FindColumn(Group) >= 0)
        m_familyGroupTable = m_document->GetParameterGroupTable(false, true);
}

// Draws the frame lines first, then picks an image, and last draws the label in the width the
// image leaves free.
void ParameterGrid::DrawColLabel(wxDC& dc, int column)
{
    const int width = GetColWidth(column);
    const int h = GetColLabelSize();
    if (width <= 0 || h <= 0)
        return;
    const int left = GetColLeft(column);
    const int right = GetColRight(column) - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(right, 0, right, h - 1);
    dc.DrawLine(left, 0, right, 0);
    dc.DrawLine(left, h - 1, right + 1, h - 1);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(left, 1, left, h - 1);
    dc.DrawLine(left, 1, right, 1);

    wxString image;
    // The arrow is taken from the folder of the data-set images. A data-set image chosen below
    // replaces it, so a sorted value column can show its data set and no arrow.
    if (IsSortable() && column == GetSortColumn())
        image = wxFileName(wxFileName(GetDataSet1ImageName(true)).GetPath(), "sortDown.png").GetFullPath();
    // With 0, which is also used when there is no document, both images get true as their
    // argument. With 1 just the first does, with 2 just the second.
    const int active = m_document ? m_document->GetActiveDataSet() : 0;
    if (HasColumnKey(column, Value) || HasColumnKey(column, CompareValue))
    {
        if ((m_document && m_document->IsDataSetSelectionOn()) || m_columnSet == ColumnSetParAdmin ||
            m_columnSet == ColumnSetParValueList)
            image = GetDataSet1ImageName(active == 0 || active == 1);
    }
    else if (HasColumnKey(column, Value2) || HasColumnKey(column, CompareValue2))
        image = GetDataSet2ImageName(active == 0 || active == 2);
    wxBitmap bitmap;
    if (!image.empty() && wxFileExists(image))
    {
        // Keeps wxWidgets from reporting an unreadable image on each repaint. The bitmap then
        // stays invalid and the label is drawn without it.
        wxLogNull quiet;
        bitmap.LoadFile(image, wxBITMAP_TYPE_ANY);
    }

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetLabelTextColour());
    dc.SetFont(GetLabelFont());
    const int s = dc.GetTextExtent(" ").GetWidth();
    // The gap is one and a half spaces. With a space of 4 pixels it is 6, so a 16-pixel image
    // reserves 16 + 6 + 5 = 27 pixels of the label's width.
    const int spacing = s + s / 2;
    const int reserve = bitmap.IsOk() ? bitmap.GetWidth() + spacing + 5 : 5;
    const wxRect rect(left + 2, 2, width - reserve, h - 4);
    int horizontal = 0;
    int vertical = 0;
    GetColLabelAlignment(&horizontal, &vertical);
    const wxString label = GetColLabelValue(column);
    DrawTextRectangle(dc, label, rect, horizontal, vertical, GetColLabelTextOrientation());
    if (bitmap.IsOk())
    {
        const int textWidth = dc.GetTextExtent(label).GetWidth();
        // Puts the image behind a label taken as centred in rect. For a column at 0 that is 100
        // wide, with the 27 pixels reserved and a text of 30, x is 6 + 36 + 2 + 15 = 59. A long
        // text would push it further, so the image is held back to end at the column's right edge.
        const int x = std::min(right - bitmap.GetWidth(), spacing + rect.width / 2 + rect.x + textWidth / 2);
        dc.DrawBitmap(bitmap, x, (h - bitmap.GetHeight()) / 2, true);
    }
}

// The attribute provider.

ParameterGridAttrProvider::ParameterGridAttrProvider(ParameterGrid* grid)
    : m_grid(grid),
      m_choiceEditor(new kqx::GridCellChoicePopupEditor(GetParameterGridGateway())),
      m_stringEditor(new kqx::GridCellStringPopupEditor(GetParameterGridGateway()))
{
}

// Gives up the provider's own references. An editor lives on while an attribute still holds one.
ParameterGridAttrProvider::~ParameterGridAttrProvider()
{
    ClearColumns();
    m_choiceEditor->DecRef();
    m_stringEditor->DecRef();
}

void ParameterGridAttrProvider::ClearColumns()
{
    for (wxGridCellAttr* attr : m_columns)
        if (attr)
            attr->DecRef();
    m_columns.clear();
}

// Takes over the caller's reference, so there is no IncRef here, and releases the attribute it
// replaces. Null empties the column's entry.
void ParameterGridAttrProvider::SetColAttr(wxGridCellAttr* attr, int column)
{
    if (column < 0)
        return;
    // Skipped columns are filled with null: setting column 5 in a vector of 2 makes it 6 long, and
    // GetAttr treats the gaps as columns without an attribute.
    if (static_cast<size_t>(column) >= m_columns.size())
        m_columns.resize(column + 1, nullptr);
    if (m_columns[column])
        m_columns[column]->DecRef();
    m_columns[column] = attr;
}

// A non-null result carries one reference that belongs to the caller, which is why the shared
// column attribute is counted up before it is returned. A cell in the grid gets a new attribute,
// computed on each call, so colours and read-only state follow the document without being stored.
wxGridCellAttr* ParameterGridAttrProvider::GetAttr(int row, int column, wxGridCellAttr::wxAttrKind kind) const
{
    wxGridCellAttr* columnAttr =
        column >= 0 && static_cast<size_t>(column) < m_columns.size() ? m_columns[column] : nullptr;
    if (kind == wxGridCellAttr::Col)
    {
        if (columnAttr)
            columnAttr->IncRef();
        return columnAttr;
    }
    // There are no separate row or cell attributes, so those kinds yield null. A request for the
    // merged attribute outside the grid falls back to the column's.
    if (kind == wxGridCellAttr::Cell || kind == wxGridCellAttr::Row || !m_grid->IsCellInGrid(row, column))
    {
        if (kind != wxGridCellAttr::Any || !columnAttr)
            return nullptr;
        columnAttr->IncRef();
        return columnAttr;
    }
    // The changes below belong to one cell. Made on the column's attribute itself instead of a
    // clone, they would spread to the whole column.
    wxGridCellAttr* attr = columnAttr ? columnAttr->Clone() : new wxGridCellAttr;
    attr->SetKind(wxGridCellAttr::Merged);
    attr->SetReadOnly(m_grid->IsCellReadOnlyByRules(row, column));
    wxFont font;
    wxColour text;
    wxColour background;
    m_grid->GetCellStyle(row, column, font, text, background);
    attr->SetFont(font);
    attr->SetTextColour(text);
    attr->SetBackgroundColour(background);

    const InverterDocument* document = m_grid->GetDocument();
    const wxString& key = m_grid->GetColumnRecords()[column].key;
    const uint32_t id = m_grid->GetRowIds()[row];
    wxGridCellEditor* editor = nullptr;
    // The choice editor is tested first, so a parameter with a value table gets the list even if
    // its unit or type would ask for the string editor.
    if (document && (IsValueKey(key) || (IsTextOrLimitKey(key) && IsParameterWithWritableTexts(id))) &&
        document->HasParameterProperty(id, kqx::ParamKey::ValueTable))
        editor = m_choiceEditor;
    else if (IsValueKindKey(key) && document)
    {
        const wxString unit = document->GetParameterString(id, key == Value2 ? Unit2 : Unit, wxString());
        const uint32_t type = document->GetParameterValue(id, key, kq::TypedValue()).GetType() & 0xFF;
        // The second column's own unit may differ from Unit, so an address in either one is enough
        // to select text editing.
        if (unit == "ipv4" || document->GetParameterString(id, Unit, wxString()) == "ipv4" || type == kq::TvString)
            editor = m_stringEditor;
    }
    if (editor)
    {
        // SetEditor takes over a reference. Without this IncRef, releasing the cell's attribute
        // would use up the provider's reference and delete the shared editor. If no editor was
        // chosen, the one from the column's attribute stays in force.
        editor->IncRef();
        attr->SetEditor(editor);
    }
    return attr;
}
