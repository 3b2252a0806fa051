// What the error-state view lists: the chronology's order and filters, the
// counters, the time texts and the stored drive values' columns.
#include <gtest/gtest.h>

#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "monitoring/errorstateentries.h"

#include <vector>

namespace
{
class ErrorStateEntriesTest : public testing::Test
{
protected:
    void Set(uint32_t id, const wxString& key, double value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }
    // Takes the labels, units and other texts; a const char* converts to wxString but not to
    // double.
    void Set(uint32_t id, const wxString& key, const wxString& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }

    // The document is built on the drive, so the drive has to come first here: members are created
    // in this order and destroyed in reverse.
    fake::Drive drive;
    fake::FakeDocument document{drive};
};

// One stored error as a test case describes it; number and time stamp are doubles because the
// properties are written as doubles.
struct Slot
{
    uint32_t id;
    double number;
    double timeStamp;
    int visible;  // -1: the property is missing
};
}

// With equal time stamps the higher slot counts as newer. Slot 0xB0013 is followed by 0xB0000 in
// the ring, so when these two share a time stamp 0xB0000 is the newer one. With 0xB0001 in
// between, as in the fourth case, the plain order stays: 0xB0013, 0xB0001, 0xB0000.
TEST_F(ErrorStateEntriesTest, TheChronologyIsNewestFirstWithoutEmptyOrHiddenSlots)
{
    struct Case
    {
        const char* what;
        std::vector<Slot> slots;
        // The levels 3 and 4 in the cases stand on both sides of the limit for hidden entries. The
        // empty slot and the time stamp 0 are tried at level 5, where hidden entries are shown, so
        // that nothing but their own filters can drop them.
        int level;
        std::vector<uint32_t> listed;
    };
    const Case cases[] = {
        {"newest first, whatever the slot", {{0xB0000, 7, 100, 1}, {0xB0001, 8, 300, 1}, {0xB0002, 9, 200, 1}}, 2,
         {0xB0001, 0xB0002, 0xB0000}},
        {"equal time stamps: the later slot first", {{0xB0004, 7, 50, 1}, {0xB0005, 8, 50, 1}}, 2,
         {0xB0005, 0xB0004}},
        {"the ring's last slot goes behind its first", {{0xB0000, 7, 50, 1}, {0xB0013, 8, 50, 1}}, 2,
         {0xB0000, 0xB0013}},
        {"behind the first only when it leads its time stamp",
         {{0xB0000, 7, 50, 1}, {0xB0001, 9, 50, 1}, {0xB0013, 8, 50, 1}}, 2, {0xB0013, 0xB0001, 0xB0000}},
        {"empty slot and time stamp 0 are not listed",
         {{0xB0000, 0xFFFFFFFF, 100, 1}, {0xB0001, 8, 0, 1}, {0xB0002, 9, 10, 1}}, 5, {0xB0002}},
        {"hidden from customers below level 4", {{0xB0000, 7, 10, 0}, {0xB0001, 8, 20, -1}}, 3, {0xB0001}},
        {"hidden entries shown from level 4", {{0xB0000, 7, 10, 0}, {0xB0001, 8, 20, -1}}, 4, {0xB0001, 0xB0000}},
        {"no slots", {}, 5, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case needs a document of its own, or the slots of earlier cases would still be
        // listed.
        fake::FakeDocument fresh{drive};
        for (const Slot& slot : c.slots)
        {
            fresh.GetParameters()->CreateAndSetProperty(slot.id, "value", slot.number, kq::CreateOrSet, nullptr);
            fresh.GetParameters()->CreateAndSetProperty(slot.id, "time_stamp", slot.timeStamp, kq::CreateOrSet,
                                                        nullptr);
            // A missing property differs from 0: at level 3 the slot without it is listed, the one
            // with 0 is not.
            if (slot.visible >= 0)
                fresh.GetParameters()->CreateAndSetProperty(slot.id, "visible_to_customer",
                                                            static_cast<double>(slot.visible), kq::CreateOrSet,
                                                            nullptr);
        }
        std::vector<uint32_t> listed;
        for (const ErrorChronologyEntry& entry : ErrorStateEntries::ReadChronology(fresh, c.level))
            listed.push_back(entry.id);
        EXPECT_EQ(c.listed, listed);
    }
}

// The number comes from the value property and not from the id: 0x130002 holds error 4. A counter
// with count 0 is left out although it has a value.
TEST_F(ErrorStateEntriesTest, TheCountersAboveZeroInIdOrder)
{
    Set(0x130002, "value", 4);
    Set(0x130002, "count", 2);
    Set(0x130003, "value", 7);
    Set(0x130003, "count", 0);
    Set(0x13003F, "value", 63);
    Set(0x13003F, "count", 11);
    // Lies one past the last counter that is read, 0x13003F, so its count of 5 must not show up.
    Set(0x130040, "value", 64);
    Set(0x130040, "count", 5);
    const std::vector<ErrorCounterEntry> expected = {{4, 2, 0x130002}, {63, 11, 0x13003F}};
    EXPECT_EQ(expected, ErrorStateEntries::ReadCounters(document));
}

TEST(ErrorStateTimes, SecondsReadAsHoursMinutesAndSeconds)
{
    // Hours are neither padded nor wrapped at a day. The largest value, 4294967295 s, is 1193046 h
    // with 1695 s left, which are 28 min and 15 s.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "0:00:00"}, {59, "0:00:59"}, {3725, "1:02:05"}, {360000, "100:00:00"}, {0xFFFFFFFF, "1193046:28:15"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(text, ErrorStateEntries::FormatTime(seconds)) << seconds;
}

// Of the twelve sources the unreadable ramp drops out, which leaves eleven for QS and QST; the
// standard series also lacks speed and torque and has nine.
TEST_F(ErrorStateEntriesTest, TheStoredDriveValuesColumnsByFamilyVariantAndReadability)
{
    // Every source value with a label; the ramp's output readable from level 5 only.
    const std::pair<uint32_t, const char*> sources[] = {
        {0x6004E, "Setpoint frequency"}, {0x60068, "Ramp output"},  {0x60049, "Mechanical frequency"},
        {0x6004B, "Motor current"},      {0x6004A, "Motor voltage"}, {0x6004D, "DC link voltage"},
        {0x60061, "DC link power"},      {0x60060, "Mains voltage"}, {0x6009E, "Speed"},
        {0x60065, "Torque"},             {0x6004C, "IGBT temperature"}, {0x60066, "Inside temperature"}};
    for (const auto& [id, label] : sources)
    {
        Set(id, "label", label);
        Set(id, "value", 0.0);
    }
    // One above the access level of 4 set below, so this value has a label but may not be read.
    Set(0x60068, "pwl_rd", 5);
    Set(0x6004B, "prec", 2);
    Set(0x6004B, "unit", "A");

    fake::ScopedAccessLevel access{4};
    struct Case
    {
        const char* what;
        bool movrix;
        bool qs;
        bool qst;
        std::vector<wxString> keys;
    };
    const Case cases[] = {
        {"second family: none", false, false, false, {}},
        {"first family, standard series",
         true,
         false,
         false,
         {"f_soll", "f_mech_filter", "i_motor", "u_motor", "u_zk", "p_zk", "u_netz", "igbt_temp", "innentemp"}},
        {"QS: speed and torque too, the unreadable ramp not",
         true,
         true,
         false,
         {"f_soll", "f_mech_filter", "i_motor", "u_motor", "u_zk", "p_zk", "u_netz", "n_act", "torque", "igbt_temp",
          "innentemp"}},
        {"QST as QS",
         true,
         false,
         true,
         {"f_soll", "f_mech_filter", "i_motor", "u_motor", "u_zk", "p_zk", "u_netz", "n_act", "torque", "igbt_temp",
          "innentemp"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The document is shared by all cases, so every pass sets all three flags; one left over
        // from the case before would change the columns.
        document.family.movrix = c.movrix;
        document.family.qs = c.qs;
        document.family.qst = c.qst;
        std::vector<wxString> keys;
        const std::vector<SnapshotColumn> columns = ErrorStateEntries::CollectSnapshotColumns(document);
        for (const SnapshotColumn& column : columns)
            keys.push_back(column.key);
        EXPECT_EQ(c.keys, keys);
        // Heading, unit and precision are checked on the one source that has all three set. The
        // second family has no columns, so this loop does nothing there.
        for (const SnapshotColumn& column : columns)
        {
            if (column.key != "i_motor")
                continue;
            EXPECT_EQ("Motor current", column.heading);
            EXPECT_EQ("A", column.unit);
            EXPECT_EQ(2, column.precision);
        }
    }
}
