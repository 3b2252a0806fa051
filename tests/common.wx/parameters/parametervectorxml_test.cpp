/*
 * Covers saving a parameter set as XML and loading it back, using files for the round trips and
 * short literal documents for the reader's rules. Contents() flattens a set into one string of
 * ids, keys, types, values and states, so one comparison covers them together. Parse() and
 * Written() wrap the two directions and report failures themselves. The file round trips run under
 * a decimal comma locale, because the numbers in the file must not depend on it. Reading merges
 * into the set it is given, and values that do not fit an existing entry can be collected as
 * conflicts.
 */
#include <gtest/gtest.h>

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "support/scopedlocale.h"
#include "support/testsupport.h"

#include <cstring>

using kq::PropertyMap;
using kq::TypedValue;
using kqx::ParameterObjectVector;
using kqx::ValueIdList;

namespace
{
// Every parameter as "#id{key=type:value@state;...}" in set order.
std::string Contents(const ParameterObjectVector& set)
{
    wxString all;
    for (size_t i = 0; i < set.Size(); ++i)
    {
        all << wxString::Format("#%x{", set.GetIdAt(i));
        // GetAt() returns null past the last entry, which ends the loop. A null value prints as
        // "-", so it cannot be mistaken for an empty text.
        for (size_t k = 0; const kq::PropertyMapEntry* entry = set.GetAt(i)->GetProperties().GetAt(k); ++k)
            all << entry->GetKey() << '=' << entry->GetTypeName() << ':' << entry->GetText("-") << '@'
                << entry->GetState() << ';';
        all << '}';
    }
    return all.utf8_string();
}

XmlNode Parse(const wxString& xml)
{
    XmlParseResult result;
    XmlNode root = XmlNode::ParseString(xml.wc_str(), "DevParameterVector", &result);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void. After a failure the caller still gets the node.
    EXPECT_EQ(0, result.code) << xml.utf8_str();
    return root;
}

XmlNode Written(const ParameterObjectVector& set, const ValueIdList* list = nullptr)
{
    // The caller supplies the root element, and the writer puts the parameter list below it.
    XmlNode root = XmlNode::CreateRoot("DevParameterVector");
    EXPECT_TRUE(kqx::WriteParameterVectorXml(root, set, list));
    return root;
}

// Micro, Greek, CJK and a character beyond the 16-bit plane.
const wxString NonLatin =
    wxString::FromUTF8("\xC2\xB5s \xCE\xB1\xCE\xB2\xCE\xB3 \xE6\xB8\xA9\xE5\xBA\xA6 \xF0\x9F\x94\xA7");
}

// Through a UTF-16 file and back: the same parameters, properties, types,
// values and order, every property created.
TEST(ParameterVectorXml, EveryPropertyTypeRoundTripsThroughAFile)
{
    // Under this locale, number formatting that follows the locale would write 1.5 as "1,5". The
    // object lives to the end of the test, so writing and reading both run under it.
    kqtest::ScopedThreadLocale decimalComma(kqtest::DecimalCommaLocale);
    // Without the locale the test would say nothing about decimal commas, so it stops here.
    ASSERT_TRUE(decimalComma.IsOk());
    // The integers lie at an end of their type's range, so a narrower type or a wrong sign on the
    // way would show. The lowest long and int64 are written as subtractions, because C++ has no
    // negative literals and the positive number would not fit the type. The label mixes quotes,
    // markup characters, a tab and a line feed; in an XML attribute an unescaped tab or line feed
    // is read back as a blank.
    const struct
    {
        const char* key;
        TypedValue value;
    } properties[] = {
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
        {"float", TypedValue(-0.1f)},
        {"double", TypedValue(1.5)},
        {"small double", TypedValue(6.02214076e-23)},
        {"manual override", TypedValue(false)},
        {"label", TypedValue(NonLatin + " \"quoted\" 'single' <a&b> \ttab\nline")},
        {"empty", TypedValue(wxString())},
        {"error", TypedValue(wxString("error"), wxString("42"))},
    };
    ParameterObjectVector written;
    written.Create(0x2012C, nullptr);  // no properties
    // Together with 0x2012C above, the ids are not in ascending order, so sorting them on the way
    // would change Contents().
    for (uint32_t id : {0x20001u, 0xE0005u, 0x60001u})
        for (const auto& property : properties)
            written.CreateAndSetProperty(id, property.key, property.value, kq::CreateOrSet, nullptr);

    const kqtest::TempDir dir;
    const wxString path = dir.File("parameters.xml");
    ASSERT_EQ(0, Written(written).WriteFile(path));
    XmlParseResult result;
    const XmlNode root = XmlNode::ParseFile(path, "DevParameterVector", &result);
    ASSERT_EQ(0, result.code);
    ParameterObjectVector read;
    ASSERT_TRUE(kqx::ReadParameterVectorXml(root, read));

    EXPECT_EQ(Contents(written), Contents(read));
    for (size_t i = 0; i < written.Size(); ++i)
        for (const auto& property : properties)
        {
            SCOPED_TRACE(property.key);
            const uint32_t id = written.GetIdAt(i);
            const TypedValue& value = read.GetProperties(id).GetValue(property.key);
            EXPECT_EQ(written.GetProperties(id).GetValue(property.key).GetType(), value.GetType());
            // The parameter without properties has no stored values to compare, so for it the type
            // check above is enough. For the others IsIdentical looks at the value itself, not at
            // its text.
            if (id != 0x2012C)
            {
                EXPECT_TRUE(value.IsIdentical(property.value)) << value.ToString().utf8_str();
            }
        }
}

