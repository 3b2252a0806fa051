/*
 * Checks the parameter set of a drive: creating parameters from templates, converting values,
 * building captions, collecting and sorting ids, and loading and saving XML. The fixture connects
 * an empty set to its templates, and a test adds templates before it creates or loads the
 * parameters that need them. A new parameter takes its properties and their types from its
 * template, and later values are converted to those types. Loading follows the same rule, and
 * values that do not fit are reported in a message box while the old ones stay.
 */
#include <gtest/gtest.h>

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "core/inverterparameterobjectvector.h"
#include "support/testsupport.h"
#include "core/testtemplates.h"

using kq::TypedValue;
using kqx::ValueIdList;

namespace
{
class DeviceSet : public ::testing::Test
{
protected:
    DeviceSet() { set.SetTemplates(&templates); }

    // Writes to the templates and not to the set under test. It has to come before the parameter
    // is created, because the copy is made then.
    void Template(uint32_t id, const wxString& key, const TypedValue& value)
    {
        templates.templates.CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }

    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a node.
    XmlNode ParseList(const wxString& parameters)
    {
        XmlParseResult result;
        const wxString text = "<root><parameterlist>" + parameters + "</parameterlist></root>";
        XmlNode root = XmlNode::ParseString(text.wc_str(), "root", &result);
        EXPECT_EQ(0, result.code);
        return root;
    }

    // Stands before the set, which keeps a pointer to it, so the templates are destroyed after the
    // set.
    TestTemplates templates;
    InverterParameterObjectVector set;
};
}

TEST_F(DeviceSet, CreateCopiesTheTemplateAsCreated)
{
    Template(0x20005, "label", TypedValue("Speed"));
    Template(0x20005, "value", TypedValue(0));
    // Marks the template as modified, so that the check below proves the mark is not copied along
    // with the properties.
    templates.templates.MarkAllModified(0x20005);
    kqx::ModifiedOrCreatedCollector collector;
    EXPECT_TRUE(set.Create(0x20005, &collector));
    // The parameter exists now: the call returns false and the collector still holds the id once.
    EXPECT_FALSE(set.Create(0x20005, &collector));
    EXPECT_EQ((ValueIdList{0x20005}), collector.GetIds());
    EXPECT_EQ("Speed", set.GetString(0x20005, "label", ""));
    EXPECT_TRUE(set.GetProperties(0x20005).IsCreated("label"));
    EXPECT_FALSE(set.IsAnyPropertyModified(0x20005));

    // No template is needed: the parameter is then created without properties. The collector may
    // be null.
    EXPECT_TRUE(set.Create(0x20006, nullptr));
    EXPECT_TRUE(set.GetProperties(0x20006).IsEmpty());
}

TEST_F(DeviceSet, SetValueConvertsToTheStoredType)
{
    Template(0x20001, "value", TypedValue(0));
    // The result tells whether the parameter was created, not whether the value changed: the
    // second call returns false and still stores 2.7, rounded to the long 3.
    EXPECT_TRUE(set.SetValueDouble(0x20001, 1.0, nullptr));
    EXPECT_FALSE(set.SetValueDouble(0x20001, 2.7, nullptr));
    EXPECT_TRUE(set.HasType(0x20001, "value", kq::TvLong));
    EXPECT_EQ(3, set.GetLong(0x20001, "value", 0));
    // Without a template the type follows from the setter, here an unsigned long.
    EXPECT_TRUE(set.SetValueULong(0x70001, 7, nullptr));
    EXPECT_TRUE(set.HasType(0x70001, "value", kq::TvULong));
    EXPECT_TRUE(set.SetValueBool(0xD0001, true, nullptr));
    EXPECT_TRUE(set.SetValueString(0x50006, "SN", nullptr));
    EXPECT_EQ("SN", set.GetString(0x50006, "value", ""));
}

