// What a parameter grid shows, without a window: the catalogue of the 24
// column kinds (label, property key, editor, alignment, whether the caller
// decides editability) and the one table that says which columns each of the
// five column sets shows for an access level and a device family, and which
// of them may be edited.
#pragma once
#include <wx/string.h>

#include <vector>

namespace kqx
{
class ResText;
}

enum ColumnSetKind : int
{
    ColumnSetParValue = 0,
    ColumnSetParSelect = 1,
    ColumnSetParAdmin = 2,
    ColumnSetMMIAdmin = 3,
    ColumnSetParValueList = 4
};

enum SortCriterion : int
{
    SortByGroup = 0,
    SortByIndex = 1
};

enum class GridColumnKind : int
{
    Index = 1,
    Number,
    GroupChoice,
    GroupNumber,
    GroupIndex,
    ReadLevel,
    WriteLevel,
    Controller,
    Acceptance,
    Name,
    GermanName,
    EnglishName,
    Unit,
    MinValue,
    MaxValue,
    Value,
    Value2,
    Compare1,
    Compare2,
    ScalingFactor,
    MmiMinValue,
    MmiMaxValue,
    MmiDefault,
    MmiValue
};

enum class GridEditorKind : int
{
    None,
    Choice,
    Long,
    Double,
    String
};

struct GridColumnInfo
{
    GridColumnKind kind;
    const kqx::ResText* label;
    const wchar_t* key;
    GridEditorKind editor;
    bool rightAligned;
    // False: always read-only, whatever the column set asks.
    bool editableByCaller;
};

const GridColumnInfo& GetGridColumnInfo(GridColumnKind kind);

// What a column set depends on, read from the document at set-up.
struct ColumnSetContext
{
    int level = 2;          // effective access level (application and document)
    int documentLevel = 2;  // the document's own level
    bool secondFamily = false;
    bool dataSets = false;       // data-set selection on
    bool compareValues = false;  // the document holds compare values
};

struct PlannedColumn
{
    GridColumnKind kind;
    bool editable;
};

struct ColumnSetPlan
{
    std::vector<PlannedColumn> columns;
    // -1 keeps the grid's sort criterion.
    int sortCriterion = -1;
};

ColumnSetPlan PlanColumnSet(int set, const ColumnSetContext& context);

// The grid's window name of the set: "ParSelect", "ParValue", "ParAdmin", "MMIAdmin".
wxString GetColumnSetWindowName(int set);
