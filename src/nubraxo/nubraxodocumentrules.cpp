// NubraxoDocument: the parameter dependency rules of both series.
#include "nubraxo/nubraxodocument.h"

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "nubraxo/nubraxoparameterobjectvector.h"

using namespace kqx::ParamKey;

namespace
{
// The pairs of E-series parameters that bound each other: lower, upper.
struct Partners
{
    // Each partner's value is written as a limit on the other, by the default branch of
    // ApplyESeriesRules.
    uint32_t lower;
    uint32_t upper;
};
const Partners EPartners[] = {{0x200D8, 0x200D9}, {0x200DB, 0x200DC}, {0x20133, 0x20134}, {0x20331, 0x20332}};
}

// Runs for each id that a value reply changed and for each parameter whose write succeeded. The
// fault check comes first and for every id, since a status reply also arrives here and may carry
// the fault state.
int32_t NubraxoDocument::OnParameterChanged(uint32_t id)
{
    SwitchOffOnFault();
    if (m_eSeries)
        ApplyESeriesRules(id);
    else
        ApplyStandardRules(id);
    return ErrorNone;
}

// A null collector records no change, so the caller then has to notify the id itself.
void NubraxoDocument::SetRuleProperty(uint32_t id, const wchar_t* key, const kq::TypedValue& value,
                                      kqx::ModifiedOrCreatedCollector* collector)
{
    m_nubraxoParameters->SetProperty(id, key, value, kq::CreateOrSet, collector);
}

void NubraxoDocument::SetScale(uint32_t id, double low, double high, kqx::ModifiedOrCreatedCollector* collector)
{
    SetRuleProperty(id, ScaleLo, kq::TypedValue(low), collector);
    SetRuleProperty(id, ScaleHi, kq::TypedValue(high), collector);
}

void NubraxoDocument::ResetUnheldSetpoint(kqx::ModifiedOrCreatedCollector* collector)
{
    // The setpoint that the PC holds at the drive stays shown: the screen
    // must not say 0 while the drive keeps turning at it.
    if (!GetParameterBool(PCSetpointId, ManualOverride, false))
        SetRuleProperty(PCSetpointId, Value, kq::TypedValue(0.0), collector);
}

// Carries the value of one parameter over to the limits, scales and units that depend on it. The
// changes gather in the collector and are notified together at the end; the branches that return
// early bypass that.
void NubraxoDocument::ApplyStandardRules(uint32_t id)
{
    NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    // A value still marked as modified does not drive the rules. OnParameterSet therefore clears
    // the mark before it calls OnParameterChanged; otherwise an accepted write would leave the old
    // limits standing.
    if (set.IsPropertyModified(id, Value))
        return;
    // Without a stored value 1.0 is used, so that a scale such as -v to v keeps some width.
    const double v = GetParameterDouble(id, Value, 1.0);
    kqx::ModifiedOrCreatedCollector collector;
    switch (id)
    {
    // With 3000 the status speed is scaled from -3000 to 3000, the four parameters below may go up
    // to 3000, and the PC setpoint is limited to -3000 and 3000.
    case 0x20001:
        set.Create(0x70101, nullptr);
        SetScale(0x70101, -v, v, &collector);
        for (const uint32_t limited : {0x20002u, 0x2001Au, 0x2001Bu, 0x2003Au})
            SetRuleProperty(limited, LimitHi, kq::TypedValue(v), &collector);
        SetRuleProperty(PCSetpointId, LimitLo, kq::TypedValue(-v), &collector);
        SetRuleProperty(PCSetpointId, LimitHi, kq::TypedValue(v), &collector);
        ResetUnheldSetpoint(&collector);
        set.ApplySpeedLimits(&collector);
        break;
    // With 300 the parameter 0x20001 may not go below 300, and the setpoint gets -300 and 300 as
    // its smallest values for the two directions.
    case 0x20002:
        SetRuleProperty(0x20001, LimitLo, kq::TypedValue(v), &collector);
        SetRuleProperty(PCSetpointId, MinValueNeg, kq::TypedValue(-v), &collector);
        SetRuleProperty(PCSetpointId, MinValuePos, kq::TypedValue(v), &collector);
        ResetUnheldSetpoint(&collector);
        break;
    // A fifth is added on both sides: 10 gives a scale from -12 to 12.
    case 0x20007:
        set.Create(0x60007, nullptr);
        SetScale(0x60007, -1.2 * v, 1.2 * v, &collector);
        SetRuleProperty(0x2001C, LimitHi, kq::TypedValue(v), &collector);
        break;
    case 0x20008:
        set.Create(0x70102, nullptr);
        // Twice the value on both sides: 10 gives -20 to 20. Nothing is collected here, so the id
        // is notified directly.
        SetScale(0x70102, -2.0 * v, 2.0 * v, nullptr);
        NotifyKey(0x70102);
        return;
    case 0x20009:
    case 0x2000A:
    {
        if (id == 0x20009)
            SetRuleProperty(0x2001D, LimitHi, kq::TypedValue(v), &collector);
        // The unit goes out first; the two speeds and the unit text are read only afterwards, so
        // that the setpoint gets them as they stand after the change. ResetControlValues relies on
        // this branch to set the setpoint's limits again.
        set.ApplySpeedUnitToAll(&collector);
        const double n = GetParameterDouble(0x20002, Value, 1.0);
        const double x = GetParameterDouble(0x20001, Value, 1.0);
        const wxString unit = GetParameterString(0x20001, Unit, wxString());
        SetRuleProperty(PCSetpointId, MinValueNeg, kq::TypedValue(-n), &collector);
        SetRuleProperty(PCSetpointId, MinValuePos, kq::TypedValue(n), &collector);
        SetRuleProperty(PCSetpointId, LimitLo, kq::TypedValue(-x), &collector);
        SetRuleProperty(PCSetpointId, LimitHi, kq::TypedValue(x), &collector);
        ResetUnheldSetpoint(&collector);
        SetRuleProperty(PCSetpointId, Unit, kq::TypedValue(unit), &collector);
        break;
    }
    case 0x2000E:
    case 0x20025:
        ApplyStandardAccessRule();
        return;
    default:
        return;
    }
    NotifyKeys(collector.GetIds());
}