TEST_F(DeviceSet, CaptionsAndValueTableTexts)
{
    set.CreateAndSetProperty(0x20005, "label", TypedValue("Speed"), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0x2FFFF, "movrix_id", TypedValue("P1.2"), kq::CreateOrSet, nullptr);
    // The empty number leaves its blank before the colon. Only classes 2 and 0xE get words here;
    // the ids of classes 6 and 0xB appear as eight hex digits.
    EXPECT_EQ("Parameter 5 : Speed:", set.GetParameterCaption(0x20005));
    // The index is shown as a signed 16-bit number, so 0xFFFF reads as -1.
    EXPECT_EQ("Parameter -1 :P1.2 ???:", set.GetParameterCaption(0x2FFFF));
    EXPECT_EQ("MMI data 3:", set.GetParameterCaption(0xE0003));
    EXPECT_EQ("#00060001", set.GetParameterCaption(0x60001));
    EXPECT_EQ("#000B000A", set.GetParameterCaption(0xB000A));

    // Entries are number, colon and text, separated by the character 0x1F.
    const wxString table = wxString("0:Off") + wxUniChar(0x1F) + "1:On" + wxUniChar(0x1F) + "-1:Minus";
    set.CreateAndSetProperty(1, "value_table", TypedValue(table), kq::CreateOrSet, nullptr);
    const struct
    {
        // The lookup cuts the fraction off, unlike the setters, which round: 1.9 finds entry 1 and
        // -1.9 finds -1. A number without an entry, one too large for the table and NaN all give
        // the default, while the string "1" is read as a number.
        TypedValue value;
        const char* text;
    } cases[] = {{TypedValue(1.9), "On"},   {TypedValue(-1.9), "Minus"}, {TypedValue(0), "Off"},
                 {TypedValue(5), "def"},    {TypedValue(1e12), "def"},   {TypedValue(std::nan("")), "def"},
                 {TypedValue("1"), "On"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Drops the value of the previous round, whose type would otherwise be forced on the new
        // one. It relies on parameter 1 being the last in the set.
        set.GetAt(set.Size() - 1)->GetProperties().Remove("value");
        set.SetProperty(1, "value", c.value, kq::CreateOrSet, nullptr);
        EXPECT_EQ(c.text, set.GetValueTableText(1, "value", "def"));
    }
    EXPECT_EQ("def", set.GetValueTableText(0x20005, "value", "def"));
    EXPECT_EQ("def", set.GetValueTableText(9, "value", "def"));
}

TEST_F(DeviceSet, CollectIdsByLevel)
{
    set.CreateAndSetProperty(0x20001, "pwl_wr", TypedValue(3), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0x20002, "value", TypedValue(1.0), kq::CreateOrSet, nullptr);  // no pwl_wr
    set.CreateAndSetProperty(0xE0001, "pwl_wr", TypedValue(2), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0x20003, "pwl_wr", TypedValue(4), kq::CreateOrSet, nullptr);
    set.SetProperty(0x20001, "value_2", TypedValue(1.0), kq::CreateOrSet, nullptr);
    set.SetProperty(0xE0001, "label", TypedValue("x"), kq::CreateOrSet, nullptr);
    // Clears the marks left by the setup, so that only the two changes below count as modified.
    for (uint32_t id : {0x20001u, 0x20002u, 0xE0001u, 0x20003u})
        set.ClearModified(id);
    set.SetProperty(0x20001, "value_2", TypedValue(2.0), kq::CreateOrSet, nullptr);
    set.SetProperty(0xE0001, "label", TypedValue("y"), kq::CreateOrSet, nullptr);
    struct Case
    {
        const char* name;
        uint8_t level;
        uint32_t valueClass;
        int mode;
        ValueIdList ids;
    };
    // Mode 0 does not look at changes, and class 9999 stands for every class. A parameter without
    // pwl_wr is taken at level 255 but not at 3 or 5. Mode 3 drops 0xE0001, because only its label
    // was changed.
    const Case cases[] = {
        {"level 3, every class", 3, 9999, 0, {0x20001, 0xE0001}},
        {"level 255 takes the one without pwl_wr", 255, 9999, 0, {0x20001, 0x20002, 0xE0001, 0x20003}},
        {"class 2 only", 5, 2, 0, {0x20001, 0x20003}},
        {"any property modified", 5, 9999, 1, {0x20001, 0xE0001}},
        {"value or value_2 modified", 5, 9999, 3, {0x20001}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with an id that most rows collect again: found ids are appended and none appears
        // twice. The first row therefore ends as 0xE0001, 0x20001.
        ValueIdList list{0xE0001};
        set.CollectIdsByLevel(list, c.level, c.valueClass, c.mode);
        ValueIdList expected{0xE0001};
        for (uint32_t id : c.ids)
            kqx::AddUniqueId(expected, id);
        EXPECT_EQ(expected, list);
    }
    ValueIdList group;
    set.CollectGroupIds(2, group);
    EXPECT_EQ((ValueIdList{0x20001, 0x20002, 0x20003}), group);
}

TEST_F(DeviceSet, SortByGroupPositionIsStable)
{
    const struct
    {
        uint32_t id;
        int filterGroup;
        int groupIndex;
    } parameters[] = {{1, 2, 1}, {2, 1, 5}, {3, 2, 1}, {4, 1, -1}};
    for (const auto& p : parameters)
    {
        set.CreateAndSetProperty(p.id, "filter_group", TypedValue(p.filterGroup), kq::CreateOrSet, nullptr);
        if (p.groupIndex >= 0)
            set.SetProperty(p.id, "group_index", TypedValue(p.groupIndex), kq::CreateOrSet, nullptr);
    }
    // The key is the group times 1000 plus the index: 2 * 1000 + 1 = 2001.
    EXPECT_EQ(2001u, set.GetGroupSortKey(1));
    // Without a group index the key is 0 and not 1000, so such a parameter sorts before all
    // others.
    EXPECT_EQ(0u, set.GetGroupSortKey(4));
    // The 9 is missing from the result below: the output list is replaced, not extended.
    ValueIdList sorted{9};
    set.SortIdsByGroupPosition(sorted, {1, 2, 3, 4});
    // The keys are 2001, 1005, 2001 and 0 for the ids 1 to 4. Ids 1 and 3 are equal and keep their
    // order from the input.
    EXPECT_EQ((ValueIdList{4, 2, 1, 3}), sorted);
}

TEST_F(DeviceSet, ClassQueriesAndGroupTexts)
{
    set.CreateAndSetProperty(0x20001, "value", TypedValue(1.0), kq::CreateOrSet, nullptr);
    set.ClearModified(0x20001);
    set.CreateAndSetProperty(0x60001, "value", TypedValue(1.0), kq::CreateOrSet, nullptr);
    // The second write changes an existing value and so marks class 6 as modified; class 2 was
    // cleared above and stays unmodified.
    set.SetProperty(0x60001, "value", TypedValue(2.0), kq::CreateOrSet, nullptr);
    EXPECT_TRUE(set.HasValueClass(6));
    EXPECT_FALSE(set.HasValueClass(7));
    EXPECT_TRUE(set.IsValueClassModified(6));
    EXPECT_FALSE(set.IsValueClassModified(2));
    EXPECT_FALSE(set.HasCompareValues());
    set.SetProperty(0x20001, "compare_value", TypedValue(1.0), kq::CreateOrSet, nullptr);
    EXPECT_TRUE(set.HasCompareValues());

    templates.keyedTexts.push_back({3, "Motor"});
    EXPECT_EQ("Motor", set.GetGroupText(3));
    EXPECT_EQ("", set.GetGroupText(4));
    EXPECT_EQ("", set.GetGroupText(-1));
}

TEST_F(DeviceSet, LoadingConvertsOlderForms)
{
    // Holds four older forms: a time as a number of seconds, a value_def on a class 2 parameter,
    // the same key on class 6, and a def_name that gives the drive's language.
    const XmlNode root = ParseList(
        "<parameter id='#00040001'><property-map><property key='value' type='ulong' value='3725'/>"
        "</property-map></parameter>"
        "<parameter id='#00020007'><property-map><property key='value_def' type='double' value='2.5'/>"
        "</property-map></parameter>"
        "<parameter id='#00060007'><property-map><property key='value_def' type='double' value='1'/>"
        "</property-map></parameter>"
        "<parameter id='#00020101'><property-map><property key='def_name' type='string' value='de'/>"
        "</property-map></parameter>");
    ASSERT_TRUE(set.LoadFromXml(root));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ("1:02:05", set.GetString(0x40001, "value", ""));
    EXPECT_TRUE(set.HasType(0x40001, "value", kq::TvString));
    // The conversion during loading must not look like an edit by the user.
    EXPECT_FALSE(set.IsPropertyModified(0x40001, "value"));
    // For class 2 the old key value_def is moved to value_2 and then removed.
    EXPECT_EQ(2.5, set.GetDouble(0x20007, "value_2", 0));
    EXPECT_FALSE(set.HasProperty(0x20007, "value_def"));
    EXPECT_TRUE(set.HasProperty(0x60007, "value_def"));  // not a parameter
    EXPECT_EQ("de", set.GetDriveLanguage());

    // Read again: the text stays and nothing looks edited; the number that
    // does not fit the text is reported.
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_TRUE(set.LoadFromXml(root));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("#00040001, key 'value'"));
    EXPECT_EQ("1:02:05", set.GetString(0x40001, "value", ""));
    EXPECT_FALSE(set.IsPropertyModified(0x40001, "value"));
    EXPECT_FALSE(set.HasProperty(0x40002, "value"));

    // A root without a parameter list makes loading fail.
    EXPECT_FALSE(set.LoadFromXml(XmlNode::CreateRoot("root")));
}

// Saved files hold small integers as "long": they read back into templates
// that keep "uint16" and "uint8". What cannot be converted is reported.
TEST_F(DeviceSet, LoadingReportsValuesThatDoNotFitTheirTemplate)
{
    Template(0x130001, "count", TypedValue(static_cast<unsigned short>(0)));
    Template(0x130001, "pwl_wr", TypedValue(static_cast<unsigned char>(2)));
    Template(0x130001, "value", TypedValue(0u));
    const XmlNode root = ParseList(
        "<parameter id='#00130001'><property-map>"
        "<property key='count' type='long' value='65535'/>"
        "<property key='pwl_wr' type='long' value='300'/>"
        "<property key='value' type='string' value='E7'/>"
        "</property-map></parameter>");
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_TRUE(set.LoadFromXml(root));
    // 65535 is the largest value a uint16 can hold, so it is still accepted and takes the
    // template's type.
    EXPECT_EQ(65535u, set.GetULong(0x130001, "count", 0));
    EXPECT_TRUE(set.HasType(0x130001, "count", kq::TvUInt16));
    // 300 is above 255, the limit of a uint8, so the 2 from the template stays.
    EXPECT_EQ(2u, set.GetULong(0x130001, "pwl_wr", 0));
    // The default of 9 shows that the 0 is the template's value and not a missing property.
    EXPECT_EQ(0u, set.GetULong(0x130001, "value", 9));
    // Both failures are gathered into one box, a line for each, instead of one box per value.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E1303 Value of parameter #00130001, key 'pwl_wr' not read: '300' does not fit the type 'uint8'!\n"
              "E1303 Value of parameter #00130001, key 'value' not read: 'E7' does not fit the type 'ulong'!",
              boxes.Boxes()[0].message);
}

