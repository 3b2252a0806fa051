/*
 * Translates between the drive's binary records and the parameter properties the program works
 * with. The Store methods unpack answers into properties under fixed value ids, and the Build
 * methods pack properties back into records for writing. After a descriptor or MMI record is
 * stored, UpdateParameter derives label, number and help text from it. These texts depend on the
 * program's language, the drive's language and the templates, so a change of the drive's language
 * refreshes all parameters. An observer is passed through to report changes, while derived texts
 * are set without one.
 */
#include "movrix/movrixparameterobjectvector.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectobserver.h"
#include "common.wx/text/valuetable.h"
#include "core/inverterparametertemplates.h"
#include "core/movrixtemplatetexts.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spfanswerrecord.h"
#include "movrix/spfdatatypes.h"

#include <chrono>
#include <iterator>
#include <tuple>
#include <cstring>

using namespace kqx::ParamKey;

namespace
{
// The upper 16 bits of a value id are its kind, the lower ones its number: 0x20101 is number 257
// of kind 2.
constexpr uint32_t ParameterKind = 2;
constexpr uint32_t MmiKind = 14;
// The number has 10 bits in the record header, so 1023 is the highest.
constexpr uint16_t NativeNumbers = 1024;
constexpr int32_t GroupNameGroup = 31;
// The drive numbers its groups by controller and group (ucsel x 32 + group):
// a group-name parameter whose value points far beyond is not taken.
constexpr uint32_t GroupNameSlots = 1024;
// Compared with "greater than" below, so version 369 itself still counts as old.
constexpr uint32_t Firmware369 = SPF::Version369;

// Feature bytes as flag words of IsFeatureFlagSet.
constexpr uint32_t Features(std::initializer_list<unsigned> features)
{
    // Features({0, 3, 4}) gives 1 + 8 + 16 = 0x19.
    uint32_t flags = 0;
    for (const unsigned feature : features)
        flags |= 1u << feature;
    return flags;
}

// Copies the bytes, so the offset need not be aligned. Nothing checks the length here: the caller
// picks offsets that lie inside the answer.
template <typename Value>
Value At(const SpfAnswerRecord& answer, size_t offset)
{
    Value value;
    std::memcpy(&value, answer.data + offset, sizeof(value));
    return value;
}

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

float FloatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

template <size_t N>
wxString FieldText(const char (&field)[N])
{
    return TextFromDriveField(field, N);
}

template <size_t N>
void SetField(char (&field)[N], const wxString& text)
{
    WxStringToCharBuffer(text, field, N);
}

bool IsIpv4Unit(const wxString& unit)
{
    return unit == "ipv4";
}

// The value of a descriptor field: an address travels as the raw 32 bits.
double DescriptorValue(float value, bool ipv4)
{
    // The bits 0x00000100 mean 256 for an address, while as a float they would be about 3.6e-43. A
    // double holds every 32-bit number exactly.
    return ipv4 ? static_cast<double>(FloatBits(value)) : static_cast<double>(value);
}

// The field of a write record; an address is rounded into 0 to 0xFFFFFFFF.
float WriteValue(double value, bool ipv4)
{
    if (!ipv4)
        return static_cast<float>(value);
    // Adding 0.5 and cutting off rounds, so 255.6 becomes 256. The limits are tested before the
    // cast, which is undefined outside the range, and the negated test also turns NaN into 0.
    const double rounded = value + 0.5;
    const uint32_t address = !(rounded >= 0.0) ? 0 : rounded >= 4294967295.0 ? 0xFFFFFFFF
                                                                               : static_cast<uint32_t>(rounded);
    return FloatFromBits(address);
}

// A BCD byte; 65535 when a nibble is no digit.
uint32_t BcdByte(uint8_t byte)
{
    // A byte from 0xA0 up has a high nibble above 9. 0x47 gives 47.
    if (byte >= 0xA0 || (byte & 0x0F) > 9)
        return 65535;
    return (byte >> 4) * 10 + (byte & 0x0F);
}

uint64_t MillisecondsSince1970()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}

uint32_t KindOf(uint32_t id)
{
    return id >> 16;
}
}

// Derived properties.

void MovrixParameterObjectVector::TakeParameters(kqx::ParameterObjectVector& source, const kqx::ValueIdList* list)
{
    // The ids are copied before the base class takes the parameters, so the loop below does not
    // depend on what the source or its list holds afterwards.
    kqx::ValueIdList ids;
    if (list)
        ids = *list;
    else
        for (size_t i = 0; i < source.Size(); ++i)
            ids.push_back(source.GetIdAt(i));
    InverterParameterObjectVector::TakeParameters(source, list);
    for (const uint32_t id : ids)
        UpdateParameter(id);
}

