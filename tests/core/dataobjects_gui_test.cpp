/*
 * Checks the byte layout of three clipboard data objects, how they take in foreign buffers, and
 * their way through the real clipboard. Each object fills a buffer of its own stated size and
 * reads one back through SetData, which refuses buffers that are too short. Besides the payload, a
 * living object publishes its id, source window or unit through static functions, and the tests
 * use scopes to show that this ends with the object. For clipboard trips, the source is allocated
 * with new because the clipboard takes it over.
 */
#include <gtest/gtest.h>

#include "core/dataobjectcolumn.h"
#include "core/dataobjectspfnativeid.h"
#include "core/dataobjectvalue.h"
#include "support/testsupport.h"

#include <wx/clipbrd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// The payload bytes of a data object.
std::string Payload(const wxDataObjectSimple& object)
{
    // The buffer gets exactly the size the object reports, because GetDataHere is told no length.
    std::string bytes(object.GetDataSize(), '\0');
    EXPECT_TRUE(object.GetDataHere(&bytes[0]));
    return bytes;
}

// Puts the object on the clipboard and reads it back into the target.
bool RoundTrip(wxDataObjectSimple* source, wxDataObjectSimple& target)
{
    if (!wxTheClipboard->Open())
        return false;
    // From here on the clipboard owns the source, so the caller must not delete it.
    const bool set = wxTheClipboard->SetData(source);
    wxTheClipboard->Close();
    if (!set || !wxTheClipboard->Open())
        return false;
    // Checked first, so that a missing format ends as a plain false without a read.
    const bool supported = wxTheClipboard->IsSupported(target.GetFormat());
    const bool got = supported && wxTheClipboard->GetData(target);
    // Clearing while the clipboard is still open keeps this object from being found by the next
    // trip.
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    return got;
}

TEST(DataObjectsTest, ColumnAndIdPayloadsAreFourLittleEndianBytes)
{
    DataObjectColumn column(0x01020304, 77);
    // The length is given because a payload may hold zero bytes, as the id below does. The window
    // id 77 is not part of the four bytes.
    EXPECT_EQ(std::string("\x04\x03\x02\x01", 4), Payload(column));
    DataObjectSPFNativeID id(0x2012C);
    EXPECT_EQ(std::string("\x2C\x01\x02\x00", 4), Payload(id));
}

TEST(DataObjectsTest, ShortOrNullBuffersAreRefusedAndLongOnesCut)
{
    // The first four bytes are a little-endian 9; the 0xFF after them must be ignored.
    const std::string five("\x09\x00\x00\x00\xFF", 5);
    DataObjectColumn column(3, 0);
    EXPECT_FALSE(column.SetData(3, five.data()));
    EXPECT_FALSE(column.SetData(4, nullptr));
    EXPECT_FALSE(column.GetDataHere(nullptr));
    // The refused calls left the old column in place.
    EXPECT_EQ(3, column.GetColumn());
    EXPECT_TRUE(column.SetData(five.size(), five.data()));
    EXPECT_EQ(9, column.GetColumn());

    DataObjectSPFNativeID id(0x20001);
    EXPECT_FALSE(id.SetData(3, five.data()));
    EXPECT_EQ(0x20001u, id.GetId());
    EXPECT_TRUE(id.SetData(five.size(), five.data()));
    EXPECT_EQ(9u, id.GetId());

    DataObjectValue value(2.5, "Hz");
    std::string bytes = Payload(DataObjectValue(7.0, "rpm"));
    // One byte short is refused as a whole: the value stays 2.5 although its eight bytes were
    // there.
    EXPECT_FALSE(value.SetData(DataObjectValue::PayloadSize - 1, bytes.data()));
    EXPECT_EQ(2.5, value.GetValue());
    bytes += "tail";
    EXPECT_TRUE(value.SetData(bytes.size(), bytes.data()));
    EXPECT_EQ(7.0, value.GetValue());
    EXPECT_EQ("rpm", value.GetUnit());
}

