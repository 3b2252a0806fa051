/*
 * Checks how the parameter templates are loaded from their CSV files, which messages a faulty
 * record draws, and how texts depend on the access level. Most tests write small files into a
 * program folder of their own and then touch the templates, which loads them; two tests use the
 * program's own files instead. The loaded data is shared by all template objects until
 * ResetLoaded, so files and, where it matters, the access level must be in place before the first
 * use. Problems found during a load are gathered into a single message box, whose detail lines the
 * tests compare.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/text/valuetable.h"
#include "core/applicationaccesslevel.h"
#include "movrix/movrixparametertemplates.h"
#include "movrix/movrixvalueids.h"
#include "support/testsupport.h"

#include <initializer_list>
#include <set>
#include <string>

namespace
{
// The character between two entries of a value table.
const wxString US(wxUniChar(0x1F));

// Runs the test at an access level and restores the one before.
class ScopedAccessLevel
{
public:
    // Setting a source returns the one it replaces, and the destructor puts that back, so nested
    // scopes unwind in the right order. The lambda holds its own copy of the level, since it
    // outlives the constructor's parameter.
    explicit ScopedAccessLevel(int level) : m_previous(SetAccessLevelSource([level] { return level; })) {}
    ~ScopedAccessLevel() { SetAccessLevelSource(std::move(m_previous)); }

private:
    AccessLevelSource m_previous;
};

std::string Lines(const char* header, std::initializer_list<std::string> records)
{
    std::string text = header;
    for (const std::string& record : records)
        (text += "\r\n") += record;
    return text + "\r\n";
}

// Label records of every value that the check requires, so that a fixture
// that gives them draws no check message.
std::string FixedValueLabels()
{
    std::string text;
    // The kinds whose ids the load expects a text for; the check of the device texts below shows
    // the messages when they are left out.
    for (const uint32_t kind : {21u, 3u, 4u, 5u, 8u, 9u, 10u, 12u, 13u})
    {
        std::vector<uint32_t> ids;
        // Each id becomes one record with the key of its kind and its low 16 bits as the index. An
        // id 0xD005D would give index 93 and the label "Value D005D".
        AddIdsOfKind(ids, kind);
        for (const uint32_t id : ids)
            text += (InverterParameterTemplates::ValueClassName(kind) + wxString::Format(";%u;;Value %X\r\n",
                                                                                          id & 0xFFFF, id))
                        .utf8_string();
    }
    return text;
}

// Loads the templates from files of the test's own; each test starts a fresh load.
class MovrixTemplates : public ::testing::Test
{
protected:
    // Reset before and after each test: before, so that no earlier load is reused, and after, so
    // that the test's own files do not stay loaded for the next one.
    MovrixTemplates() { MovrixParameterTemplates::ResetLoaded(); }
    ~MovrixTemplates() override { MovrixParameterTemplates::ResetLoaded(); }

    void WriteFiles(std::initializer_list<std::string> deviceTexts,
                    std::initializer_list<std::string> valueInfo = {},
                    std::initializer_list<std::string> etherCat = {"Prozessda In;1;UINT"}, bool fixedValues = true)
    {
        // All three files are written on each call, so a second call replaces the first one's
        // contents completely.
        folder.Write("resources", "valueinfo.csv", Lines("Key;Index;Label;Unit;Prec;Position", valueInfo));
        // The fixed labels come after the test's own records, so they do not shift the line
        // numbers that the messages name.
        folder.Write("resources", "movrix.devicetexts.csv",
                     Lines("Key;Index;Value;English|en_US", deviceTexts) + (fixedValues ? FixedValueLabels() : ""));
        folder.Write("resources", "EtherCatDataTypes.csv", Lines("Direction;Type;Text", etherCat));
    }
    // Asking for the set triggers the load, and so does Text below. WriteFiles has to come first.
    kqx::ParameterObjectVector& Set() { return templates().GetTemplateVector(); }
    // The templates, loaded on first use.
    MovrixParameterTemplates& templates()
    {
        // Made on first use and not in the fixture's constructor, because at that point the test
        // has not written its files yet.
        if (!m_templates)
            m_templates = std::make_unique<MovrixParameterTemplates>();
        return *m_templates;
    }
    wxString Text(uint32_t id, const wchar_t* key) { return Set().GetString(id, key, "-"); }
    // The detail lines of the one box of the load.
    wxArrayString Errors()
    {
        // The count is a non-fatal check, so the next line still has to handle the case without a
        // box and must not call back() on an empty list.
        EXPECT_EQ(1u, boxes.Boxes().size());
        return boxes.Boxes().empty() ? wxArrayString() : boxes.Boxes().back().details;
    }

    // The folder and the box recorder are declared before the templates and so outlive them.
    kqtest::ScopedProgramFolder folder;
    kqtest::ExpectMessageBoxes boxes;
    std::unique_ptr<MovrixParameterTemplates> m_templates;
};
}

// One load covers good and faulty records together. A faulty record costs only itself: it is
// reported with its line, and the records after it are still read.
TEST_F(MovrixTemplates, DeviceTextRecords)
{
    // The value texts of parameter 5 come in two runs, with parameter 7 in between. The second run
    // starts the table anew, which leaves only its entry "2:c". The copy record then gives
    // parameter 9 the table of parameter 7.
    WriteFiles({"pvalue;5;0;a", "pvalue;5;1;b", "pvalue;7;0;x", "pvalue;5;2;c", "copypvalues;9;7",
                "parameter;3;;Twenty characters ok", "mmi;2;;Sixteen chars ok", "apperror;31;;App 31",
                "apperror;32;;App 32", "pwrerror;1;;Power 1", "pwrerror;0;;Power 0", "actstate;6;;Six",
                "actstate;7;;Seven", "group;4;;Inputs", "group;4;;Digital inputs", "foo;1;;Foo"});
    // Set before the load, because the box appears and is answered during it.
    boxes.Answer(wxID_CLOSE);
    // At level 5 no error text is replaced by another; the test on access levels covers that.
    ScopedAccessLevel level(5);
    templates();
    EXPECT_EQ("2:c", Text(0x20005, kqx::ParamKey::ValueTable));  // the later run replaces the first
    EXPECT_EQ("0:x", Text(0x20007, kqx::ParamKey::ValueTable));
    EXPECT_EQ("0:x", Text(0x20009, kqx::ParamKey::ValueTable));
    // A label holds 16 characters. The longer one is cut and reported, while "Sixteen chars ok"
    // just fits.
    EXPECT_EQ("Twenty character", Text(0x20003, kqx::ParamKey::Label));
    EXPECT_EQ("Sixteen chars ok", Text(0xE0002, kqx::ParamKey::Label));
    EXPECT_EQ("App 31", templates().GetErrorText(31));
    // Power errors follow the 31 application errors, so power error 1 is number 31 + 1 = 32. That
    // is also why the records "apperror;32" and "pwrerror;0" are refused.
    EXPECT_EQ("Power 1", templates().GetErrorText(32));
    // A valid number without a text reads "?", unlike a number out of range, which gets a message
    // of its own.
    EXPECT_EQ("?", templates().GetErrorText(33));
    EXPECT_EQ("Six", templates().GetStateText(6));
    // States run from 0 to 6, so 7 is refused in the file and unknown when asked for.
    EXPECT_EQ("E8001 Unknown error 7", templates().GetStateText(7));
    // Of two records for the same group, the later one counts.
    EXPECT_EQ("Digital inputs", templates().GetGroupText(4));
    EXPECT_EQ("", templates().GetGroupText(5));
    const wxArrayString errors = Errors();
    ASSERT_EQ(5u, errors.size());
    EXPECT_EQ("E10113 Line 7: text too long: key='parameter', index '3'!", errors[0]);
    EXPECT_EQ("E10108 Format error in line 10: wrong index '32'!", errors[1]);
    EXPECT_EQ("E10108 Format error in line 12: wrong index '0'!", errors[2]);
    EXPECT_EQ("E10108 Format error in line 14: wrong index '7'!", errors[3]);
    EXPECT_EQ("E10109 Format error in line 17: unknown key 'foo'!", errors[4]);
}

// Some errors are shown under the text of error 5 to users below a certain level. Error 3 has its
// own text from level 3, error 7 from level 4, and error 37, which is power error 6, from level 3.
// Error 10 is shown as it is even at level 2.
TEST_F(MovrixTemplates, ErrorTextsByAccessLevel)
{
    std::initializer_list<std::string> records = {"apperror;3;;Three", "apperror;5;;Five", "apperror;7;;Seven",
                                                  "apperror;10;;Ten", "pwrerror;6;;Power 6"};
    WriteFiles(records);
    struct Case
    {
        int level;
        int32_t number;
        const char* text;
    } cases[] = {
        {2, 5, "Five"},  {2, 3, "Five"},  {3, 3, "Three"}, {3, 7, "Five"},   {4, 7, "Seven"},
        {2, 37, "Five"}, {3, 37, "Power 6"}, {2, 10, "Ten"}, {2, 63, "?"},
        {5, 64, "E8001 Unknown error 64"}, {5, 0, "E8001 Unknown error 0"}, {5, -1, "E8001 Unknown error -1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", error " << c.number);
        // The templates are loaded in the first round only. The later levels still take effect, so
        // the choice is made when the text is asked for and not during the load.
        ScopedAccessLevel level(c.level);
        EXPECT_EQ(c.text, templates().GetErrorText(c.number));
    }
}

// The program's own device texts: the error numbers that read as the stand-in
// below the service levels hold internal faults only, so every fault that a
// user meets and acts on is named at User level.
TEST(MovrixDeviceTexts, EveryFaultAUserActsOnIsNamedAtUserLevel)
{
    kqtest::ScopedProgramFolder folder(true);
    kqtest::ExpectMessageBoxes boxes;
    MovrixParameterTemplates::ResetLoaded();
    MovrixParameterTemplates templates;
    // A set, because the replacement text comes up for several numbers. A count of 1 then means
    // that a fault is named at least once.
    std::set<wxString> shown;
    {
        // The level applies to gathering the texts only; the templates were already made above.
        ScopedAccessLevel user(2);
        for (int32_t number = 1; number < 64; ++number)
            shown.insert(templates.GetErrorText(number));
    }
    for (const char* fault :
         {"Overcurrent", "Overvoltage", "Undervoltage", "Motor overload", "Heat sink overtemperature",
          "External fault", "Motor phase loss", "Earth fault", "Mains phase loss", "Motor overtemperature (PTC)",
          "Fieldbus timeout", "Analog input signal lost", "Motor stalled", "Underload", "Brake resistor overload",
          "Keypad connection lost", "Self-commissioning failed", "Encoder error", "Safe torque off",
          "Inside overtemperature"})
        EXPECT_EQ(1u, shown.count(fault)) << fault;
    EXPECT_TRUE(boxes.Boxes().empty());
    MovrixParameterTemplates::ResetLoaded();
}

// The second object is made after the file has changed and still shows the old text, so it did not
// load again. After the reset even the first object shows the new one: the objects keep no copy
// and read the shared load.
TEST_F(MovrixTemplates, LoadedOnceUntilReset)
{
    WriteFiles({"actvalue;0x49;;Output frequency"});
    MovrixParameterTemplates first;
    WriteFiles({"actvalue;0x49;;Changed"});
    MovrixParameterTemplates second;
    EXPECT_EQ("Output frequency", second.GetTemplateVector().GetString(0x60049, "label", "-"));
    MovrixParameterTemplates::ResetLoaded();
    EXPECT_EQ("Changed", first.GetTemplateVector().GetString(0x60049, "label", "-"));
}

TEST_F(MovrixTemplates, CheckOfTheDeviceTexts)
{
    // A fixture without the fixed values of the kinds 21 and 12, with one
    // actual value that has a label and one that only has its default label.
    WriteFiles({"actvalue;0x49;;Output frequency"},
               {"actvalue;0x49;Frequency default", "actvalue;0x4A;Voltage default", "parameter;1;Max"}, {}, false);
    boxes.Answer(wxID_CLOSE);
    templates();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E8002 Errors in file '"));
    EXPECT_TRUE(boxes.Boxes()[0].message.EndsWith("movrix.devicetexts.csv'."));
    const wxArrayString& errors = boxes.Boxes()[0].details;
    // Index 17 is 0x11, and the message gives both forms. The entry belongs to the fixed values,
    // which this fixture leaves out.
    EXPECT_EQ("E8003 Item missing : E8005 Key ='sto' ID = 17 (0011H)", errors[0]);
    // 0x4A, decimal 74, has only a default label from valueinfo.csv. That is reported, although
    // the default then serves as its label.
    EXPECT_NE(wxNOT_FOUND, errors.Index("E8004 Label missing: E8005 Key ='actvalue' ID = 74 (004AH)"));
    EXPECT_EQ("Output frequency", Text(0x60049, kqx::ParamKey::Label));
    // For actual values the default label is used up by the load: it is dropped when there is a
    // real label and moved into the label when there is none.
    EXPECT_FALSE(Set().HasProperty(0x60049, kqx::ParamKey::DefaultLabel));
    EXPECT_EQ("Voltage default", Text(0x6004A, kqx::ParamKey::Label));
    EXPECT_FALSE(Set().HasProperty(0x6004A, kqx::ParamKey::DefaultLabel));
    // Parameters keep their default label for the drive's names to replace.
    EXPECT_EQ("Max", Text(0x20001, kqx::ParamKey::DefaultLabel));
}

// The file in the developer folder only counts from level 4 on. Its values then get a read level
// of 4, while at level 3 the property is not there at all.
TEST_F(MovrixTemplates, DeveloperActualValuesFromAccessLevel4)
{
    WriteFiles({"actvalue;0x90;;Developer value"});
    folder.Write("developer", "actualvalues.csv", Lines("Index;Label;Unit;Prec", {"0x90;Developer value;A;2"}));
    for (const int level : {3, 4})
    {
        SCOPED_TRACE(level);
        // The level decides what is loaded, so each round needs a new load. The reset only drops
        // the old one; the load itself comes with Text, after the level is set.
        MovrixParameterTemplates::ResetLoaded();
        ScopedAccessLevel scoped(level);
        EXPECT_EQ(level >= 4 ? "4" : "-", Text(0x60090, kqx::ParamKey::PwlRd));
    }
}

TEST_F(MovrixTemplates, EtherCatDataTypes)
{
    WriteFiles({"parameter;112;;PD out 1", "parameter;134;;PD in 1"}, {},
               {"Prozessda Out;3;REAL", "prozessda out;1;UINT", "Prozessda In;2;INT", "Prozessda Out;1;UDINT",
                "Sideways;1;X", "Prozessda In;-1;X", "Prozessda In;2"});
    boxes.Answer(wxID_CLOSE);
    templates();
    // The parameters are 112 (0x70) and 134 (0x86). Entries are sorted by number, the direction is
    // read without regard to case, and the later record for output type 1 replaces UINT by UDINT.
    EXPECT_EQ("1:UDINT" + US + "3:REAL", Text(0x20070, kqx::ParamKey::EtherCatDataTypes));
    EXPECT_EQ("2:INT", Text(0x20086, kqx::ParamKey::EtherCatDataTypes));
    EXPECT_FALSE(Set().Has(0x20071));  // no template is created for the types
    const wxArrayString errors = Errors();
    ASSERT_EQ(3u, errors.size());
    EXPECT_EQ("E10109 Format error in line 6: unknown key 'Sideways'!", errors[0]);
    EXPECT_EQ("E10106 Format error in line 7: invalid format!", errors[1]);
    EXPECT_EQ("E10103 Format error in line 8: too few fields!", errors[2]);
}

TEST_F(MovrixTemplates, BuiltInTemplates)
{
    // Only one control value has a label in the device texts.
    WriteFiles({"control;0x5D;;Speed setpoint", "control;0x5C;;"}, {}, {"Prozessda In;1;UINT"}, false);
    boxes.Answer(wxID_CLOSE);
    // The device texts' label stays (also an empty one); the others get the built-in default.
    EXPECT_EQ("Speed setpoint", Text(0xD005D, kqx::ParamKey::Label));
    EXPECT_EQ("", Text(0xD005C, kqx::ParamKey::Label));
    // This value has no record at all and gets the built-in label, whereas the empty record for
    // 0x5C above keeps its empty one. An empty text in the file is thus a way to leave a label
    // blank.
    EXPECT_EQ("Fernsteuerung", Text(0xD005B, kqx::ParamKey::Label));
    EXPECT_EQ("Setze Digitaleingang 3", Text(0xD000D, kqx::ParamKey::Label));
    EXPECT_EQ("Setze Relais 2", Text(0xD002A, kqx::ParamKey::Label));
    EXPECT_EQ("2", Text(0xD002A, kqx::ParamKey::PwlWr));
    EXPECT_EQ("Profinet Name", Text(0x160001, kqx::ParamKey::Label));
    EXPECT_TRUE(Set().HasProperty(0x160001, kqx::ParamKey::MovrixId));
    EXPECT_EQ("5", Text(0x50007, kqx::ParamKey::PwlRd));
    EXPECT_EQ("W", Text(0x40007, kqx::ParamKey::Unit));
    EXPECT_TRUE(Set().GetBool(0x70098, kqx::ParamKey::DisplayIntAsHex, false));
    EXPECT_EQ("0", Text(0xD0015, kqx::ParamKey::LimitLo));
    EXPECT_EQ("10", Text(0xD0015, kqx::ParamKey::LimitHi));
    EXPECT_TRUE(Text(0xD005C, kqx::ParamKey::BitmapFile).EndsWith("/resources/controlstop.png"));
    // The box comes from the fixed labels that this fixture leaves out, not from the built-in
    // templates.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E8002"));
}

// The files that ship beside the program load without a message, and hold
// what the documents and windows rely on.
TEST(MovrixShippedTemplates, LoadWithoutMessages)
{
    kqtest::ScopedProgramFolder folder(true);
    kqtest::ExpectMessageBoxes boxes;
    MovrixParameterTemplates::ResetLoaded();
    {
        MovrixParameterTemplates templates;
        // The streamed text is evaluated only when the check fails, and then there is at least one
        // box, so front() has something to return. The details may still be empty and are tested
        // separately.
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().message << "\n"
                                           << (boxes.Boxes().front().details.empty()
                                                   ? wxString()
                                                   : boxes.Boxes().front().details[0]);
        // Refers to the shared load, so it must not be used after the reset at the end of the
        // test.
        kqx::ParameterObjectVector& set = templates.GetTemplateVector();
        // Covers 1 to 62, so a text is demanded for each of these numbers but not for 63.
        for (int32_t n = 1; n < 63; ++n)
            EXPECT_NE("?", templates.GetErrorText(n)) << n;
        for (int32_t n = 0; n < 7; ++n)
            EXPECT_NE("?", templates.GetStateText(n)) << n;
        // The literal is split because a C directly after \xB0 would be read as a further hex
        // digit of the escape.
        EXPECT_EQ(wxString::FromUTF8("\xC2\xB0" "C"), set.GetString(0x6004C, kqx::ParamKey::Unit, "-"));
        EXPECT_EQ("Running", ValueTable(set.GetString(0x70058, kqx::ParamKey::ValueTable, "")).FindText(3, "-"));
        EXPECT_EQ("REAL", ValueTable(set.GetString(0x20070, kqx::ParamKey::EtherCatDataTypes, "")).FindText(2, "-"));
        EXPECT_TRUE(set.GetBool(0x20000, kqx::ParamKey::NoDataSet, false));
        EXPECT_TRUE(wxFileExists(set.GetString(0xD005C, kqx::ParamKey::BitmapFile, "")));

        // The emulated drive (firmware 3.92) has the values of the firmware 3
        // series; the firmware 4 series adds the motor speed.
        kqx::ValueIdList ids;
        // The firmware is packed as major << 16 | minor: 0x3005C is 3 and 92, and 0x40000 below is
        // 4 and 0.
        templates.CollectActualValueIds(ids, 0x3005C);
        EXPECT_TRUE(ContainsValueId(ids, 0x70058));
        EXPECT_TRUE(ContainsValueId(ids, 0x6004E));
        EXPECT_FALSE(ContainsValueId(ids, 0x6009E));
        EXPECT_FALSE(ContainsValueId(ids, 0x700C1));
        // Emptied so that the next check can only find ids of the second call.
        ids.clear();
        templates.CollectActualValueIds(ids, 0x40000);
        EXPECT_TRUE(ContainsValueId(ids, 0x6009E));

        // The labels of another language's file are checked the same way.
        kqx::ParameterObjectVector labels;
        // Loads into a set of its own, and takes labels only: the value table that the shared
        // templates have for 0x70058 is not there.
        EXPECT_TRUE(templates.LoadDeviceTextsFrom(nullptr, labels, "en_GB"));
        EXPECT_EQ("Drive state", labels.GetString(0x70058, kqx::ParamKey::Label, "-"));
        EXPECT_FALSE(labels.HasProperty(0x70058, kqx::ParamKey::ValueTable));
        EXPECT_EQ(1u, MovrixParameterTemplates::ListDeviceTextLanguages().size());
    }
    // Checked a second time, since the lookups and the extra load since the first check could also
    // have raised a message.
    EXPECT_TRUE(boxes.Boxes().empty());
    MovrixParameterTemplates::ResetLoaded();
}