void MovrixParameterObjectVector::UpdateParameter(uint32_t id)
{
    const uint32_t kind = KindOf(id);
    if (!Has(id) || (kind != ParameterKind && kind != MmiKind))
        return;
    wxString templateLabel;
    if (GetTemplates())
        templateLabel = GetTemplates()->GetTemplateVector().GetString(id, Label, wxString());
    // An English program shows the drive's user name. A program in the drive's own language shows
    // the default name, and any other language the template's label, with the user name as the
    // last resort.
    const wxString language = kqx::ResText::GetLanguageId();
    const wxString driveLanguage = GetDriveLanguage();
    // The drive's language is itself a text read from the drive, so it is compared only if it has
    // exactly two letters.
    wxString label;
    if (language.StartsWith("en"))
        label = GetString(id, UsrName, "???");
    else if (driveLanguage.length() == 2 && language.Left(2).Lower() == driveLanguage.Lower())
        label = GetString(id, DefName, "???");
    else if (!templateLabel.empty())
        label = templateLabel;
    else
        label = GetString(id, UsrName, "???");
    SetProperty(id, Label, kq::TypedValue(label), kq::CreateOrSet, nullptr);
    // MMI texts have a label but no group number, help text or group name.
    if (kind == MmiKind)
        return;
    // Controller 1 and group 3 give 35, shown with group index 7 as "35.007". A parameter without
    // a controller counts as controller 2.
    const int32_t filterGroup = GetLong(id, UcSel, 2) * 32 + GetLong(id, Group, -1);
    SetDerived(id, FilterGroup, kq::TypedValue(filterGroup));
    const wxString number = wxString::Format("%2d.%03d", filterGroup, GetLong(id, GroupIndex, -1));
    SetDerived(id, MovrixId, kq::TypedValue(number));
    // Reads the label back, so it has to follow the assignment above.
    SetDerived(id, HelpText, kq::TypedValue(number + " " + GetString(id, Label, wxString())));
    // The label of such a parameter is the name of a group, and its value tells which one.
    if (GetLong(id, Group, -1) == GroupNameGroup)
        StoreGroupName(id);
}

void MovrixParameterObjectVector::StoreGroupName(uint32_t id)
{
    // The added 0.5 rounds the value to the nearest group when it is cut off below.
    const double value = GetDouble(id, Value, 0.0) + 0.5;
    const uint64_t base = uint64_t{GetULong(id, UcSel, 2)} * 32;
    // The negated comparison also rejects NaN, and the upper limit is tested before the casts. The
    // 64-bit base keeps a large controller number from wrapping into a valid slot.
    if (!(value >= 0.0) || value >= GroupNameSlots || base + static_cast<uint64_t>(value) >= GroupNameSlots)
        return;
    // Controller 1 with value 5 names slot 32 + 5 = 37.
    const size_t slot = static_cast<size_t>(base + static_cast<uint64_t>(value));
    std::vector<wxString>& names = GetGroupNames();
    // The list only grows here; slots skipped on the way hold empty names.
    if (names.size() <= slot)
        names.resize(slot + 1);
    names[slot] = GetString(id, Label, wxString());
}

void MovrixParameterObjectVector::SetDerived(uint32_t id, const wxString& key, const kq::TypedValue& value)
{
    SetProperty(id, key, value, kq::CreateOrSet, nullptr);
    // A derived text follows from other properties and must not count as a change to the
    // parameter.
    ClearPropertyModified(id, key);
}

// Works in two passes: the first brings label and value table from the templates, the second
// applies the language rule and rebuilds the derived texts. Without templates the first pass ends
// at once and the second still runs.
void MovrixParameterObjectVector::RefreshFromTemplates()
{
    for (size_t i = 0; i < Size(); ++i)
    {
        const uint32_t id = GetIdAt(i);
        if (!GetTemplates())
            break;
        if (const kqx::ParameterObject* source = GetTemplates()->GetTemplateVector().Find(id))
        {
            CopyPropertyFromMap(id, Label, source->GetProperties());
            // The full name is needed, because a class called ValueTable exists in the global
            // namespace too.
            CopyPropertyFromMap(id, kqx::ParamKey::ValueTable, source->GetProperties());
            ClearPropertyModified(id, kqx::ParamKey::ValueTable);
        }
    }
    for (size_t i = 0; i < Size(); ++i)
    {
        const uint32_t id = GetIdAt(i);
        UpdateParameter(id);
        // UpdateParameter sets the label without clearing its mark, so this is done here.
        ClearPropertyModified(id, Label);
    }
}