// Doubles read from a drive come back from a file with the same bits, so a
// reopened file compares equal to the drive. Sixteen digits lost the last bit
// of some of them (0.1 + 0.2, 1 / 3.0, values that came from floats).
TEST(ParameterVectorXml, DoublesComeBackFromAFileBitForBit)
{
    kqtest::ScopedThreadLocale decimalComma(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(decimalComma.IsOk());
    // The casts from float give doubles with long decimal forms: 0.1f becomes about
    // 0.10000000149011612, not 0.1. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // the literal is already 9007199254740992 before it is written. The list also has the largest
    // magnitude, the smallest normal number and a negative zero.
    const double values[] = {0.1,
                             static_cast<double>(0.1f),
                             static_cast<double>(3.3f),
                             static_cast<double>(-123.456f),
                             1 / 3.0,
                             2 / 3.0,
                             0.1 + 0.2,
                             1e-300,
                             -1.7976931348623157e308,
                             9007199254740993.0,
                             123456789012345678.0,
                             2.2250738585072014e-308,
                             -0.0,
                             50.0,
                             0.30000000000000004};
    ParameterObjectVector written;
    uint32_t id = 0x20001;
    for (double value : values)
        written.CreateAndSetProperty(id++, "value", TypedValue(value), kq::CreateOrSet, nullptr);

    const kqtest::TempDir dir;
    const wxString path = dir.File("doubles.xml");
    ASSERT_EQ(0, Written(written).WriteFile(path));
    XmlParseResult result;
    const XmlNode root = XmlNode::ParseFile(path, "DevParameterVector", &result);
    ASSERT_EQ(0, result.code);
    ParameterObjectVector read;
    ASSERT_TRUE(kqx::ReadParameterVectorXml(root, read));

    // The ids start and step as they did when writing, which pairs each value with its own
    // parameter.
    id = 0x20001;
    for (double value : values)
    {
        const TypedValue& back = read.GetProperties(id++).GetValue("value");
        SCOPED_TRACE(wxString::Format("%.17g", value).utf8_string());
        ASSERT_EQ(static_cast<uint32_t>(kq::TvDouble), back.GetType());
        const double got = back.ToDouble(0.0);
        // Compares bytes, since == would accept 0.0 in place of -0.0.
        EXPECT_EQ(0, std::memcmp(&value, &got, sizeof value)) << wxString::Format("%.17g", got).utf8_string();
    }
    // The text stays short where it can, with "." whatever the locale.
    const wxString text = Written(written).ToText(false);
    EXPECT_TRUE(text.Contains("value=\"0.1\"")) << text.utf8_str();
    // This sum needs all 17 significant digits. With 16 it would be written as 0.3, which reads
    // back as a different double.
    EXPECT_TRUE(text.Contains("value=\"0.30000000000000004\"")) << text.utf8_str();
    EXPECT_TRUE(text.Contains("value=\"50\"")) << text.utf8_str();
}

TEST(ParameterVectorXml, WritesTheListInSetOrder)
{
    ParameterObjectVector set;
    // An empty set still gets its list element. The reader depends on it and returns false for a
    // root without one.
    EXPECT_EQ("<DevParameterVector>\n <parameterlist/>\n</DevParameterVector>\n", Written(set).ToText());

    for (uint32_t id : {0x20001u, 0x20002u, 0x20003u})
        set.Create(id, nullptr);
    set.SetProperty(0x20001, "value", TypedValue(1.5), kq::CreateOrSet, nullptr);
    // The list selects but does not sort: 0x20002 is left out, and 0x20001 is still written before
    // 0x20003.
    const ValueIdList list{0x20003, 0x20001};
    // Ids are padded to eight hexadecimal digits, and a parameter without properties gets no
    // property-map element.
    EXPECT_EQ("<DevParameterVector>\n <parameterlist>\n  <parameter id=\"#00020001\">\n   <property-map>\n"
              "    <property key=\"value\" type=\"double\" value=\"1.5\"/>\n   </property-map>\n  </parameter>\n"
              "  <parameter id=\"#00020003\"/>\n </parameterlist>\n</DevParameterVector>\n",
              Written(set, &list).ToText());
}

TEST(ParameterVectorXml, ReadsIdsTypesAndValues)
{
    struct Case
    {
        const char* name;
        const char* parameters;
        bool ok;
        const char* contents;
    };
    // The last column is the set after the call, also for the failing cases, where it shows what
    // was read before the walk stopped. Type and value given on the parameter itself become an
    // entry named "value". "#-1" wraps around to ffffffff, whereas an id that needs 33 bits
    // becomes 0. "@1" is the state of a newly created entry.
    const Case cases[] = {
        {"lower-case id", "<parameter id='#0002012c'/>", true, "#2012c{}"},
        {"short upper-case id", "<parameter id='#2012C'/>", true, "#2012c{}"},
        {"0x, blanks and sign", "<parameter id='# 0x10'/><parameter id='#-1'/>", true, "#10{}#ffffffff{}"},
        {"id beyond 32 bits reads 0", "<parameter id='#100000000'/>", true, "#0{}"},
        {"leading digits count", "<parameter id='#12zz'/>", true, "#12{}"},
        {"type and value give the value", "<parameter id='#1' type='double' value='2.5'/>", true,
         "#1{value=double:2.5@1;}"},
        {"empty type ignores the value", "<parameter id='#1' type='' value='2.5'/>", true, "#1{}"},
        {"unknown type gives null", "<parameter id='#1' type='real' value='2.5'/>", true, "#1{value=null:-@1;}"},
        {"names in any case", "<PARAMETER ID='#1'><Property-Map><PROPERTY KEY='k' TYPE='long' VALUE='3'/>"
                              "</Property-Map></PARAMETER>",
         true, "#1{k=long:3@1;}"},
        {"missing id stops the walk", "<parameter id='#1'/><parameter/><parameter id='#2'/>", false, "#1{}"},
        {"id without # stops the walk", "<parameter id='2'/><parameter id='#3'/>", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParameterObjectVector set;
        const XmlNode root = Parse(wxString("<DevParameterVector><parameterlist>") + c.parameters +
                                   "</parameterlist></DevParameterVector>");
        // A failure is not rolled back: parameters ahead of the bad one stay in the set.
        EXPECT_EQ(c.ok, kqx::ReadParameterVectorXml(root, set));
        EXPECT_EQ(c.contents, Contents(set));
    }
}

TEST(ParameterVectorXml, ReadingUpdatesAndNeverDeletes)
{
    ParameterObjectVector set;
    set.CreateAndSetProperty(1, "unit", TypedValue("Hz"), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "value", TypedValue(1.0), kq::CreateOrSet, nullptr);
    set.Create(2, nullptr);
    // Takes both entries out of the created state, so that an entry changed by reading can be told
    // from an untouched one.
    set.ClearModified(1);
    const XmlNode root = Parse("<DevParameterVector><parameterlist><parameter id='#1'><property-map>"
                               "<property key='value' type='double' value='2'/></property-map></parameter>"
                               "</parameterlist></DevParameterVector>");
    ASSERT_TRUE(kqx::ReadParameterVectorXml(root, set));
    // The document names "value" alone, which becomes 2 with state 2, modified. "unit" keeps the
    // state 3 that ClearModified left, and parameter 2 stays although the document does not
    // mention it.
    EXPECT_EQ("#1{unit=string:Hz@3;value=double:2@2;}#2{}", Contents(set));

    // Without a parameter list the read fails and the set keeps its content, as the repeated
    // comparison shows.
    EXPECT_FALSE(kqx::ReadParameterVectorXml(Parse("<DevParameterVector/>"), set));
    EXPECT_EQ("#1{unit=string:Hz@3;value=double:2@2;}#2{}", Contents(set));
}

// A value whose type differs from the one its entry keeps is converted when
// nothing is lost; otherwise the entry keeps its value and the value is listed.
TEST(ParameterVectorXml, ValuesOfAnotherTypeAreConvertedOrListed)
{
    ParameterObjectVector set;
    set.CreateAndSetProperty(1, "count", TypedValue(static_cast<unsigned short>(7)), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "pwl_wr", TypedValue(static_cast<unsigned char>(3)), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "value", TypedValue(1.0), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "limit", TypedValue(5), kq::CreateOrSet, nullptr);
    // Despite its key this entry holds a number, so the string "17" from the document has to be
    // converted to fit it.
    set.SetProperty(1, "text", TypedValue(0), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "label", TypedValue("old"), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "locked", TypedValue(5), kq::CreateOrSet, nullptr);
    // The lock goes on after the value 5 is stored, so there is something for it to protect.
    set.GetAt(0)->GetProperties().SetState("locked", kq::ReadOnly);
    const XmlNode root = Parse(
        "<DevParameterVector><parameterlist><parameter id='#1'><property-map>"
        "<property key='count' type='long' value='65535'/>"    // a saved uint16: fits
        "<property key='pwl_wr' type='long' value='300'/>"     // does not fit uint8
        "<property key='value' type='long' value='4'/>"        // fits a double
        "<property key='text' type='string' value='17'/>"      // a number's text fits a number
        "<property key='limit' type='double' value='2.5'/>"    // not a whole number
        "<property key='label' type='long' value='12'/>"       // a number never becomes a text
        "<property key='locked' type='double' value='9'/>"     // read-only refuses by intent
        "</property-map></parameter></parameterlist></DevParameterVector>");
    std::vector<kqx::ParameterValueConflict> conflicts;
    // Refused values do not make the read fail. The conflict list is the way to learn of them, and
    // the argument may be omitted, as in the tests above.
    ASSERT_TRUE(kqx::ReadParameterVectorXml(root, set, &conflicts));
    // A converted value takes the type of its entry, so the text "17" ends up as long 17. The
    // states show the outcome: 2 for the three values that were taken, 1 for the three that kept
    // their old value, and 4 for the read-only entry.
    EXPECT_EQ("#1{count=uint16:65535@2;pwl_wr=uint8:3@1;value=double:4@2;limit=long:5@1;text=long:17@2;"
              "label=string:old@1;locked=long:5@4;}",
              Contents(set));
    // Four values were not taken, but the read-only "locked" is not listed. The check is fatal
    // because the lines below index the vector.
    ASSERT_EQ(3u, conflicts.size());
    EXPECT_EQ("pwl_wr", conflicts[0].key);
    // A conflict carries the type that the entry kept next to the value from the document, here
    // uint8 and 300, so a caller can show why they do not match.
    EXPECT_EQ(kq::TvUInt8, conflicts[0].keptType);
    EXPECT_EQ(300, conflicts[0].value.ToInt(0));
    EXPECT_EQ("limit", conflicts[1].key);
    EXPECT_EQ(1u, conflicts[1].id);
    EXPECT_EQ("label", conflicts[2].key);
}