// A set written and read back into a device set gives every value again.
TEST_F(DeviceSet, SavedSetReadsBackWithEveryValue)
{
    Template(0x20001, "pwl_wr", TypedValue(static_cast<unsigned char>(2)));
    Template(0x20001, "value", TypedValue(0.0));
    set.Create(0x20001, nullptr);
    set.SetValueDouble(0x20001, 12.5, nullptr);
    // As the document files store small integers.
    set.GetAt(0)->Remove("pwl_wr");
    // The property was removed first, because the uint8 copied from the template would have
    // converted the 3. Set anew it is stored as a long.
    set.SetProperty(0x20001, "pwl_wr", TypedValue(3), kq::CreateOrSet, nullptr);
    XmlNode root = XmlNode::CreateRoot("root");
    ASSERT_TRUE(kqx::WriteParameterVectorXml(root, set, nullptr));

    InverterParameterObjectVector again;
    // The templates must be connected before loading, as they give the types: the long 3 from the
    // file has to go back into a uint8.
    again.SetTemplates(&templates);
    ASSERT_TRUE(again.LoadFromXml(root));
    EXPECT_EQ(12.5, again.GetDouble(0x20001, "value", 0));
    EXPECT_EQ(3u, again.GetULong(0x20001, "pwl_wr", 0));
}