// Builds an otherwise empty record and sends it through the normal Store method, so a parameter
// made here gets the same properties as one read from the drive. An existing id is refused and
// stays unchanged.
bool MovrixParameterObjectVector::CreateFromNative(uint32_t nativeKind, uint16_t nativeIndex, bool markModified)
{
    if ((nativeKind != ParameterKind && nativeKind != MmiKind) || nativeIndex >= NativeNumbers)
        return false;
    const uint32_t id = MakeMovrixValueId(nativeKind, nativeIndex);
    if (Has(id))
        return false;
    if (nativeKind == ParameterKind)
    {
        SpfParameterRecord record{};
        record.header.word = nativeIndex;
        StoreParameterDescriptor(record, nullptr);
    }
    else
    {
        SpfMmiDataRecord record{};
        // Keeps the upper six bits of the invalid word and replaces the ten bits of the number.
        record.header.word = static_cast<uint16_t>((SpfRecordHeader::InvalidWord & ~0x3FFu) | nativeIndex);
        StoreMmiRecord(record, nullptr);
    }
    if (markModified)
        MarkAllModified(id);
    return true;
}

// Writes into the info text of each I/O status value the names of the parameters assigned to it.
// The link is made by text: the selected entry of an assignment's value table has to equal the
// status value's label, so both must be in the same language.
void MovrixParameterObjectVector::UpdateDerivedValues(kqx::ParameterObjectObserver* observer)
{
    struct Assignment
    {
        wxString name;
        wxString selected;
    };
    std::vector<uint32_t> assignmentIds;
    AddIoAssignmentParameterIds(assignmentIds);
    std::vector<Assignment> assignments;
    for (const uint32_t id : assignmentIds)
        assignments.push_back({GetString(id, DefName, wxString()), GetValueTableText(id, Value, wxString())});
    std::vector<uint32_t> statusIds;
    AddIoStatusValueIds(statusIds);
    for (const uint32_t id : statusIds)
    {
        const wxString label = GetString(id, Label, wxString());
        if (!Has(id) || label.empty())
            continue;
        wxString text;
        // Two assignments that select the same label give both names, separated by a comma. Empty
        // names or selections are passed over.
        for (const Assignment& assignment : assignments)
            if (!assignment.name.empty() && !assignment.selected.empty() && assignment.selected == label)
                text << (text.empty() ? "" : ", ") << assignment.name;
        // Written even if nothing matched, which clears the text of an earlier assignment.
        SetProperty(id, InfoText, kq::TypedValue(text), kq::CreateOrSet, observer);
    }
}

void MovrixParameterObjectVector::CheckTexts(wxArrayString& report)
{
    for (size_t i = 0; i < Size(); ++i)
    {
        const uint32_t id = GetIdAt(i);
        const uint32_t kind = KindOf(id);
        // Parameters from read level 5 up and these three kinds are not reported; 11 holds the
        // error records and 19 the error counters.
        if (GetULong(id, PwlRd, 0) >= 5 || kind == 11 || kind == 15 || kind == 19)
            continue;
        // Without templates every remaining parameter is reported.
        if (!GetTemplates() || !GetTemplates()->GetTemplateVector().HasProperty(id, Label))
            report.Add(MovrixParameterText::MissingLanguageData.Format1(GetParameterCaption(id)));
    }
}

// Descriptors and write records.

bool MovrixParameterObjectVector::Store(uint32_t id, const wxString& key, const kq::TypedValue& value,
                                        kqx::ParameterObjectObserver* observer)
{
    return SetProperty(id, key, value, kq::CreateOrConvert, observer);
}

void MovrixParameterObjectVector::StoreHeader(uint32_t id, const SpfRecordHeader& header,
                                              kqx::ParameterObjectObserver* observer)
{
    Store(id, Unit, kq::TypedValue(FieldText(header.unit)), observer);
    Store(id, Group, kq::TypedValue(static_cast<int32_t>(header.Group())), observer);
    Store(id, Index, kq::TypedValue(static_cast<int32_t>(header.Number())), observer);
    Store(id, GroupIndex, kq::TypedValue(static_cast<int32_t>(header.groupIndex)), observer);
    Store(id, UcSel, kq::TypedValue(static_cast<int32_t>(header.Ucsel())), observer);
    Store(id, PwlRd, kq::TypedValue(static_cast<int32_t>(header.ReadLevel())), observer);
    Store(id, PwlWr, kq::TypedValue(static_cast<int32_t>(header.WriteLevel())), observer);
    Store(id, Status, kq::TypedValue(static_cast<int32_t>(header.Status())), observer);
    Store(id, DefName, kq::TypedValue(FieldText(header.defName)), observer);
    Store(id, UsrName, kq::TypedValue(FieldText(header.usrName)), observer);
}

