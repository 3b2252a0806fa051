/*
 * Checks how the parameter set turns the drive's binary records into parameters and back, and
 * which values it derives on the way. Records built by Descriptor go in through
 * StoreParameterDescriptor, are checked as text properties, and come out again through the Build
 * functions. The other tests cover what depends on more than one record: labels chosen by language
 * and templates, group names, cross-references between inputs and the parameters that select them,
 * and the report of texts not found.
 */
#include <gtest/gtest.h>

#include "common.wx/text/kqxrestext.h"
#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "core/testtemplates.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/spfanswerrecord.h"

#include <cstring>

using namespace kqx::ParamKey;

namespace
{
// The array reference gives the field's size at compile time. strncpy fills a short text up with
// zeros, and a text of exactly N characters gets no terminator, which is the case the 16-character
// name below relies on.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N);
}

// Packs the number into the low 10 bits, group 3 into the five bits above bit 9, and sets bit 15:
// number 10 gives 10 + 3072 + 32768 = 0x8C0A. The number must stay below 1024, or it would run
// into the group.
SpfParameterRecord Descriptor(uint16_t number, const char* unit, float value, float value2)
{
    // Starts from an initialised record, so that fields not set here have a defined content; the
    // round trip compares the records byte by byte.
    SpfParameterRecord record{};
    record.header.word = static_cast<uint16_t>(number | 3 << 10 | 1 << 15);
    record.header.access = 1 | 3 << 3 | 2 << 6;
    record.header.groupIndex = 7;
    Put(record.header.defName, "Beschleunigung 1");  // 16 characters, no terminator
    Put(record.header.usrName, "Accel. time 1");
    Put(record.header.unit, unit);
    record.limitLo = 0.1f;
    record.limitHi = 3600.0f;
    record.value2 = value2;
    record.value = value;
    return record;
}

// Copies the bits instead of converting the number, since the address test needs an integer's
// pattern inside a float field.
float FromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Sets the program's language for the test and restores it.
class ScopedLanguage
{
public:
    // The initialisers save the current id and name before the body replaces them; the destructor
    // needs both to restore the language.
    explicit ScopedLanguage(const wxString& id)
        : m_id(kqx::ResText::GetLanguageId()), m_name(kqx::ResText::GetLanguageName())
    {
        kqx::ResText::SetLanguage(id, id);
    }
    ~ScopedLanguage() { kqx::ResText::SetLanguage(m_id, m_name); }

private:
    wxString m_id;
    wxString m_name;
};

// The templates are declared before the set that is given their address, so they are destroyed
// after it. Text returns "-" for a property that is not there, which keeps it apart from an empty
// one.
class MovrixSet : public ::testing::Test
{
protected:
    MovrixSet() { set.SetTemplates(&templates); }
    wxString Text(uint32_t id, const wchar_t* key) { return set.GetString(id, key, "-"); }

    TestTemplates templates;
    MovrixParameterObjectVector set;
};
}

TEST_F(MovrixSet, DescriptorToParameterAndBackToTheSameRecord)
{
    // English makes the set take the label from usrName; with German it would be the name in
    // defName.
    ScopedLanguage language("en_US");
    const SpfParameterRecord record = Descriptor(10, "s", 5.5f, 7.25f);
    kqx::ModifiedOrCreatedCollector collector;
    ASSERT_TRUE(set.StoreParameterDescriptor(record, &collector));
    EXPECT_EQ(kqx::ValueIdList{0x2000A}, collector.GetIds());
    EXPECT_EQ("5.5", Text(0x2000A, Value));
    EXPECT_EQ("7.25", Text(0x2000A, Value2));
    EXPECT_EQ("Beschleunigung 1", Text(0x2000A, DefName));
    EXPECT_EQ("Accel. time 1", Text(0x2000A, Label));
    // Group 3 with bit 15 set reads as filter group 3 + 32 = 35. The id text adds the group index,
    // filled up to three digits: 35.007.
    EXPECT_EQ("35", Text(0x2000A, FilterGroup));
    EXPECT_EQ("35.007", Text(0x2000A, MovrixId));
    EXPECT_EQ("35.007 Accel. time 1", Text(0x2000A, HelpText));
    EXPECT_FALSE(set.IsPropertyModified(0x2000A, MovrixId));
    SpfParameterRecord written;
    ASSERT_TRUE(set.BuildParameterWriteRecord(0x2000A, written));
    // The whole record is compared, so a lost bit in the packed word, an unfilled name field or a
    // changed limit would all show up.
    EXPECT_EQ(0, std::memcmp(&record, &written, sizeof(record)));

    SpfMmiDataRecord mmi{};
    mmi.header = record.header;
    // Number 31 in group 12 with bit 15 set. The number is 0x1F, so the record ends up under
    // 0xE001F.
    mmi.header.word = 31 | 12 << 10 | 1 << 15;
    mmi.mmiLimitLo = 1;
    mmi.mmiLimitHi = 65000;
    mmi.mmiValueDef = 8760;
    // The largest 32-bit number. A float would round it to 4294967296, so the round trip also
    // shows that MMI values keep full integer precision.
    mmi.mmiValue = 0xFFFFFFFF;
    ASSERT_TRUE(set.StoreMmiRecord(mmi, nullptr));
    EXPECT_EQ("4294967295", Text(0xE001F, MmiValue));
    EXPECT_FALSE(set.HasProperty(0xE001F, Value));
    EXPECT_FALSE(set.HasProperty(0xE001F, FilterGroup));
    SpfMmiDataRecord writtenMmi;
    ASSERT_TRUE(set.BuildMmiDataRecord(0xE001F, writtenMmi));
    EXPECT_EQ(0, std::memcmp(&mmi, &writtenMmi, sizeof(mmi)));

    // The record still holds the first build. A refused id must reset it to its defaults, so that
    // a caller who misses the false result does not find the old parameter in it.
    EXPECT_FALSE(set.BuildParameterWriteRecord(0x30001, written));
    EXPECT_EQ(SpfParameterRecord{}.header.word, written.header.word);
    EXPECT_EQ(0.0f, written.value);
    EXPECT_FALSE(set.BuildMmiDataRecord(0x2000A, writtenMmi));
    EXPECT_EQ(0xFFFF, writtenMmi.header.word);
}

