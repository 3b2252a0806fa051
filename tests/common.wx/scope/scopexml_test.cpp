/*
 * Writes a small scope trace as XML, reads it back and checks that samples, channel settings,
 * comment and interval survive. The fixture fills a raw store and a ScopeData working on it;
 * Written() turns these into a tree, which tests inspect directly, pass to ReadScopeXml, or first
 * change as text through Edited() and parse again. Samples travel as 64-bit hexadecimal words, so
 * equality is checked on bits and holds for NaN columns too. The refusal tests start from a form
 * that is known to be readable and spoil one thing at a time, so that a refusal can be put down to
 * that change.
 */
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/scope/scopexml.h"
#include "support/scopedlocale.h"

#include <cmath>
#include <vector>

namespace
{
// The file holds this as an unsigned 32-bit number, so -1 appears there as InvalidID 4294967295.
constexpr int32_t Unassigned = -1;

// A trace of four channels, channels 0 and 2 assigned, 1.5 and -0.25 in the
// first record, held in a store of capacity 16.
struct ScopeXmlTest : testing::Test
{
    // Must stay declared before scope: members are constructed in this order and destroyed in
    // reverse, and scope is built on the store.
    kq::ScopeRawData store{ 16, 4, true };
    kqx::ScopeData scope{ store };

    ScopeXmlTest()
    {
        store.SetUnassignedValue(Unassigned);
        // The values of a record fill the columns in order of the assigned channels, not by
        // channel number: 1.5 goes to column 0 and -0.25 to column 1, though the second channel is
        // number 2. Columns 2 and 3 receive nothing and stay NaN.
        store.SetChannelAssignment(0, 0x20001);
        store.SetChannelAssignment(2, 0x30005);
        const double first[] = { 1.5, -0.25 };
        const double second[] = { 70.0, 0.0 };
        store.AddSamplesTagged(first, 2, 0x10);
        // The tags lie 23,700,000 apart, which the round trip test counts as 2.37 s, so one tag
        // step is 100 ns. The value 70 is there to make the reader choose a coarser scale for
        // channel 0.
        store.AddSamplesTagged(second, 2, 0x10 + 23700000);
        scope.SetState(kqx::ScopeData::StateStopped);
        kqx::ScopeChannelInfo speed("Speed", "rpm", 1, wxColour(0x12, 0xAB, 0x0C));
        speed.SetPerDivText("10 rpm");
        scope.SetChannelInfo(0, speed);
        scope.SetChannelInfo(2, kqx::ScopeChannelInfo("Current", "A", 2, *wxRED));
        // The angle brackets, ampersand and quotes must be escaped in the attribute, so the round
        // trip covers that as well.
        scope.SetComment("after <repair> & \"test\"");
        scope.SetSampleInterval(0.005);
    }

    // Uses EXPECT because an ASSERT returns without a value, which does not compile in a function
    // that returns the tree.
    XmlNode Written()
    {
        XmlNode parent = XmlNode::CreateRoot("Device");
        EXPECT_TRUE(kqx::WriteScopeXml(parent, scope));
        return parent;
    }

    // The written tree as text, changed and parsed again.
    static XmlNode Edited(const XmlNode& tree, const wxString& from, const wxString& to)
    {
        wxString text = tree.ToText(false);
        // Replace changes every occurrence and returns how many there were. Zero would mean that
        // the caller goes on to test an unchanged tree, so it is reported with the text that was
        // not found.
        EXPECT_TRUE(text.Replace(from, to) > 0) << from;
        return XmlNode::ParseString(text.wc_str(), "Device");
    }
};

// Every slot of every held record, oldest first.
std::vector<uint64_t> Slots(kq::ScopeRawData& store)
{
    // Gives raw words and not doubles, so that two traces with NaN columns can compare equal.
    ScopeSampleBuffer& buffer = store.GetMainBuffer();
    std::vector<uint64_t> slots;
    for (uint32_t i = 0; i < buffer.GetHeldCount(); ++i)
    {
        // Counts from the first held index, since in a ring that has wrapped index 0 is no longer
        // there.
        const uint64_t* record = buffer.GetRecord(buffer.GetFirstIndex() + i);
        // One slot more than there are channels, for the tag in front.
        slots.insert(slots.end(), record, record + buffer.GetChannelCount() + 1);
    }
    return slots;
}
}