bool MovrixParameterObjectVector::StoreParameterDescriptor(const SpfParameterRecord& record,
                                                           kqx::ParameterObjectObserver* observer)
{
    const uint32_t id = ParameterIdFromIndex(record.header.Number());
    Create(id, observer);
    // The unit comes from the record itself, because it decides how the value fields have to be
    // read.
    const bool ipv4 = IsIpv4Unit(FieldText(record.header.unit));
    StoreHeader(id, record.header, observer);
    Store(id, Value, kq::TypedValue(DescriptorValue(record.value, ipv4)), observer);
    // An address gets the full 32-bit range, and the record's own limits are not used.
    Store(id, LimitLo, kq::TypedValue(ipv4 ? 0.0 : static_cast<double>(record.limitLo)), observer);
    Store(id, LimitHi, kq::TypedValue(ipv4 ? 4294967295.0 : static_cast<double>(record.limitHi)), observer);
    // A parameter without data sets shows its one value in both places; BuildParameterWriteRecord
    // does the same when writing.
    const float value2 = GetBool(id, NoDataSet, false) ? record.value : record.value2;
    Store(id, Value2, kq::TypedValue(DescriptorValue(value2, ipv4)), observer);
    const wxString defName = GetString(id, DefName, wxString());
    // The default name of this parameter is the drive's language. All labels depend on it, so a
    // new language refreshes every parameter; the comparison avoids that work on later reads of
    // the same text.
    if (id == 0x20101 && GetDriveLanguage() != defName)
    {
        SetDriveLanguage(defName);
        RefreshFromTemplates();
    }
    // Comes last because label and number are derived from the header fields stored above.
    UpdateParameter(id);
    return true;
}

bool MovrixParameterObjectVector::StoreMmiRecord(const SpfMmiDataRecord& record,
                                                 kqx::ParameterObjectObserver* observer)
{
    const uint32_t id = MmiIdFromIndex(record.header.Number());
    Create(id, observer);
    StoreHeader(id, record.header, observer);
    Store(id, MmiLimitLo, kq::TypedValue(record.mmiLimitLo), observer);
    Store(id, MmiLimitHi, kq::TypedValue(record.mmiLimitHi), observer);
    Store(id, MmiValueDef, kq::TypedValue(record.mmiValueDef), observer);
    Store(id, MmiValue, kq::TypedValue(record.mmiValue), observer);
    UpdateParameter(id);
    return true;
}

void MovrixParameterObjectVector::BuildHeader(uint32_t id, SpfRecordHeader& header) const
{
    // Bits 0 to 9 hold the number, 10 to 14 the group and 15 the controller: number 257, group 3,
    // controller 1 give 0x8D01. The masks keep a value that is too large out of its neighbours'
    // bits.
    header.word = static_cast<uint16_t>((GetULong(id, Group, 0) & 0x1F) << 10 | (GetULong(id, Index, 0) & 0x3FF) |
                                        (GetULong(id, UcSel, 0) & 1) << 15);
    // Read level in bits 0 to 2, write level in 3 to 5, status in 6 and 7: levels 2 and 3 with
    // status 1 give 2 + 24 + 64 = 0x5A.
    header.access = static_cast<uint8_t>((GetUChar(id, PwlRd) & 0x07) | (GetUChar(id, PwlWr) & 0x07) << 3 |
                                         (GetUChar(id, Status) & 0x03) << 6);
    header.groupIndex = GetUChar(id, GroupIndex);
    SetField(header.unit, GetString(id, Unit, wxString()));
    SetField(header.defName, GetString(id, DefName, wxString()));
    SetField(header.usrName, GetString(id, UsrName, wxString()));
}

bool MovrixParameterObjectVector::BuildParameterWriteRecord(uint32_t id, SpfParameterRecord& record) const
{
    // Cleared before the kind is tested, so a refused id leaves an empty record and no old data.
    record = SpfParameterRecord{};
    if (KindOf(id) != ParameterKind)
        return false;
    BuildHeader(id, record.header);
    record.limitLo = GetFloat(id, LimitLo, 0.0f);
    record.limitHi = GetFloat(id, LimitHi, 0.0f);
    const bool ipv4 = IsIpv4Unit(GetString(id, Unit, wxString()));
    record.value = WriteValue(GetDouble(id, Value, 0.0), ipv4);
    record.value2 = GetBool(id, NoDataSet, false) ? record.value : WriteValue(GetDouble(id, Value2, 0.0), ipv4);
    return true;
}

