/*
 * Checks how a PropertyMap is written below an XML element and read back. RoundTrip() writes a map
 * under a root element, turns the tree into text, parses that text and reads the entries into a
 * second map, so writer, text form, parser and reader are tested as one path. Other tests fix the
 * exact text written and feed hand-made XML to the reader, covering missing attributes, foreign
 * elements and entries that already exist. Entries() dumps a map with type, value and state, where
 * 1 means created and 2 modified.
 */
#include <gtest/gtest.h>

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/propertymap.h"
#include "common.wx/parameters/propertymapxml.h"
#include "support/scopedlocale.h"

using kq::PropertyMap;
using kq::TypedValue;

namespace
{
// Every entry as "key=type:value@state;" in map order.
wxString Entries(const PropertyMap& map)
{
    wxString all;
    // GetAt returns null past the last entry. The "-" marks a null, which keeps it apart from an
    // empty string.
    for (size_t i = 0; const kq::PropertyMapEntry* entry = map.GetAt(i); ++i)
        all << entry->GetKey() << '=' << entry->GetTypeName() << ':' << entry->GetText("-") << '@'
            << entry->GetState() << ';';
    return all;
}

// The map written below an element, as text, parsed again and read back.
int RoundTrip(const PropertyMap& written, PropertyMap& read, wxString* text = nullptr)
{
    XmlNode owner = XmlNode::CreateRoot("parameter");
    EXPECT_TRUE(kq::WritePropertyMapXml(owner, written));
    // Going through text rather than reading the tree directly brings escaping and number
    // formatting into the test.
    const wxString xml = owner.ToText();
    if (text)
        *text = xml;
    XmlParseResult result;
    const XmlNode parsed = XmlNode::ParseString(xml.wc_str(), "parameter", &result);
    // EXPECT, because gtest's ASSERT macros need a function returning void. The value returned
    // below is the reader's count of property elements.
    EXPECT_EQ(0, result.code);
    return kq::ReadPropertyMapXml(parsed, read);
}

// The literal is split before the "C" because a hex escape takes every hex digit that follows;
// joined, it would read as \xB0C.
const wxString NonLatin = wxString::FromUTF8("\xC2\xB5s \xC2\xB0""C \xCE\xB1\xCE\xB2\xCE\xB3 \xE6\xB8\xA9\xE5\xBA\xA6");
}