// The E-series counterpart of ApplyStandardRules, with the same skip of modified values and the
// same fallback of 1.0.
void NubraxoDocument::ApplyESeriesRules(uint32_t id)
{
    NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    if (set.IsPropertyModified(id, Value))
        return;
    const double v = GetParameterDouble(id, Value, 1.0);
    kqx::ModifiedOrCreatedCollector collector;
    switch (id)
    {
    case 0x20065:
    {
        const wxString unit = GetParameterString(0x20065, Unit, wxString());
        set.Create(0x70101, nullptr);
        SetScale(0x70101, -v, v, &collector);
        for (const uint32_t limited : {0x20066u, 0x200D1u, 0x200D2u, 0x2013Au})
            SetRuleProperty(limited, LimitHi, kq::TypedValue(v), &collector);
        SetRuleProperty(PCSetpointId, LimitLo, kq::TypedValue(-v), &collector);
        SetRuleProperty(PCSetpointId, LimitHi, kq::TypedValue(v), &collector);
        ResetUnheldSetpoint(&collector);
        SetRuleProperty(PCSetpointId, Unit, kq::TypedValue(unit), &collector);
        set.ApplySpeedLimits(&collector);
        break;
    }
    case 0x20066:
        SetRuleProperty(0x20065, LimitLo, kq::TypedValue(v), &collector);
        SetRuleProperty(0x200D1, LimitLo, kq::TypedValue(v), &collector);
        SetRuleProperty(PCSetpointId, MinValueNeg, kq::TypedValue(-v), &collector);
        SetRuleProperty(PCSetpointId, MinValuePos, kq::TypedValue(v), &collector);
        ResetUnheldSetpoint(&collector);
        break;
    case 0x2006B:
        set.Create(0x6000B, nullptr);
        SetScale(0x6000B, -1.2 * v, 1.2 * v, nullptr);
        NotifyKey(0x6000B);
        return;
    case 0x2006C:
        set.Create(0x70102, nullptr);
        SetScale(0x70102, -2.0 * v, 2.0 * v, nullptr);
        NotifyKey(0x70102);
        return;
    case 0x2006D:
    case 0x2006E:
        // The nested calls follow the new unit and renew the setpoint's smallest values, limits
        // and unit. Each has its own collector and notifies its own changes; either does nothing
        // while its parameter is still marked as modified.
        set.ApplySpeedUnitToAll(&collector);
        ApplyESeriesRules(0x20066);
        ApplyESeriesRules(0x20065);
        break;
    case 0x20072:
    case 0x20276:
    case 0x200F0:
        ApplyEAccessRule();
        return;
    default:
        for (const Partners& pair : EPartners)
        {
            if (id == pair.lower)
                SetRuleProperty(pair.upper, LimitHi, kq::TypedValue(v), &collector);
            if (id == pair.upper)
                SetRuleProperty(pair.lower, LimitLo, kq::TypedValue(v), &collector);
        }
        break;
    }
    NotifyKeys(collector.GetIds());
}