bool MovrixParameterObjectVector::BuildMmiDataRecord(uint32_t id, SpfMmiDataRecord& record) const
{
    record = SpfMmiDataRecord{};
    // Marks the record invalid until BuildHeader writes the real word; a refused id keeps this
    // mark.
    record.header.word = SpfRecordHeader::InvalidWord;
    if (KindOf(id) != MmiKind)
        return false;
    BuildHeader(id, record.header);
    record.mmiLimitLo = GetULongOrZero(id, MmiLimitLo);
    record.mmiLimitHi = GetULongOrZero(id, MmiLimitHi);
    record.mmiValueDef = GetULongOrZero(id, MmiValueDef);
    record.mmiValue = GetULongOrZero(id, MmiValue);
    return true;
}

// Answers of the status blocks, identification, errors and lookup table.

bool MovrixParameterObjectVector::StoreBlock66(const SpfAnswerRecord& answer, uint32_t firmware, uint32_t feature,
                                               kqx::ParameterObjectObserver* observer)
{
    // Ties a bit of the status word to its value id, the features that have it, and whether it
    // needs firmware above 369.
    struct Bit
    {
        unsigned bit;
        uint32_t id;
        uint32_t features;
        bool newFirmware;
    };
    static const Bit Bits[] = {
        {0, 0x30001, Features({0, 1, 2, 3, 4, 6}), false}, {1, 0x30002, Features({0, 1, 2, 3, 4, 6}), false},
        {2, 0x30003, Features({0, 3, 4, 6}), false},       {3, 0x30004, Features({0, 3, 4}), false},
        {14, 0x3000F, Features({3}), false},               {4, 0x30005, Features({0, 1, 2, 4, 5, 6}), false},
        {6, 0x30007, Features({0, 1, 2, 3, 4, 6}), true},  {7, 0x30008, Features({0, 3, 4}), true},
    };
    const bool newFirmware = firmware > Firmware369;
    const uint32_t word = At<uint32_t>(answer, 0);
    for (const Bit& bit : Bits)
        if ((newFirmware || !bit.newFirmware) && IsFeatureFlagSet(feature, bit.features))
            SetValueBool(bit.id, (word >> bit.bit & 1) != 0, observer);
    if (newFirmware && IsFeatureFlagSet(feature, Features({1, 2, 3, 4})))
        SetValueULong(0x30009, word >> 8 & 0x3F, observer);
    SetValueDouble(0x30021, At<float>(answer, 8), observer);
    SetValueDouble(0x30022, At<float>(answer, 12), observer);
    if (IsFeatureFlagSet(feature, Features({0, 1, 2, 3, 4})))
        SetValueDouble(0x30023, At<float>(answer, 4), observer);
    return true;
}

bool MovrixParameterObjectVector::StoreBlock85(const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer)
{
    SetValueString(0x40001, FormatOperatingTime(At<uint32_t>(answer, 0)), observer);
    SetValueString(0x40002, FormatOperatingTime(At<uint32_t>(answer, 4)), observer);
    SetValueULong(0x40003, At<uint32_t>(answer, 8), observer);
    SetValueDouble(0x40004, At<float>(answer, 12), observer);
    SetValueDouble(0x40005, At<float>(answer, 16), observer);
    // The drive's number is divided by 1000 before it is stored.
    SetValueDouble(0x40006, At<float>(answer, 20) / 1000.0, observer);
    // The float at offset 24 is not read from an answer of variant 1.
    if (answer.variant != 1)
        SetValueDouble(0x40007, At<float>(answer, 24), observer);
    return true;
}

