/*
 * Checks the free functions that sort value ids into kinds, blocks and lists. An id carries its
 * kind in the upper 16 bits and its index in the lower. From that the functions derive the block
 * to request, the table and bit that hold a status value, and the access rights. The list
 * functions append to a vector the caller passes in, and the last two tests pin down their order
 * and their handling of duplicates.
 */
#include <gtest/gtest.h>

#include "movrix/movrixvalueids.h"

#include <algorithm>

namespace
{
using IdList = std::vector<uint32_t>;
}

TEST(MovrixValueIdGroups, ReadsAreQueuedUnderTheirBlock)
{
    // Each row is an id and the id under which its read is queued. Ids of block values drop their
    // index, as 0x40007 does to 0x40000, while values read singly, such as 0x70058, stay as they
    // are.
    const uint32_t cases[][2] = {
        {0x30005, 0x30000},   {0x40007, 0x40000},   {0x5000C, 0x50000}, {0x80003, 0x80000},
        {0x90003, 0x90000},   {0xA0002, 0xA0000},   {0xC0001, 0xC0000}, {0x150011, 0x150000},
        {0x100010, 0x20010},  {0x10FFFF, 0},        // kind 16: its parameter, none beyond 1023
        {0x70058, 0x70058},   {0x60049, 0x60049},   {0xB0003, 0xB0003}, {0xE0005, 0xE0005},
        {0x160001, 0x160001}, {0x190082, 0x190082}, {0x20005, 0x20005}, {0x10002, 0x10002},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c[0]);
        EXPECT_EQ(c[1], GetValueGroupId(c[0]));
    }
}

