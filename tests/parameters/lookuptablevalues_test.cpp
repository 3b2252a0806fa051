// The lookup table without windows: typed texts read as the program reads
// typed numbers (either decimal mark) and checked against what the drive
// takes, and the record that Write sends, built from the points by their ids.
#include <gtest/gtest.h>

#include "common.wx/parameters/propertymap.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/lookuptablevalues.h"
#include "support/scopedlocale.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
using namespace LookupTableValues;

TEST(LookupTableValues, TypedTextsAreReadWithEitherDecimalMarkAndChecked)
{
    struct Case
    {
        const char* text;
        bool point;       // taken as a point
        // Compared only where the text is taken as a point; the same goes for headerValue and
        // header.
        double pointValue;
        bool header;      // taken as a header value
        uint32_t headerValue;
    };
    // Each text goes through both parsers. 1e40 fits a double but not a float, whose largest value
    // is about 3.4e38, so it is no point. 4294967295 is the largest unsigned 32-bit number and the
    // last one taken for the header; one more is still a point, and so is -1.
    const std::vector<Case> cases = {
        {"1.5", true, 1.5, false, 0},
        {"1,5", true, 1.5, false, 0},
        {" -2.25 ", true, -2.25, false, 0},
        {"abc", false, 0, false, 0},
        {"1.5abc", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"1e40", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"-1", true, -1.0, false, 0},
        {"0", true, 0.0, true, 0},
        {"4294967295", true, 4294967295.0, true, 4294967295u},
        {"4294967296", true, 4294967296.0, false, 0},
        {"1000", true, 1000.0, true, 1000},
    };
    // A user whose locale writes a decimal comma types either mark as well.
    for (const char* locale : {"C", kqtest::DecimalCommaLocale})
    {
        // Holds for one pass of the loop. A locale that is not installed ends the test here, as
        // the comma cases would otherwise run under the wrong one.
        kqtest::ScopedThreadLocale scoped(locale);
        ASSERT_TRUE(scoped.IsOk()) << locale;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" in " << locale);
            double point = 0.0;
            EXPECT_EQ(c.point, ParsePoint(c.text, point));
            if (c.point)
            {
                EXPECT_DOUBLE_EQ(c.pointValue, point);
            }
            uint32_t header = 0;
            EXPECT_EQ(c.header, ParseHeaderValue(c.text, header));
            if (c.header)
            {
                EXPECT_EQ(c.headerValue, header);
            }
        }
    }
}

TEST(LookupTableValues, NamesOfSixteenWindows1252CharactersAtMost)
{
    // The name with the umlaut and the euro sign has 16 characters but 19 bytes in UTF-8, so it
    // passes only if the UTF-8 bytes are not what is counted. Its literal is split after \x9C
    // because the b and e that follow would be read as further hex digits. A typed question mark
    // is a valid character and not a sign of a failed conversion.
    const struct
    {
        wxString name;
        bool valid;
    } cases[] = {
        {"", true},
        {"Pump curve 12345", true},                 // 16 characters
        {"Pump curve 123456", false},               // 17
        {wxString::FromUTF8("Kennlinie \xC3\x9C" "ber \xE2\x82\xAC"), true}, // Ü and the euro sign have bytes
        {wxString::FromUTF8("Curve \xCE\xA9"), false},                     // Greek omega has none
        {"What?", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name.utf8_string());
        EXPECT_EQ(c.valid, IsValidName(c.name));
    }
}

// The document is never opened or connected: BuildRecord needs only its parameter set.
class LookupTableRecordTest : public testing::Test
{
protected:
    void Set(uint32_t id, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, "value", value, kq::CreateOrSet, nullptr);
    }
    // Every point but those left out.
    void FillPoints(const std::vector<uint32_t>& leftOut = {})
    {
        // Row * 10 + column + 0.5 differs for every point, as there are fewer than ten columns, so
        // a swapped row or column shows. Point (13, 7) gets 137.5. Leaving an id out does not
        // remove a point set earlier.
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column)
                if (std::find(leftOut.begin(), leftOut.end(), PointId(row, column)) == leftOut.end())
                    Set(PointId(row, column), kq::TypedValue(row * 10.0 + column + 0.5));
    }
    MovrixDeviceDocument document;
    InverterDocument::LookupTablePoints points{};
    InverterDocument::LookupTableHeader header{};
    // Starts at a count that cannot occur, so a 0 after a built record shows that BuildRecord has
    // set it.
    int missing = -1;
};

TEST_F(LookupTableRecordTest, TheRecordHoldsEveryPointByItsIdAndTheHeader)
{
    FillPoints();
    // Ids of the table's class that are no points are not taken.
    Set(RowId(3), kq::TypedValue(99.0));
    Set(RowId(3) + 9, kq::TypedValue(98.0));
    // 0x01020304 has four different bytes and so shows the byte order; 4294967295 shows that the
    // whole unsigned range gets through.
    const uint32_t fields[4] = {1, 0x01020304u, 4294967295u, 7};
    for (int i = 0; i < 4; ++i)
        Set(FirstHeaderId + i, kq::TypedValue(fields[i]));
    Set(NameId, kq::TypedValue(wxString::FromUTF8("Kennlinie \xE2\x82\xAC" "12345")));
    ASSERT_EQ(RecordResult::Built, BuildRecord(document, points, header, missing));
    EXPECT_EQ(0, missing);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
        {
            float value = 0;
            std::memcpy(&value, points.data() + 4 * (row * Columns + column), 4);
            EXPECT_FLOAT_EQ(static_cast<float>(row * 10.0 + column + 0.5), value) << row << "," << column;
        }
    // Numbers are stored low byte first, so 0x01020304 becomes 4, 3, 2, 1. The euro sign is the
    // single byte 0x80 in Windows-1252, which makes the name exactly 16 bytes long.
    const uint8_t expectedHeader[32] = {1, 0, 0, 0, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0,
                                        'K', 'e', 'n', 'n', 'l', 'i', 'n', 'i', 'e', ' ', 0x80, '1', '2', '3', '4',
                                        '5'};
    EXPECT_EQ(0, std::memcmp(expectedHeader, header.data(), 32)) << "16 bytes of name, no terminator";
}

TEST_F(LookupTableRecordTest, MissingPointsOrAnInvalidNameAreRefused)
{
    // No point has been set yet, so all 112 are counted as missing.
    EXPECT_EQ(RecordResult::MissingPoints, BuildRecord(document, points, header, missing));
    EXPECT_EQ(PointCount, missing);
    // The gaps are the first and the last point, which covers both ends of the search.
    FillPoints({PointId(0, 0), PointId(13, 7)});
    EXPECT_EQ(RecordResult::MissingPoints, BuildRecord(document, points, header, missing));
    EXPECT_EQ(2, missing);
    FillPoints();
    // The table is complete by now, so the refusal can come only from the name.
    Set(NameId, kq::TypedValue(wxString::FromUTF8("\xCE\xA9")));
    EXPECT_EQ(RecordResult::InvalidName, BuildRecord(document, points, header, missing));
    Set(NameId, kq::TypedValue(wxString("Short")));
    EXPECT_EQ(RecordResult::Built, BuildRecord(document, points, header, missing));
    // A short name is filled up with zeros to 16 bytes. The test has set none of the four header
    // numbers, and the record is built all the same.
    EXPECT_EQ(0, std::memcmp("Short\0\0\0\0\0\0\0\0\0\0\0", header.data() + 16, 16));
}
}