bool MovrixParameterObjectVector::StoreIdentification(const SpfAnswerRecord& answer,
                                                      kqx::ParameterObjectObserver* observer)
{
    // Loads a copy of the block; the lines below pick single bytes from it by position.
    const SpfIdentificationBlock block = answer.Load<SpfIdentificationBlock>();
    SetValueString(0x50001, FormatVersionBytes(block[0], block[1], '.'), observer);
    SetValueString(0x50002, FormatVersionBytes(block[2], block[3], '.'), observer);
    SetValueString(0x50003, FormatVersionBytes(block[4], block[5], '.'), observer);
    SetValueString(0x50004, FormatTwoDigits(block[6]), observer);
    SetValueString(0x50005, FormatVersionBytes(block[7], block[8], 0), observer);
    SetValueString(0x50006, GetSerialNumberText(block), observer);
    SetValueString(0x5000B, GetIdentityText(block), observer);
    SetValueString(0x5000C, GetApplBoardTypeName(block[28]), observer);
    // Two BCD bytes make a four-digit number, 0x12 and 0x34 giving 1234. An invalid byte counts as
    // 65535, which pushes the result far above four digits.
    SetValueULong(0x50008, BcdByte(block[29]) * 100 + BcdByte(block[30]), observer);
    SetValueULong(0x50009, BcdByte(block[31]), observer);
    return true;
}

bool MovrixParameterObjectVector::StoreStatusBits(uint32_t word, uint32_t firmware, uint32_t feature,
                                                  kqx::ParameterObjectObserver* observer)
{
    struct Bit
    {
        unsigned bit;
        uint32_t id;
        uint32_t features;
    };
    static const Bit Bits[] = {{0, 0x80001, Features({0, 1, 2, 3, 4, 6})},
                               {1, 0x80002, Features({0, 3, 4})},
                               {2, 0x80003, Features({0, 2, 4})},
                               {3, 0x80004, Features({0, 4})}};
    for (const Bit& bit : Bits)
        if (IsFeatureFlagSet(feature, bit.features))
            SetValueBool(bit.id, (word >> bit.bit & 1) != 0, observer);
    // Bit 4 depends on the firmware alone, not on the feature.
    if (firmware > Firmware369)
        SetValueBool(0x80005, (word >> 4 & 1) != 0, observer);
    return true;
}

bool MovrixParameterObjectVector::StoreBlock115(const SpfAnswerRecord& answer, uint32_t feature,
                                                kqx::ParameterObjectObserver* observer)
{
    // Offers the raw reading, which StorePhysicalValue also converts into physical units where a
    // slope is known.
    StorePhysicalValue(At<float>(answer, 0), 0x90001, observer);
    if (IsFeatureFlagSet(feature, Features({0, 3, 4})))
    {
        StorePhysicalValue(At<float>(answer, 4), 0x90002, observer);
        SetValueDouble(0x90003, At<float>(answer, 8), observer);
    }
    if (answer.variant != 1)
        SetValueDouble(0x90004, At<float>(answer, 12), observer);
    return true;
}

bool MovrixParameterObjectVector::StoreBlock84(const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer)
{
    SetValueDouble(0xA0003, At<float>(answer, 8), observer);
    SetValueDouble(0xA0002, At<float>(answer, 4), observer);
    SetValueDouble(0xA0001, At<float>(answer, 0), observer);
    return true;
}

bool MovrixParameterObjectVector::StoreVersionBlock(const SpfAnswerRecord& answer,
                                                    kqx::ParameterObjectObserver* observer)
{
    const auto version = [&answer](size_t offset) {
        // The high byte of the 16-bit word comes first in the text, so 0x0369 passes 0x03 and then
        // 0x69.
        const uint16_t word = At<uint16_t>(answer, offset);
        return FormatVersionBytes(static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word), '.');
    };
    SetValueString(0xC0001, version(0), observer);
    wxString powerBoard = version(24);
    // The power board's firmware writes its series letter where a digit is invalid.
    if (powerBoard.StartsWith("X"))
        powerBoard[0] = 'C';
    SetValueString(0xC0002, powerBoard, observer);
    SetValueString(0xC0003, version(8), observer);
    return true;
}

bool MovrixParameterObjectVector::StoreErrorRecord(uint32_t id, const SpfFloatRecord& record,
                                                   kqx::ParameterObjectObserver* observer)
{
    if (KindOf(id) != 11)
        return false;
    Create(id, observer);
    Store(id, Value, kq::TypedValue(record.errorNumber), observer);
    Store(id, TimeStamp, kq::TypedValue(record.timeStamp), observer);
    Store(id, DriveActive, kq::TypedValue(record.driveActive), observer);
    Store(id, VisibleToCustomer, kq::TypedValue(record.visibleToCustomer), observer);
    // Paired with the record's values by position, so the order here has to stay that of
    // operatingValues.
    static const wchar_t* const OperatingValues[] = {IgbtTemp, FSoll, FMechFilter, UZk,       UNetz,     IMotor,
                                                     UMotor,   PZk,   InnenTemp,   FSollRamp, NAct,      Torque};
    for (size_t i = 0; i < std::size(OperatingValues); ++i)
        Store(id, OperatingValues[i], kq::TypedValue(static_cast<double>(record.operatingValues[i])), observer);
    return true;
}

