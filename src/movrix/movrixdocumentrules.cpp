// MovrixDocument: parameter-change rules and formulas.
#include "movrix/movrixdocument.h"

#include "common.wx/files/safefilewriter.h"
#include "common.wx/formulas/rpncalc.h"
#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/text/clocaleguard.h"
#include "common.wx/values/tolerance.h"
#include "movrix/movrixdocumentinternal.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spfdatatypes.h"

#include <algorithm>
#include <cmath>

using namespace kqx::ParamKey;

using namespace MovrixDocumentInternal;

namespace
{
// Parameter-change rules.
// Internal key notified when the analog inputs' values were recomputed.
const uint32_t KeyAnalogInputs = 0x10008;
const uint32_t MaxFrequencyId = 0x20001;
const double DefaultMaxFrequency = 50.0;
const uint32_t FrequencyValueId = 0x60049;
const uint32_t MotorPowerId = 0x20147;
const uint32_t MotorSpeedId = 0x20149;
const uint32_t TorqueValueId = 0x60065;
const double DefaultTorqueRange = 50.0;
// From this firmware on the drive tells its active data set.
const uint32_t ActiveDataSetVersion = 0x3005A;
const uint32_t PresetSpeedSelectorId = 0x20170;
const uint32_t PresetSpeedId = 0x2016F;
// Drives whose feature byte is 0, 3 or 4 have the second analog input.
const uint32_t SecondAnalogInputFeatures = 1u << 0 | 1u << 3 | 1u << 4;
const int32_t CurrentSignalType = 2;
// The comparison of two calibration voltages: single-precision tolerance.
const double FloatRelativeTolerance = 0x1p-23;
const double FloatAbsoluteTolerance = 0x1p-126;

// An analog input: its raw value, signal type, process value and calibration
// (voltages x0, x1 in 0.1 V, values y0, y1 and the unit selector).
struct AnalogCalibration
{
    uint32_t inputId;
    uint32_t typeId;
    uint32_t physicalId;
    uint32_t x0Id;
    uint32_t x1Id;
    uint32_t unitId;
    uint32_t y0Id;
    uint32_t y1Id;
};

// ApplyChangeRule picks a row by its position, 0 for the first input and 1 for the second, so the
// order of the rows matters.
const AnalogCalibration AnalogCalibrations[] = {
    {0x90001, 0x20019, AnalogProcessValue1, 0x2001A, 0x2001B, 0x20067, 0x20068, 0x20069},
    {0x90002, 0x20022, AnalogProcessValue2, 0x20023, 0x20024, 0x2006A, 0x2006B, 0x2006C},
};

// Formulas: the lookup table's points are no spline tables; no table number.
const uint32_t LookupTableKind = 0x12;
// The largest uint32_t fails the range check in SetSplineTable, so points that come without a
// SplineIndex are ignored.
const uint32_t NoSplineTable = 0xFFFFFFFF;

// The parameters that each hold one character of the drive's name text.
bool IsNameCharacterId(uint32_t id)
{
    // Two runs of ten ids each, both ends included.
    return (id >= 0x20046 && id <= 0x2004F) || (id >= 0x20090 && id <= 0x20099);
}
}

// The common entry for a change, whether it comes from the drive, a rule or a formula. Formulas
// run last, so they work with what the rule has just set. A name character has no rule of its own;
// it only causes the text to be joined again.
int32_t MovrixDocument::OnParameterChanged(uint32_t id)
{
    OnIoAssignmentChanged(id);
    if (IsNameCharacterId(id))
        JoinTextParameter();
    else
        ApplyChangeRule(id);
    RunFormulasOf(id);
    return 0;
}

