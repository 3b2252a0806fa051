/*
 * Checks how tab-separated device text files become parameter labels, units, value tables, group
 * texts, error texts and state texts. The fixture tests write their files into a program folder,
 * load them for one language, then look at the filled templates and lists and at the message boxes
 * that were captured. Faulty records do not stop a load: it goes on, returns true and shows what
 * it found in a single box, whereas a missing file or language column makes it return false. The
 * last test calls the static helpers that turn record keys and indexes into ids and back.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxmessagebox.h"
#include "core/testtemplates.h"
#include "support/testsupport.h"

#include <initializer_list>
#include <string>

using Device = InverterParameterTemplates;

namespace
{
// Separates the entries within one value table, so the choices 0 and 1 are stored as "0:Off", this
// character, "1:On".
const wxString US(wxUniChar(0x1F));
// The part after the bar names the language of a text column. A record follows the same order:
// key, index, value, English text, German text. Two tabs in a row after the index therefore mean
// an empty value field, not a missing one.
const char* Header = "Key\tIndex\tValue\tEnglish|en_US\tDeutsch|de_DE";

// A device text file: the header and the records, one a line.
std::string Csv(std::initializer_list<const char*> records)
{
    std::string text = Header;
    for (const char* record : records)
        (text += '\n') += record;
    return text + '\n';
}

// Loads of one test fill the same templates object. A test that loads twice calls DeleteAll in
// between where labels left from the first load could satisfy the later checks.
class DeviceTexts : public ::testing::Test
{
protected:
    // Loads the family's texts in the language; the boxes shown are kept.
    bool Load(Device::DeviceType type, const wxString& language = "en_US", bool labelsOnly = false)
    {
        // These are the file names of the first family. Tests for DeviceNubraxo call
        // LoadDeviceTexts themselves, because that family's files end in devicetexts2.csv.
        return templates.LoadDeviceTexts(nullptr, templates.templates, type, templates.errorTexts,
                                         templates.stateTexts, "devicetexts.csv", "customdevicetexts.csv",
                                         templates.keyedTexts, labelsOnly, language);
    }
    void WriteMain(std::initializer_list<const char*> records)
    {
        // The load is given only "devicetexts.csv" and finds the file by that ending, whatever
        // stands before it; the error texts show the pattern as '*.devicetexts.csv'.
        folder.Write("resources", "movrix.devicetexts.csv", Csv(records));
    }
    // The default "-" makes a missing property visible, as none of the test texts is a lone dash.
    wxString Label(uint32_t id) { return templates.templates.GetString(id, "label", "-"); }
    wxString Table(uint32_t id) { return templates.templates.GetString(id, "value_table", "-"); }
    // The detail lines of the one error box the load showed.
    wxArrayString Errors()
    {
        // ASSERT_EQ cannot be used in a function that returns a value. The check therefore goes on
        // after a failure, and the next line must cope with an empty list.
        EXPECT_EQ(1u, boxes.Boxes().size());
        return boxes.Boxes().empty() ? wxArrayString() : boxes.Boxes().back().details;
    }

    kqtest::ScopedProgramFolder folder;
    kqtest::ExpectMessageBoxes boxes;
    TestTemplates templates;
};
}

TEST_F(DeviceTexts, LabelsUnitsAndTheLanguageColumn)
{
    WriteMain({"parameter\t3\tHz\tSpeed\tDrehzahl", "mmi\t2\t\tName\tName", "actvalue\t0x4E\t\tFrequency\tFrequenz",
               "nodatasets\t4\t\tRamp\tRampe", "mmi\t1024\t\tBeyond\tJenseits"});
    boxes.Answer(wxID_CLOSE);
    // No column is named de_AT. The language part "de" is enough to choose the de_DE column, just
    // as en_GB further down gets the en_US one.
    ASSERT_TRUE(Load(Device::DeviceMovrix, "de_AT"));
    // An id is the class number times 0x10000 plus the index: parameter is class 2, so index 3
    // gives 0x20003. The index may also be written in hex, as 0x4E in the actvalue record shows.
    EXPECT_EQ("Drehzahl", Label(0x20003));
    EXPECT_EQ("-", templates.templates.GetString(0x20003, "unit", "-"));  // units only for the second family
    EXPECT_EQ("Frequenz", Label(0x6004E));
    // The key nodatasets shares class 2 with parameter, so both kinds of record label ids from the
    // same range.
    EXPECT_EQ("Rampe", Label(0x20004));
    EXPECT_EQ("Name", Label(0xE0002));
    ASSERT_EQ(1u, Errors().size());
    // The key mmi is a known one, as its record with index 2 shows. It is the index 1024 that gets
    // the record refused, and the message still names the key.
    EXPECT_EQ("E10109 Format error in line 6: unknown key 'mmi'!", Errors()[0]);
    EXPECT_EQ(1u, templates.checkedPaths.size());
    EXPECT_TRUE(templates.checkedPaths[0].EndsWith("movrix.devicetexts.csv"));

    templates.templates.DeleteAll();
    folder.Write("resources", "nubraxo.devicetexts2.csv", Csv({"parameter\t3999\tHz\tSpeed\tDrehzahl"}));
    ASSERT_TRUE(templates.LoadDeviceTexts(nullptr, templates.templates, Device::DeviceNubraxo, templates.errorTexts,
                                          templates.stateTexts, "devicetexts2.csv", "customdevicetexts2.csv",
                                          templates.keyedTexts, false, "en_GB"));
    // Index 3999 is accepted here, while the first family already refuses 1024.
    EXPECT_EQ("Speed", Label(0x20000 + 3999));
    EXPECT_EQ("Hz", templates.templates.GetString(0x20000 + 3999, "unit", "-"));
    // Both lists have their full length although the file holds no error or state record. The
    // length depends on the family: 80 and 9 here, 64 and 7 for the first one.
    EXPECT_EQ(80u, templates.errorTexts.size());
    EXPECT_EQ(9u, templates.stateTexts.size());
}

TEST_F(DeviceTexts, ValueTables)
{
    // Records in a row with the same index build one table, which is stored when the run ends. The
    // run of 7 ends as soon as 8 begins. In copypvalues the target comes first and the source
    // second, so "10, 7" copies the table of 7 to 10.
    WriteMain({"pvalue\t7\t0\tOff\tAus", "pvalue\t7\t1\tOn\tEin", "pvalue\t8\t0\tA\tA", "pvalue\t1024\t0\tX\tX",
               "pvalue\t8\t1\tB\tB", "actvalint_tab\t5\t2\tTwo\tZwei", "pvalue\t9\t0\tLate\tSpät",
               "copypvalues\t10\t7", "copypvalues\t11\t12", "pvalue\t9\t1\tMore\tMehr"});
    ASSERT_TRUE(Load(Device::DeviceMovrix));
    EXPECT_EQ("0:Off" + US + "1:On", Table(0x20007));
    // Index 1024 ends the run of 8; the later run of 8 replaces its table.
    EXPECT_EQ("1:B", Table(0x20008));
    EXPECT_EQ("2:Two", Table(0x70005));
    EXPECT_EQ("0:Off" + US + "1:On", Table(0x2000A));  // copied from 7
    // Copying from 12, which has no entry, still creates the entry for 11, only without a table.
    EXPECT_TRUE(templates.templates.Has(0x2000B));
    EXPECT_EQ("-", Table(0x2000B));  // its source has no table
    EXPECT_EQ("1:More", Table(0x20009));  // stored at the end of the file, replacing the first run
    // MakeValueId answers 0 for a key or index it refuses. Nothing may be stored under that id, or
    // refused records would gather there.
    EXPECT_FALSE(templates.templates.Has(0));
}

TEST_F(DeviceTexts, GroupStateAndErrorTexts)
{
    // Group 3 comes twice: the later text replaces the earlier one but keeps its place in the
    // list. Two entries remain, with number 3 still ahead of number 1, so groups are not sorted by
    // number.
    WriteMain({"group\t3\t\tMotor\tMotor", "group\t3\t\tMotor data\tMotordaten", "group\t1\t\tBasics\tGrundlagen",
               "apperror\t1\t\tOvercurrent\tÜberstrom", "apperror\t31\t\tLast\tLetzter",
               "pwrerror\t1\t\tPower\tLeistung",
               "actstate\t6\t\tRunning\tLäuft", "apperror\t0\t\tZero\tNull", "apperror\t32\t\tBeyond\tJenseits",
               "pwrerror\t32\t\tBeyond\tJenseits", "actstate\t7\t\tBeyond\tJenseits"});
    boxes.Answer(wxID_CLOSE);
    ASSERT_TRUE(Load(Device::DeviceMovrix));
    ASSERT_EQ(2u, templates.keyedTexts.size());
    EXPECT_EQ("Motor data", templates.GetGroupText(3));
    EXPECT_EQ("Basics", templates.GetGroupText(1));
    EXPECT_EQ(3, templates.keyedTexts[0].number);
    ASSERT_EQ(64u, templates.errorTexts.size());
    EXPECT_EQ("Overcurrent", templates.GetErrorText(1));
    EXPECT_EQ("Last", templates.GetErrorText(31));
    // Both error keys share one list. apperror 31 sits at place 31 and pwrerror 1 follows directly
    // at place 32.
    EXPECT_EQ("Power", templates.GetErrorText(32));
    // A place for which the file has no text keeps "?".
    EXPECT_EQ("?", templates.GetErrorText(2));
    ASSERT_EQ(7u, templates.stateTexts.size());
    EXPECT_EQ("Running", templates.GetStateText(6));
    const wxArrayString errors = Errors();
    // The refused numbers lie just outside the ranges: apperror takes 1 to 31, so 0 and 32 fail,
    // and actstate has the places 0 to 6, so 7 fails.
    ASSERT_EQ(4u, errors.size());
    EXPECT_EQ("E10108 Format error in line 9: wrong index '0'!", errors[0]);
    EXPECT_EQ("E10108 Format error in line 10: wrong index '32'!", errors[1]);
    EXPECT_EQ("E10108 Format error in line 11: wrong index '32'!", errors[2]);
    EXPECT_EQ("E10108 Format error in line 12: wrong index '7'!", errors[3]);
}

// The second family numbers its errors 1 to 80 into a list of 80 places.
TEST_F(DeviceTexts, ErrorNumberWithoutAPlaceIsRefused)
{
    // In this family an error number is also its place. With 80 places, 0 to 79, number 79 takes
    // the last one and 80 would lie one past the end. State 8 is likewise the last of nine places.
    folder.Write("resources", "nubraxo.devicetexts2.csv",
                 Csv({"apperror\t79\t\tSeventy-nine\tx", "apperror\t80\t\tEighty\tx", "actstate\t8\t\tLast\tx"}));
    boxes.Answer(wxID_CLOSE);
    ASSERT_TRUE(templates.LoadDeviceTexts(nullptr, templates.templates, Device::DeviceNubraxo, templates.errorTexts,
                                          templates.stateTexts, "devicetexts2.csv", "customdevicetexts2.csv",
                                          templates.keyedTexts, false, "en_US"));
    ASSERT_EQ(80u, templates.errorTexts.size());
    EXPECT_EQ("Seventy-nine", templates.errorTexts[79]);
    EXPECT_EQ("Last", templates.stateTexts[8]);
    ASSERT_EQ(1u, Errors().size());
    EXPECT_EQ("E10108 Format error in line 3: wrong index '80'!", Errors()[0]);
}

TEST_F(DeviceTexts, RecordErrorsAreCollectedAndReadingGoesOn)
{
    WriteMain({"parameter\t1\t\tSeventeen chars!!\tx", "foo\t1\t\tx\tx", "parameter", "", "parameter\tx\t\tx\tx",
               "parameter\t70000\t\tx\tx", "parameter\t2\tHz", "copypvalues\t3", "copypvalues\t3\tz",
               "copypvalues\t1024\t7", "parameter\t5\t\tLast\tx"});
    boxes.Answer(wxID_CLOSE);
    ASSERT_TRUE(Load(Device::DeviceMovrix));
    // The 17 characters are cut to 16 and the label is kept, although the same record is also
    // reported as too long.
    EXPECT_EQ("Seventeen chars!", Label(0x20001));
    EXPECT_EQ("Last", Label(0x20005));
    EXPECT_FALSE(templates.templates.Has(0x20002));
    const wxArrayString errors = Errors();
    // The errors come in file order. An index that is no number, like x, and the 70000 of a
    // parameter record both give E10106; the 1024 of copypvalues can be read but is out of range
    // and gives E10108.
    const char* expected[] = {
        "E10113 Line 2: text too long: key='parameter', index '1'!",
        "E10109 Format error in line 3: unknown key 'foo'!",
        "E10103 Format error in line 4: too few fields!",
        "E10106 Format error in line 6: invalid format!",
        "E10106 Format error in line 7: invalid format!",
        "E10103 Format error in line 8: too few fields!",  // no text in the column
        "E10103 Format error in line 9: too few fields!",
        "E10106 Format error in line 10: invalid format!",
        "E10108 Format error in line 11: wrong index '1024'!",
    };
    // The length is asserted before the loop, which runs over errors and would otherwise read past
    // the end of expected if there were more of them.
    ASSERT_EQ(std::size(expected), errors.size());
    for (size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(expected[i], errors[i]);
}

TEST_F(DeviceTexts, SecondFamilyKeepsLongLabels)
{
    folder.Write("resources", "nubraxo.devicetexts2.csv", Csv({"parameter\t1\t\tSeventeen chars!!\tx"}));
    ASSERT_TRUE(templates.LoadDeviceTexts(nullptr, templates.templates, Device::DeviceNubraxo, templates.errorTexts,
                                          templates.stateTexts, "devicetexts2.csv", "customdevicetexts2.csv",
                                          templates.keyedTexts, false, "en_US"));
    EXPECT_EQ("Seventeen chars!!", Label(0x20001));
}

TEST_F(DeviceTexts, CustomFileOverrides)
{
    WriteMain({"parameter\t3\t\tSpeed\tDrehzahl", "parameter\t4\t\tTorque\tMoment", "group\t1\t\tBasics\tGrundlagen"});
    // The custom file has its own header, with German in the fourth column instead of the fifth,
    // so the text column must be looked up for each file. It may also add what the main file
    // lacks, here a value table for parameter 4.
    folder.Write("resources", "site.customdevicetexts.csv",
                 "Key\tIndex\tValue\tGerman|de_DE\n"
                 "parameter\t3\t\tDrehzahl (Kunde)\ngroup\t1\t\tKunde\npvalue\t4\t0\tAus\n");
    ASSERT_TRUE(Load(Device::DeviceMovrix, "de_DE"));
    EXPECT_EQ("Drehzahl (Kunde)", Label(0x20003));
    EXPECT_EQ("Moment", Label(0x20004));
    EXPECT_EQ("Kunde", templates.GetGroupText(1));
    EXPECT_EQ("0:Aus", Table(0x20004));
    EXPECT_EQ(1u, templates.checkedPaths.size());  // the custom file is not checked

    // Without the language in the custom file the main file alone counts.
    templates.templates.DeleteAll();
    ASSERT_TRUE(Load(Device::DeviceMovrix, "en_US"));
    EXPECT_EQ("Speed", Label(0x20003));
}

TEST_F(DeviceTexts, LabelsOnly)
{
    WriteMain({"parameter\t3\t\tSpeed\tDrehzahl", "pvalue\t3\t0\tOff\tAus", "group\t1\t\tBasics\tGrundlagen",
               "copypvalues\t4\t3", "foo\t1\t\tx\tx"});
    folder.Write("resources", "site.customdevicetexts.csv", Csv({"parameter\t3\t\tCustom\tKunde"}));
    // A full load for this family would give the list 64 places. Three entries afterwards prove
    // that a load of labels alone leaves the list untouched.
    templates.errorTexts.assign(3, "kept");
    ASSERT_TRUE(Load(Device::DeviceMovrix, "de_DE", true));
    // The label comes from the main file: the custom file offers de_DE too, with "Kunde", but is
    // not used when only labels are loaded.
    EXPECT_EQ("Drehzahl", Label(0x20003));
    EXPECT_EQ("-", Table(0x20003));
    EXPECT_TRUE(templates.keyedTexts.empty());
    EXPECT_FALSE(templates.templates.Has(0x20004));
    EXPECT_EQ(3u, templates.errorTexts.size());
}

TEST_F(DeviceTexts, MissingLanguageColumnOrFile)
{
    WriteMain({"parameter\t3\t\tSpeed\tDrehzahl"});
    ASSERT_FALSE(Load(Device::DeviceMovrix, "fr_FR"));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E10100 No language file '*.devicetexts.csv' for language 'fr_FR' found!", boxes.Boxes()[0].message);
    // The lists keep their "?" places.
    EXPECT_EQ(64u, templates.errorTexts.size());
    EXPECT_EQ("?", templates.GetStateText(0));
    EXPECT_FALSE(templates.templates.Has(0x20003));

    // No file offers English: the built-in entry has no column to read.
    ASSERT_FALSE(templates.LoadDeviceTexts(nullptr, templates.templates, Device::DeviceMovrix, templates.errorTexts,
                                           templates.stateTexts, "devicetexts9.csv", "customdevicetexts9.csv",
                                           templates.keyedTexts, false, "en_US"));
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ("E10100 No language file '*.devicetexts9.csv' for language 'english (united states)' found!",
              boxes.Boxes()[1].message);

    wxArrayString errorTexts, stateTexts;
    InverterParameterTemplates::KeyedTextList keyed;
    // Calling the reader directly skips the search for a fitting file. A path that does not exist
    // is then reported as E10102 with the file's name, not as E10100.
    EXPECT_FALSE(InverterParameterTemplates::ReadLanguageFile(nullptr, folder.File("resources", "none.csv"), 3,
                                                              templates.templates, false, Device::DeviceMovrix,
                                                              errorTexts, stateTexts, keyed));
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[2].message.StartsWith("E10102 File '"));
}

TEST(RecordKeys, NamesClassesAndIds)
{
    // Class 2 is shared by several keys, and turning the number back into a name gives nodatasets,
    // not parameter.
    EXPECT_EQ("nodatasets", InverterParameterTemplates::ValueClassName(2));
    EXPECT_EQ("#99", InverterParameterTemplates::ValueClassName(99));
    EXPECT_EQ("lutdata", InverterParameterTemplates::ValueClassNameOfId(0x190001));
    EXPECT_EQ(0u, InverterParameterTemplates::ValueClassFromName("Parameter"));
    EXPECT_EQ(20u, InverterParameterTemplates::ValueClassFromName("actvalint8"));
    // 0x2012C splits into class 2 and index 0x12C, which is 300. The hex form is added for
    // nodatasets but not for actvalue in the next check.
    EXPECT_EQ("E8005 Key ='nodatasets' ID = 300 (012CH)", InverterParameterTemplates::FormatIndexText(0x2012C));
    EXPECT_EQ("E8005 Key ='actvalue' ID = 9", InverterParameterTemplates::FormatIndexText(0x60009));
    EXPECT_EQ(0xE0005u, InverterParameterTemplates::MakeValueId("mmi", 5, Device::DeviceMovrix));
    EXPECT_EQ(0u, InverterParameterTemplates::MakeValueId("parameter", 1024, Device::DeviceMovrix));
    EXPECT_EQ(0x20400u, InverterParameterTemplates::MakeValueId("parameter", 1024, Device::DeviceNubraxo));
    EXPECT_EQ(0u, InverterParameterTemplates::MakeValueId("foo", 1, Device::DeviceMovrix));

    kqtest::ExpectMessageBoxes boxes;
    // The cast makes a device type that MakeValueId does not handle. The result is 0 as for an
    // unknown key, but this time a box reports it as well.
    EXPECT_EQ(0u, InverterParameterTemplates::MakeValueId("parameter", 1, static_cast<Device::DeviceType>(2)));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998"));
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("inverterparametertemplates"));
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("117"));

    wxArrayString texts;
    texts.Add("a");
    texts.Add("");
    EXPECT_TRUE(InverterParameterTemplates::HasTextAt(texts, 0));
    // An empty text counts as no text, and an index outside the list is answered without touching
    // it. Index 2 of two texts therefore yields the default "d".
    EXPECT_FALSE(InverterParameterTemplates::HasTextAt(texts, 1));
    EXPECT_FALSE(InverterParameterTemplates::HasTextAt(texts, -1));
    EXPECT_EQ("d", InverterParameterTemplates::GetTextAt(texts, 2, "d"));
}