bool MovrixParameterObjectVector::StoreErrorCounters(const SpfAnswerRecord& answer,
                                                     kqx::ParameterObjectObserver* observer)
{
    for (uint32_t i = 0; i < 63; ++i)
    {
        const uint32_t id = 0x130001 + i;
        Create(id, observer);
        Store(id, Value, kq::TypedValue(i), observer);
        // The first 16-bit word is skipped: error 4 has id 0x130005 and its count at offset 10.
        // The last count lies at offset 126, so the answer must hold 128 bytes.
        Store(id, Count, kq::TypedValue(At<uint16_t>(answer, 2 * (i + 1))), observer);
    }
    return true;
}

bool MovrixParameterObjectVector::StoreBlock188(const SpfAnswerRecord& answer, uint32_t feature,
                                                kqx::ParameterObjectObserver* observer)
{
    // Other features have nothing to store here, which counts as success.
    if (feature != 3)
        return true;
    const uint32_t word = At<uint32_t>(answer, 0);
    SetValueBool(0x150011, (word >> 16 & 1) != 0, observer);
    SetValueBool(0x150012, (word >> 17 & 1) != 0, observer);
    return true;
}

bool MovrixParameterObjectVector::StoreLutHeader(const SpfAnswerRecord& answer,
                                                 kqx::ParameterObjectObserver* observer)
{
    for (uint32_t i = 0; i < 5; ++i)
    {
        const uint32_t id = 0x180001 + i;
        Create(id, observer);
        // Four 32-bit numbers at offsets 0 to 12, then a text field of 16 bytes.
        if (i < 4)
            Store(id, Value, kq::TypedValue(At<uint32_t>(answer, 4 * i)), observer);
        else
            Store(id, Value, kq::TypedValue(TextFromDriveField(reinterpret_cast<const char*>(answer.data + 16), 16)),
                  observer);
        // The write level is not read from the answer; it is set to 2 for these entries.
        Store(id, PwlWr, kq::TypedValue(uint8_t{2}), observer);
    }
    return true;
}

bool MovrixParameterObjectVector::StoreLutBlock(uint32_t id, const SpfAnswerRecord& answer,
                                                kqx::ParameterObjectObserver* observer)
{
    if (KindOf(id) != 25)
        return false;
    for (uint16_t i = 0; i < 8; ++i)
    {
        // The id names the place before the block's first point: 0x190010 fills 0x190011 to
        // 0x190018 from eight consecutive floats.
        const uint32_t point = MakeMovrixValueId(25, static_cast<uint16_t>((id & 0x3FF) + i + 1));
        Create(point, observer);
        Store(point, Value, kq::TypedValue(static_cast<double>(At<float>(answer, 4 * i))), observer);
        Store(point, PwlWr, kq::TypedValue(uint8_t{2}), observer);
    }
    return true;
}

bool MovrixParameterObjectVector::StoreTableValue(uint32_t id, uint32_t value, kqx::ParameterObjectObserver* observer)
{
    SetValueULong(id, value, observer);
    // Stamped after the value is set, so an observer called from there already finds the new
    // value.
    StampArrival(id, observer);
    return true;
}

// Takes the value first and the id second, the reverse of StoreTableValue. Both are numbers, so
// swapped arguments would still compile.
bool MovrixParameterObjectVector::StoreTableFloatValue(double value, uint32_t id,
                                                       kqx::ParameterObjectObserver* observer)
{
    SetValueDouble(id, value, observer);
    StampArrival(id, observer);
    return true;
}

void MovrixParameterObjectVector::StampArrival(uint32_t id, kqx::ParameterObjectObserver* observer)
{
    // The time is set without an observer; the call below then reports the arrival, even if the
    // value is the same as before.
    SetProperty(id, Timestamp, kq::TypedValue(MillisecondsSince1970()), kq::CreateOrSet, nullptr);
    if (observer)
        observer->OnModified(id, nullptr);
}