TEST(MovrixValueIdGroups, KindsOfValues)
{
    EXPECT_EQ(0u, MakeMovrixValueId(2, 1024));
    EXPECT_EQ(0x70058u, MakeMovrixValueId(7, 0x58));
    EXPECT_TRUE(IsValidParameterNumber(480));
    EXPECT_FALSE(IsValidParameterNumber(481));
    EXPECT_TRUE(IsValidMmiNumber(1023));
    EXPECT_FALSE(IsValidMmiNumber(1024));

    struct Case
    {
        uint32_t id;
        bool writable;
        bool writableTexts;
        bool actual;
        bool error;
    };
    // Several rows sit on the edges of a range: parameters 0x46 and 0x4F have writable texts,
    // while their neighbours 0x45 and 0x50 do not.
    const Case cases[] = {
        {0x20045, true, false, false, false},  {0x20046, true, true, false, false},
        {0x2004F, true, true, false, false},   {0x20050, true, false, false, false},
        {0x20090, true, true, false, false},   {0x20099, true, true, false, false},
        {0xE0001, true, false, false, false},  {0x180000, true, false, true, false},
        {0x190010, true, false, true, false},  {0x70075, false, false, true, true},
        {0x7008D, false, false, true, true},   {0x70078, false, false, true, false},
        {0x10002, false, false, false, false}, {0xF0001, false, false, false, false},
        {0x100010, false, false, false, false}, {0xFFFF, false, false, false, false},
        {0x60049, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_EQ(c.writable, IsWritableValueId(c.id));
        EXPECT_EQ(c.writableTexts, IsParameterWithWritableTexts(c.id));
        EXPECT_EQ(c.actual, IsActualValueId(c.id));
        EXPECT_EQ(c.error, IsErrorValueId(c.id));
    }
    EXPECT_TRUE(IsNameFilterGroup(31));
    EXPECT_TRUE(IsNameFilterGroup(63));
    EXPECT_FALSE(IsNameFilterGroup(32));
}

TEST(MovrixValueIdGroups, StatusBitsFollowTheFirmware)
{
    const uint32_t v366 = 0x30042, v368 = 0x30044, v370 = 0x30046;
    // The same status value moves to another table as the firmware advances, so a table number
    // means nothing without the version.
    EXPECT_EQ(114, GetBitSourceTable(v366, 0x80003));
    EXPECT_EQ(186, GetBitSourceTable(v368, 0x80003));
    EXPECT_EQ(187, GetBitSourceTable(v370, 0x80003));
    EXPECT_EQ(79, GetBitSourceTable(v370, 0x3000F));
    EXPECT_EQ(135, GetBitSourceTable(v370, 0x90005));
    EXPECT_EQ(136, GetBitSourceTable(v370, 0x90002));
    EXPECT_EQ(148, GetBitSourceTable(v370, 0x90003));
    // For a float value the index is itself the table number, here 0x49.
    EXPECT_EQ(0x49, GetBitSourceTable(v370, 0x60049));

    EXPECT_EQ(BitValueBit, GetBitValueKind(0x30008));
    EXPECT_EQ(BitValueBit, GetBitValueKind(0x80005));
    EXPECT_EQ(BitValueFloat, GetBitValueKind(0x30009));
    EXPECT_EQ(BitValueUnsigned, GetBitValueKind(0x700B9));

    struct Case
    {
        uint32_t version;
        uint32_t id;
        uint32_t word;
        bool set;
    };
    // With firmware 3.70 the bit is the index less one: 0x3000F is bit 14, so 0x4000 sets it and
    // 0x8000 does not. Firmware 3.66 scatters the 0x8000n values, with 0x80002 on bit 9 and
    // 0x80004 on bit 24. 0x30009 is a float and stays false even for a word of all ones.
    const Case cases[] = {
        {v370, 0x30001, 0x1, true},        {v370, 0x30004, 0x8, true},   {v370, 0x30005, 0x10, true},
        {v370, 0x30008, 0x80, true},       {v370, 0x3000F, 0x4000, true}, {v370, 0x3000F, 0x8000, false},
        {v370, 0x80002, 0x2, true},        {v370, 0x80002, 0x200, false}, {v370, 0x80005, 0x10, true},
        {v366, 0x80001, 0x80, true},       {v366, 0x80002, 0x200, true},  {v366, 0x80002, 0x2, false},
        {v366, 0x80003, 0x10000, true},    {v366, 0x80004, 0xFFFFFF, false},
        {v366, 0x80004, 0x1000000, true},  {v366, 0x80005, 0x10, true},   {v370, 0x30009, 0xFFFFFFFF, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << " " << c.id << " " << c.word);
        EXPECT_EQ(c.set, GetBitValue(c.version, c.id, c.word));
    }
}

TEST(MovrixValueIdGroups, ListsAppendOnceWhereTheySaySo)
{
    IdList list;
    AddIdsOfKinds(list, {3, 3});
    EXPECT_EQ((IdList{0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30005, 0x30021, 0x30022, 0x30023, 0x30007,
                      0x30008, 0x30009}),
              list);
    // Kind 22 adds its single id once although it is named twice, so the 12 ids become 13.
    AddIdsOfKinds(list, {7, 15, 22, 22});
    EXPECT_EQ(13u, list.size()) << "kinds without a list add nothing";
    EXPECT_EQ(0x160001u, list.back());

    IdList parameters;
    AddAllParameterIds(parameters);
    AddAllParameterIds(parameters);
    EXPECT_EQ(2 * 481u, parameters.size()) << "all parameters, without the uniqueness test";
    EXPECT_EQ(0x201E0u, parameters[480]);

    IdList ids{1, 2};
    // The result counts the ids really added: 2 is present already and the second 3 is a
    // duplicate, which leaves 3 and 4.
    EXPECT_EQ(2u, AddUniqueValueIds(ids, {2, 3, 3, 4}));
    EXPECT_EQ((IdList{1, 2, 3, 4}), ids);
    EXPECT_FALSE(AddUniqueValueId(ids, 4));
    EXPECT_TRUE(ContainsValueId(ids, 3));

    IdList remote;
    AddIdsOfKind(remote, 13);
    IdList stimulation;
    AddRemoteControlIds(stimulation);
    EXPECT_EQ(15u, remote.size());
    EXPECT_TRUE(std::equal(stimulation.begin(), stimulation.end(), remote.begin()));
    EXPECT_EQ(0xD005Eu, remote.back());
}

TEST(MovrixValueIdGroups, AFullReadFetchesBlocksErrorsAndTheLookupTableBeforeTheParameters)
{
    // One lookup block is queued beforehand, to show that it keeps its place and is not added
    // again.
    IdList list{0x190050};
    AddInitialReadIds(list);
    const IdList head{0x190050, 0x150000, 0x30000, 0x40000, 0x50000, 0x80000, 0x90000, 0xA0000,
                      0xC0000,  0x70058,  0x7008D, 0x70075, 0x70076, 0x70077, 0xB0000};
    // The comparison below walks the whole head, so the list has to be at least that long.
    ASSERT_GT(list.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), list.begin()));
    const auto history = std::find(list.begin(), list.end(), 0x130000u);
    ASSERT_NE(list.end(), history);
    EXPECT_EQ(0xB0013u, *(history - 1));
    const IdList lookup{0x180000, 0x190000, 0x19000A, 0x190014, 0x19001E, 0x190028, 0x190032,
                        0x19003C, 0x190046, 0x19005A, 0x190064, 0x19006E, 0x190078, 0x190082,
                        0x20000};
    EXPECT_TRUE(std::equal(lookup.begin(), lookup.end(), history + 1)) << "0x190050 was there already";
    EXPECT_EQ(0x201E0u, list.back());
    // After the history come 14 lookup entries, 0x180000 and 13 blocks in steps of ten, and then
    // the 481 parameters.
    EXPECT_EQ(static_cast<size_t>(history + 1 - list.begin()) + 14 + 481, list.size());
}