TEST_F(ScopeXmlTest, WritesTheSamplesAsHexWords)
{
    const XmlNode root = Written().FindChild("ScopeRoot");
    const XmlNode info = root.FindChild("RawData").FindChild("RawDataInfo");
    EXPECT_EQ("16", *info.FindAttribute("MaxNoOfSamples"));
    EXPECT_EQ("2", *info.FindAttribute("NoOfSamples"));
    EXPECT_EQ("4", *info.FindAttribute("NoOfChannels"));
    EXPECT_EQ("4294967295", *info.FindAttribute("InvalidID"));
    // 131073 is 0x20001 in decimal; unlike the sample words, ids are written in base 10.
    EXPECT_EQ("131073", *info.FindChild("ChannelIDList").FindChildNth("ChannelID", 0).FindAttribute("ID"));
    const wxString items = *root.FindChild("RawData").FindChild("Samples").FindAttribute("SampleItems");
    // Tag, then the two assigned channels' columns, then the two empty ones (NaN).
    EXPECT_TRUE(items.StartsWith("10;3ff8000000000000;bfd0000000000000;7ff8000000000000;7ff8000000000000;"))
        << items;
    EXPECT_EQ("#12AB0C", *root.FindChild("ChannelInfoList").FindChild("ChannelInfo").FindAttribute("color"));
    EXPECT_EQ("0.005", *root.FindAttribute("SampleInterval"));
}

TEST_F(ScopeXmlTest, RoundTripKeepsTheTraceBitForBit)
{
    // Taken before writing, as the reference for the store that is filled from the parsed text.
    const std::vector<uint64_t> before = Slots(store);
    const XmlNode parsed = XmlNode::ParseString(Written().ToText().wc_str(), "Device");
    ASSERT_TRUE(kqx::IsScopeXml(parsed));

    // Starts with another capacity and fewer channels than the trace has, so the checks below pass
    // only if reading gives the store the file's dimensions: 16 records, and a channel 2 that
    // exists.
    kq::ScopeRawData otherStore(64, 2, true);
    kqx::ScopeData other(otherStore);
    ASSERT_TRUE(kqx::ReadScopeXml(parsed, other));
    EXPECT_EQ(before, Slots(otherStore));
    EXPECT_EQ(16u, otherStore.GetCapacity());
    EXPECT_EQ(0x30005, otherStore.GetChannelAssignment(2));
    EXPECT_FALSE(otherStore.IsChannelActive(1));
    EXPECT_EQ(scope.GetComment(), other.GetComment());
    EXPECT_DOUBLE_EQ(0.005, other.GetSampleInterval());
    EXPECT_EQ("10 rpm", other.GetChannelInfo(0).GetPerDivText());
    EXPECT_EQ(wxColour(0x12, 0xAB, 0x0C), other.GetChannelInfo(0).GetColour());
    EXPECT_EQ(2, other.GetChannelInfo(2).GetPrecision());
    EXPECT_EQ(kqx::ScopeData::StateStopped, other.GetState());
    // The duration read is a whole number of seconds that covers the samples, here 2.37 raised to
    // 3.
    EXPECT_DOUBLE_EQ(3.0, other.GetDuration()); // 2.37 s of samples
    EXPECT_DOUBLE_EQ(20.0, other.GetValuePerDiv(0)) << "scaled so that 70 fits";
    EXPECT_DOUBLE_EQ(1.0, other.GetValuePerDiv(1));
    EXPECT_FALSE(other.GetAutoScale());
}

TEST_F(ScopeXmlTest, EmptyTraceAndCommentRoundTrip)
{
    store.Clear();
    scope.SetComment(wxString());
    const XmlNode tree = Written();
    const XmlNode root = tree.FindChild("ScopeRoot");
    // An empty comment is left out of the element altogether, while an empty sample list is still
    // written as an attribute.
    EXPECT_FALSE(root.HasAttribute("Comment"));
    EXPECT_EQ("", *root.FindChild("RawData").FindChild("Samples").FindAttribute("SampleItems"));
    // Set so that reading has something to remove: a missing Comment attribute must clear the old
    // text and not leave it standing.
    scope.SetComment("old");
    ASSERT_TRUE(kqx::ReadScopeXml(tree, scope));
    EXPECT_TRUE(scope.GetComment().empty());
    EXPECT_EQ(0u, scope.GetSampleCount());
    EXPECT_EQ(kqx::ScopeData::StateStopped, scope.GetState());
    EXPECT_DOUBLE_EQ(0.0, scope.GetDuration());
}