TEST(PropertyMapXml, EveryValueTypeRoundTripsInOrder)
{
    // Stays in force for the whole test, so writing and reading both run under a locale whose
    // decimal separator is a comma.
    kqtest::ScopedThreadLocale decimalComma(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(decimalComma.IsOk());
    // The integers sit at the limits of their types. The smallest long is written as -2147483647 -
    // 1 because 2147483648 does not fit an int, so the negated literal would have a wider type and
    // pick another TypedValue constructor. The quotes, "<" and "&" in the string would break an
    // attribute if written unescaped.
    const struct
    {
        const char* key;
        TypedValue value;
    } entries[] = {
        {"null", TypedValue()},
        {"bool", TypedValue(true)},
        {"int8", TypedValue(static_cast<signed char>(-128))},
        {"uint8", TypedValue(static_cast<unsigned char>(255))},
        {"int16", TypedValue(static_cast<short>(-32768))},
        {"uint16", TypedValue(static_cast<unsigned short>(65535))},
        {"long", TypedValue(-2147483647 - 1)},
        {"ulong", TypedValue(4294967295u)},
        {"int64", TypedValue(static_cast<long long>(-9223372036854775807LL - 1))},
        {"uint64", TypedValue(18446744073709551615ULL)},
        {"float", TypedValue(0.25f)},
        {"double", TypedValue(-1234.5678)},
        {"small double", TypedValue(6.02214076e-23)},
        {"string", TypedValue(NonLatin + " \"quoted\" 'single' <a&b> \ttab\nline")},
        {"empty string", TypedValue(wxString())},
        {"error", TypedValue(wxString("error"), wxString("42"))},
    };
    PropertyMap written;
    for (const auto& entry : entries)
        ASSERT_TRUE(written.Add(entry.key, entry.value)) << entry.key;

    PropertyMap read;
    wxString text;
    EXPECT_EQ(static_cast<int>(std::size(entries)), RoundTrip(written, read, &text));
    // Numbers are written with "." whatever the user's locale.
    EXPECT_TRUE(text.Contains("value=\"-1234.5678\"")) << text.utf8_str();
    // One comparison covers order, type, value and state.
    EXPECT_EQ(Entries(written), Entries(read));
    // Repeats the comparison entry by entry, so that a failure names its key.
    for (const auto& entry : entries)
    {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(entry.value.GetType(), read.GetValue(entry.key).GetType());
        EXPECT_EQ(entry.value.ToString("-"), read.GetValue(entry.key).ToString("-"));
        EXPECT_TRUE(read.IsCreated(entry.key));
    }
}

TEST(PropertyMapXml, EachPropertyIsOneLineWithItsThreeAttributes)
{
    PropertyMap map;
    map.AddLong("id", 7);
    XmlNode owner = XmlNode::CreateRoot("parameter");
    kq::WritePropertyMapXml(owner, map);
    // Fixes the whole text: one more space of indentation per level, the attributes in the order
    // key, type, value, and a line break after the last tag.
    EXPECT_EQ("<parameter>\n <property-map>\n  <property key=\"id\" type=\"long\" value=\"7\"/>\n </property-map>\n"
              "</parameter>\n",
              owner.ToText());
}

TEST(PropertyMapXml, EdgesOfReading)
{
    struct Case
    {
        const char* name;
        const char* xml;
        int count;
        const char* entries; // the map after reading into one that holds "kept" (long 5)
    };
    // The count covers the property elements met, not the entries added: one without a key counts
    // as 1 and leaves the map as it was. For "kept", the string "x" is refused because the entry
    // is a long, then the long 9 is stored and the state becomes 2, with both elements counted.
    // Element and attribute names match in any letter case.
    const Case cases[] = {
        {"no property-map", "<p><other/></p>", 0, "kept=long:5@1;"},
        {"empty property-map", "<p><property-map/></p>", 0, "kept=long:5@1;"},
        {"without type: null", "<p><property-map><property key=\"n\" value=\"1\"/></property-map></p>", 1,
         "kept=long:5@1;n=null:-@1;"},
        {"without key: counted, nothing added",
         "<p><property-map><property type=\"long\" value=\"1\"/></property-map></p>", 1, "kept=long:5@1;"},
        {"names in any case", "<p><PROPERTY-MAP><Property KEY=\"a\" Type=\"bool\" VALUE=\"1\"/></PROPERTY-MAP></p>", 1,
         "kept=long:5@1;a=bool:1@1;"},
        {"an existing entry keeps its type", "<p><property-map><property key=\"kept\" type=\"string\" value=\"x\"/>"
                                             "<property key=\"kept\" type=\"long\" value=\"9\"/></property-map></p>",
         2, "kept=long:9@2;"},
        {"only the first property-map",
         "<p><property-map><property key=\"a\" type=\"long\" value=\"1\"/></property-map>"
         "<property-map><property key=\"b\" type=\"long\" value=\"2\"/></property-map></p>",
         1, "kept=long:5@1;a=long:1@1;"},
        {"other children skipped",
         "<p><property-map><note/><property key=\"a\" type=\"uint8\" value=\"3\"/></property-map></p>", 1,
         "kept=long:5@1;a=uint8:3@1;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        XmlParseResult result;
        // The temporary wxString lives until the end of this statement, so the pointer from
        // wc_str() stays valid while the text is parsed.
        const XmlNode element = XmlNode::ParseString(wxString(c.xml).wc_str(), "p", &result);
        ASSERT_EQ(0, result.code);
        PropertyMap map;
        // The reader adds to the map instead of clearing it, so this entry has to show up in each
        // expected dump.
        map.AddLong("kept", 5);
        EXPECT_EQ(c.count, kq::ReadPropertyMapXml(element, map));
        EXPECT_EQ(c.entries, Entries(map));
    }
}

TEST(PropertyMapXml, AnEmptyMapWritesNothing)
{
    XmlNode owner = XmlNode::CreateRoot("parameter");
    EXPECT_TRUE(kq::WritePropertyMapXml(owner, PropertyMap()));
    // Not even an empty property-map element is written, and the call still reports success.
    // Reading such an element back gives a count of 0, as the "no property-map" row above shows.
    EXPECT_EQ(0, owner.CountChildren());
}