void MovrixDocument::ApplyChangeRule(uint32_t id)
{
    if (id == PresetSpeedSelectorId)
    {
        // The reverse of the guard further down: the preset acts on an edit only. An answer from
        // the drive arrives with its marks cleared and must not overwrite the speed.
        if (IsParameterPropertyModified(id, Value))
            ApplyPresetSpeed();
        return;
    }
    // Placed before the guard, so the active data set is asked for whether or not the selection
    // has been written yet.
    if (id == DataSetSelectionId)
    {
        ReadActiveDataSet();
        return;
    }
    // The other rules follow the drive's values only: an edit that has not
    // been written yet changes nothing.
    if (IsParameterPropertyModified(id, Value))
        return;
    switch (id)
    {
    case 0x20000:
        ApplySetpointMinimum();
        break;
    case MaxFrequencyId:
        ApplySetpointLimits();
        break;
    case 0x20019:
    case 0x2001A:
    case 0x2001B:
    case 0x20067:
    case 0x20068:
    case 0x20069:
        ApplyAnalogInputRule(id, 0);
        break;
    case 0x20022:
    case 0x20023:
    case 0x20024:
    case 0x2006A:
    case 0x2006B:
    case 0x2006C:
        // Without the second input its calibration ids have no effect, and no scaling or process
        // value is created for it.
        if (IsFeatureFlagSet(m_feature, SecondAnalogInputFeatures))
            ApplyAnalogInputRule(id, 1);
        break;
    case MotorPowerId:
        // The torque range depends on this value and on the speed, the current ranges on this
        // value alone; that is why the speed below renews only the torque.
        ApplyCurrentScales();
        ApplyTorqueScale();
        break;
    case MotorSpeedId:
        ApplyTorqueScale();
        break;
    case 0x20146:
        ApplySpeedScales();
        break;
    case 0x20144:
        SetScale(0x6004A, 0.0, 500.0);
        Announce(0x6004A);
        break;
    default:
        break;
    }
}

// Passes no observer, so the change enters no collector and nobody is told. Callers that want
// formulas and views to follow must call Announce afterwards.
void MovrixDocument::SetRuleProperty(uint32_t id, const wxString& key, const kq::TypedValue& value)
{
    m_movrixParameters->SetProperty(id, key, value, kq::CreateOrSet, nullptr);
}

void MovrixDocument::SetScale(uint32_t id, double low, double high)
{
    SetRuleProperty(id, ScaleLo, kq::TypedValue(low));
    SetRuleProperty(id, ScaleHi, kq::TypedValue(high));
}

// Runs what depends on the id before the views are told. The ids announced by the rules have no
// rule themselves, so a change travels on through formulas only.
void MovrixDocument::Announce(uint32_t id)
{
    OnParameterChanged(id);
    NotifyKey(id);
}

void MovrixDocument::ApplySetpointMinimum()
{
    const double minimum = GetParameterDouble(0x20000, Value, 0.0);
    const uint32_t setpoint = GetSetpointId();
    // One positive setting becomes a pair for both directions: 5 gives -5 and 5.
    SetRuleProperty(setpoint, MinValueNeg, kq::TypedValue(-minimum));
    SetRuleProperty(setpoint, MinValuePos, kq::TypedValue(minimum));
    Announce(setpoint);
}

void MovrixDocument::ApplySetpointLimits()
{
    double maximum = GetParameterDouble(MaxFrequencyId, Value, DefaultMaxFrequency);
    // A maximum of 0 would leave the setpoint no range at all, so it counts as the default of 50,
    // just like a missing parameter.
    if (maximum == 0.0)
        maximum = DefaultMaxFrequency;
    const uint32_t setpoint = GetSetpointId();
    SetRuleProperty(setpoint, LimitLo, kq::TypedValue(-maximum));
    SetRuleProperty(setpoint, LimitHi, kq::TypedValue(maximum));
    const double value = GetParameterDouble(setpoint, Value, 0.0);
    // A setpoint outside the new limits is pulled to the nearer one: with a maximum of 60, 75
    // becomes 60 and -75 becomes -60. The limits are set first and the announcement follows the
    // correction, so listeners see a consistent set.
    if (value < -maximum)
        SetRuleProperty(setpoint, Value, kq::TypedValue(-maximum));
    else if (value > maximum)
        SetRuleProperty(setpoint, Value, kq::TypedValue(maximum));
    Announce(setpoint);
    SetScale(FrequencyValueId, -maximum, maximum);
    Announce(FrequencyValueId);
}

