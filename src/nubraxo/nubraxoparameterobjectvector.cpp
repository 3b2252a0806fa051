/*
 * Turns the records a drive sends into typed properties of parameter objects, and turns edited
 * values back into the 16-bit words to write. A reply enters through StoreParameterReply, which
 * tries the special cases of the active series and otherwise stores a plain scaled value. Storing
 * leaves the precision, the scale and the limits beside the value, and GetRawParameterValue relies
 * on them to undo the scaling. Speeds and frequencies also depend on the stored speed and
 * frequency parameters, so ApplySpeedUnitToAll has to run again when those change. m_eSeries
 * selects the id tables and rules.
 */
#include "nubraxo/nubraxoparameterobjectvector.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectobserver.h"
#include "common.wx/system/filetime.h"
#include "core/familyrules.h"
#include "core/inverterparametertemplates.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace kqx::ParamKey;

namespace
{
// Values counted in frequency steps: StoreParameterValue takes their scale from GetFrequencyScale
// instead of the reported decimals, and ApplySpeedUnit may then turn them into speeds.
const uint32_t StandardScaledIds[] = {0x20001, 0x20002, 0x20014, 0x20015, 0x20016, 0x20017, 0x60003, 0x70101};
const uint32_t EScaledIds[] = {0x20065, 0x20066, 0x200C9, 0x200CA, 0x200CB, 0x200CC, 0x200CD, 0x200CE, 0x200CF,
                               0x200D0, 0x200D1, 0x200D2, 0x2013A, 0x2032A, 0x20331, 0x20332, 0x60004, 0x60006,
                               0x60007, 0x60019, 0x6003B, 0x6003F, 0x70101};
// The limits of these ids follow parameter 0x20065 through ApplySpeedLimits. They are all in
// EScaledIds too, so value and limits are converted together.
const uint32_t ESpeedLimitIds[] = {0x200C9, 0x200CA, 0x200CB, 0x200CC, 0x200CD, 0x200CE, 0x200CF, 0x200D0, 0x2032A};

// The same id can mean different things in the two series: 0x6001B is an operating time here but a
// two-part value in ETwoPartValues. Keep the tables apart.
const uint32_t StandardOperatingTimes[] = {0x6000A, 0x6000B, 0x6000C, 0x6000E, 0x60017, 0x60018, 0x6001B, 0x6002B};
const uint32_t EOperatingTimes[] = {0x60017, 0x60018, 0x6001F, 0x60020, 0x60021, 0x60022, 0x60041};
const uint32_t ETwoPartValues[] = {0x6001A, 0x6001B, 0x60023, 0x60035, 0x60036, 0x60039, 0x6004D, 0x6004E};
const uint32_t ErrorTimeIds[] = {0x603F5, 0x607DD, 0x60BC5, 0x60FAD};
const uint32_t CurrentErrorsId = 0x6000D;
const uint32_t FirstCurrentError = 0xB0000;
// The E series marks a value shown as an integer by this last word.
const int32_t IntegerMark = 109;

// The E series' parameter-list entries: entries first to last are the
// parameters 0x20000 + entry + offset.
struct ListRange
{
    int32_t first;
    int32_t last;
    int32_t offset;
};
// The ranges begin at indexes 101, 201 and so on up to 901: entry 27 gives 27 + 174 = 201, id
// 0x200C9, and entry 204 gives 204 + 697 = 901. Entry 0 belongs to no range.
const ListRange EListRanges[] = {{1, 26, 100},    {27, 67, 174},   {68, 88, 233},   {89, 109, 312}, {110, 130, 391},
                                 {131, 161, 470}, {162, 182, 539}, {183, 203, 618}, {204, 247, 697}};
const size_t StandardListEntries = 60;

const wchar_t* const VoltageClasses[] = {L"115 V/115 V", L"115 V/230 V", L"230 V/230 V", L"400 V/400 V",
                                         L"460 V (400 V)/460 V (400 V)", L"525 V/525 V", L"600 V/600 V"};

template <size_t N>
bool Contains(const uint32_t (&ids)[N], uint32_t id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

uint32_t KindOf(uint32_t id)
{
    return id >> 16;
}

// The index is read as a signed 16-bit number: 0x603F5 gives 1013, while an index of 0x8000 or
// more comes out negative.
int32_t SignedIndexOf(uint32_t id)
{
    return static_cast<int16_t>(id & 0xFFFF);
}

// Joins two bytes, low byte first. The position counts words, not bytes as in Int32At: word 3 is
// bytes 6 and 7.
uint16_t Word16(const NubraxoParameterObjectVector::BlockRecord& record, size_t word)
{
    return static_cast<uint16_t>(record[2 * word] | record[2 * word + 1] << 8);
}

// Low byte first. The bytes are gathered unsigned, so shifting the top one cannot overflow a
// signed integer; the sign appears only in the final cast.
int32_t Int32At(const NubraxoParameterObjectVector::BlockRecord& record, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(record[offset + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

// Milliseconds since 1970 on the system clock: the windows tell a live value
// from an old one by comparing this stamp with that clock.
uint64_t MillisecondsNow()
{
    // File times count steps of 100 ns, so dividing by 10000 gives milliseconds.
    return (kq::GetCurrentFileTime() - kq::FileTimeOfUnixEpoch) / 10000;
}

// The hundreds go before the point and the rest after it: 123 gives "v 1.23", with a space because
// the first number is padded to two places.
wxString VersionText(uint16_t word)
{
    return wxString::Format("v%2d.%02d", word / 100, word % 100);
}

wxString HexWordText(uint16_t word)
{
    return wxString::Format("0x%04X", static_cast<unsigned>(word));
}

// The low byte of the type names the storage. The test relies on the numeric kinds lying next to
// each other from kq::TvInt64 to kq::TvDouble.
bool IsNumeric(const kq::TypedValue& value)
{
    const uint32_t storage = value.GetType() & 0xFF;
    return storage >= kq::TvInt64 && storage <= kq::TvDouble;
}
}

// Describes standard-series parameters that pack several settings in one word. Part n has the
// index of the whole plus 1000 times n: 0x2001E is index 30, and its parts are 1030, 2030 and
// 3030. The masks of one word must not overlap, since GetRawParameterValue adds the shifted parts.
// An empty result means that the id is not composed.
std::vector<NubraxoParameterObjectVector::ComposedPart> NubraxoParameterObjectVector::GetComposedParts(uint32_t id)
{
    switch (id)
    {
    case 0x2001E: return {{0x20406, 0xFF, 0}, {0x207EE, 0xF00, 8}, {0x20BD6, 0xF000, 12}};
    case 0x20020: return {{0x20408, 0xFF, 0}, {0x207F0, 0xFF00, 8}};
    case 0x20024: return {{0x2040C, 0xFF, 0}, {0x207F4, 0xF00, 8}, {0x20BDC, 0xF000, 12}};
    case 0x20028: return {{0x20410, 0x3FFF, 0}, {0x207F8, 0xC000, 14}};
    case 0x2003C: return {{0x20424, 0xF, 0}, {0x2080C, 0xF0, 4}};
    default: return {};
    }
}

// Passes no observer, so a caller that wants listeners told must notify them itself, as
// StampArrival does.
void NubraxoParameterObjectVector::SetDerived(uint32_t id, const wchar_t* key, const kq::TypedValue& value)
{
    SetProperty(id, key, value, kq::CreateOrSet, nullptr);
}

// Renews the time even when the value is unchanged, so a repeated equal reading still counts as
// fresh.
void NubraxoParameterObjectVector::StampArrival(uint32_t id, kqx::ParameterObjectObserver* observer)
{
    SetDerived(id, Timestamp, kq::TypedValue(MillisecondsNow()));
    if (observer)
        observer->OnModified(id, nullptr);
}

void NubraxoParameterObjectVector::UpdateDerivedProperties(uint32_t id)
{
    if (!Has(id))
        return;
    // A missing label is taken as the sign that the template has not been applied yet. Once a
    // label is there, later calls skip the lookup and leave the properties alone.
    if (!HasProperty(id, Label) && GetTemplates())
        if (const kqx::ParameterObject* source = GetTemplates()->GetTemplateVector().Find(id))
            SetPropertiesFromMap(id, source->GetProperties(), kq::CreateOrSet, nullptr);
    if (KindOf(id) == 2)
    {
        // FilterGroup mirrors Group, or is -1 when there is none. Its modified mark is cleared
        // because the copy is not an edit.
        SetDerived(id, FilterGroup, kq::TypedValue(GetLong(id, Group, -1)));
        ClearPropertyModified(id, FilterGroup);
    }
}

// Returns false when no id can be formed or when the object is already there, so an existing
// parameter is not overwritten with placeholders.
bool NubraxoParameterObjectVector::CreateFromNative(uint32_t kind, uint16_t index, bool markModified)
{
    const uint32_t id = MakeNubraxoValueId(kind, index);
    if (id == 0 || Has(id))
        return false;
    Create(id, nullptr);
    if (kind == 2)
    {
        // The limits span the whole float range, so IsWithinLimits accepts any finite float. The
        // negative lower one also makes GetRawWord use the signed range until real limits are
        // stored.
        const double widest = std::numeric_limits<float>::max();
        const std::pair<const wchar_t*, kq::TypedValue> placeholder[] = {
            {Unit, kq::TypedValue(wxString())},
            {Group, kq::TypedValue(0)},
            {Index, kq::TypedValue(index)},
            {GroupIndex, kq::TypedValue(0)},
            {PwlRd, kq::TypedValue(5)},
            {PwlWr, kq::TypedValue(5)},
            {Value, kq::TypedValue(0.0)},
            {LimitLo, kq::TypedValue(-widest)},
            {LimitHi, kq::TypedValue(widest)},
        };
        for (const auto& [key, value] : placeholder)
            SetProperty(id, key, value, kq::CreateOrConvert, nullptr);
    }
    if (markModified)
        MarkAllModified(id);
    return true;
}

void NubraxoParameterObjectVector::RefreshFromTemplates()
{
    if (Size() == 0)
        return;
    for (size_t i = 0; i < Size(); ++i)
    {
        const uint32_t id = GetIdAt(i);
        if (GetTemplates())
            if (const kqx::ParameterObject* source = GetTemplates()->GetTemplateVector().Find(id))
            {
                CopyPropertyFromMap(id, Label, source->GetProperties());
                CopyPropertyFromMap(id, ValueTable, source->GetProperties());
                ClearPropertyModified(id, ValueTable);
            }
        UpdateDerivedProperties(id);
    }
    // Runs after the loop, since UpdateDerivedProperties may copy template properties onto an
    // object and the speed unit has to be applied on top of them.
    ApplySpeedUnitToAll(nullptr);
    // A label can come from the copy above or from UpdateDerivedProperties, so the marks are
    // cleared in one last pass.
    for (size_t i = 0; i < Size(); ++i)
        ClearPropertyModified(GetIdAt(i), Label);
}

// Drive records.

bool NubraxoParameterObjectVector::StoreDriveInfo(const BlockRecord& record, kqx::ParameterObjectObserver* observer)
{
    SetValueULong(0x50033, Word16(record, 0), observer);
    const uint16_t voltage = Word16(record, 1);
    // An index beyond the table gives an empty text instead of reading past its end.
    SetValueString(0x50034, voltage < std::size(VoltageClasses) ? wxString(VoltageClasses[voltage]) : wxString(),
                   observer);
    // The word counts hundredths: 75 becomes 0.75, rounded to float precision.
    SetValueDouble(0x50035, static_cast<double>(static_cast<float>(Word16(record, 2) * 0.01)), observer);
    SetDerived(0x50035, Unit, kq::TypedValue(wxString(Word16(record, 3) == 1 ? "HP" : "kW")));
    SetValueULong(0x50037, Word16(record, 4), observer);
    SetDerived(0x50037, Unit, kq::TypedValue(wxString("ph")));
    SetValueString(0x50038, HexWordText(Word16(record, 6)), observer);
    SetValueString(0x50039, VersionText(Word16(record, 7)), observer);
    SetValueString(0x5003A, HexWordText(Word16(record, 8)), observer);
    SetValueString(0x5003B, VersionText(Word16(record, 9)), observer);
    SetValueString(0x5003C, HexWordText(Word16(record, 10)), observer);
    return true;
}

bool NubraxoParameterObjectVector::StoreDriveStatus(const BlockRecord& record, kqx::ParameterObjectObserver* observer)
{
    const uint32_t state = static_cast<uint32_t>(Int32At(record, 0));
    SetValueULong(0x70058, state, observer);
    // The second number counts only in state 2; in other states 0 is stored, so that no old value
    // stays visible.
    SetValueULong(0x70077, state == 2 ? static_cast<uint32_t>(Int32At(record, 4)) : 0, observer);
    const uint32_t statusValue = 0x70101;
    SetValueDouble(statusValue, Int32At(record, 32), observer);
    // The value just stored is still raw, so the scale is set to 1 before ApplySpeedUnit divides
    // by it. If the scale of the previous record stayed in place, the raw number would be divided
    // by that one. With no speed set and a step of 1/60, 3000 becomes 50 Hz.
    SetDerived(statusValue, ScalingFactor, kq::TypedValue(1.0));
    SetDerived(statusValue, Timestamp, kq::TypedValue(MillisecondsNow()));
    SetDerived(statusValue, PhysSlop, kq::TypedValue(1.0));
    if (observer)
        observer->OnModified(statusValue, nullptr);
    UpdateDerivedProperties(statusValue);
    ApplySpeedUnit(statusValue, nullptr);
    const uint32_t bits = static_cast<uint32_t>(Int32At(record, 8));
    const uint32_t further = static_cast<uint32_t>(Int32At(record, 12));
    // The number of flags depends on the series. Bit n becomes the object 0x30100 + n, lowest bit
    // first.
    const uint32_t statusBits = m_eSeries ? 3 : 4;
    for (uint32_t bit = 0; bit < statusBits; ++bit)
        SetValueBool(0x30100 + bit, (bits >> bit & 1) != 0, observer);
    const uint32_t furtherBits = m_eSeries ? 2 : 1;
    for (uint32_t bit = 0; bit < furtherBits; ++bit)
        SetValueBool(0x80100 + bit, (further >> bit & 1) != 0, observer);
    return true;
}

bool NubraxoParameterObjectVector::StoreDriveVariables(const BlockRecord& record,
                                                       kqx::ParameterObjectObserver* observer)
{
    // The first number is stored twice: in tenths here, 123 giving 12.3, and unscaled as 0x170001
    // in the loop below.
    const uint32_t tenths = 0x70102;
    SetValueDouble(tenths, Int32At(record, 0) * 0.1, observer);
    SetDerived(tenths, Timestamp, kq::TypedValue(MillisecondsNow()));
    SetDerived(tenths, PhysSlop, kq::TypedValue(0.1));
    if (observer)
        observer->OnModified(tenths, nullptr);
    UpdateDerivedProperties(tenths);
    for (uint32_t i = 0; i < 5; ++i)
        SetValueULong(0x170001 + i, static_cast<uint32_t>(Int32At(record, 4 * i)), observer);
    // The bytes at offsets 20 to 35 are passed over; the last two ids take offsets 36 and 40.
    SetValueULong(0x170006, static_cast<uint32_t>(Int32At(record, 36)), observer);
    SetValueULong(0x170007, static_cast<uint32_t>(Int32At(record, 40)), observer);
    return true;
}

void NubraxoParameterObjectVector::SetListAccess(uint32_t id, int32_t flag, kqx::ParameterObjectObserver* observer)
{
    Create(id, observer);
    const int32_t level = flag != 0 ? 3 : 2;
    SetProperty(id, PwlRd, kq::TypedValue(level), kq::CreateOrConvert, observer);
    SetProperty(id, PwlWr, kq::TypedValue(level), kq::CreateOrConvert, observer);
    UpdateDerivedProperties(id);
}

// Standard entry i belongs to parameter i + 1: entry 29 is 0x2001E, whose flag goes to its three
// parts and not to the word itself. Entries past the 60th are ignored. The E series goes through
// EListRanges and sets only ids that have a template, so without templates nothing changes there.
void NubraxoParameterObjectVector::ApplyParameterListAccess(const std::vector<int32_t>& values,
                                                            kqx::ParameterObjectObserver* observer)
{
    if (values.empty())
        return;
    if (!m_eSeries)
    {
        for (size_t i = 0; i < values.size() && i < StandardListEntries; ++i)
        {
            const uint32_t id = 0x20000 + static_cast<uint32_t>(i) + 1;
            const std::vector<ComposedPart> parts = GetComposedParts(id);
            if (parts.empty())
                SetListAccess(id, values[i], observer);
            for (const ComposedPart& part : parts)
                SetListAccess(part.id, values[i], observer);
        }
        return;
    }
    const kqx::ParameterObjectVector* templates = GetTemplates() ? &GetTemplates()->GetTemplateVector() : nullptr;
    // A list shorter than the table ends the ranges early.
    for (const ListRange& range : EListRanges)
        for (int32_t i = range.first; i <= range.last && static_cast<size_t>(i) < values.size(); ++i)
        {
            const uint32_t id = 0x20000 + static_cast<uint32_t>(i + range.offset);
            if (templates && templates->Has(id))
                SetListAccess(id, values[static_cast<size_t>(i)], observer);
        }
}

// Single values.

NubraxoParameterObjectVector::ValueRecord NubraxoParameterObjectVector::SplitValue(const ValueRecord& record,
                                                                                   uint32_t mask, uint32_t shift)
{
    ValueRecord split = record;
    // The first three words are the value, its upper and its lower limit, so all three are cut
    // alike: mask 0xF00 and shift 8 turn 0x1234 into 2. The decimals are cleared below, because a
    // part is a whole number.
    for (size_t word = 0; word < 3; ++word)
        split[word] = static_cast<int32_t>((static_cast<uint32_t>(record[word]) & mask) >> shift);
    split[3] = 0;
    return split;
}

// Reverse of SplitValue for one word: 2 with shift 8 and mask 0xF00 gives 0x200. Bits outside the
// mask are lost, so GetRawParameterValue checks the range first.
uint32_t NubraxoParameterObjectVector::PackBits(uint32_t value, uint32_t mask, uint32_t shift)
{
    return (value << shift) & mask;
}

// Word 0 is the value, 1 the upper limit, 2 the lower limit and 3 the number of decimals; word 5
// can hold the E series' integer mark. With 2 decimals, a raw 150 is scaled by 0.01 and kept as
// 1.5.
bool NubraxoParameterObjectVector::StoreParameterValue(uint32_t id, const ValueRecord& record,
                                                       kqx::ParameterObjectObserver* observer)
{
    Create(id, observer);
    int32_t decimals = record[3];
    double scale = std::pow(10.0, -static_cast<double>(decimals));
    // The mark clears the decimals after the scale was computed from them. Unless the id is a
    // scaled one, the raw number is then stored as it is, and a Prec of 0 makes GetRawWord round
    // it without the scale.
    if (m_eSeries && record[5] == IntegerMark)
        decimals = 0;
    const bool scaled = IsScaledValueId(id);
    if (scaled)
        scale = GetFrequencyScale();
    SetDerived(id, RawValue, kq::TypedValue(record[0]));
    SetDerived(id, Prec, kq::TypedValue(decimals));
    SetDerived(id, ScalingFactor, kq::TypedValue(scale));
    const bool parameter = KindOf(id) == 2;
    if (KindOf(id) == 6)
    {
        StampArrival(id, observer);
        SetDerived(id, PhysSlop, kq::TypedValue(scale));
    }
    // A speed or frequency is kept in the unit of its scale even when the
    // drive reports no decimals, so that its raw value can be found again.
    if (decimals != 0 || scaled)
    {
        CreateAndSetProperty(id, Value, kq::TypedValue(record[0] * scale), kq::CreateOrConvert, observer);
        if (parameter)
        {
            SetDerived(id, LimitLo, kq::TypedValue(record[2] * scale));
            SetDerived(id, LimitHi, kq::TypedValue(record[1] * scale));
        }
    }
    else
    {
        CreateAndSetProperty(id, Value, kq::TypedValue(record[0]), kq::CreateOrConvert, observer);
        if (parameter)
        {
            SetDerived(id, LimitLo, kq::TypedValue(record[2]));
            SetDerived(id, LimitHi, kq::TypedValue(record[1]));
        }
    }
    UpdateDerivedProperties(id);
    // The value and its limits are in frequency units by now, with the matching scale stored
    // beside them; ApplySpeedUnit needs that scale to get back to raw steps.
    if (scaled)
        ApplySpeedUnit(id, nullptr);
    return true;
}

bool NubraxoParameterObjectVector::StoreParameterReply(uint32_t id, const ValueRecord& record,
                                                       kqx::ParameterObjectObserver* observer)
{
    // The handler of a series returns false for ids it has no special case for, and those are
    // stored as plain values.
    const bool handled = m_eSeries ? StoreEReply(id, record, observer) : StoreStandardReply(id, record, observer);
    if (!handled)
        StoreParameterValue(id, record, observer);
    return true;
}

bool NubraxoParameterObjectVector::StoreStandardReply(uint32_t id, const ValueRecord& record,
                                                      kqx::ParameterObjectObserver* observer)
{
    const std::vector<ComposedPart> parts = GetComposedParts(id);
    if (!parts.empty())
    {
        // The parts become objects of their own; the composed id itself gets none here.
        for (const ComposedPart& part : parts)
            StoreParameterValue(part.id, SplitValue(record, part.mask, part.shift), observer);
        return true;
    }
    ValueRecord changed = record;
    switch (id)
    {
    case 0x60001:
    case 0x60002:
        // Scales so that 4096 becomes 1000. Widening to 64 bits keeps the product from overflowing
        // before the division.
        changed[0] = static_cast<int32_t>(static_cast<int64_t>(record[0]) * 125 / 512);
        StoreParameterValue(id, changed, observer);
        return true;
    case 0x60015:
    case 0x60016:
        StoreFourParts(id, record, observer);
        return true;
    case 0x6001A:
        // One record holds two readings: word 0 with one decimal goes to the index plus 1000, word
        // 1 as a whole number to the index plus 2000. The decimals must be set back to 0 in
        // between, since the same copy is reused.
        changed[3] = 1;
        StoreParameterValue(id + 1000, changed, observer);
        changed[0] = record[1];
        changed[3] = 0;
        StoreParameterValue(id + 2000, changed, observer);
        return true;
    case 0x6001E:
        StoreNumberText(id, record, observer);
        return true;
    case 0x6001F:
        // As for 0x6001A, but both readings have one decimal.
        changed[3] = 1;
        StoreParameterValue(id + 1000, changed, observer);
        changed[0] = record[1];
        StoreParameterValue(id + 2000, changed, observer);
        return true;
    default:
        break;
    }
    if (Contains(StandardOperatingTimes, id))
        StoreOperatingTime(id, record, observer);
    else if (id == CurrentErrorsId)
        StoreCurrentErrors(record, observer);
    else if (Contains(ErrorTimeIds, id))
        StoreErrorTime(id, record, observer);
    else
        return false;
    return true;
}

bool NubraxoParameterObjectVector::StoreEReply(uint32_t id, const ValueRecord& record,
                                               kqx::ParameterObjectObserver* observer)
{
    ValueRecord changed = record;
    switch (id)
    {
    case 0x60003:
        // The drive's own copy of the output frequency: shown through 0x70101.
        return true;
    case 0x60008:
    case 0x60009:
    case 0x6000A:
    case 0x6000C:
        // Again 4096 becomes 1000; the shift by 12 divides by 4096.
        changed[0] = static_cast<int32_t>((static_cast<uint32_t>(record[0]) * 1000u) >> 12);
        StoreParameterValue(id, changed, observer);
        return true;
    case 0x6001E:
        StoreNumberText(id, record, observer);
        return true;
    case 0x60033:
    case 0x60034:
        StoreFourParts(id, record, observer);
        return true;
    case 0x60049:
        Create(id, observer);
        // Word 0 is split at 60: 125 gives 02:05.
        SetValueString(id, wxString::Format("%02d:%02d", record[0] / 60, record[0] % 60), observer);
        StampArrival(id, observer);
        UpdateDerivedProperties(id);
        return true;
    case 0x6004F:
        // The targets are index 0x4F plus 1000 and plus 2000. Both words are split at the
        // hundreds: 105 gives 1.05.
        SetValueString(0x60437, wxString::Format("%d.%02d", record[0] / 100, record[0] % 100), observer);
        SetValueString(0x6081F, wxString::Format("%d.%02d", record[1] / 100, record[1] % 100), observer);
        UpdateDerivedProperties(0x60437);
        UpdateDerivedProperties(0x6081F);
        return true;
    default:
        break;
    }
    if (Contains(EOperatingTimes, id))
        StoreOperatingTime(id, record, observer);
    else if (id == CurrentErrorsId)
        StoreCurrentErrors(record, observer);
    else if (Contains(ErrorTimeIds, id))
        StoreErrorTime(id, record, observer);
    else if (Contains(ETwoPartValues, id))
    {
        // Both readings share the limits and decimals of the record; only word 0 is exchanged for
        // the second.
        StoreParameterValue(id + 1000, record, observer);
        changed[0] = record[1];
        StoreParameterValue(id + 2000, changed, observer);
    }
    else
        return false;
    return true;
}

// Word 0 holds the hours and word 1 the seconds beyond them: 7 and 125 give 7:02:05. The result is
// kept as text.
void NubraxoParameterObjectVector::StoreOperatingTime(uint32_t id, const ValueRecord& record,
                                                      kqx::ParameterObjectObserver* observer)
{
    Create(id, observer);
    SetValueString(id, wxString::Format("%d:%02d:%02d", record[0], record[1] / 60, record[1] % 60), observer);
    StampArrival(id, observer);
    UpdateDerivedProperties(id);
}

void NubraxoParameterObjectVector::StoreCurrentErrors(const ValueRecord& record,
                                                      kqx::ParameterObjectObserver* observer)
{
    // Two codes per word, low byte first: 0x0201 in word 0 gives 1 and then 2. The four go to
    // 0xB0000 up to 0xB0003 in this order.
    const int32_t errors[] = {record[0] & 0xFF, record[0] >> 8, record[1] & 0xFF, record[1] >> 8};
    for (uint32_t i = 0; i < 4; ++i)
    {
        const uint32_t id = FirstCurrentError + i;
        Create(id, observer);
        CreateAndSetProperty(id, Value, kq::TypedValue(errors[i]), kq::CreateOrConvert, observer);
    }
}

void NubraxoParameterObjectVector::StoreErrorTime(uint32_t id, const ValueRecord& record,
                                                  kqx::ParameterObjectObserver* observer)
{
    // The indexes in ErrorTimeIds are 1013, 2013, 3013 and 4013, so this gives 0 to 3, and the
    // time lands on the object that StoreCurrentErrors fills for the same position.
    const uint32_t error = FirstCurrentError + static_cast<uint32_t>((SignedIndexOf(id) - 1013) / 1000);
    Create(error, observer);
    // Hours and seconds are joined into seconds: 2 and 125 give 7325.
    SetProperty(error, TimeStamp, kq::TypedValue(record[0] * 3600 + record[1]), kq::CreateOrConvert, observer);
}

void NubraxoParameterObjectVector::StoreFourParts(uint32_t id, const ValueRecord& record,
                                                  kqx::ParameterObjectObserver* observer)
{
    // Words 4, 3 and 5 form one number with the weights 4096, 256 and 1: the values 1, 2 and 3
    // give 4096 + 512 + 3 = 4611. StoreNumberText uses the same formula, so change both together.
    const int32_t packed = record[4] * 4096 + record[3] * 256 + record[5];
    const int32_t parts[] = {record[0], record[1], record[2], packed};
    for (uint32_t i = 0; i < 4; ++i)
    {
        const uint32_t part = id + 1000 * (i + 1);
        Create(part, observer);
        CreateAndSetProperty(part, Value, kq::TypedValue(parts[i]), kq::CreateOrConvert, observer);
        UpdateDerivedProperties(part);
        StampArrival(part, observer);
    }
}

void NubraxoParameterObjectVector::StoreNumberText(uint32_t id, const ValueRecord& record,
                                                   kqx::ParameterObjectObserver* observer)
{
    const int32_t packed = record[4] * 4096 + record[3] * 256 + record[5];
    Create(id, observer);
    // The widths pad with zeros: 12, 345, 6 and 7 give 12034506007. A number too large for its
    // width is not cut and makes the text longer.
    SetValueString(id, wxString::Format("%02d%04d%02d%03d", record[0], record[1], record[2], packed), observer);
    UpdateDerivedProperties(id);
}

// Raw values for writing.

bool NubraxoParameterObjectVector::IsWithinLimits(uint32_t id, double number) const
{
    // The tolerance grows with the limit, being 0.000005 at 5000, so that rounding in raw value
    // times scale does not reject a value equal to its limit. A limit that is absent does not
    // restrict.
    const double tolerance = 1e-9;
    if (HasProperty(id, LimitLo))
    {
        const double low = GetDouble(id, LimitLo, 0.0);
        if (number < low - tolerance * std::max(1.0, std::abs(low)))
            return false;
    }
    if (HasProperty(id, LimitHi))
    {
        const double high = GetDouble(id, LimitHi, 0.0);
        if (number > high + tolerance * std::max(1.0, std::abs(high)))
            return false;
    }
    return true;
}

// A composed parameter has its values in its parts, so those are tested in place of the word, and
// one part out of range is enough. Values that are not numeric are not judged.
bool NubraxoParameterObjectVector::IsOutsideLimits(uint32_t id) const
{
    std::vector<uint32_t> ids;
    for (const ComposedPart& part : m_eSeries ? std::vector<ComposedPart>() : GetComposedParts(id))
        ids.push_back(part.id);
    if (ids.empty())
        ids.push_back(id);
    for (const uint32_t part : ids)
    {
        const kq::TypedValue value = GetValue(part, Value, kq::TypedValue(0));
        if (IsNumeric(value) && !IsWithinLimits(part, value.ToDouble(0.0)))
            return true;
    }
    return false;
}

// Undoes the scaling of StoreParameterValue for one id. It refuses text, values outside the limits
// and results that do not fit a 16-bit word; raw is then left as it was.
bool NubraxoParameterObjectVector::GetRawWord(uint32_t id, int64_t& raw) const
{
    const kq::TypedValue value = GetValue(id, Value, kq::TypedValue(0));
    if (!IsNumeric(value))
        return false;
    const double number = value.ToDouble(0.0);
    // The user's value must lie within what the drive reported.
    if (!std::isfinite(number) || !IsWithinLimits(id, number))
        return false;
    double steps = number;
    if (IsScaledValueId(id) || (GetULong(id, Prec, 0) & 0xFFFF) != 0)
    {
        const double scale = GetDouble(id, ScalingFactor, 1.0);
        if (scale == 0.0 || !std::isfinite(scale))
            return false;
        // Rounds to the nearest step, because raw value times scale is often not exact: 50 Hz at a
        // step of 1/60 gives 3000.
        steps = std::floor(number / scale + 0.5);
    }
    else
        steps = std::floor(number + 0.5);
    // A negative lower limit makes the word signed.
    const bool isSigned = GetDouble(id, LimitLo, 0.0) < 0.0;
    // These bounds keep the later cast to uint16_t reversible: -1 is sent as 0xFFFF, which reads
    // back as -1 in a signed word.
    const double lowest = isSigned ? -32768.0 : 0.0;
    const double highest = isSigned ? 32767.0 : 65535.0;
    if (steps < lowest || steps > highest)
        return false;
    raw = static_cast<int64_t>(steps);
    return true;
}

// Accepts only ids of kind 2, and out is 0 whenever the result is false. A composed parameter is
// built from its parts, which exist in the standard series only.
bool NubraxoParameterObjectVector::GetRawParameterValue(uint32_t id, uint16_t& out) const
{
    out = 0;
    if (id < 0x20000 || id > 0x2FFFF)
        return false;
    const std::vector<ComposedPart> parts = m_eSeries ? std::vector<ComposedPart>() : GetComposedParts(id);
    if (!parts.empty())
    {
        uint32_t word = 0;
        for (const ComposedPart& part : parts)
        {
            int64_t raw = 0;
            // A part must fit its bits: mask 0xF00 with shift 8 allows 0 to 15. For 0x2001E, parts
            // of 5, 2 and 1 give 5 + 0x200 + 0x1000 = 0x1205. One unusable part rejects the whole
            // word, so no half-built word gets out.
            if (!GetRawWord(part.id, raw) || raw < 0 || static_cast<uint64_t>(raw) > (part.mask >> part.shift))
                return false;
            word += PackBits(static_cast<uint32_t>(raw), part.mask, part.shift);
        }
        out = static_cast<uint16_t>(word);
        return true;
    }
    int64_t raw = 0;
    if (!GetRawWord(id, raw))
        return false;
    out = static_cast<uint16_t>(raw);
    return true;
}

// Speeds and frequencies.

bool NubraxoParameterObjectVector::IsScaledValueId(uint32_t id) const
{
    return m_eSeries ? Contains(EScaledIds, id) : Contains(StandardScaledIds, id);
}

// Size of one raw step in hertz. In the E series it grows with parameter 0x2006D: 50 gives 1/60,
// 150 gives 1/30 and 250 gives 1/15, while exactly 100 or 200 stays in the lower band. Values
// stored before that parameter is known get 1/60.
double NubraxoParameterObjectVector::GetFrequencyScale() const
{
    if (!m_eSeries)
        return 1.0 / 60.0;
    const double frequency = GetDouble(0x2006D, Value, 0.0);
    if (frequency > 200.0)
        return 1.0 / 15.0;
    if (frequency > 100.0)
        return 1.0 / 30.0;
    return 1.0 / 60.0;
}

// Size of one raw step in the unit shown. With speed 1420 and frequency 50, 50 * 60 / 1420 gives
// 2, as the whole-number division drops the rest. The scale is then 1/60 * 60 / 2 = 0.5, and 3000
// steps show as 1500. Without a speed the step stays in hertz.
double NubraxoParameterObjectVector::GetSetpointScale() const
{
    const double speed = GetDouble(GetSpeedParameterId(), Value, 0.0);
    // Negated so that a speed that is not a number also ends up here.
    if (!(speed > 0.0))
        return GetFrequencyScale();
    const int64_t wholeSpeed = GetLong(GetSpeedParameterId(), Value, 0);
    const int64_t frequency = GetLong(GetFrequencyParameterId(), Value, 0);
    // A speed below 1 or a ratio that comes out 0 would divide by zero: the
    // values then stay in frequency steps.
    if (wholeSpeed == 0)
        return GetFrequencyScale();
    const int64_t ratio = frequency * 60 / wholeSpeed;
    if (ratio == 0)
        return GetFrequencyScale();
    return GetFrequencyScale() * 60.0 / static_cast<double>(ratio);
}

// Converts value and limits by way of raw steps: 50 at a scale of 1/60 is 3000 steps, which a new
// scale of 0.5 turns into 1500. The new scale is stored along with them, so calling this again
// without other changes has no further effect.
void NubraxoParameterObjectVector::ApplySpeedUnit(uint32_t id, kqx::ParameterObjectObserver* observer)
{
    if (!Has(id))
        return;
    // Must be read before the new scale replaces it below. A scale that cannot be divided by
    // counts as 1, which treats the value as raw steps.
    double oldScale = GetDouble(id, ScalingFactor, 1.0);
    if (oldScale == 0.0 || !std::isfinite(oldScale))
        oldScale = 1.0;
    const bool inSpeed = GetDouble(GetSpeedParameterId(), Value, 0.0) > 0.0;
    SetDerived(id, Prec, kq::TypedValue(inSpeed ? 0 : 1));
    SetDerived(id, Unit, kq::TypedValue(wxString(inSpeed ? L"min\u207B\u00B9" : L"Hz")));
    const double newScale = GetSetpointScale();
    SetDerived(id, ScalingFactor, kq::TypedValue(newScale));
    for (const wchar_t* key : {Value, LimitLo, LimitHi})
    {
        const kq::TypedValue value = GetValue(id, key, kq::TypedValue());
        if (IsNumeric(value))
            SetProperty(id, key, kq::TypedValue(value.ToDouble(0.0) / oldScale * newScale), kq::CreateOrConvert,
                        nullptr);
    }
    // PhysSlop equals one raw step, so it has to follow the scale; objects without it do not gain
    // one.
    if (HasProperty(id, PhysSlop))
        SetDerived(id, PhysSlop, kq::TypedValue(newScale));
    if (observer)
        observer->OnModified(id, nullptr);
    // A change of unit is not an edit, so it must not leave the object marked as modified.
    ClearModified(id);
}

// Needed after the speed or frequency parameters change, since the values stored earlier still
// carry the old scale. Ids without an object are skipped by ApplySpeedUnit.
void NubraxoParameterObjectVector::ApplySpeedUnitToAll(kqx::ParameterObjectObserver* observer)
{
    const uint32_t* first = m_eSeries ? std::begin(EScaledIds) : std::begin(StandardScaledIds);
    const uint32_t* last = m_eSeries ? std::end(EScaledIds) : std::end(StandardScaledIds);
    for (const uint32_t* id = first; id != last; ++id)
        ApplySpeedUnit(*id, observer);
}

// Gives the E series' speed values limits of plus and minus parameter 0x20065: 1500 allows -1500
// to 1500. The negative lower limit also makes GetRawWord treat the word as signed, so negative
// speeds can be written.
void NubraxoParameterObjectVector::ApplySpeedLimits(kqx::ParameterObjectObserver* observer)
{
    if (!m_eSeries)
        return;
    const double speed = GetDouble(0x20065, Value, 0.0);
    for (const uint32_t id : ESpeedLimitIds)
    {
        if (!Has(id))
            break;
        SetDerived(id, LimitLo, kq::TypedValue(-speed));
        SetDerived(id, LimitHi, kq::TypedValue(speed));
        if (observer)
            observer->OnModified(id, nullptr);
        ClearModified(id);
    }
}
