/*
 * Checks how two CSV readers turn records into typed properties of parameters and report bad
 * records. The fixture writes a file into a scoped program folder, lets the reader fill one
 * parameter set, and compares a parameter's properties as a single string, so their order and
 * types count too. Faults in records share one message box, whose answer is scripted before the
 * reader runs. Ids hold the kind above the 16-bit index: actvalue 1 is 0x60001, parameter 6 is
 * 0x20006.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "support/testsupport.h"

#include <initializer_list>
#include <string>

using kq::TypedValue;
using Device = InverterParameterTemplates;

namespace
{
std::string Csv(const char* header, std::initializer_list<const char*> records)
{
    std::string text = header;
    for (const char* record : records)
        (text += "\r\n") += record;
    return text;
}

// Every property of a parameter as "key=type:value;", or "absent".
std::string Properties(const kqx::ParameterObjectVector& set, uint32_t id)
{
    const kqx::ParameterObject* parameter = set.Find(id);
    if (!parameter)
        return "absent";
    wxString all;
    for (size_t i = 0; const kq::PropertyMapEntry* entry = parameter->GetProperties().GetAt(i); ++i)
        all << entry->GetKey() << '=' << entry->GetTypeName() << ':' << entry->GetText("-") << ';';
    return all.utf8_string();
}

const char* ValueInfoHeader = "Key;Index;Label;Unit;Prec;Position;Min major;Min minor;Max major;Max minor";

class ValueInformation : public ::testing::Test
{
protected:
    bool Read(std::initializer_list<const char*> records)
    {
        folder.Write("resources", "valueinfo.csv", Csv(ValueInfoHeader, records));
        return Device::ReadValueInfo(nullptr, Device::DeviceMovrix, set, "valueinfo.csv");
    }
    wxArrayString Errors() const
    {
        // EXPECT, as gtest's ASSERT macros don't work in a function that returns a value; so
        // back() needs the check for an empty list.
        EXPECT_EQ(1u, boxes.Boxes().size());
        return boxes.Boxes().empty() ? wxArrayString() : boxes.Boxes().back().details;
    }

    kqtest::ScopedProgramFolder folder;
    kqtest::ExpectMessageBoxes boxes;
    kqx::ParameterObjectVector set;
};
}

// A faulty optional field costs just its own property: Torque keeps its label although precision
// and position are refused. A bad index, an unknown key or a missing label drops the whole record.
TEST_F(ValueInformation, Records)
{
    boxes.Answer(wxID_CLOSE);
    ASSERT_TRUE(Read({
        "actvalue;1;Frequency",
        "nodatasets;5;Ramp;s;2;3",
        "parameter;6;Speed;rpm;3;12;1;;2;5",
        "parameter;7;Torque;;-1;1.5",
        "parameter;8;Min only;;;;;3",
        "parameter;9;Max without minor;;;;;;2",
        "parameter;10;Too large;;;;70000;1;1;65536",
        "parameter;1024;Beyond",
        "foo;1;Unknown",
        "parameter;x;Bad index",
        "parameter;11",
        "parameter;12;",
        "",
        "parameter",
    }));
    EXPECT_EQ("iptv default label=string:Frequency;pwl_rd=long:2;", Properties(set, 0x60001));
    // For nodatasets the unit, precision and position in the record leave no property behind.
    EXPECT_EQ("iptv default label=string:Ramp;no_data_set=bool:1;", Properties(set, 0x20005));
    // A version is packed as major * 65536 + minor: 1 with an empty minor gives 65536, and 2 with
    // 5 gives 131077.
    EXPECT_EQ("iptv default label=string:Speed;pwl_rd=long:2;unit=string:rpm;prec=long:3;group_index=long:12;"
              "min_version_number=ulong:65536;max_version_number=ulong:131077;",
              Properties(set, 0x20006));
    EXPECT_EQ("iptv default label=string:Torque;pwl_rd=long:2;", Properties(set, 0x20007));
    EXPECT_EQ("iptv default label=string:Min only;pwl_rd=long:2;", Properties(set, 0x20008));
    EXPECT_EQ("iptv default label=string:Max without minor;pwl_rd=long:2;", Properties(set, 0x20009));
    EXPECT_EQ("iptv default label=string:Too large;pwl_rd=long:2;", Properties(set, 0x2000A));
    EXPECT_EQ("absent", Properties(set, 0x2000B));
    EXPECT_EQ("absent", Properties(set, 0x2000C));
    const wxArrayString errors = Errors();
    const char* expected[] = {
        "E10106 Format error in line 5: invalid format!",  // precision -1
        "E10106 Format error in line 5: invalid format!",  // position 1.5
        "E10106 Format error in line 6: invalid format!",  // minor without major
        "E10106 Format error in line 7: invalid format!",  // maximum needs its minor
        "E10106 Format error in line 8: invalid format!",
        "E10106 Format error in line 8: invalid format!",
        "E10108 Format error in line 9: wrong index '1024'!",
        "E10109 Format error in line 10: unknown key 'foo'!",
        "E10106 Format error in line 11: invalid format!",
        "E10103 Format error in line 12: too few fields!",
        "E10103 Format error in line 13: too few fields!",
        "E10103 Format error in line 15: too few fields!",
    };
    // The loop below indexes expected by the number of errors, so the sizes must match first.
    ASSERT_EQ(std::size(expected), errors.size());
    for (size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(expected[i], errors[i]);
    EXPECT_EQ("Errors in file '" + folder.File("resources", "valueinfo.csv") + "':\n", boxes.Boxes()[0].message);
}

TEST_F(ValueInformation, ExistingEntriesAreUpdated)
{
    set.CreateAndSetProperty(0x20006, "label", TypedValue("From texts"), kq::CreateOrSet, nullptr);
    set.SetProperty(0x20006, "prec", TypedValue(1), kq::CreateOrSet, nullptr);
    // The file's label goes into a property of its own and leaves the old one alone, while prec is
    // overwritten in place, from 1 to 2.
    ASSERT_TRUE(Read({"parameter;6;Speed;;2"}));
    EXPECT_EQ("label=string:From texts;prec=long:2;iptv default label=string:Speed;pwl_rd=long:2;",
              Properties(set, 0x20006));
}

TEST_F(ValueInformation, MissingFile)
{
    EXPECT_FALSE(Device::ReadValueInfo(nullptr, Device::DeviceMovrix, set, "valueinfo.csv"));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E10102 File '" + folder.File("resources", "valueinfo.csv") + "' not found!", boxes.Boxes()[0].message);
}

TEST_F(ValueInformation, ActualValuesFromLevelFour)
{
    // The value information limited 0x60003 to some versions and gave it a position.
    set.CreateAndSetProperty(0x60003, "min_version_number", TypedValue(0x10000u), kq::CreateOrSet, nullptr);
    set.SetProperty(0x60003, "max_version_number", TypedValue(0x20005u), kq::CreateOrSet, nullptr);
    set.SetProperty(0x60003, "group_index", TypedValue(7), kq::CreateOrSet, nullptr);
    folder.Write("developer", "actualvalues.csv",
                 Csv("Index;Label;Unit;Prec", {"1;Current;A;2 digits", "", "3;Voltage;V;x", "4;Short;V", "y;Bad;V;1"}));

    // At level 3 the file is left unread although it exists. Errors() later allows one box in
    // total, so this call must not show one.
    Device::ReadActualValues(nullptr, 3, set);
    EXPECT_EQ("absent", Properties(set, 0x60001));

    boxes.Answer(wxID_CLOSE);
    Device::ReadActualValues(nullptr, 4, set);
    // The number at the start of the precision field counts: "2 digits" gives 2, "x" below gives
    // -1. The group index is 100 plus the index.
    EXPECT_EQ("label=string:Current;unit=string:A;prec=long:2;group_index=ulong:101;pwl_rd=long:4;",
              Properties(set, 0x60001));
    // The old version limits are gone, and group_index goes from 7 to 103 but keeps its place and
    // its long type.
    EXPECT_EQ("group_index=long:103;label=string:Voltage;unit=string:V;prec=long:-1;pwl_rd=long:4;",
              Properties(set, 0x60003));
    const wxArrayString errors = Errors();
    ASSERT_EQ(2u, errors.size());
    EXPECT_EQ("E10103 Format error in line 5: too few fields!", errors[0]);
    EXPECT_EQ("E10106 Format error in line 6: invalid format!", errors[1]);
}

TEST_F(ValueInformation, NoActualValueFileIsNoError)
{
    // Level 5, because at level 3 nothing would be read even with a file present.
    Device::ReadActualValues(nullptr, 5, set);
    EXPECT_EQ(0u, set.Size());
}