// The steps build on each other: the scaling sets slope, intercept and lower limit of the process
// value, the last raw value is then converted again, and finally the display ranges are derived
// from the new line.
void MovrixDocument::ApplyAnalogInputRule(uint32_t changedId, size_t input)
{
    const AnalogCalibration& calibration = AnalogCalibrations[input];
    const uint32_t inputId = calibration.inputId;
    const uint32_t physicalId = calibration.physicalId;
    kqx::ModifiedOrCreatedCollector changed;
    ApplyAnalogInputType(changedId, &changed);
    ApplyAnalogScaling(physicalId, &changed);
    // Without a raw value so far there is nothing to convert; the ranges below are still set.
    if (HasParameterProperty(inputId, UnscaledValue))
    {
        m_movrixParameters->StorePhysicalValue(GetParameterDouble(inputId, UnscaledValue, 0.0), inputId, &changed);
        const kqx::ValueIdList ids = changed.GetIds();
        NotifyKeys(ids);
        // The converted value is a result and no edit, so the marks gathered on the way are
        // removed.
        m_movrixParameters->ClearModifiedInList(&ids);
        NotifyKey(KeyAnalogInputs);
    }
    // The input's own range follows its signal type, whichever of its
    // parameters changed.
    const bool current = GetParameterLong(calibration.typeId, Value, 0) == CurrentSignalType;
    SetScale(inputId, current ? 0.0 : -10.0, current ? 20.0 : 10.0);
    Announce(inputId);
    const double slope = GetParameterDouble(physicalId, PhysSlop, 0.0);
    const double intercept = GetParameterDouble(physicalId, PhysYIntercept, 0.0);
    // The line at -10 V. LimitLo holds the voltage x0; if that is above 0, a negative low end is
    // cut to 0. With 2 V to 10 V mapped to 0 to 50, slope is 6.25 and intercept -12.5, so -75
    // becomes 0 and the high end is 62.5 - 12.5 = 50.
    double low = intercept - 10.0 * slope;
    if (GetParameterDouble(physicalId, LimitLo, 0.0) > 0.0 && low < 0.0)
        low = 0.0;
    SetScale(physicalId, low, 10.0 * slope + intercept);
    Announce(physicalId);
}

// Lays a line through the two calibration points and stores it with the process value. Returns
// false, with nothing changed, for an id that is not the process value of either analog input.
bool MovrixDocument::ApplyAnalogScaling(uint32_t physicalId, kqx::ParameterObjectObserver* observer)
{
    const AnalogCalibration* calibration = nullptr;
    for (const AnalogCalibration& candidate : AnalogCalibrations)
        if (candidate.physicalId == physicalId)
            calibration = &candidate;
    if (!calibration)
        return false;
    const MovrixParameterObjectVector& set = *m_movrixParameters;
    const wxString unit = set.GetValueTableText(calibration->unitId, Value, wxString());
    const wxString unit2 = set.GetValueTableText(calibration->unitId, Value2, wxString());
    // Data set 2 keeps its calibration in Value2 of the same parameters; any other answer uses
    // Value.
    const bool second = GetActiveDataSet() == 2;
    const wxString key = second ? Value2 : Value;
    const double y0 = GetParameterDouble(calibration->y0Id, key, 0.0);
    const double y1 = GetParameterDouble(calibration->y1Id, key, 10.0);
    // The voltages are stored in tenths, so 100 means 10 V. With all defaults, 0 to 10 V maps to 0
    // to 10: slope 1, intercept 0.
    const double x0 = 0.1 * GetParameterDouble(calibration->x0Id, key, 0.0);
    const double x1 = 0.1 * GetParameterDouble(calibration->x1Id, key, 100.0);
    // Two equal calibration voltages give no line: the value passes unscaled.
    const double slope = kq::IsNearlyEqual(x0, x1, FloatRelativeTolerance, FloatAbsoluteTolerance)
                             ? 1.0
                             : (y1 - y0) / (x1 - x0);
    // Taken at the second point, so the line passes exactly through x1, y1 as far as rounding
    // allows.
    const double intercept = y1 - slope * x1;
    // Decimals for half a per mille of full scale; a full scale of 0 or below has none to give.
    const double decimals = std::ceil(-std::log10(10.0 / x1 * y1 * 0.005));
    // With x1 = 10, a y1 of 50 gives 0.25 and one decimal, a y1 of 1000 gives 5 and none. For y1 =
    // 0 the logarithm is infinite; the check comes before the cast because converting such a value
    // to an integer is undefined.
    const int32_t precision = std::isfinite(decimals) && decimals > 0.0 ? static_cast<int32_t>(decimals) : 0;

    MovrixParameterObjectVector& parameters = *m_movrixParameters;
    if (!parameters.Has(physicalId))
        parameters.Create(physicalId, observer);
    const auto set3 = [&parameters, observer](uint32_t id, const wxString& property, const kq::TypedValue& value) {
        parameters.SetProperty(id, property, value, kq::CreateOrSet, observer);
    };
    // The process value shows the unit of the active set only, while the calibration values below
    // get both units, as they hold values for both sets.
    set3(physicalId, Unit, kq::TypedValue(second ? unit2 : unit));
    set3(physicalId, Prec, kq::TypedValue(precision));
    set3(physicalId, PhysSlop, kq::TypedValue(slope));
    set3(physicalId, PhysYIntercept, kq::TypedValue(intercept));
    // Read back by ApplyAnalogInputRule to decide whether the range may go below 0.
    set3(physicalId, LimitLo, kq::TypedValue(x0));
    for (uint32_t id : {calibration->y0Id, calibration->y1Id})
    {
        set3(id, Unit, kq::TypedValue(unit));
        set3(id, Unit2, kq::TypedValue(unit2));
    }
    return true;
}

