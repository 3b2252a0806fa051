/*
 * Checks the list of recently used entries together with its copy in the configuration. Adding
 * puts an entry in front, drops what exceeds the maximum and saves; a second list made from the
 * same path shows what was stored.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/recentlist.h"
#include "support/testsupport.h"

#include <wx/config.h>

TEST(RecentList, AddingMovesAnEqualEntryToTheFront)
{
    kqtest::ScopedConfig config;
    wxConfigBase& c = config.Config();
    // Number holds the maximum, not the count of entries. The stored names count from 1, while
    // GetEntry counts from 0.
    c.Write("/LastRun/Recent/Number", 5);
    c.Write("/LastRun/Recent/Entry1", "COM1");
    c.Write("/LastRun/Recent/Entry2", "COM2");
    c.Write("/LastRun/Recent/Entry3", "COM3");

    kqx::RecentList list("/LastRun/Recent");
    EXPECT_EQ(5, list.GetMaxCount());
    ASSERT_EQ(3, list.GetCount());
    // The result is the new count: COM2 was already there and only moves, so it stays 3.
    EXPECT_EQ(3, list.Add("COM2"));
    EXPECT_EQ("COM2", list.GetEntry(0));
    EXPECT_EQ("COM1", list.GetEntry(1));
    EXPECT_EQ("COM3", list.GetEntry(2));
    EXPECT_EQ("", list.GetEntry(-1));
    EXPECT_EQ("", list.GetEntry(3));
    // The configuration's current path is left at the list's group, so the reads here use absolute
    // paths.
    EXPECT_EQ("/LastRun/Recent", c.GetPath());

    // A list made later finds what was saved.
    kqx::RecentList again("/LastRun/Recent");
    ASSERT_EQ(3, again.GetCount());
    EXPECT_EQ("COM2", again.GetEntry(0));
    EXPECT_EQ("COM3", again.GetEntry(2));
    EXPECT_EQ(5, c.Read("/LastRun/Recent/Number", 0L));
}

TEST(RecentList, TheMaximumBoundsTheList)
{
    kqtest::ScopedConfig config;
    kqx::RecentList list("/LastRun/Files2");
    EXPECT_EQ(10, list.GetMaxCount());
    for (int i = 1; i <= 12; ++i)
        list.Add(wxString::Format("file%d", i));
    ASSERT_EQ(10, list.GetCount());
    EXPECT_EQ("file12", list.GetEntry(0));
    // Of twelve entries the first two fell out, which leaves file3 as the oldest.
    EXPECT_EQ("file3", list.GetEntry(9));

    // Nothing is written until the next save; the stored group is gone at once.
    list.SetMaxCount(2);
    EXPECT_EQ(2, list.GetCount());
    EXPECT_FALSE(config.Config().Exists("/LastRun/Files2"));
    list.Add("file13");
    kqx::RecentList stored("/LastRun/Files2");
    ASSERT_EQ(2, stored.GetCount());
    EXPECT_EQ(2, stored.GetMaxCount());
    EXPECT_EQ("file13", stored.GetEntry(0));
    // Shrinking kept file12 and file11; adding file13 then pushed out file11.
    EXPECT_EQ("file12", stored.GetEntry(1));

    stored.Clear();
    EXPECT_EQ(0, stored.GetCount());
    EXPECT_EQ(0, kqx::RecentList("/LastRun/Files2").GetCount());
}

TEST(RecentList, WithoutAConfigurationNothingIsStored)
{
    // Set hands back the former object without deleting it, so it can be put back at the end for
    // later tests.
    wxConfigBase* previous = wxConfigBase::Set(nullptr);
    kqx::RecentList list("/LastRun/Nowhere");
    EXPECT_EQ(1, list.Add("a"));
    EXPECT_EQ(2, list.Add("b"));
    EXPECT_EQ("b", list.GetEntry(0));
    list.Clear();
    EXPECT_EQ(2, list.GetCount());  // without a configuration nothing happens at all
    wxConfigBase::Set(previous);
}