TEST(DataObjectsTest, ValuePayloadHoldsTheDoubleAndUtf16Unit)
{
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // escape.
    const DataObjectValue value(1.0, wxString::FromUTF8("\xC2\xB0" "C"));
    const std::string bytes = Payload(value);
    // 8 bytes for the double and 100 UTF-16 units of 2 bytes each: 8 + 200 = 208.
    ASSERT_EQ(208u, bytes.size());
    double stored = 0;
    std::memcpy(&stored, bytes.data(), sizeof stored);
    EXPECT_EQ(1.0, stored);
    EXPECT_EQ(std::string("\xB0\x00" "C\x00\x00\x00", 6), bytes.substr(8, 6));
    // The two characters end at byte 8 + 4 = 12, and the 196 bytes left are all zero.
    EXPECT_EQ(std::string(200 - 4, '\0'), bytes.substr(12));
}

TEST(DataObjectsTest, LongUnitIsCutInThePayloadButPublishedWhole)
{
    const wxString unit(wxUniChar('m'), 120);
    DataObjectValue value(1.0, unit);
    // Of the 100 units one is kept for the terminating zero, so 99 characters remain; the
    // terminator sits at byte 8 + 99 * 2 = 206.
    EXPECT_EQ(wxString(wxUniChar('m'), 99), value.GetUnit());
    EXPECT_EQ(unit, DataObjectValue::GetLastUnit());
    EXPECT_EQ('\0', Payload(value)[8 + 99 * 2]);

    // A character outside the first plane is never split at the cut.
    const wxString wide = wxString(wxUniChar('m'), 98) + wxString::FromUTF8("\xF0\x9D\x84\x9E");
    // The last character takes two UTF-16 units, 98 + 2 = 100, one more than fits. It is dropped
    // whole, which leaves 98.
    value.SetUnit(wide);
    EXPECT_EQ(wxString(wxUniChar('m'), 98), value.GetUnit());
}

TEST(DataObjectsTest, PublishedValuesEndWithTheirObjects)
{
    {
        DataObjectSPFNativeID id(0x60001);
        EXPECT_EQ(0x60001u, DataObjectSPFNativeID::GetCurrent());
    }
    EXPECT_EQ(0u, DataObjectSPFNativeID::GetCurrent());
    {
        DataObjectColumn column(2, 4711);
        EXPECT_EQ(4711, DataObjectColumn::GetCurrentSourceWindowId());
    }
    EXPECT_EQ(0, DataObjectColumn::GetCurrentSourceWindowId());
    {
        DataObjectValue value(3.0, "V");
        EXPECT_TRUE(DataObjectValue::HasLastUnit());
        EXPECT_EQ("V", DataObjectValue::GetLastUnit());
    }
    EXPECT_FALSE(DataObjectValue::HasLastUnit());
}

TEST(DataObjectsTest, DefaultValueObjectIsNaNWithoutUnit)
{
    const DataObjectValue value;
    // NaN differs from itself, so an equality check could not succeed here.
    EXPECT_TRUE(std::isnan(value.GetValue()));
    EXPECT_EQ(DataObjectValue::NoUnit, value.GetUnit());
    // A default object publishes no unit, although it is still alive.
    EXPECT_FALSE(DataObjectValue::HasLastUnit());
}

TEST(DataObjectsTest, EachFormatRoundTripsThroughTheClipboard)
{
    kqtest::ClipboardLock lock;

    // The targets start out empty, so the values found later can only have come from the
    // clipboard.
    DataObjectColumn column;
    ASSERT_TRUE(RoundTrip(new DataObjectColumn(6, 1234), column));
    EXPECT_EQ(6, column.GetColumn());

    DataObjectSPFNativeID id;
    ASSERT_TRUE(RoundTrip(new DataObjectSPFNativeID(0x2012C), id));
    EXPECT_EQ(0x2012Cu, id.GetId());

    DataObjectValue value;
    ASSERT_TRUE(RoundTrip(new DataObjectValue(-12.75, wxString::FromUTF8("1/min \xC2\xB5")), value));
    // -12.75 has an exact binary form, and the payload carries the bytes of the double, so exact
    // equality holds.
    EXPECT_EQ(-12.75, value.GetValue());
    EXPECT_EQ(wxString::FromUTF8("1/min \xC2\xB5"), value.GetUnit());

    // A format is not mistaken for another.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new DataObjectSPFNativeID(0x20001));
    wxTheClipboard->Close();
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_FALSE(wxTheClipboard->IsSupported(wxDataFormat(DataObjectValue::FormatName)));
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
}
}