// FinishParameterRead calls this once the read is complete, when the compared parameters can be
// expected to be present.
void NubraxoDocument::RunAccessRule()
{
    if (m_eSeries)
        ApplyEAccessRule();
    else
        ApplyStandardAccessRule();
}

// Compares two parameters and sets the levels of groups 1 and 2. With 0x20025 at 5, a 5 in 0x2000E
// gives levels 2 and 3, 105 gives 2 and 2, and anything else gives 3 and 3.
void NubraxoDocument::ApplyStandardAccessRule()
{
    if (!HasParameter(0x2000E) || !HasParameter(0x20025))
        return;
    const int32_t e = GetParameterLong(0x2000E, Value, 0);
    const int32_t c = GetParameterLong(0x20025, Value, 0);
    if (e == c)
    {
        SetGroupAccessLevel(1, 2);
        SetGroupAccessLevel(2, 3);
    }
    else
    {
        // The sum is formed in 64 bits, as adding 100 to a value near the top of the 32-bit range
        // would overflow.
        const int32_t level = static_cast<int64_t>(e) == static_cast<int64_t>(c) + 100 ? 2 : 3;
        SetGroupAccessLevel(1, level);
        SetGroupAccessLevel(2, level);
    }
    NotifyKey(KeyDataSetSelection);
    UpdateAllViews();
}

// Each branch sets all of the groups 2 to 9, so no level from an earlier comparison remains. If
// both reference values are equal, the first match wins and all eight groups get level 2.
void NubraxoDocument::ApplyEAccessRule()
{
    if (!HasParameter(0x20072) || !HasParameter(0x20276) || !HasParameter(0x200F0))
        return;
    const int32_t e = GetParameterLong(0x20072, Value, 0);
    const int32_t a = GetParameterLong(0x20276, Value, 0);
    const int32_t b = GetParameterLong(0x200F0, Value, 0);
    if (e == a)
    {
        for (uint32_t group = 2; group <= 9; ++group)
            SetGroupAccessLevel(group, 2);
    }
    else if (e == b)
    {
        for (const uint32_t group : {2u, 3u, 4u, 5u, 8u})
            SetGroupAccessLevel(group, 2);
        SetGroupAccessLevel(6, 3);
        SetGroupAccessLevel(7, 3);
        SetGroupAccessLevel(9, 3);
    }
    else
    {
        for (uint32_t group = 2; group <= 9; ++group)
            SetGroupAccessLevel(group, 3);
    }
    NotifyKey(KeyDataSetSelection);
    UpdateAllViews();
}

void NubraxoDocument::SetGroupAccessLevel(uint32_t group, int32_t level)
{
    NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    for (size_t i = 0; i < set.Size(); ++i)
    {
        const uint32_t id = set.GetIdAt(i);
        // A parameter without a group yields 0xFFFF here and matches none of the groups the rules
        // pass. Only the low 16 bits count: 0x30002 belongs to group 2.
        if (id < 0x20000 || id > 0x2FFFF || (set.GetULong(id, Group, 0xFFFFFFFF) & 0xFFFF) != group)
            continue;
        set.SetProperty(id, PwlRd, kq::TypedValue(level), kq::CreateOrSet, nullptr);
        set.SetProperty(id, PwlWr, kq::TypedValue(level), kq::CreateOrSet, nullptr);
        // The level comes from a rule and not from the user, so the parameter must not be left
        // looking edited. No collector is used; the access rules notify and refresh the views
        // once, after all groups.
        set.ClearModified(id);
    }
}
