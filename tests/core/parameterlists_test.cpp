/*
 * Checks the lists a document builds from its parameter set: ids chosen by access level, group and
 * drive family, the group choices with their texts, captions, and the report of labels missing in
 * another language. The fixture turns a table of rows into properties of a fake document; its
 * tests add what else they need, then compare the result with ids or texts written out by hand.
 * Sequence counts in these comparisons, since sorting is part of what is tested. The variant test
 * instead builds one document per case, because its parameters need other properties and fresh
 * identification bits.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/valuetable.h"
#include "documenttestsupport.h"
#include "fakedocument.h"
#include "support/testsupport.h"

namespace
{
using namespace kqx::ParamKey;
using fake::FakeDocument;
using fake::ScopedAccessLevel;
using Ids = kqx::ValueIdList;

// A parameter as the views see it: where it is listed and what it holds.
struct Row
{
    uint32_t id;
    int filterGroup;  // -100: none
    int groupIndex;   // -100: none
    int group;        // -100: none
    // Stored as PwlRd, the lowest access level at which the parameter is listed: 0x20003 with 4 is
    // missing at levels 2 and 3 and appears at 4.
    int readLevel;    // -100: none
    double value;
    double value2;    // NaN: none
    bool noDataSet;
};

const double None = std::numeric_limits<double>::quiet_NaN();

// The prepared set, in set order.
const Row Prepared[] = {
    {0x20001, 1, 2, 1, -100, 1.0, 1.0, false},
    {0x20002, 1, 1, 1, 2, 1.0, 2.0, false},     // data sets differ
    {0x20003, 2, 1, 2, 4, 1.0, 1.0, false},     // readable from level 4
    {0x20004, 1, 2, 1, -100, 1.0, 2.0, true},   // one data set: never "different"
    {0x20005, 5, 0, 31, -100, 0.0, 0.0, false},  // a group name
    {0x20006, 0, -100, -100, -100, 3.0, 3.0, false},
    {0x110010, 3, 0, 3, -100, 0.0, 0.0, false},  // shown only in filtered lists
    {0xE0001, -100, 2, 0, -100, 0.0, None, false},
    {0xE0002, -100, 1, 2, -100, 0.0, None, false},
    {0xE0003, -100, 1, 0, 3, 0.0, None, false},
    {0x60001, -100, 5, -100, -100, 0.0, None, false},
    {0x60002, -100, 1, -100, -100, 0.0, None, false},
    {0x70001, -100, 3, -100, -100, 0.0, None, false},
    {0x70002, -100, -100, -100, -100, 0.0, None, false},
};

class ListsTest : public ::testing::Test
{
protected:
    // The members are constructed before this body runs, so the document already has its parameter
    // set when the rows are added.
    ListsTest()
    {
        for (const Row& row : Prepared)
            Add(row);
    }
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }
    void Add(const Row& row)
    {
        // A property marked -100 must not exist at all, which differs from holding zero: 0x20006
        // gets FilterGroup 0 and is listed in group 0, while 0xE0001 gets no FilterGroup.
        const std::pair<const wchar_t*, int> numbers[] = {
            {FilterGroup, row.filterGroup}, {GroupIndex, row.groupIndex}, {Group, row.group}, {PwlRd, row.readLevel}};
        Set(row.id, Value, row.value);
        for (const auto& [key, number] : numbers)
            if (number != -100)
                Set(row.id, key, number);
        // NaN is unequal even to itself, so a comparison with None would hold for every row and
        // create Value2 everywhere; only isnan tells the two cases apart.
        if (!std::isnan(row.value2))
            Set(row.id, Value2, row.value2);
        if (row.noDataSet)
            Set(row.id, NoDataSet, true);
    }

    // Must stay declared before the document, which is constructed with a reference to it and is
    // destroyed first.
    fake::Drive drive;
    FakeDocument document{drive};
};

::ValueTable Table(const std::vector<std::pair<int, const char*>>& entries)
{
    ::ValueTable table;
    for (const auto& [number, text] : entries)
        table.SetText(number, text);
    return table;
}
}

TEST_F(ListsTest, ParameterIdsByAccessLevelSelectionAndOrder)
{
    // Compare values: 0x20001 equal, 0x20002 differs in data set 2 only, 0x20004 in data set 1.
    Set(0x20001, CompareValue, 1.0);
    Set(0x20001, CompareValue2, 1.0);
    Set(0x20002, CompareValue, 1.0);
    Set(0x20002, CompareValue2, 1.0);
    Set(0x20004, CompareValue, 9.0);
    struct Case
    {
        const char* name;
        int level;
        // Zero and above picks one filter group, -1 takes the whole list, -3 keeps parameters
        // whose two data sets differ, and -2 those that differ from their compare values. Anything
        // else, such as -4, yields an empty list.
        int selection;
        // Lets in 0x20005, which filtered lists leave out even when its own group 5 is selected.
        // It does not lift the access level: 0x20003 is still missing at level 2.
        bool unfiltered;
        // 0 sorts by filter group, then by group index, and leaves ties in set order: 0x20006
        // (group 0), 0x20002 (1/1), then 0x20001 and 0x20004 (both 1/2). 1 gives ascending ids
        // here, as none of these rows has an Index.
        int order;
        // Becomes the value of 0x2008A and decides whether selection -2 looks at the second data
        // set. 0x20002 matches in the first (1.0 and 1.0) but not in the second (2.0 and 1.0), so
        // it appears only with 1; 0x20004 (1.0 against 9.0) appears with both.
        double dataSetSelection;
        Ids ids;
    };
    const Case cases[] = {
        {"all, user", 2, -1, false, 0, 0, {0x20006, 0x20002, 0x20001, 0x20004}},
        {"all, application", 4, -1, false, 0, 0, {0x20006, 0x20002, 0x20001, 0x20004, 0x20003}},
        {"all, unfiltered", 2, -1, true, 0, 0, {0x20006, 0x20002, 0x20001, 0x20004, 0x20005}},
        {"all, by index", 2, -1, false, 1, 0, {0x20001, 0x20002, 0x20004, 0x20006}},
        {"group 1", 2, 1, false, 0, 0, {0x20002, 0x20001, 0x20004}},
        {"group 2 below its level", 3, 2, false, 0, 0, {}},
        {"group 0", 2, 0, false, 0, 0, {0x20006}},
        {"filtered group 3", 2, 3, false, 0, 0, {0x110010}},
        {"name group 5", 2, 5, false, 0, 0, {}},
        {"name group 5, unfiltered", 2, 5, true, 0, 0, {0x20005}},
        {"data sets different", 2, -3, false, 0, 0, {0x20002}},
        {"values different, one data set shown", 2, -2, false, 0, 0, {0x20004}},
        {"values different, both data sets", 2, -2, false, 0, 1, {0x20002, 0x20004}},
        {"unknown selection", 5, -4, true, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAccessLevel level(c.level);
        Set(0x2008A, Value, c.dataSetSelection);
        // Read level 9 is above the highest level in the table, 5, so the switch itself is not
        // expected in any of the lists.
        document.GetParameters()->SetProperty(0x2008A, PwlRd, 9, kq::CreateOrSet, nullptr);
        // The leftover id proves that collecting replaces the list's content instead of appending
        // to it.
        Ids ids{0x99999};
        document.CollectParameterIds(ids, c.selection, c.unfiltered, c.order);
        EXPECT_EQ(c.ids, ids);
    }
}

TEST_F(ListsTest, AnUnknownOrderIsReportedForEveryId)
{
    kqtest::ExpectMessageBoxes boxes;
    Ids ids;
    document.CollectParameterIds(ids, 1, false, 2);
    // The ids are still delivered, in set order: sorting by group index would have put 0x20002
    // first. Group 1 holds three ids, hence three messages below.
    EXPECT_EQ((Ids{0x20001, 0x20002, 0x20004}), ids);
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998"));
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("value=2"));
}

// Two separate rules hide parameters of groups 33 and 34. For QL/QR, selection 1 drops group
// indexes 210 and 250 and selection 2 drops 120 and 150, while 50 stays in both. For QS and QST, a
// bit in the identification must be on. 0x20306 is in group 1 and survives each case, although its
// group index and position would hide it in the other groups.
TEST(ListsVariants, TheFirstFamilysVariantsHideParametersOfTheirGroups)
{
    struct Param
    {
        uint32_t id;
        int filterGroup;
        int groupIndex;
        // The bit position is Index minus 256: 256 + 3 asks for bit 3, while 100 gives -156, which
        // has no bit, so that parameter is hidden whenever a bit is needed.
        int index;
    };
    const Param parameters[] = {
        {0x20301, 33, 250, 256 + 3}, {0x20302, 34, 150, 256 + 4}, {0x20303, 33, 50, 256 + 199},
        {0x20304, 34, 210, 100},     {0x20305, 33, 120, 256 + 200}, {0x20306, 1, 250, 256 + 4},
    };
    using Family = FakeDocument::Family;
    struct Case
    {
        const char* name;
        Family family;
        int variantSelection;  // 0x20170
        // Chooses which set of bits is consulted: 10 the first, 20 the second, 110 the third, 210
        // the fourth. With 5 no bit is needed and nothing is hidden.
        int variantKind;       // 0x2016E
        Ids ids;
    };
    Family qlqr;
    qlqr.qlqr = true;
    Family qs;
    qs.qs = true;
    Family qst;
    qst.qst = true;
    const Ids all{0x20301, 0x20302, 0x20303, 0x20304, 0x20305, 0x20306};
    const Case cases[] = {
        {"no variant", Family(), 1, 10, all},
        {"QL/QR, selection 1", qlqr, 1, 0, {0x20302, 0x20303, 0x20305, 0x20306}},
        {"QL/QR, selection 2", qlqr, 2, 0, {0x20301, 0x20303, 0x20304, 0x20306}},
        {"QL/QR, other selection", qlqr, 3, 0, all},
        // Bits 3 and 199 of the first set are on; positions below 0 and from 200 on have none.
        {"QS, kind 10", qs, 0, 10, {0x20301, 0x20303, 0x20306}},
        // Bit 4 of the second set.
        {"QST, kind 20", qst, 0, 20, {0x20302, 0x20306}},
        {"QS, kind 110: third set empty", qs, 0, 110, {0x20306}},
        {"QS, kind 210: fourth set, bit 3", qs, 0, 210, {0x20301, 0x20306}},
        {"QS, kind needing no bit", qs, 0, 5, all},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts with a new document, so that no family, bit or property carries over
        // from the case before.
        fake::Drive drive;
        FakeDocument document(drive);
        auto& set = *document.GetParameters();
        for (const Param& p : parameters)
        {
            set.CreateAndSetProperty(p.id, FilterGroup, p.filterGroup, kq::CreateOrSet, nullptr);
            set.CreateAndSetProperty(p.id, GroupIndex, p.groupIndex, kq::CreateOrSet, nullptr);
            set.CreateAndSetProperty(p.id, Index, p.index, kq::CreateOrSet, nullptr);
        }
        set.CreateAndSetProperty(0x20170, Value, c.variantSelection, kq::CreateOrSet, nullptr);
        // Group 99 is not among the groups collected below, so the two steering parameters stay
        // out of the compared ids.
        set.CreateAndSetProperty(0x20170, FilterGroup, 99, kq::CreateOrSet, nullptr);
        set.CreateAndSetProperty(0x2016E, Value, c.variantKind, kq::CreateOrSet, nullptr);
        set.CreateAndSetProperty(0x2016E, FilterGroup, 99, kq::CreateOrSet, nullptr);
        document.family = c.family;
        // Each set occupies 32 bytes, lowest bit first, so the four sets start at bytes 0, 32, 64
        // and 96. Position 199 falls into byte 24, bit 7.
        document.identification[0] = 1 << 3;
        document.identification[199 / 8] = 1 << (199 % 8);
        document.identification[32] = 1 << 4;
        document.identification[96] = 1 << 3;
        Ids ids;
        for (int group : {33, 34, 1})
        {
            Ids groupIds;
            document.CollectParameterIds(groupIds, group, false, 1);
            ids.insert(ids.end(), groupIds.begin(), groupIds.end());
        }
        // The ids were gathered group by group as 33, 34, 1, whereas the expected lists are in
        // ascending order.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(c.ids, ids);
        // Unfiltered lists show them all.
        document.CollectParameterIds(ids, -1, true, 1);
        // The six parameters plus 0x20170 and 0x2016E; the earlier content of the list has been
        // replaced.
        EXPECT_EQ(8u, ids.size());
    }
}

TEST_F(ListsTest, MmiAndActualValueIds)
{
    struct Case
    {
        int level;
        int group;
        Ids ids;
    };
    // 0xE0002 has no read level, yet it is expected from level 4 on only, even when its group 2 is
    // asked for by number. Within group 0, 0xE0003 precedes 0xE0001 because its group index is 1
    // against 2.
    const Case cases[] = {
        {2, -1, {0xE0001}},
        {3, -1, {0xE0003, 0xE0001}},
        {4, -1, {0xE0003, 0xE0001, 0xE0002}},
        {4, 2, {0xE0002}},
        {3, 2, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.group);
        ScopedAccessLevel level(c.level);
        Ids ids;
        document.CollectMmiIds(ids, c.group, 0);
        EXPECT_EQ(c.ids, ids);
    }
    Ids ids;
    document.CollectActualValueIds(ids);
    // Sorted by group index 1, 3, 5 across both id ranges. 0x70002 has no group index and is left
    // out.
    EXPECT_EQ((Ids{0x60002, 0x70001, 0x60001}), ids);
}

TEST_F(ListsTest, GroupChoicesForEachLevelAndKind)
{
    // Only groups 1 and 2 get a text; the others fall back to "group" and their number.
    static_cast<fake::FakeTemplates&>(*document.GetTemplates()).keyedTexts = {{1, "Motor"}, {2, "Ramps"}};
    {
        ScopedAccessLevel level(2);
        std::vector<int32_t> groups;
        document.CollectParameterGroups(groups, false);
        // Group 2 is missing because its sole member, 0x20003, needs level 4. Group 3 shows up
        // only in the filtered list and group 5 only in the unfiltered one.
        EXPECT_EQ((std::vector<int32_t>{0, 1, 3}), groups);
        document.CollectParameterGroups(groups, true);
        EXPECT_EQ((std::vector<int32_t>{0, 1, 5}), groups);
        EXPECT_EQ(Table({{-1, "All Parameters"}, {0, "group 0"}, {1, "Motor"}, {3, "group 3"}}).ToText(),
                  document.GetParameterGroupTable(false, false));
        // The first argument adds the numbers, padded to two places, and switches to the
        // unfiltered groups; the second drops the entries with negative numbers.
        EXPECT_EQ(Table({{0, " 0 : group 0"}, {1, " 1 : Motor"}, {5, " 5 : group 5"}}).ToText(),
                  document.GetParameterGroupTable(true, true));
    }
    ScopedAccessLevel level(4);
    Set(0x2008A, Value, 1);
    Set(0x2008A, PwlRd, 9);
    // The compare value equals the parameter's value of 1.0, and "Values Different" is offered all
    // the same: the entry does not depend on an actual difference.
    Set(0x20001, CompareValue, 1.0);
    EXPECT_EQ(Table({{-3, "Data Sets Different"}, {-2, "Values Different"}, {-1, "All Parameters"}, {0, "group 0"},
                     {1, "Motor"}, {2, "Ramps"}, {3, "group 3"}})
                  .ToText(),
              document.GetParameterGroupTable(false, false));
    // Numbered lists of a first-family drive offer the data-set difference, never the compare values.
    Set(0x2008A, Value, 0);
    document.family.movrix = true;
    document.family.device = true;
    EXPECT_EQ(Table({{-3, "Data Sets Different"}, {-1, "All Parameters"}, {0, " 0 : group 0"}, {1, " 1 : Motor"},
                     {2, " 2 : Ramps"}, {5, " 5 : group 5"}})
                  .ToText(),
              document.GetParameterGroupTable(true, false));

    std::vector<int32_t> mmiGroups;
    document.CollectMmiGroups(mmiGroups);
    EXPECT_EQ((std::vector<int32_t>{0, 2}), mmiGroups);
    // The keyed texts serve parameter groups only, so group 2 is not called "Ramps" here.
    EXPECT_EQ(Table({{-1, "All Groups"}, {0, " 0 : group 0"}, {2, " 2 : group 2"}}).ToText(),
              document.GetMmiGroupTable());
    ScopedAccessLevel user(2);
    EXPECT_EQ(Table({{-1, "All Groups"}, {0, " 0 : group 0"}}).ToText(), document.GetMmiGroupTable());
}

TEST_F(ListsTest, GroupIconsAndCaptions)
{
    const std::pair<int, const char*> icons[] = {
        {-1, "parameter.png"}, {-3, "groupdatasetdiff.png"}, {-2, "groupcomparediff.png"}, {7, "group7.png"}};
    for (const auto& [group, icon] : icons)
        EXPECT_EQ(icon, InverterDocument::GetGroupIconName(group));

    // The leading blank is part of the stored text and is kept, which explains the two blanks in
    // the expected caption.
    Set(0x20001, MovrixId, " 1.001");
    Set(0x20001, Label, "Speed");
    EXPECT_EQ("Parameter  1.001 Speed:", document.MakeParameterCaption(0x20001));
    // An id that is not in the set still gets a caption, with -1 for the missing number and
    // question marks for the missing label.
    EXPECT_EQ("Parameter -1 ???:", document.MakeParameterCaption(0x2FFFF));
    EXPECT_EQ("MMI data 3:", document.MakeParameterCaption(0xE0003));
    EXPECT_EQ("#00060001", document.MakeParameterCaption(0x60001));
}

TEST_F(ListsTest, MissingLabelsOfAnotherLanguageAreListed)
{
    InverterParameterObjectVector other;
    EXPECT_TRUE(other.Create(0x20001, nullptr));
    other.SetProperty(0x20001, Label, wxString("Drehzahl"), kq::CreateOrSet, nullptr);
    other.Create(0xE0001, nullptr);
    // An empty label counts as missing, just like an id the other set does not contain: both
    // 0xE0001 and 0xE0002 are reported.
    other.SetProperty(0xE0001, Label, wxString(), kq::CreateOrSet, nullptr);
    // These two lines swap the roles of the parameters: with read level 2, 0x20003 is reported,
    // and with 4, 0x20004 is not. 0xE0003 with level 3 is passed over too.
    Set(0x20003, PwlRd, 2);
    Set(0x20004, PwlRd, 4);
    // Has no counterpart in the other set either, but is expected to stay out of the report.
    Set(0xE0029, Value, 1);
    {
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(wxID_CANCEL);
        EXPECT_EQ(wxID_CANCEL, document.CheckMissingLabels(other, "de_DE"));
        ASSERT_EQ(1u, boxes.Boxes().size());
        const kqx::MessageBoxRequest& box = boxes.Boxes()[0];
        EXPECT_EQ("Text missing in language 'de_DE'!", box.message);
        EXPECT_EQ(0x20003u, box.style & 0x20003u);
        const std::vector<wxString> expected = {"E1501 Parameter 2 ???: Language text is missing!",
                                        "E1501 Parameter 3 ???: Language text is missing!",
                                        "E1501 Parameter 5 ???: Language text is missing!",
                                        "E1501 Parameter 6 ???: Language text is missing!",
                                        "E1501 MMI data 1: Language text is missing!",
                                        "E1501 MMI data 2: Language text is missing!"};
        EXPECT_EQ(expected, std::vector<wxString>(box.details.begin(), box.details.end()));
    }
    // Together with 0xE0001, which already exists and only needs its text, these are exactly the
    // six ids reported above, so the second check finds nothing missing.
    for (uint32_t id : {0x20002u, 0x20003u, 0x20005u, 0x20006u, 0xE0002u})
    {
        other.Create(id, nullptr);
        other.SetProperty(id, Label, wxString("x"), kq::CreateOrSet, nullptr);
    }
    other.SetProperty(0xE0001, Label, wxString("y"), kq::CreateOrSet, nullptr);
    EXPECT_EQ(wxID_OK, document.CheckMissingLabels(other, "de_DE"));
}
