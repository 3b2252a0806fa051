/*
 * Works out which columns a grid shows, in what order, and which may be edited, from constant
 * tables and a small context of levels and flags. PlanColumnSet walks the rule table once, drops
 * the rows of other sets and those whose show condition fails, and combines the row's edit
 * condition with the catalogue's flag for that column kind. The catalogue is reached by position,
 * so its order is tied to the enumeration. Nothing is stored between calls, so a change of level,
 * family or compare state takes effect when the plan is made again.
 */
#include "parameters/parametergridcolumns.h"

#include "common.wx/parameters/parameterkeys.h"
#include "parameters/parametergridtexts.h"

#include <iterator>

namespace
{
using K = GridColumnKind;
using E = GridEditorKind;
using namespace kqx::ParamKey;

// The rows must stay in the order of GridColumnKind, since GetGridColumnInfo finds them by
// position: Index (1) is row 0 and MmiValue (24) is row 23. A kind added in the middle needs its
// row at the same place. Two kinds may share a key, as GroupChoice and GroupNumber do, to show one
// property with a different editor and alignment.
const GridColumnInfo ColumnCatalogue[] = {
    {K::Index, &GridText::LabelIndex, Index, E::None, true, false},
    {K::Number, &GridText::LabelNumber, MovrixId, E::None, false, false},
    {K::GroupChoice, &GridText::LabelGroup, Group, E::Choice, false, true},
    {K::GroupNumber, &GridText::LabelGroup, Group, E::Long, true, true},
    {K::GroupIndex, &GridText::LabelGroupIndex, GroupIndex, E::Long, true, true},
    {K::ReadLevel, &GridText::LabelReadLevel, PwlRd, E::Choice, false, true},
    {K::WriteLevel, &GridText::LabelWriteLevel, PwlWr, E::Choice, false, true},
    {K::Controller, &GridText::LabelController, UcSel, E::Choice, false, true},
    {K::Acceptance, &GridText::LabelAcceptance, Status, E::Choice, false, true},
    {K::Name, &GridText::LabelName, Label, E::None, false, false},
    {K::GermanName, &GridText::LabelNameGerman, DefName, E::String, false, true},
    {K::EnglishName, &GridText::LabelNameEnglish, UsrName, E::String, false, true},
    {K::Unit, &GridText::LabelUnit, Unit, E::String, false, true},
    {K::MinValue, &GridText::LabelMinValue, LimitLo, E::Double, false, true},
    {K::MaxValue, &GridText::LabelMaxValue, LimitHi, E::Double, false, true},
    {K::Value, &GridText::LabelValue, Value, E::Double, false, true},
    {K::Value2, &GridText::LabelValue2, Value2, E::Double, false, true},
    {K::Compare1, &GridText::LabelCompare1, CompareValue, E::Double, false, false},
    {K::Compare2, &GridText::LabelCompare2, CompareValue2, E::Double, false, false},
    {K::ScalingFactor, &GridText::LabelScalingFactor, L"scalingfactor", E::Double, false, false},
    {K::MmiMinValue, &GridText::LabelMinValue, L"mmi_limit_lo", E::Long, false, true},
    {K::MmiMaxValue, &GridText::LabelMaxValue, L"mmi_limit_hi", E::Long, false, true},
    {K::MmiDefault, &GridText::LabelDefault, L"mmi_value_def", E::Long, false, true},
    {K::MmiValue, &GridText::LabelValue, L"mmi_value", E::Long, false, true},
};

// When a column is shown at all.
enum class Shown
{
    Always,
    DataSets,
    NotSecondFamily,
    // The level in these names is a minimum, so level 4 or 5 passes here too.
    Level3NotSecondFamily,
    Level4,
    Level4NotSecondFamily,
    SecondFamily,
    Compare,             // compare values present
    CompareDataSets,     // compare values present and data sets on
    NoCompareNotSecond,  // no compare values, first family
};

// Whether a shown column may be edited.
enum class Edit
{
    Never,
    Always,
    // Needs level 5 exactly, unlike the show conditions, which accept any higher level.
    Developer,
    DeveloperFirstFamily,
    // Compares the effective level with the document's own level instead of with a fixed number.
    LevelReached,
    LevelReachedFirstFamily,
};

// One row for a column in a set. The position of a row among those of its set is the column's
// position in the grid, so moving rows reorders what the user sees.
struct ColumnRule
{
    int set;
    GridColumnKind kind;
    Shown shown;
    Edit edit;
};

// Every column set's columns in their order.
const ColumnRule ColumnRules[] = {
    {ColumnSetParSelect, K::Number, Shown::Always, Edit::Never},
    {ColumnSetParSelect, K::Name, Shown::Always, Edit::Never},
    {ColumnSetParSelect, K::Value, Shown::Always, Edit::Always},
    {ColumnSetParSelect, K::Value2, Shown::DataSets, Edit::Always},
    {ColumnSetParSelect, K::Acceptance, Shown::NotSecondFamily, Edit::Never},

    {ColumnSetParValue, K::Number, Shown::Always, Edit::Never},
    {ColumnSetParValue, K::Name, Shown::Always, Edit::Never},
    {ColumnSetParValue, K::Value, Shown::Always, Edit::Always},
    {ColumnSetParValue, K::Value2, Shown::DataSets, Edit::Always},
    {ColumnSetParValue, K::Compare1, Shown::Compare, Edit::Never},
    {ColumnSetParValue, K::Compare2, Shown::CompareDataSets, Edit::Never},
    {ColumnSetParValue, K::Acceptance, Shown::NoCompareNotSecond, Edit::Never},

    {ColumnSetParValueList, K::Number, Shown::Always, Edit::Never},
    {ColumnSetParValueList, K::Name, Shown::Always, Edit::Never},
    {ColumnSetParValueList, K::Value, Shown::Always, Edit::Always},
    {ColumnSetParValueList, K::Value2, Shown::Always, Edit::Always},

    {ColumnSetParAdmin, K::Index, Shown::Level4, Edit::Never},
    {ColumnSetParAdmin, K::Number, Shown::Always, Edit::Never},
    {ColumnSetParAdmin, K::Name, Shown::Always, Edit::Never},
    {ColumnSetParAdmin, K::Controller, Shown::Level4NotSecondFamily, Edit::Developer},
    {ColumnSetParAdmin, K::GroupChoice, Shown::Level4, Edit::DeveloperFirstFamily},
    {ColumnSetParAdmin, K::GroupIndex, Shown::Level4, Edit::DeveloperFirstFamily},
    {ColumnSetParAdmin, K::ReadLevel, Shown::Always, Edit::LevelReachedFirstFamily},
    {ColumnSetParAdmin, K::WriteLevel, Shown::Always, Edit::LevelReachedFirstFamily},
    {ColumnSetParAdmin, K::Acceptance, Shown::NotSecondFamily, Edit::Developer},
    {ColumnSetParAdmin, K::GermanName, Shown::Level3NotSecondFamily, Edit::Developer},
    {ColumnSetParAdmin, K::EnglishName, Shown::Level3NotSecondFamily, Edit::Developer},
    {ColumnSetParAdmin, K::Unit, Shown::Level4, Edit::DeveloperFirstFamily},
    {ColumnSetParAdmin, K::MinValue, Shown::Always, Edit::DeveloperFirstFamily},
    {ColumnSetParAdmin, K::MaxValue, Shown::Always, Edit::DeveloperFirstFamily},
    {ColumnSetParAdmin, K::Value, Shown::NotSecondFamily, Edit::LevelReached},
    {ColumnSetParAdmin, K::Value2, Shown::NotSecondFamily, Edit::LevelReached},
    {ColumnSetParAdmin, K::ScalingFactor, Shown::SecondFamily, Edit::Never},

    {ColumnSetMMIAdmin, K::Index, Shown::Always, Edit::Never},
    {ColumnSetMMIAdmin, K::Name, Shown::Always, Edit::Never},
    {ColumnSetMMIAdmin, K::Controller, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::GroupNumber, Shown::Always, Edit::Developer},
    {ColumnSetMMIAdmin, K::GroupIndex, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::ReadLevel, Shown::Always, Edit::LevelReached},
    {ColumnSetMMIAdmin, K::WriteLevel, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::Acceptance, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::GermanName, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::EnglishName, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::Unit, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::MmiMinValue, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::MmiMaxValue, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::MmiDefault, Shown::Level4, Edit::Developer},
    {ColumnSetMMIAdmin, K::MmiValue, Shown::Level4, Edit::Developer},
};

// Decides visibility alone. A column may be shown and still be locked, because the edit condition
// is evaluated separately.
bool IsShown(Shown shown, const ColumnSetContext& c)
{
    switch (shown)
    {
    case Shown::Always:
        return true;
    case Shown::DataSets:
        return c.dataSets;
    case Shown::NotSecondFamily:
        return !c.secondFamily;
    case Shown::Level3NotSecondFamily:
        return c.level >= 3 && !c.secondFamily;
    case Shown::Level4:
        return c.level >= 4;
    case Shown::Level4NotSecondFamily:
        return c.level >= 4 && !c.secondFamily;
    case Shown::SecondFamily:
        return c.secondFamily;
    case Shown::Compare:
        return c.compareValues;
    // The second compare column needs both conditions: compare values without data sets show the
    // first compare column alone.
    case Shown::CompareDataSets:
        return c.compareValues && c.dataSets;
    // In the ParValue set this is the counterpart of Compare: the acceptance column gives way as
    // soon as compare values are present.
    case Shown::NoCompareNotSecond:
        return !c.compareValues && !c.secondFamily;
    }
    // Reached just by a number that is no enumerator; the column is then hidden.
    return false;
}

bool IsEditable(Edit edit, const ColumnSetContext& c)
{
    const bool developer = c.level == 5;
    // With a document level of 3, an effective level of 3 or 4 passes and 2 does not. The test is
    // "at least", so equal levels are enough.
    const bool reached = c.level >= c.documentLevel;
    switch (edit)
    {
    case Edit::Never:
        return false;
    case Edit::Always:
        return true;
    case Edit::Developer:
        return developer;
    case Edit::DeveloperFirstFamily:
        return developer && !c.secondFamily;
    case Edit::LevelReached:
        return reached;
    case Edit::LevelReachedFirstFamily:
        return reached && !c.secondFamily;
    }
    return false;
}
}