void MovrixDocument::ApplyCurrentScales()
{
    // Twice the value to either side: 1.5 gives -3 to 3. A value of 0 would give an empty range
    // and is replaced by 10.
    double range = 2.0 * GetParameterDouble(MotorPowerId, Value, 1.0);
    if (range == 0.0)
        range = 10.0;
    for (uint32_t id : {0x60061u, 0x60064u})
    {
        SetScale(id, -range, range);
        Announce(id);
    }
}

void MovrixDocument::ApplyTorqueScale()
{
    const double current = GetParameterDouble(MotorPowerId, Value, 1.0);
    // Turns revolutions per minute into radians per second: 1500 gives 1500 * 6.28 / 60 = 157.
    // With a MotorPowerId value of 314 the range becomes 1.5 * 314 / 157 = 3.
    const double angularSpeed = GetParameterDouble(MotorSpeedId, Value, 1.0) * 6.28 / 60.0;
    // A speed of 0 or below takes the default, which also avoids the division by zero.
    double range = angularSpeed > 0.0 ? 1.5 * current / angularSpeed : DefaultTorqueRange;
    if (range == 0.0)
        range = DefaultTorqueRange;
    SetScale(TorqueValueId, -range, range);
    Announce(TorqueValueId);
}

void MovrixDocument::ApplySpeedScales()
{
    double rated = GetParameterDouble(0x20146, Value, 1.0);
    if (rated == 0.0)
        rated = 10.0;
    // Both scales start at 0 and reach half as far again as the rated value: 50 gives 0 to 75, and
    // a rated value of 0 gives 0 to 15.
    for (uint32_t id : {0x6004Bu, 0x60062u})
    {
        SetScale(id, 0.0, 1.5 * rated);
        Announce(id);
    }
}

// Selector 1 sets the speed to 100 and 2 sets it to 200; any other choice leaves the present speed
// alone.
void MovrixDocument::ApplyPresetSpeed()
{
    const int32_t preset = GetParameterLong(PresetSpeedSelectorId, Value, 0);
    if (preset == 1 || preset == 2)
        SetParameterAttribute(PresetSpeedId, Value, kq::TypedValue(100 * preset), true, nullptr, -1);
}

void MovrixDocument::ReadActiveDataSet()
{
    // Older firmware has no active data set to tell.
    if (!IsDataSetSelectionOn() || GetDeviceVersion() < ActiveDataSetVersion)
        return;
    // Once the parameter exists, ReadParameter also asks for it with each analog process value.
    if (!HasParameter(ActiveDataSetId))
        CreateParameterFromNative(KindOf(ActiveDataSetId), static_cast<uint16_t>(ActiveDataSetId & 0xFFFF), false);
    ReadParameter(ActiveDataSetId);
}

// Rebuilds the table from the Formula properties of all parameters. Emptying it first keeps a
// second run from entering each formula twice.
void MovrixDocument::CompileFormulas()
{
    ClearFormulaTable();
    const MovrixParameterObjectVector& set = *m_movrixParameters;
    for (size_t i = 0; i < set.Size(); ++i)
    {
        const uint32_t id = set.GetIdAt(i);
        if (set.HasProperty(id, Formula))
        {
            wxString text = set.GetString(id, Formula, wxString());
            // The double sign must go first. For parameter 0x60049, "##" becomes "0x60049" and
            // "#70058" becomes "0x70058"; the other way round "##" would turn into "0x0x".
            text.Replace("##", wxString::Format("0x%x", id));
            text.Replace("#", "0x");
            CompileFormula(text, id);
        }
        if (set.HasProperty(id, SplineDataPoints) && KindOf(id) != LookupTableKind)
            SetSplineTable(set.GetULong(id, SplineIndex, NoSplineTable),
                           set.GetString(id, SplineDataPoints, wxString()));
    }
}