TEST_F(ScopeXmlTest, LowerCaseNamesAreFoundAndUpperCaseHexRead)
{
    wxString text = Written().ToText(false);
    // Replacing NoOfSamples also hits the end of MaxNoOfSamples and leaves Maxnoofsamples, so the
    // reader has to find names in mixed case as well as in lower case.
    for (const char* name : { "ScopeRoot", "RawDataInfo", "NoOfSamples", "ChannelInfoList", "SampleItems" })
        text.Replace(name, wxString(name).Lower());
    text.Replace("3ff8000000000000", "3FF8000000000000");
    text.Replace(";10;", ";010;"); // leading zeros are read too
    const XmlNode parsed = XmlNode::ParseString(text.wc_str(), "Device");
    ASSERT_TRUE(kqx::IsScopeXml(parsed));
    ASSERT_TRUE(kqx::ReadScopeXml(parsed, scope));
    // 3FF8000000000000 is the bit pattern of 1.5, so this value comes from the word put in upper
    // case above.
    EXPECT_DOUBLE_EQ(1.5, scope.GetValue(0, 0));
}

TEST_F(ScopeXmlTest, DamagedElementsAreRefused)
{
    const XmlNode tree = Written();
    const wxString items = *tree.FindChild("ScopeRoot").FindChild("RawData").FindChild("Samples").FindAttribute(
        "SampleItems");
    // The closing quote is part of the search text, so only the word at the very end of the
    // attribute matches and not the other NaN words.
    const wxString lastWord = "7ff8000000000000;\"";
    // The text what appears in the failure message; from is replaced by to in the written XML.
    struct Case
    {
        const char* what;
        wxString from;
        wxString to;
    };
    // Each edit has to leave well-formed XML. ChannelIDList> and ChannelInfoList> therefore match
    // the opening and the closing tag together, and the quoted value in NoOfSamples="2" keeps the
    // edit away from MaxNoOfSamples="16". The count of 17 is one more than that capacity, and a
    // word of 17 digits is one more than 64 bits can hold.
    const std::vector<Case> cases = {
        { "one word too few", lastWord, "\"" },
        { "trailing blank", lastWord, "7ff8000000000000; \"" },
        { "word without ;", lastWord, "7ff8000000000000\"" },
        { "empty word", "10;", ";10;" },
        { "word of 17 digits", "3ff8000000000000;", "13ff8000000000000;" },
        { "not hexadecimal", "3ff8000000000000;", "3ff800000000000g;" },
        { "more samples than room", "NoOfSamples=\"2\"", "NoOfSamples=\"17\"" },
        { "negative count", "NoOfSamples=\"2\"", "NoOfSamples=\"-2\"" },
        { "count with trailing text", "NoOfSamples=\"2\"", "NoOfSamples=\"2x\"" },
        { "missing count", "NoOfSamples=\"2\"", "" },
        { "channel id not a number", "ID=\"131073\"", "ID=\"id\"" },
        { "missing Samples", "<Samples ", "<Other " },
        { "missing ChannelIDList", "ChannelIDList>", "IDs>" },
        { "channel info without precision", "precision=\"1\"", "" },
        { "colour of five digits", "#12AB0C", "#12AB0" },
        { "precision not a number", "precision=\"1\"", "precision=\"one\"" },
        { "more decimals than a value label shows", "precision=\"1\"", "precision=\"16\"" },
        { "missing ChannelInfoList", "ChannelInfoList>", "Infos>" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const XmlNode parsed = Edited(tree, c.from, c.to);
        // Shows that the text still parsed, so the refusal below is the reader's decision and not
        // the result of broken XML.
        ASSERT_FALSE(parsed.IsEmpty());
        EXPECT_FALSE(kqx::ReadScopeXml(parsed, scope));
    }
    // A device element without a ScopeRoot is not taken for a trace, and reading it fails too.
    EXPECT_FALSE(kqx::IsScopeXml(XmlNode::CreateRoot("Device")));
    EXPECT_FALSE(kqx::ReadScopeXml(XmlNode::CreateRoot("Device"), scope));
}

// Sizes that the file's own content cannot hold, or beyond the caps, are
// refused before the store allocates them (2^31 records of 20 channels would
// ask for a third of a terabyte).
TEST_F(ScopeXmlTest, DeclaredSizesBeyondTheContentOrTheCapAreRefused)
{
    // A trace element with the declared sizes and a sample text of the given
    // number of words.
    const auto crafted = [](const wxString& capacity, const wxString& count, const wxString& channels,
                            size_t words) {
        wxString items;
        // Every "0;" is one complete word, so the number of words can be matched to the declared
        // sizes or made to contradict them.
        for (size_t i = 0; i < words; ++i)
            items << "0;";
        const wxString text = wxString::Format(
            "<Device><ScopeRoot SampleInterval=\"0.005\"><ChannelInfoList/><RawData>"
            "<RawDataInfo MaxNoOfSamples=\"%s\" NoOfSamples=\"%s\" NoOfChannels=\"%s\" InvalidID=\"0\">"
            "<ChannelIDList><ChannelID ID=\"1\"/></ChannelIDList></RawDataInfo>"
            "<Samples SampleItems=\"%s\"/></RawData></ScopeRoot></Device>",
            capacity, count, channels, items);
        return XmlNode::ParseString(text.wc_str(), "Device");
    };
    // Two records of 20 channels need 2 * (1 tag + 20 samples) = 42 words. This form has to be
    // accepted first, or the refusals below would prove nothing about sizes.
    const XmlNode fits = crafted("16", "2", "20", 2 * 21);
    ASSERT_FALSE(fits.IsEmpty());
    ASSERT_TRUE(kqx::ReadScopeXml(fits, scope)) << "the crafted form itself is sound";
    EXPECT_EQ(2u, store.GetHeldRecordCount());
    EXPECT_EQ(20u, store.GetChannelCount());

    struct Case
    {
        const char* what;
        XmlNode tree;
    };
    // Where a case targets one limit, the rest is made to fit: 21 channels come with 2 * 22 words,
    // so only the channel count can be at fault. The cap case takes the smallest capacity whose
    // product with 41 words exceeds MaxScopeFileWords. With 4294967295 channels, adding the tag
    // slot in 32 bits would wrap to 0 and seem to agree with the empty sample text, so sizes must
    // not be computed that way.
    const std::vector<Case> cases = {
        {"2^31 records of 20 channels", crafted("2147483648", "2", "20", 2 * 21)},
        {"the largest capacity", crafted("4294967295", "2", "20", 2 * 21)},
        {"just beyond the cap", crafted(wxString::Format("%u", unsigned(kqx::MaxScopeFileWords / (21 + 20) + 1)), "2", "20",
                                        2 * 21)},
        {"more records than the samples hold", crafted("100000", "100000", "20", 2 * 21)},
        {"more channels than the windows show", crafted("16", "2", "21", 2 * 22)},
        {"channels beyond the cap", crafted("0", "0", "4294967295", 0)},
        {"one record of too many channels", crafted("1", "1", "4294967294", 2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.tree.IsEmpty());
        EXPECT_FALSE(kqx::ReadScopeXml(c.tree, scope));
    }
}

TEST_F(ScopeXmlTest, ChannelInfoColourForms)
{
    struct Case
    {
        const char* text;
        bool ok;
        wxColour colour;
    };
    const std::vector<Case> cases = {
        { "#0A0B0C", true, wxColour(10, 11, 12) },
        { "rgb(1, 2, 3)", true, wxColour(1, 2, 3) },
        { "#0A0B0", false, wxColour() },
        { "", false, wxColour() },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        XmlNode element = XmlNode::CreateRoot("ChannelInfo");
        element.AppendAttribute("name", "n");
        element.AppendAttribute("unit", "u");
        element.AppendAttribute("perdiv", "");
        // A negative precision is accepted and kept as it is; the empty perdiv before it does not
        // prevent reading either.
        element.AppendAttribute("precision", "-3");
        element.AppendAttribute("color", c.text);
        kqx::ScopeChannelInfo info;
        EXPECT_EQ(c.ok, kqx::ReadChannelInfoXml(element, info));
        // Nothing is expected of info after a refusal, so its contents are compared only when the
        // element was read.
        if (c.ok)
        {
            EXPECT_EQ(c.colour, info.GetColour());
            EXPECT_EQ(-3, info.GetPrecision());
        }
    }
}

// The interval is written with a point under a decimal-comma locale, read with
// a point or a comma, and one that no division can use keeps the default.
TEST_F(ScopeXmlTest, SampleIntervalInEveryLocaleAndOnlyWhenUsable)
{
    // Stays in force to the end of the test, so both the writing and all the reading below happen
    // with a decimal comma.
    const kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    const XmlNode tree = Written();
    EXPECT_EQ("0.005", *tree.FindChild("ScopeRoot").FindAttribute("SampleInterval"));
    struct Case
    {
        const char* text;
        double interval;
    };
    // Unusable texts give 0.02, not the interval read before: "0" comes right after 0.001 and must
    // not leave that in place. "5 ms" shows that trailing text spoils the whole number and is not
    // cut off to give 5.
    const std::vector<Case> cases = {
        { "0.005", 0.005 }, { "0,005", 0.005 }, { "1e-3", 0.001 }, { "0", 0.02 },
        { "-0.01", 0.02 },  { "nan", 0.02 },    { "inf", 0.02 },   { "5 ms", 0.02 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Reading still succeeds with an unusable interval, whereas a damaged count or sample word
        // makes it fail.
        ASSERT_TRUE(kqx::ReadScopeXml(Edited(tree, "SampleInterval=\"0.005\"",
                                             wxString::Format("SampleInterval=\"%s\"", c.text)),
                                      scope));
        EXPECT_DOUBLE_EQ(c.interval, scope.GetSampleInterval());
    }
}