// The kind must be one of the enumerators from 1 to 24. There is no range check, and 0 would index
// before the table.
const GridColumnInfo& GetGridColumnInfo(GridColumnKind kind)
{
    return ColumnCatalogue[static_cast<int>(kind) - 1];
}

// For ParValue with data sets and compare values in the first family, the plan is Number, Name,
// Value, Value2, Compare1, Compare2, and Acceptance is left out. Without compare values and data
// sets it is Number, Name, Value, Acceptance. A set that has no rows yields an empty plan with the
// sort criterion left at -1.
ColumnSetPlan PlanColumnSet(int set, const ColumnSetContext& context)
{
    ColumnSetPlan plan;
    for (const ColumnRule& rule : ColumnRules)
    {
        if (rule.set != set || !IsShown(rule.shown, context))
            continue;
        // Both sides must agree. The catalogue's flag can lock a column against its rule but
        // cannot unlock one: Value in ParSelect is editable since both say so, while Number stays
        // locked whatever a rule might ask.
        const bool editable = GetGridColumnInfo(rule.kind).editableByCaller && IsEditable(rule.edit, context);
        plan.columns.push_back({rule.kind, editable});
    }
    // These are the cases in which the Index column is shown: without condition in MMIAdmin, and
    // from level 4 in ParAdmin. The other plans leave the grid's sorting as it is.
    if (set == ColumnSetMMIAdmin || (set == ColumnSetParAdmin && context.level >= 4))
        plan.sortCriterion = SortByIndex;
    return plan;
}

// ParValueList has no case of its own and shares the name "ParValue" with the ParValue set, as
// does an unknown number. Anything kept under the window name is therefore common to them.
wxString GetColumnSetWindowName(int set)
{
    switch (set)
    {
    case ColumnSetParSelect:
        return "ParSelect";
    case ColumnSetParAdmin:
        return "ParAdmin";
    case ColumnSetMMIAdmin:
        return "MMIAdmin";
    default:
        return "ParValue";
    }
}