void MovrixDocument::SetSplineTable(uint32_t number, const wxString& points)
{
    // Numbers in the points are written with a decimal point, whatever the user's locale says.
    kq::CLocaleGuard guard(LC_ALL);
    // A text that does not read leaves the table as it was.
    SplineTable check;
    // The text is tried on a table of its own first, so that the shared one is touched only by a
    // text known to read.
    if (number < SplineTableSet::TableCount && check.SetText(points))
        GetSplineTables().SetTable(number, points);
}

void MovrixDocument::ClearFormulaTable()
{
    GetFormulaTable().clear();
}

void MovrixDocument::CompileFormula(const wxString& text, uint32_t id)
{
    // Shared, because the table gets one entry per variable that the formula reads, all holding
    // the same program. A formula that reads no variable gets no entry and is released on return.
    const auto program = std::make_shared<RPNCalc>();
    kqx::ParameterObjectRPNCalcVar& variables = GetCalcVariables();
    {
        kq::CLocaleGuard guard(LC_ALL);
        // A text that does not compile is dropped without a word, also the
        // steps before its error.
        if (!program->Parse(text.mb_str(wxConvLibc), &variables))
            return;
    }
    std::vector<uint32_t> read;
    program->GetReadVariables(read);
    wxString requestIds;
    for (uint32_t variable : read)
    {
        const uint32_t variableId = variables.GetParameterIdAt(variable);
        GetFormulaTable().emplace_back(variableId, program);
        // Lets RunFormulasOf leave at once for parameters that no formula reads, without searching
        // the table.
        SetRuleProperty(variableId, HasDependent, kq::TypedValue(true));
        program->Evaluate(&variables, nullptr);
        // Collects the sources that can be asked from the drive, in decimal and parted by '|',
        // such as "458840|393294". With this list set, ReadParameter for the formula's own
        // parameter requests these instead.
        if (IsActualValueId(variableId))
            requestIds << (requestIds.empty() ? "" : "|") << variableId;
    }
    if (!requestIds.empty())
        SetRuleProperty(id, RequestIds, kq::TypedValue(requestIds));
}

void MovrixDocument::RunFormulasOf(uint32_t id)
{
    if (!GetParameterBool(id, HasDependent, false))
        return;
    // By index and with the program held: a formula's consequences may reach this table again.
    for (size_t i = 0; i < GetFormulaTable().size(); ++i)
    {
        if (GetFormulaTable()[i].first != id)
            continue;
        const std::shared_ptr<RPNCalc> program = GetFormulaTable()[i].second;
        RunFormula(*program);
    }
}

void MovrixDocument::RunFormula(RPNCalc& program)
{
    // A program that is already running is not entered again. If one formula writes what another
    // reads and that one writes back, the circle ends here instead of recursing forever.
    if (std::find(m_runningFormulas.begin(), m_runningFormulas.end(), &program) != m_runningFormulas.end())
        return;
    m_runningFormulas.push_back(&program);
    kqx::ParameterObjectRPNCalcVar& variables = GetCalcVariables();
    program.Evaluate(&variables, &GetSplineTables());
    std::vector<uint32_t> written;
    program.GetWrittenVariables(written);
    for (uint32_t variable : written)
    {
        const uint32_t id = variables.GetParameterIdAt(variable);
        // A computed result is no edit. Clearing the mark before OnParameterChanged also matters
        // because most rules ignore values still marked modified.
        m_movrixParameters->ClearModified(id);
        NotifyKey(id);
        if (GetParameterBool(id, HasDependent, false))
            OnParameterChanged(id);
    }
    // Nested runs have removed their own entries by now, so the last entry is this program.
    m_runningFormulas.pop_back();
}

// Both setpoint rules take their target from here, so limits and minimum land on the same
// parameter: 0xD005D where the document has it, else 0xD005B.
uint32_t MovrixDocument::GetSetpointId() const
{
    return HasParameter(0xD005D) ? 0xD005D : 0xD005B;
}
