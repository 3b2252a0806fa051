/*
 * Checks how MovrixParameterObjectVector turns raw drive answers into stored values and texts, and
 * how it builds the I/O stimulation records that go the other way. Each test composes an answer
 * word by word with Answer and Bits, passes it to one of the Store methods and reads the result
 * back through Text, Ids or the typed getters. The fixture gives each test a fresh vector bound to
 * test templates. Within a test the vector keeps its contents between calls, so cases that must
 * not influence each other start with DeleteAll.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "core/testtemplates.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/spfanswerrecord.h"
#include "support/testsupport.h"

#include <chrono>
#include <cstring>
#include <set>

using namespace kqx::ParamKey;

namespace
{
// The major number is in the upper 16 bits and the minor in the lower: 0x45 is 69 and 0x46 is 70.
constexpr uint32_t Firmware369 = 0x30045;
constexpr uint32_t Firmware370 = 0x30046;

// Builds an answer from pairs of byte offset and 32-bit word, copied in the host's byte order.
// Bytes that are not named keep what Clear left there. An offset must leave room for four bytes in
// data, since nothing is checked here.
SpfAnswerRecord Answer(std::initializer_list<std::pair<size_t, uint32_t>> words, uint16_t variant = 2)
{
    SpfAnswerRecord answer;
    answer.Clear();
    for (const auto& [offset, word] : words)
        std::memcpy(answer.data + offset, &word, sizeof(word));
    answer.variant = variant;
    return answer;
}

// Gives the bit pattern of a float, so that it can be passed to Answer as a word: 1.5f becomes
// 0x3FC00000. The memcpy avoids the undefined behaviour of reading a float through an integer
// pointer.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

class Conversions : public ::testing::Test
{
protected:
    Conversions() { set.SetTemplates(&templates); }
    // Collects the ids in a sorted set, so that comparisons do not depend on the order in which
    // the vector holds them.
    std::set<uint32_t> Ids() const
    {
        std::set<uint32_t> ids;
        for (size_t i = 0; i < set.Size(); ++i)
            ids.insert(set.GetIdAt(i));
        return ids;
    }
    wxString Text(uint32_t id, const wchar_t* key = Value) { return set.GetString(id, key, "-"); }

    // The vector keeps a pointer to the templates, so they are declared before it and are
    // destroyed after it.
    TestTemplates templates;
    MovrixParameterObjectVector set;
};
}

TEST_F(Conversions, StatusBlocksByFeatureAndFirmware)
{
    // Every bit set, so that each stored value is true.
    const SpfAnswerRecord block66 = Answer({{0, 0xFFFFFFFF}, {4, Bits(1.5f)}, {8, Bits(4.2f)}, {12, Bits(7.3f)}});
    struct Case
    {
        const char* name;
        uint32_t feature;
        uint32_t firmware;
        std::set<uint32_t> ids;
    } cases[] = {
        {"feature 5", 5, Firmware370, {0x30005, 0x30021, 0x30022, 0x80005, 0x90001, 0x90004}},
        {"feature 5, firmware 3.69", 5, Firmware369, {0x30005, 0x30021, 0x30022, 0x90001, 0x90004}},
        {"feature 0, firmware 3.69", 0, Firmware369,
         {0x30001, 0x30002, 0x30003, 0x30004, 0x30005, 0x30021, 0x30022, 0x30023, 0x80001, 0x80002, 0x80003, 0x80004,
          0x90001, 0x90002, 0x90003, 0x90004}},
        {"feature 3", 3, Firmware370,
         {0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30007, 0x30008, 0x30009, 0x30021, 0x30022, 0x30023, 0x80001,
          0x80002, 0x80005, 0x90001, 0x90002, 0x90003, 0x90004, 0x150011, 0x150012}},
        {"feature 2", 2, Firmware370,
         {0x30001, 0x30002, 0x30005, 0x30007, 0x30009, 0x30021, 0x30022, 0x30023, 0x80001, 0x80003, 0x80005,
          0x90001, 0x90004}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Ids left over from the previous case would otherwise be counted in this one.
        set.DeleteAll();
        set.StoreBlock66(block66, c.firmware, c.feature, nullptr);
        set.StoreStatusBits(0x1F, c.firmware, c.feature, nullptr);
        set.StoreBlock115(Answer({}), c.feature, nullptr);
        set.StoreBlock188(Answer({{0, 0x30000}}), c.feature, nullptr);
        EXPECT_EQ(c.ids, Ids());
        for (const uint32_t id : c.ids)
        {
            // Numeric values are skipped here, because the expectation of true makes sense just
            // for the boolean ones.
            if (set.HasType(id, Value, kq::TypedValue(true).GetType()))
            {
                EXPECT_TRUE(set.GetBool(id, Value, false)) << std::hex << id;
            }
        }
    }
    // The loop leaves the last case, feature 2, in the vector, and these lines read its numbers.
    // 63 is 0x3F, six set bits, although the first word of block 66 has all 32 set.
    EXPECT_EQ("63", Text(0x30009));
    EXPECT_EQ("1.5", Text(0x30023));
    // 4.2 has no exact float form, so the value is rounded to one decimal before it is compared.
    // 1.5 above is exact and needs no rounding.
    EXPECT_EQ("4.2", wxString::Format("%.1f", set.GetDouble(0x30021, Value, 0)));
}

TEST_F(Conversions, OperatingDataIdentificationAndVersions)
{
    // Times arrive in seconds: 3725 is 1 h, 2 min and 5 s. The float at offset 20 is divided by
    // 1000, so 9251000 is stored as 9251. Variant 1 marks the short answer, which is why the word
    // at offset 24 must be ignored.
    set.StoreBlock85(Answer({{0, 3725}, {4, 59}, {8, 1843}, {20, Bits(9251000.0f)}, {24, Bits(3.0f)}}, 1), nullptr);
    EXPECT_EQ("1:02:05", Text(0x40001));
    EXPECT_EQ("0:00:59", Text(0x40002));
    EXPECT_EQ("1843", Text(0x40003));
    EXPECT_EQ("9251", Text(0x40006));
    EXPECT_FALSE(set.Has(0x40007));  // not in the short answer
    set.StoreBlock84(Answer({{0, Bits(35.5f)}, {4, Bits(41.0f)}, {8, Bits(2.0f)}}), nullptr);
    EXPECT_EQ("35.5", Text(0xA0001));
    EXPECT_EQ("2", Text(0xA0003));

    SpfAnswerRecord identification;
    identification.Clear();
    const uint8_t block[32] = {0x02, 0x01, 0x03, 0x92, 0x01, 0x12, 0x03, 0x04, 0x07, 0, 0, '2', '3', '3', '1',
                               '7', '0', '0', '0', '4', '2', '3', '1', '8', 0, 0, 0, 0, 2, 0x23, 0x31, 0x0A};
    std::memcpy(identification.data, block, sizeof(block));
    set.StoreIdentification(identification, nullptr);
    // Version bytes are shown as two hexadecimal digits each, so 0x92 reads as 92 and not as 146.
    EXPECT_EQ("02.01", Text(0x50001));
    EXPECT_EQ("03.92", Text(0x50002));
    EXPECT_EQ("03", Text(0x50004));
    EXPECT_EQ("0407", Text(0x50005));
    EXPECT_EQ("2331700042318", Text(0x50006));
    // The long text joins pieces that are also stored singly: the serial number, 0407 with 03
    // after it, and the software version 03.92.
    EXPECT_EQ("SN2331700042318/3OS0407-03/HW02/SW03.92", Text(0x5000B));
    EXPECT_EQ("QS", Text(0x5000C));
    EXPECT_EQ("2331", Text(0x50008));
    EXPECT_EQ("65535", Text(0x50009));  // 0x0A is no pair of digits

    // The ids do not follow the offsets: the word at 8 goes to 0xC0003 and the one at 24 to
    // 0xC0002. Hexadecimal letters come out in lower case, as in a2.14.
    set.StoreVersionBlock(Answer({{0, 0x0392}, {8, 0x0130}, {24, 0xA214}}), nullptr);
    EXPECT_EQ("03.92", Text(0xC0001));
    EXPECT_EQ("01.30", Text(0xC0003));
    EXPECT_EQ("a2.14", Text(0xC0002));
    set.StoreVersionBlock(Answer({{24, 0xFF14}}), nullptr);
    EXPECT_EQ("CX.14", Text(0xC0002));  // the first "X" of an invalid byte becomes "C"
}

TEST_F(Conversions, ErrorsAndLookupTable)
{
    SpfFloatRecord record{12, 351240, 1, {58.5f, 50, 49.25f, 548, 398, 14.25f, 392, 5.5f, 41, 0, 0, 0}, 1};
    // An id outside the error history is refused with false, and the next line makes sure that the
    // refusal created nothing.
    EXPECT_FALSE(set.StoreErrorRecord(0x70001, record, nullptr));
    EXPECT_TRUE(Ids().empty());
    kqx::ModifiedOrCreatedCollector collector;
    ASSERT_TRUE(set.StoreErrorRecord(0xB0003, record, &collector));
    EXPECT_EQ("12", Text(0xB0003));
    EXPECT_EQ("351240", Text(0xB0003, TimeStamp));
    EXPECT_EQ("58.5", Text(0xB0003, IgbtTemp));
    EXPECT_EQ("14.25", Text(0xB0003, IMotor));
    EXPECT_EQ("41", Text(0xB0003, InnenTemp));
    EXPECT_EQ("0", Text(0xB0003, Torque));
    EXPECT_EQ("1", Text(0xB0003, VisibleToCustomer));
    EXPECT_EQ(kqx::ValueIdList{0xB0003}, collector.GetIds());

    // Counter n lies at byte 2n. The 5 in the upper half of the first word is therefore counter 1,
    // and the 7 at offset 4 is counter 2. The Value of each entry is n - 1, so 0x13003F, which is
    // number 63, holds 62.
    set.StoreErrorCounters(Answer({{0, 5u << 16}, {4, 7}}), nullptr);
    EXPECT_EQ("0", Text(0x130001));
    EXPECT_EQ("5", Text(0x130001, Count));
    EXPECT_EQ("1", Text(0x130002));
    EXPECT_EQ("7", Text(0x130002, Count));
    EXPECT_EQ("62", Text(0x13003F));

    SpfAnswerRecord points = Answer({});
    for (uint32_t i = 0; i < 8; ++i)
    {
        const float value = 10.0f * i;
        std::memcpy(points.data + 4 * i, &value, sizeof(value));
    }
    EXPECT_FALSE(set.StoreLutBlock(0x180000, points, nullptr));
    // The eight points go to the ids after the given one: from 0x19000A they fill 0x19000B to
    // 0x190012 with 0 to 70. The start id itself and 0x190013 stay absent.
    ASSERT_TRUE(set.StoreLutBlock(0x19000A, points, nullptr));
    EXPECT_FALSE(set.Has(0x19000A));
    EXPECT_EQ("0", Text(0x19000B));
    EXPECT_EQ("70", Text(0x190012));
    EXPECT_FALSE(set.Has(0x190013));
    EXPECT_EQ("2", Text(0x190012, PwlWr));

    SpfAnswerRecord header = Answer({{0, 11}, {12, 4}});
    // The eleventh byte is a control character right behind the ten letters and must not become
    // part of the name.
    std::memcpy(header.data + 16, "Pump curve\x01", 11);
    set.StoreLutHeader(header, nullptr);
    EXPECT_EQ("11", Text(0x180001));
    EXPECT_EQ("4", Text(0x180004));
    EXPECT_EQ("Pump curve", Text(0x180005));
    EXPECT_EQ("2", Text(0x180005, PwlWr));
}

TEST_F(Conversions, SingleValuesAndPhysicalValues)
{
    const auto before = std::chrono::system_clock::now();
    kqx::ModifiedOrCreatedCollector collector;
    set.StoreTableValue(0x70058, 3, &collector);
    // Storing the same value again must not list its id a second time in the collector.
    set.StoreTableValue(0x70058, 3, &collector);
    set.StoreTableFloatValue(42.5, 0x6004E, &collector);
    EXPECT_EQ((kqx::ValueIdList{0x70058, 0x6004E}), collector.GetIds());
    EXPECT_EQ("3", Text(0x70058));
    const uint64_t stamp = set.GetValue(0x6004E, Timestamp, kq::TypedValue()).ToUInt64(0);
    // The stamp counts milliseconds since the epoch. The earlier time is cut down to whole
    // milliseconds, so a store within the same millisecond passes too.
    EXPECT_GE(stamp, static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               before.time_since_epoch())
                                               .count()));

    struct Case
    {
        double limitLo;
        double expected;
    } cases[] = {{0.5, 0.0}, {0.0, -30.0}};
    // One reading of 10 for 0x90001 also sets 0x90005, each through its own line: 10 * 0.1 = 1 and
    // 10 * 2 - 50 = -30. With a lower limit of 0.5 the negative result becomes 0, while with a
    // limit of 0 it stays at -30.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.limitLo);
        set.DeleteAll();
        set.CreateAndSetProperty(0x90001, PhysSlop, kq::TypedValue(0.1), kq::CreateOrSet, nullptr);
        set.CreateAndSetProperty(0x90005, PhysSlop, kq::TypedValue(2.0), kq::CreateOrSet, nullptr);
        set.SetProperty(0x90005, PhysYIntercept, kq::TypedValue(-50.0), kq::CreateOrSet, nullptr);
        set.SetProperty(0x90005, LimitLo, kq::TypedValue(c.limitLo), kq::CreateOrSet, nullptr);
        EXPECT_TRUE(set.StorePhysicalValue(10.0, 0x90001, nullptr));
        EXPECT_DOUBLE_EQ(1.0, set.GetDouble(0x90001, Value, -1));
        EXPECT_DOUBLE_EQ(c.expected, set.GetDouble(0x90005, Value, -1));
    }
    // Without a slope only the raw reading is kept.
    set.StoreBlock115(Answer({{4, Bits(6.5f)}, {8, Bits(3.0f)}}), 0, nullptr);
    EXPECT_EQ("6.5", Text(0x90002, UnscaledValue));
    EXPECT_FALSE(set.HasProperty(0x90002, Value));
    // Unlike 0x90002, this value gets its Value without a slope.
    EXPECT_EQ("3", Text(0x90003));
}

TEST_F(Conversions, IoStimulationAndEtherCatTypes)
{
    // Both input types run backwards. Type 2 maps -20 to 5 and 20 to 0, and type 1 maps -10 to 5
    // and 0 to 2.5.
    EXPECT_FLOAT_EQ(5.0f, AnalogStimulationValue(2, -20.0f));
    EXPECT_FLOAT_EQ(0.0f, AnalogStimulationValue(2, 20.0f));
    EXPECT_FLOAT_EQ(2.5f, AnalogStimulationValue(1, 0.0f));
    EXPECT_FLOAT_EQ(5.0f, AnalogStimulationValue(1, -10.0f));

    // The stray bit 0 shows that building the records replaces the mask and does not add to it.
    IoStimulationMask mask = 1;
    IoStimulationValues values;
    IoStimulationSettings settings;
    set.CreateAndSetProperty(0xD0015, Value, kq::TypedValue(12.5), kq::CreateOrSet, nullptr);
    set.SetProperty(0xD0015, ManualOverride, kq::TypedValue(true), kq::CreateOrSet, nullptr);
    set.BuildIoStimulationRecords(mask, values, settings);
    EXPECT_EQ(1u << 20, mask);
    EXPECT_EQ(IoStimulationValues{}, values);
    float analogOutput;
    std::memcpy(&analogOutput, settings.data() + 4, sizeof(analogOutput));
    EXPECT_EQ(12.5f, analogOutput);

    set.CreateAndSetProperty(0xD000D, Value, kq::TypedValue(true), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0xD002A, Value, kq::TypedValue(true), kq::CreateOrSet, nullptr);
    set.SetProperty(0xD002A, ManualOverride, kq::TypedValue(true), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0xD0020, Value, kq::TypedValue(true), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0xD0002, Value, kq::TypedValue(-20.0), kq::CreateOrSet, nullptr);
    set.SetProperty(0xD0002, AnalogInputType, kq::TypedValue(2), kq::CreateOrSet, nullptr);
    set.SetProperty(0xD0002, ManualOverride, kq::TypedValue(true), kq::CreateOrSet, nullptr);
    set.BuildIoStimulationRecords(mask, values, settings);
    // Three ids now have ManualOverride, and the mask has three bits. 0xD000D and 0xD0020 hold a
    // value without an override.
    EXPECT_EQ(1u << 20 | 1u << 17 | 1u << 6, mask);
    EXPECT_EQ(0x04, values[0]);
    float analogInput;
    std::memcpy(&analogInput, values.data() + 12, sizeof(analogInput));
    EXPECT_EQ(5.0f, analogInput);
    EXPECT_EQ(0x02, settings[1]);
    EXPECT_EQ(0, settings[2]);
    EXPECT_EQ(1, settings[3]);

    // The list holds entries of number and name, separated by the character 0x1F. Value selects
    // the entry by its number: 3 finds REAL, while 2 has no entry and gives the fallback text.
    const wxString types = wxString("1:UINT") + wxUniChar(0x1F) + "3:REAL";
    set.CreateAndSetProperty(0x20070, EtherCatDataTypes, kq::TypedValue(types), kq::CreateOrSet, nullptr);
    set.SetProperty(0x20070, Value, kq::TypedValue(3.0), kq::CreateOrSet, nullptr);
    EXPECT_EQ("REAL", set.GetEtherCatTypeText(0x20070, "-"));
    set.SetProperty(0x20070, Value, kq::TypedValue(2.0), kq::CreateOrSet, nullptr);
    EXPECT_EQ("-", set.GetEtherCatTypeText(0x20070, "-"));
    EXPECT_EQ("-", set.GetEtherCatTypeText(0x20071, "-"));
}