TEST_F(MovrixSet, AddressesAndSingleDataSet)
{
    // The value is 0xC0A80001, or 3232235521 as an integer. It travels as the bits of a float,
    // which read as a float would be about -5.25.
    const uint32_t address = 192u << 24 | 168u << 16 | 1;
    struct Case
    {
        // Only the exact unit "ipv4" makes the set read the bits as an integer; another case or a
        // trailing space leaves an ordinary float.
        const char* unit;
        bool address;
    } cases[] = {{"ipv4", true}, {"IPV4", false}, {"ipv4 ", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unit);
        // All cases use parameter 123, so the one from the round before has to go first.
        set.DeleteAll();
        ASSERT_TRUE(set.StoreParameterDescriptor(Descriptor(123, c.unit, FromBits(address), FromBits(address)),
                                                 nullptr));
        EXPECT_EQ(c.address, set.GetDouble(0x2007B, Value, 0) == static_cast<double>(address));
        if (!c.address)
            continue;
        EXPECT_EQ(0.0, set.GetDouble(0x2007B, LimitLo, -1));
        EXPECT_EQ(4294967295.0, set.GetDouble(0x2007B, LimitHi, -1));
        SpfParameterRecord written;
        set.BuildParameterWriteRecord(0x2007B, written);
        uint32_t bits;
        // Compared as bits again, because the written float stands for the integer and its numeric
        // value says nothing here.
        std::memcpy(&bits, &written.value, sizeof(bits));
        EXPECT_EQ(address, bits);
        // The upper limit, unlike the value, is written as an ordinary number: 4294967295 does not
        // fit a float exactly and rounds up to 4294967296.
        EXPECT_EQ(4294967296.0f, written.limitHi);
    }

    // With NoDataSet in its template, a parameter has only one value. The second value follows the
    // first on storing, 4 instead of the record's 9, and again on writing, 4 instead of the 8 set
    // by hand.
    templates.templates.CreateAndSetProperty(0x20000, NoDataSet, kq::TypedValue(true), kq::CreateOrSet, nullptr);
    set.StoreParameterDescriptor(Descriptor(0, "", 4.0f, 9.0f), nullptr);
    EXPECT_EQ(4.0, set.GetDouble(0x20000, Value2, 0));
    set.SetProperty(0x20000, Value2, kq::TypedValue(8.0), kq::CreateOrSet, nullptr);
    SpfParameterRecord written;
    set.BuildParameterWriteRecord(0x20000, written);
    EXPECT_EQ(4.0f, written.value2);
}

