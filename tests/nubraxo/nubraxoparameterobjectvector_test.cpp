/*
 * Feeds hand-made drive records to a parameter set and checks what it keeps and what it would
 * write back, for the standard and the E series. A test first picks the series, since that decides
 * which templates and decoding rules apply, then stores replies, status, info or variable records
 * and reads properties by id and key. GetRawParameterValue closes the circle by turning a stored
 * value into the drive's 16-bit word again. Each test has its own set, but within one test values
 * outlast a change of series, so DeleteAll is called where leftovers would falsify a check.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/system/filetime.h"
#include "nubraxo/nubraxoeparametertemplates.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoparametertemplates.h"

#include <cmath>
#include <memory>

using namespace kqx::ParamKey;
using Record = NubraxoParameterObjectVector::ValueRecord;

namespace
{
// The unit text of a speed, with superscript minus and superscript one written as escapes so that
// the encoding of the source does not matter.
const wxString MinusOne = L"min\u207B\u00B9";

// A parameter set of one series with the series' templates from the program's resources.
class NubraxoSet : public ::testing::Test
{
protected:
    // May be called again within a test. The assignment destroys the templates of the former
    // series, so SetTemplates must follow before the set is used again. Stored values are not
    // cleared here.
    void UseSeries(bool eSeries)
    {
        if (eSeries)
            templates = std::make_unique<NubraxoEParameterTemplates>();
        else
            templates = std::make_unique<NubraxoParameterTemplates>();
        set.SetTemplates(templates.get());
        set.SetESeries(eSeries);
    }
    void SetValue(uint32_t id, const kq::TypedValue& value)
    {
        set.Create(id, nullptr);
        set.SetProperty(id, Value, value, kq::CreateOrSet, nullptr);
    }
    // The parameter as a user left it: value and limits.
    void SetEdited(uint32_t id, double value, double low, double high, int32_t prec, double scale)
    {
        // Nothing is refused at this point: a value outside its limits is stored as it is, and
        // only GetRawParameterValue judges it. All five properties are written each time, so a row
        // of a table leaves nothing of the row before.
        set.Create(id, nullptr);
        set.SetProperty(id, Value, kq::TypedValue(value), kq::CreateOrSet, nullptr);
        set.SetProperty(id, LimitLo, kq::TypedValue(low), kq::CreateOrSet, nullptr);
        set.SetProperty(id, LimitHi, kq::TypedValue(high), kq::CreateOrSet, nullptr);
        set.SetProperty(id, Prec, kq::TypedValue(prec), kq::CreateOrSet, nullptr);
        set.SetProperty(id, ScalingFactor, kq::TypedValue(scale), kq::CreateOrSet, nullptr);
    }

    // Declared before the set so that it is destroyed after it: the set is given only a bare
    // pointer to these templates.
    std::unique_ptr<InverterParameterTemplates> templates;
    NubraxoParameterObjectVector set;
};

// Builds a block from pairs of byte offset and 32-bit value, low byte first, with zero everywhere
// else. {32, 300} puts 2C 01 00 00 into bytes 32 to 35. An offset must leave room for four bytes.
// The value is made unsigned before the shift, so a negative one gives its two's complement bytes.
NubraxoParameterObjectVector::BlockRecord Block(std::initializer_list<std::pair<size_t, int32_t>> words)
{
    NubraxoParameterObjectVector::BlockRecord record{};
    for (const auto& [offset, value] : words)
        for (size_t i = 0; i < 4; ++i)
            record[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    return record;
}
}

TEST_F(NubraxoSet, ComposedParametersAreSplitIntoTheirPartsAndPackedBackIntoOneWord)
{
    UseSeries(false);
    struct Case
    {
        uint32_t id;
        int32_t raw;
        std::vector<std::pair<uint32_t, int32_t>> parts;
    };
    // The id of a part is that of the whole plus 1000 for each place from the low end: 0x2001E has
    // 0x20406, 0x207EE and 0x20BD6. The widths differ by parameter: 0x5A3C splits into 0x3C, 0xA
    // and 0x5 (8, 4 and 4 bits), while 0xC005 gives 3 from its top two bits.
    const Case cases[] = {
        {0x2001E, 0x5A3C, {{0x20406, 0x3C}, {0x207EE, 0xA}, {0x20BD6, 0x5}}},
        {0x20020, 0x12F0, {{0x20408, 0xF0}, {0x207F0, 0x12}}},
        {0x20024, 0xFFFF, {{0x2040C, 0xFF}, {0x207F4, 0xF}, {0x20BDC, 0xF}}},
        {0x20028, 0xC005, {{0x20410, 5}, {0x207F8, 3}}},
        {0x2003C, 0x00A7, {{0x20424, 7}, {0x2080C, 0xA}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%X", c.id));
        kqx::ModifiedOrCreatedCollector collector;
        set.StoreParameterReply(c.id, Record{c.raw, 0xFFFF, 0, 0, 0, 0}, &collector);
        EXPECT_FALSE(set.Has(c.id)) << "only the parts are kept";
        for (const auto& [part, value] : c.parts)
        {
            EXPECT_EQ(value, set.GetLong(part, Value, -1)) << std::hex << part;
            EXPECT_EQ(0, set.GetLong(part, Prec, -1));
        }
        uint16_t raw = 0;
        ASSERT_TRUE(set.GetRawParameterValue(c.id, raw));
        EXPECT_EQ(c.raw, raw);
        // A part, too, writes the word it belongs to.
        EXPECT_TRUE(set.GetRawParameterValue(c.parts.front().first, raw));
    }
}

TEST_F(NubraxoSet, ValuesAreDecodedByTheRulesOfTheirSeries)
{
    struct Case
    {
        bool eSeries;
        uint32_t id;
        Record record;
        uint32_t shownId;
        const wchar_t* key;
        kq::TypedValue expected;
    };
    // The first word is the value, the second the upper limit and the fourth the decimals: 1234
    // with 2 decimals reads 12.34, and 5000 reads 50.0. The 0x60001 and 0x60008 rows scale by 1000
    // / 4096, so 512 gives 125 and -5 gives -1. In a time, 125 seconds become 02:05. The 0x60015
    // row packs its last three words as fifth * 4096 + fourth * 256 + sixth; the 0x6001E text ends
    // in the same packing, 1 * 4096 + 0 * 256 + 9 = 4105, after 07, 1234 and 05.
    const Case cases[] = {
        {false, 0x20011, {1234, 5000, 0, 2, 0, 0}, 0x20011, Value, kq::TypedValue(12.34)},
        {false, 0x20011, {1234, 5000, 0, 2, 0, 0}, 0x20011, LimitHi, kq::TypedValue(50.0)},
        {false, 0x20011, {1234, 5000, 0, 2, 0, 0}, 0x20011, LimitLo, kq::TypedValue(0.0)},
        {false, 0x20011, {1234, 5000, 0, 2, 0, 0}, 0x20011, RawValue, kq::TypedValue(1234)},
        {true, 0x20070, {1234, 5000, 0, 2, 0, 109}, 0x20070, Value, kq::TypedValue(1234)},
        {true, 0x20070, {1234, 5000, 0, 2, 0, 109}, 0x20070, Prec, kq::TypedValue(0)},
        {true, 0x20070, {1234, 5000, 0, 2, 0, 109}, 0x20070, ScalingFactor, kq::TypedValue(0.01)},
        {false, 0x60001, {512, 0, 0, 0, 0, 0}, 0x60001, Value, kq::TypedValue(125)},
        {false, 0x60001, {-5, 0, 0, 0, 0, 0}, 0x60001, Value, kq::TypedValue(-1)},
        {false, 0x6000A, {12, 125, 0, 0, 0, 0}, 0x6000A, Value, kq::TypedValue(wxString("12:02:05"))},
        {true, 0x60017, {3, 61, 0, 0, 0, 0}, 0x60017, Value, kq::TypedValue(wxString("3:01:01"))},
        {false, 0x6000D, {0x0305, 0x0002, 0, 0, 0, 0}, 0xB0000, Value, kq::TypedValue(5)},
        {false, 0x6000D, {0x0305, 0x0002, 0, 0, 0, 0}, 0xB0001, Value, kq::TypedValue(3)},
        {false, 0x6000D, {0x0305, 0x0002, 0, 0, 0, 0}, 0xB0002, Value, kq::TypedValue(2)},
        {false, 0x6000D, {0x0305, 0x0002, 0, 0, 0, 0}, 0xB0003, Value, kq::TypedValue(0)},
        {true, 0x607DD, {2, 30, 0, 0, 0, 0}, 0xB0001, TimeStamp, kq::TypedValue(7230)},
        {false, 0x60015, {1, 2, 3, 4, 5, 6}, 0x60FB5, Value, kq::TypedValue(5 * 4096 + 4 * 256 + 6)},
        {true, 0x60008, {4096, 0, 0, 0, 0, 0}, 0x60008, Value, kq::TypedValue(1000)},
        {true, 0x6001A, {10, 20, 0, 1, 0, 0}, 0x607EA, Value, kq::TypedValue(2.0)},
        {true, 0x60049, {125, 0, 0, 0, 0, 0}, 0x60049, Value, kq::TypedValue(wxString("02:05"))},
        {true, 0x6004F, {105, 1210, 0, 0, 0, 0}, 0x6081F, Value, kq::TypedValue(wxString("12.10"))},
        {false, 0x6001E, {7, 1234, 5, 0, 1, 9}, 0x6001E, Value, kq::TypedValue(wxString("071234054105"))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %X -> %X %ls", c.eSeries ? "E" : "standard", c.id, c.shownId, c.key));
        UseSeries(c.eSeries);
        // Several rows show the same id, so a value left by an earlier row could pass for the one
        // this row should have stored.
        set.DeleteAll();
        set.StoreParameterReply(c.id, c.record, nullptr);
        const kq::TypedValue stored = set.GetValue(c.shownId, c.key, kq::TypedValue());
        // The low byte of the type code tells a double. Doubles are compared with a tolerance
        // because steps such as 0.01 have no exact binary form; the rest are compared as text, so
        // the integer type in which a value is stored does not matter.
        if ((c.expected.GetType() & 0xFF) == kq::TvDouble)
            EXPECT_NEAR(c.expected.ToDouble(0.0), stored.ToDouble(-1.0), 1e-9);
        else
            EXPECT_EQ(c.expected.ToString(), stored.ToString());
    }
    UseSeries(true);
    set.DeleteAll();
    set.StoreParameterReply(0x60003, Record{5, 0, 0, 0, 0, 0}, nullptr);
    EXPECT_EQ(0u, set.Size()) << "the E series keeps 0x60003 to itself";
}

TEST_F(NubraxoSet, WritingBackGivesTheDrivesRawValue)
{
    UseSeries(false);
    set.StoreParameterReply(0x20011, Record{1234, 5000, 0, 2, 0, 0}, nullptr);
    uint16_t raw = 0;
    ASSERT_TRUE(set.GetRawParameterValue(0x20011, raw));
    EXPECT_EQ(1234, raw);
    UseSeries(true);
    // This parameter is shown as the whole number 1234 although its scaling factor is 0.01.
    // Dividing by that factor on the way back would give 123400, which no 16-bit word holds.
    set.StoreParameterReply(0x20070, Record{1234, 5000, 0, 2, 0, 109}, nullptr);
    ASSERT_TRUE(set.GetRawParameterValue(0x20070, raw));
    EXPECT_EQ(1234, raw);
    // An id for which nothing was stored is refused, and the output is set to 0 rather than left
    // at the 1234 of the call before.
    EXPECT_FALSE(set.GetRawParameterValue(0x60004, raw));
    EXPECT_EQ(0, raw);
}

// A value that its word cannot carry is refused rather than cut to 16 bits,
// which would write another value than the user sees.
TEST_F(NubraxoSet, AValueOutsideItsLimitsOrItsWordIsRefusedNotCut)
{
    UseSeries(false);
    struct Case
    {
        double value;
        double low;
        double high;
        int32_t prec;
        double scale;
        bool accepted;
        uint16_t raw;
    };
    // Two separate checks can refuse a value: its limits, and the word after division by the
    // scale. 100.0 / 0.1 gives 1000 and passes; 6553.6 / 0.1 gives 65536, one more than the word
    // holds, although the limit of 7000 allows it. Negative values go out in two's complement, so
    // -1 becomes 0xFFFF, but -32769 needs a 17th bit.
    const Case cases[] = {
        {70000, 0, 3.4e38, 0, 1.0, false, 0},   // cut to 4464 before
        {65535, 0, 3.4e38, 0, 1.0, true, 0xFFFF},
        {-1, -400, 400, 0, 1.0, true, 0xFFFF},
        {-32769, -40000, 40000, 0, 1.0, false, 0},
        {-1, 0, 100, 0, 1.0, false, 0},           // below the lower limit
        {100.5, 0, 100, 1, 0.1, false, 0},        // above the upper limit
        {100.0, 0, 100, 1, 0.1, true, 1000},
        {6553.6, 0, 7000, 1, 0.1, false, 0},      // 65536 steps
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        SetEdited(0x20011, c.value, c.low, c.high, c.prec, c.scale);
        // Starts at 1 so that the 0 expected after a refusal must have been written by the call.
        uint16_t raw = 1;
        EXPECT_EQ(c.accepted, set.GetRawParameterValue(0x20011, raw));
        EXPECT_EQ(c.raw, raw);
    }
    // A part too wide for its bits is refused as well.
    set.StoreParameterReply(0x20028, Record{0xC005, 0xFFFF, 0, 0, 0, 0}, nullptr);
    // The limit is raised above the value so that only the width can refuse it: this part has two
    // bits, which hold 0 to 3, and 4 needs three.
    set.SetProperty(0x207F8, LimitHi, kq::TypedValue(10), kq::CreateOrSet, nullptr);
    set.SetProperty(0x207F8, Value, kq::TypedValue(4), kq::CreateOrSet, nullptr);
    uint16_t raw = 1;
    EXPECT_FALSE(set.GetRawParameterValue(0x20028, raw));
}

TEST_F(NubraxoSet, SpeedsAndFrequenciesTakeTheUnitAndScaleOfTheRatedValues)
{
    // On the E series the scale follows 0x2006D in steps: 1/60 while it is absent, 1/30 at 150 and
    // 1/15 at 250.
    UseSeries(true);
    EXPECT_DOUBLE_EQ(1.0 / 60, set.GetFrequencyScale());
    SetValue(0x2006D, kq::TypedValue(150.0));
    EXPECT_DOUBLE_EQ(1.0 / 30, set.GetFrequencyScale());
    SetValue(0x2006D, kq::TypedValue(250.0));
    EXPECT_DOUBLE_EQ(1.0 / 15, set.GetFrequencyScale());

    UseSeries(false);
    set.DeleteAll();
    EXPECT_DOUBLE_EQ(1.0 / 60, set.GetFrequencyScale());
    SetValue(0x2000A, kq::TypedValue(1500.0));
    SetValue(0x20009, kq::TypedValue(50.0));
    // The result fits 60 * 50 / 1500 = 2 in whole numbers, with the scale as its inverse, 0.5.
    EXPECT_DOUBLE_EQ(0.5, set.GetSetpointScale());
    // A raw value of 3000 of a scaled parameter reads 1500 min-1.
    set.StoreParameterReply(0x20001, Record{3000, 6000, 0, 1, 0, 0}, nullptr);
    EXPECT_DOUBLE_EQ(1500.0, set.GetDouble(0x20001, Value, 0.0));
    // The record asks for one decimal, but a speed is shown without any.
    EXPECT_EQ(0, set.GetLong(0x20001, Prec, -1));
    EXPECT_EQ(MinusOne, set.GetString(0x20001, Unit, wxString()));
    uint16_t raw = 0;
    ASSERT_TRUE(set.GetRawParameterValue(0x20001, raw));
    EXPECT_EQ(3000, raw);

    // Without a rated speed the values are frequencies.
    SetValue(0x2000A, kq::TypedValue(0.0));
    // The parameter already stored is converted from its raw value, not from the speed shown: 3000
    // / 60 gives 50.0 Hz, now with one decimal.
    set.ApplySpeedUnit(0x20001, nullptr);
    EXPECT_EQ("Hz", set.GetString(0x20001, Unit, wxString()));
    EXPECT_EQ(1, set.GetLong(0x20001, Prec, -1));
    EXPECT_DOUBLE_EQ(50.0, set.GetDouble(0x20001, Value, 0.0));
    EXPECT_DOUBLE_EQ(1.0 / 60, set.GetDouble(0x20001, ScalingFactor, 0.0));
}

// The setpoint scale divides whole numbers: a rated speed below 1 or a ratio
// of 0 fall back to the frequency scale instead of dividing by zero.
TEST_F(NubraxoSet, TheSetpointScaleNeverDividesByZero)
{
    UseSeries(false);
    // Each row makes a different whole number 0: 0.4 is cut to 0 as a speed, 60 * 10 / 1500 is 0.4
    // and is cut as well, and a frequency of 0 gives 0 at once.
    const struct
    {
        double speed;
        double frequency;
    } cases[] = {{0.4, 50.0}, {1500.0, 10.0}, {1500.0, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.frequency);
        SetValue(0x2000A, kq::TypedValue(c.speed));
        SetValue(0x20009, kq::TypedValue(c.frequency));
        EXPECT_DOUBLE_EQ(1.0 / 60, set.GetSetpointScale());
    }
}

TEST_F(NubraxoSet, DriveRecordsAreStoredInTheirValues)
{
    for (const bool eSeries : {false, true})
    {
        SCOPED_TRACE(eSeries);
        UseSeries(eSeries);
        set.DeleteAll();
        set.StoreDriveStatus(Block({{0, 2}, {4, 17}, {8, 0xF}, {12, 3}, {32, 25}}), nullptr);
        EXPECT_EQ(2u, set.GetULong(0x70058, Value, 0));
        EXPECT_EQ(17u, set.GetULong(0x70077, Value, 0));
        EXPECT_TRUE(set.GetBool(0x30102, Value, false));
        // The same status bits feed different parameters: 0x30103 exists only in the standard
        // series, 0x80101 only in the E series.
        EXPECT_EQ(!eSeries, set.Has(0x30103));
        EXPECT_EQ(eSeries, set.Has(0x80101));
        // The record still carries 17 at offset 4, but with 5 instead of 2 at offset 0 it is
        // stored as 0. The default of 1 in the check would betray a missing value.
        set.StoreDriveStatus(Block({{0, 5}, {4, 17}}), nullptr);
        EXPECT_EQ(0u, set.GetULong(0x70077, Value, 1));
    }
    NubraxoParameterObjectVector::BlockRecord info{};
    // These are 16-bit words, unlike those Block writes, and the loop splits them low byte first:
    // 0x1A2B becomes 2B 1A in bytes 12 and 13. 150 and 105 count hundredths and read 1.5 and v
    // 1.05. The loop bound must match the number of words.
    const uint16_t words[] = {7, 7, 150, 1, 3, 0, 0x1A2B, 105, 1, 201, 0xC3};
    for (size_t i = 0; i < 11; ++i)
    {
        info[2 * i] = static_cast<uint8_t>(words[i]);
        info[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    set.StoreDriveInfo(info, nullptr);
    EXPECT_EQ("", set.GetString(0x50034, Value, "-")) << "voltage class 7";
    EXPECT_DOUBLE_EQ(1.5, set.GetDouble(0x50035, Value, 0.0));
    EXPECT_EQ("HP", set.GetString(0x50035, Unit, wxString()));
    EXPECT_EQ("0x1A2B", set.GetString(0x50038, Value, wxString()));
    EXPECT_EQ("v 1.05", set.GetString(0x50039, Value, wxString()));
    set.StoreDriveVariables(Block({{0, 2300}, {36, 6}, {40, 7}}), nullptr);
    EXPECT_DOUBLE_EQ(230.0, set.GetDouble(0x70102, Value, 0.0));
    EXPECT_EQ(7u, set.GetULong(0x170007, Value, 0));
}

TEST_F(NubraxoSet, TheParameterListsAccessFlagsGoToTheSeriesNumbers)
{
    UseSeries(false);
    // Entry i belongs to parameter i + 1. A flag of 1 gives access level 3 and a flag of 0 gives
    // level 2, for reading and writing alike, and parameters not yet in the set are created.
    std::vector<int32_t> flags(61, 0);
    flags[0] = 1;
    flags[29] = 1; // parameter 30, a composed one: its parts
    flags[60] = 1; // a 61st entry is not used
    set.ApplyParameterListAccess(flags, nullptr);
    EXPECT_EQ(3, set.GetLong(0x20001, PwlRd, 0));
    EXPECT_EQ(2, set.GetLong(0x20002, PwlWr, 0));
    EXPECT_EQ(3, set.GetLong(0x207EE, PwlWr, 0));
    EXPECT_FALSE(set.Has(0x2001E));
    EXPECT_TRUE(set.Has(0x20424));
    EXPECT_FALSE(set.Has(0x2003C));
    EXPECT_FALSE(set.Has(0x2003D));

    UseSeries(true);
    set.DeleteAll();
    // The E series numbers run on from group to group: entries 1 to 26 are P1-01 to P1-26, so
    // entry 27 is P2-01. The id holds group * 100 + number, so P2-01 is 201, or 0xC9. An entry
    // without a template still takes its place; otherwise all later flags would shift.
    std::vector<int32_t> eFlags(249, 1);
    set.ApplyParameterListAccess(eFlags, nullptr);
    EXPECT_FALSE(set.Has(0x20064)) << "entry 0 is skipped";
    EXPECT_EQ(3, set.GetLong(0x20065, PwlRd, 0)) << "entry 1 is P1-01";
    EXPECT_EQ(3, set.GetLong(0x200C9, PwlRd, 0)) << "entry 27 is P2-01";
    EXPECT_EQ(3, set.GetLong(0x20385, PwlRd, 0)) << "entry 204 is P9-01";
    EXPECT_FALSE(set.Has(0x20073)) << "P1-15 has no template: its entry is skipped";
}

TEST_F(NubraxoSet, APlaceholderHoldsItsNumberAndTheWidestLimits)
{
    UseSeries(false);
    EXPECT_TRUE(set.CreateFromNative(2, 33, true));
    EXPECT_FALSE(set.CreateFromNative(2, 33, false));
    EXPECT_FALSE(set.CreateFromNative(2, 4000, false));
    EXPECT_EQ(33u, set.GetULong(0x20021, Index, 0));
    // The drive numbers its parameters in 16 bits, and a saved file keeps that type.
    EXPECT_EQ(static_cast<uint32_t>(kq::TvUInt16), set.Find(0x20021)->GetTypeCode(Index));
    EXPECT_EQ(5, set.GetLong(0x20021, PwlWr, 0));
    // The limit is the largest float. The tolerance is finer than one float step at that size,
    // about 2e31, so a limit rounded to a few digits would fail.
    EXPECT_NEAR(3.4028234663852886e+38, set.GetDouble(0x20021, LimitHi, 0.0), 1e30);
    EXPECT_TRUE(set.IsPropertyModified(0x20021, Value));
}

namespace
{
// 2026-03-01 12:00:00.250 UTC in 100 ns units since 1601.
const uint64_t FixedFileTime = kq::FileTimeOfUnixEpoch + 1772366400250ULL * 10000;
uint64_t FixedClock()
{
    return FixedFileTime;
}
}

TEST_F(NubraxoSet, ArrivingValuesAreStampedInMillisecondsSince1970AsTheWindowsCompareThem)
{
    UseSeries(false);
    // The clock is replaced for the whole program, not for this set, so it is put back right after
    // the three stores; otherwise later tests would run on the fixed time.
    kq::SetFileTimeSource(FixedClock);
    set.StoreParameterReply(0x60001, Record{512, 1000, 0, 0, 0, 0}, nullptr);
    set.StoreDriveStatus(Block({{32, 300}}), nullptr);
    set.StoreDriveVariables(Block({{0, 48}}), nullptr);
    kq::SetFileTimeSource(nullptr);
    for (const uint32_t id : {0x60001u, 0x70101u, 0x70102u})
    {
        // Timestamp, the time of arrival, is another key than the TimeStamp in the decoding table,
        // which is computed from the record's own words. Find is used without a null check, so
        // each id must come from one of the stores above.
        const kq::TypedValue stamp = set.Find(id)->GetProperties().GetValue(Timestamp);
        EXPECT_EQ(1772366400250ULL, stamp.ToUInt64(0)) << std::hex << id;
    }
}