// Keeps the raw reading, scales it by the parameter's slope and, for the two analog inputs, fills
// a second value with slope and offset of its own. The result is true only if that second value
// was written.
bool MovrixParameterObjectVector::StorePhysicalValue(double raw, uint32_t id, kqx::ParameterObjectObserver* observer)
{
    Create(id, observer);
    SetProperty(id, UnscaledValue, kq::TypedValue(raw), kq::CreateOrSet, observer);
    // Without a slope the raw reading is all that is stored.
    if (!HasProperty(id, PhysSlop))
        return false;
    SetValueDouble(id, raw * GetDouble(id, PhysSlop, 0.0), observer);
    const uint32_t derived = id == 0x90001 ? 0x90005 : id == 0x90002 ? 0x90006 : 0;
    if (derived == 0)
        return false;
    // A raw 5 with slope 10 and offset -2 gives 48.
    double value = raw * GetDouble(derived, PhysSlop, 0.0) + GetDouble(derived, PhysYIntercept, 0.0);
    // A range that starts above 0 has no negative values, so a result below 0 is shown as 0.
    if (GetDouble(derived, LimitLo, 0.0) > 0.0 && value < 0.0)
        value = 0.0;
    SetValueDouble(derived, value, observer);
    return true;
}

wxString MovrixParameterObjectVector::GetEtherCatTypeText(uint32_t id, const wxString& def) const
{
    if (!HasProperty(id, EtherCatDataTypes))
        return def;
    // The type names are kept as a value table in a property, and the parameter's value selects
    // the entry.
    const ::ValueTable types(GetString(id, EtherCatDataTypes, wxString()));
    return types.FindText(static_cast<int32_t>(GetDouble(id, Value, 0.0)), def);
}

void MovrixParameterObjectVector::BuildIoStimulationRecords(IoStimulationMask& mask, IoStimulationValues& values,
                                                            IoStimulationSettings& settings) const
{
    // The three outputs belong together: the mask tells which inputs and outputs are overridden,
    // the other two hold the values. All start at 0, so ids that do not exist contribute nothing.
    mask = 0;
    values.fill(0);
    settings.fill(0);
    const auto override = [this, &mask](uint32_t id, unsigned bit) {
        // The value itself is written for each existing id; the mask bit alone decides whether it
        // is meant to be used.
        if (GetBool(id, ManualOverride, false))
            mask |= 1u << bit;
    };
    const auto putFloat = [](uint8_t* at, float value) { std::memcpy(at, &value, sizeof(value)); };
    // Offsets 8 and 12 and bits 5 and 6 are the places where MovrixMotorModel::GetAnalogInputs
    // looks for the two analog inputs.
    for (const auto& [id, bit, offset] : {std::tuple{0xD0001u, 5u, 8u}, std::tuple{0xD0002u, 6u, 12u}})
        if (Has(id))
        {
            putFloat(values.data() + offset,
                     AnalogStimulationValue(GetLong(id, AnalogInputType, 1), GetFloat(id, Value, 0.0f)));
            override(id, bit);
        }
    // Four digital inputs share byte 0 and use the same bit numbers in the mask: input index 2
    // switched on and overridden sets 4 in both.
    for (uint32_t input = 0; input < 4; ++input)
        if (Has(0xD000B + input))
        {
            values[0] |= static_cast<uint8_t>(GetBool(0xD000B + input, Value, false) ? 1u << input : 0u);
            override(0xD000B + input, input);
        }
    if (Has(0xD0015))
    {
        // The analog output's float fills bytes 4 to 7, which the motor model copies into its
        // answer while bit 20 is set.
        putFloat(settings.data() + 4, GetFloat(0xD0015, Value, 0.0f));
        override(0xD0015, 20);
    }
    for (const auto& [id, bit, byte] : {std::tuple{0xD001Fu, 18u, 2u}, std::tuple{0xD0020u, 19u, 3u}})
        if (Has(id))
        {
            // These two switches take a whole byte each, 2 and 3, with mask bits 18 and 19.
            settings[byte] = GetBool(id, Value, false) ? 1 : 0;
            override(id, bit);
        }
    for (uint32_t relay = 0; relay < 2; ++relay)
        if (Has(0xD0029 + relay))
        {
            // Both relays share byte 1 as bits 0 and 1, while their mask bits are 16 and 17.
            settings[1] |= static_cast<uint8_t>(GetBool(0xD0029 + relay, Value, false) ? 1u << relay : 0u);
            override(0xD0029 + relay, 16 + relay);
        }
}

float AnalogStimulationValue(int32_t type, float value)
{
    // Type 2 spans -20 to 20, any other type -10 to 10.
    const float lo = type == 2 ? -20.0f : -10.0f;
    const float hi = type == 2 ? 20.0f : 10.0f;
    // Maps the range upside down onto 0 to 5: the upper end gives 0, the middle 2.5 and the lower
    // end 5. A value of 10 gives 0 in the smaller range and 1.25 for type 2. Values outside the
    // range are not limited.
    return (value - hi) * 5.0f / (lo - hi);
}