// With the drive's language given as "de", a German program shows defName and an English one
// usrName. Any other language takes the template's label where there is one, as for parameter 10,
// and falls back to usrName, as for parameter 11.
TEST_F(MovrixSet, LabelByLanguage)
{
    templates.templates.CreateAndSetProperty(0x2000A, Label, kq::TypedValue("Ramp up"), kq::CreateOrSet, nullptr);
    set.StoreParameterDescriptor(Descriptor(10, "s", 1, 1), nullptr);
    set.StoreParameterDescriptor(Descriptor(11, "s", 1, 1), nullptr);
    struct Case
    {
        const char* language;
        const char* label10;
        const char* label11;
    } cases[] = {{"de_DE", "Beschleunigung 1", "Beschleunigung 1"},
                 {"en_US", "Accel. time 1", "Accel. time 1"},
                 {"fr_FR", "Ramp up", "Accel. time 1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        ScopedLanguage language(c.language);
        // Parameter 257 carries the drive's language in its defName.
        SpfParameterRecord languageRecord = Descriptor(257, "", 0, 0);
        Put(languageRecord.header.defName, "de");
        set.StoreParameterDescriptor(languageRecord, nullptr);  // relabels the whole set
        EXPECT_EQ(c.label10, Text(0x2000A, Label));
        EXPECT_EQ(c.label11, Text(0x2000B, Label));
        EXPECT_FALSE(set.IsPropertyModified(0x2000A, Label));
        // Clears the drive's language, so the next round's record sets it anew under the next
        // program language.
        set.SetDriveLanguage("");
    }
}

TEST_F(MovrixSet, GroupNamesPlaceholdersAndCrossReferences)
{
    ScopedLanguage language("en_US");
    SpfParameterRecord names = Descriptor(200, "", 4.6f, 0);
    // Group 31 without bit 15. Its value picks the group that its usrName names: 4.6 rounds to 5.
    names.header.word = 200 | 31 << 10;
    Put(names.header.usrName, "Ramps");
    set.StoreParameterDescriptor(names, nullptr);
    EXPECT_EQ("Ramps", set.GetGroupText(5));
    // With UcSel removed, the same value 5 names group 5 + 64 = 69.
    set.RemoveProperty(0x200C8, UcSel);
    set.UpdateParameter(0x200C8);
    EXPECT_EQ("Ramps", set.GetGroupText(69));
    set.SetProperty(0x200C8, Value, kq::TypedValue(4e9), kq::CreateOrSet, nullptr);
    set.UpdateParameter(0x200C8);  // far beyond the drive's groups: not taken
    EXPECT_EQ("Ramps", set.GetGroupText(69));

    // Kind 14 and number 40 make the id 0xE0028.
    ASSERT_TRUE(set.CreateFromNative(14, 40, true));
    EXPECT_EQ("31", Text(0xE0028, Group));
    EXPECT_EQ("1", Text(0xE0028, UcSel));
    EXPECT_TRUE(set.IsPropertyModified(0xE0028, Index));
    // The id exists from the call above, so it is not created a second time. The next two are
    // refused for a number beyond 10 bits and for kind 6.
    EXPECT_FALSE(set.CreateFromNative(14, 40, false));
    EXPECT_FALSE(set.CreateFromNative(2, 1024, false));
    EXPECT_FALSE(set.CreateFromNative(6, 1, false));
    ASSERT_TRUE(set.CreateFromNative(2, 3, false));
    EXPECT_EQ("3", Text(0x20003, Index));

    // Digital input 1 is chosen by the first and the third assignment.
    const wxString table = wxString("0:None") + wxUniChar(0x1F) + "1:Digital input 1";
    // The second entry has chosen "None" and the fourth has no name, so neither adds to the text,
    // although the fourth does point at the input.
    for (const auto& [id, name, value] : {std::tuple{0x20005u, "Enable source", 1}, {0x20007u, "Reset source", 0},
                                          {0x20029u, "Start source", 1}, {0x20035u, "", 1}})
    {
        set.CreateAndSetProperty(id, DefName, kq::TypedValue(name), kq::CreateOrSet, nullptr);
        set.SetProperty(id, ValueTable, kq::TypedValue(table), kq::CreateOrSet, nullptr);
        set.SetProperty(id, Value, kq::TypedValue(value), kq::CreateOrSet, nullptr);
    }
    set.CreateAndSetProperty(0x30001, Label, kq::TypedValue("Digital input 1"), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0x30002, Label, kq::TypedValue("Digital input 2"), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0x30003, InfoText, kq::TypedValue("kept"), kq::CreateOrSet, nullptr);
    kqx::ModifiedOrCreatedCollector collector;
    set.UpdateDerivedValues(&collector);
    EXPECT_EQ("Enable source, Start source", Text(0x30001, InfoText));
    EXPECT_EQ("", Text(0x30002, InfoText));
    EXPECT_EQ("kept", Text(0x30003, InfoText));
    // Input 2 is chosen by nobody and gets an empty text, which still counts as a change. 0x30003
    // has no label to match against the tables, so its text stays and its id is not reported.
    EXPECT_EQ((kqx::ValueIdList{0x30001, 0x30002}), collector.GetIds());
}

// Only parameter 2 is reported. Parameter 1 has a label in the templates, parameter 3 has a read
// level of 5, and 0xB0001 is of a kind for which no text is demanded.
TEST_F(MovrixSet, MissingTexts)
{
    templates.templates.CreateAndSetProperty(0x20001, Label, kq::TypedValue("Max"), kq::CreateOrSet, nullptr);
    for (const uint32_t id : {0x20001u, 0x20002u, 0xB0001u})
        set.Create(id, nullptr);
    set.CreateAndSetProperty(0x20003, PwlRd, kq::TypedValue(5), kq::CreateOrSet, nullptr);
    wxArrayString report;
    set.CheckTexts(report);
    ASSERT_EQ(1u, report.size());
    EXPECT_TRUE(report[0].StartsWith("E541 Missing language data for Parameter 2 :"));
}
