// The columns each column set shows, by access level and device family, and
// which of them may be edited: the whole rule table as one table of cases.
#include <gtest/gtest.h>

#include "parameters/parametergridcolumns.h"

#include <string>

namespace
{
const char* KindName(GridColumnKind kind)
{
    static const char* const names[] = {"Index", "Number", "GroupChoice", "GroupNumber", "GroupIndex", "ReadLevel",
                                        "WriteLevel", "Controller", "Acceptance", "Name", "German", "English",
                                        "Unit", "Min", "Max", "Value", "Value2", "Compare1", "Compare2", "Scaling",
                                        "MmiMin", "MmiMax", "MmiDefault", "MmiValue"};
    return names[static_cast<int>(kind) - 1];
}

// The plan as "Number Name Value* ...", an asterisk marking an editable column.
std::string Describe(const ColumnSetPlan& plan)
{
    std::string text;
    for (const PlannedColumn& column : plan.columns)
    {
        if (!text.empty())
            text += ' ';
        text += KindName(column.kind);
        if (column.editable)
            text += '*';
    }
    return text;
}

struct Case
{
    int set;
    int level;
    bool secondFamily;
    bool dataSets;
    bool compare;
    const char* columns;
    int sort;
};

// The document's own level is 3 throughout: "reached" from level 3 on.
const Case Cases[] = {
    // ParSelect and ParValue do not depend on the level.
    {ColumnSetParSelect, 2, false, false, false, "Number Name Value* Acceptance", -1},
    {ColumnSetParSelect, 5, false, true, false, "Number Name Value* Value2* Acceptance", -1},
    {ColumnSetParSelect, 3, true, true, false, "Number Name Value* Value2*", -1},
    {ColumnSetParValue, 2, false, false, false, "Number Name Value* Acceptance", -1},
    {ColumnSetParValue, 4, false, true, false, "Number Name Value* Value2* Acceptance", -1},
    {ColumnSetParValue, 3, false, false, true, "Number Name Value* Compare1", -1},
    {ColumnSetParValue, 5, false, true, true, "Number Name Value* Value2* Compare1 Compare2", -1},
    {ColumnSetParValue, 2, true, false, false, "Number Name Value*", -1},
    {ColumnSetParValue, 5, true, true, true, "Number Name Value* Value2* Compare1 Compare2", -1},
    {ColumnSetParValueList, 2, false, false, false, "Number Name Value* Value2*", -1},
    {ColumnSetParValueList, 5, true, false, false, "Number Name Value* Value2*", -1},
    // ParAdmin, first family.
    {ColumnSetParAdmin, 2, false, false, false,
     "Number Name ReadLevel WriteLevel Acceptance Min Max Value Value2", -1},
    {ColumnSetParAdmin, 3, false, false, false,
     "Number Name ReadLevel* WriteLevel* Acceptance German English Min Max Value* Value2*", -1},
    {ColumnSetParAdmin, 4, false, false, false,
     "Index Number Name Controller GroupChoice GroupIndex ReadLevel* WriteLevel* Acceptance German English Unit "
     "Min Max Value* Value2*",
     SortByIndex},
    {ColumnSetParAdmin, 5, false, false, false,
     "Index Number Name Controller* GroupChoice* GroupIndex* ReadLevel* WriteLevel* Acceptance* German* English* "
     "Unit* Min* Max* Value* Value2*",
     SortByIndex},
    // ParAdmin, second family.
    {ColumnSetParAdmin, 2, true, false, false, "Number Name ReadLevel WriteLevel Min Max Scaling", -1},
    {ColumnSetParAdmin, 3, true, false, false, "Number Name ReadLevel WriteLevel Min Max Scaling", -1},
    {ColumnSetParAdmin, 4, true, false, false,
     "Index Number Name GroupChoice GroupIndex ReadLevel WriteLevel Unit Min Max Scaling", SortByIndex},
    {ColumnSetParAdmin, 5, true, false, false,
     "Index Number Name GroupChoice GroupIndex ReadLevel WriteLevel Unit Min Max Scaling", SortByIndex},
    // MMIAdmin (the same for both families).
    {ColumnSetMMIAdmin, 2, false, false, false, "Index Name GroupNumber ReadLevel", SortByIndex},
    {ColumnSetMMIAdmin, 3, true, false, false, "Index Name GroupNumber ReadLevel*", SortByIndex},
    {ColumnSetMMIAdmin, 4, false, false, false,
     "Index Name Controller GroupNumber GroupIndex ReadLevel* WriteLevel Acceptance German English Unit MmiMin "
     "MmiMax MmiDefault MmiValue",
     SortByIndex},
    {ColumnSetMMIAdmin, 5, true, false, false,
     "Index Name Controller* GroupNumber* GroupIndex* ReadLevel* WriteLevel* Acceptance* German* English* Unit* "
     "MmiMin* MmiMax* MmiDefault* MmiValue*",
     SortByIndex},
};
}

TEST(ParameterGridColumns, EachSetShowsItsColumnsByLevelAndFamily)
{
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << GetColumnSetWindowName(c.set) << " level " << c.level
                                        << (c.secondFamily ? " second family" : " first family")
                                        << (c.dataSets ? " data sets" : "") << (c.compare ? " compare" : ""));
        ColumnSetContext context;
        context.level = c.level;
        context.documentLevel = 3;
        context.secondFamily = c.secondFamily;
        context.dataSets = c.dataSets;
        context.compareValues = c.compare;
        const ColumnSetPlan plan = PlanColumnSet(c.set, context);
        EXPECT_EQ(c.columns, Describe(plan));
        EXPECT_EQ(c.sort, plan.sortCriterion);
    }
}

TEST(ParameterGridColumns, ColumnsThatNeverTakeEditsStayReadOnlyAndKeepTheirAlignment)
{
    struct Expected
    {
        GridColumnKind kind;
        const wchar_t* key;
        bool right;
        bool editable;
    };
    const Expected expected[] = {
        {GridColumnKind::Index, L"index", true, false},
        {GridColumnKind::Number, L"movrix_id", false, false},
        {GridColumnKind::Name, L"label", false, false},
        {GridColumnKind::GroupNumber, L"group", true, true},
        {GridColumnKind::Compare1, L"compare_value", false, false},
        {GridColumnKind::ScalingFactor, L"scalingfactor", false, false},
        {GridColumnKind::MmiValue, L"mmi_value", false, true},
    };
    for (const Expected& e : expected)
    {
        const GridColumnInfo& info = GetGridColumnInfo(e.kind);
        EXPECT_EQ(e.kind, info.kind);
        EXPECT_EQ(wxString(e.key), wxString(info.key));
        EXPECT_EQ(e.right, info.rightAligned);
        EXPECT_EQ(e.editable, info.editableByCaller);
    }
    EXPECT_EQ("ParValue", GetColumnSetWindowName(ColumnSetParValueList));
    EXPECT_EQ("MMIAdmin", GetColumnSetWindowName(ColumnSetMMIAdmin));
}
