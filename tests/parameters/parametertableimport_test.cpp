// The import of the other tool's parameter table: the head and the start of
// data, new parameter and MMI entries with their properties, the error lines
// collected over the whole file, and the boxes the parameter frame shows.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "core/fakedocument.h"
#include "movrix/movrixparameterobjectvector.h"
#include "parameters/parametertableimport.h"
#include "support/testsupport.h"

namespace
{
using namespace kqx::ParamKey;
using Status = ParameterTableImport::Status;

// Resolves a table checked in beside the tests. The import only reads it, so several tests can
// share one file.
wxString Fixture(const wxString& name)
{
    return kqtest::SourceDir() + "/tests/parameters/data/" + name;
}

// A table line of 14 fields with the index (or head) in front.
std::string Line(const std::string& first)
{
    return first + ";3;1;2;0;0;1;Name;Name;Hz;0;100;1;2\n";
}

// The drive is declared before the document because the document is constructed with a reference
// to it. Members are destroyed in reverse order, so the document goes first.
class ParameterTableImportTest : public testing::Test
{
protected:
    // Uses a new import object for each call and overwrites both result members, so after a second
    // import they describe that run alone. The document stays the same, which lets a test import
    // twice into one set of parameters.
    Status Import(uint32_t group, const wxString& path)
    {
        ParameterTableImport import(&document, group);
        const Status status = import.Import(path);
        errors = import.GetErrors();
        created = import.GetCreatedIds();
        return status;
    }
    size_t Count() const { return document.GetParameters()->Size(); }

    kqtest::TempDir dir;
    fake::Drive drive;
    fake::FakeDocument document{drive, nullptr, std::make_unique<MovrixParameterObjectVector>()};
    wxArrayString errors;
    std::vector<uint32_t> created;
};

TEST_F(ParameterTableImportTest, ThePlemmoraTableCreatesItsParametersAndReportsEveryFailedLineInFileOrder)
{
    ASSERT_EQ(Status::Imported, Import(2, Fixture("plemmora_parameters.csv")));
    // An id holds the group in its upper 16 bits and the table's index in the lower 16: group 2
    // with index 12 gives 0x2000C.
    EXPECT_EQ((std::vector<uint32_t>{0x20000, 0x2000C, 0x2000D}), created);
    const wxString invalidValue = "E201  Invalid value!";
    // The index 0 in row 11 is refused because row 4 has already created that entry. Row 10 fails
    // in a single column only, so its message names the column and 0x2000D is still among the
    // created ids.
    const wxString expected[] = {
        "E602 Invalid index '70000' in row '6'",
        "E602 Invalid index '1024' in row '7'",
        "E602 Invalid index 'abc' in row '9'",
        "E604 Error in line '10', column '12', index '13', '" + invalidValue + "'",
        "E602 Invalid index '0' in row '11'",
    };
    // Stops the test on a different count, since the loop below indexes both arrays with the same
    // i.
    ASSERT_EQ(std::size(expected), errors.size()) << wxJoin(errors, '\n');
    for (size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(expected[i], errors[i]);

    // Index 0 comes from the line that starts the data; the blanks around 12 do not count.
    EXPECT_EQ("Setpoint", document.GetParameterString(0x20000, UsrName, wxString()));
    EXPECT_EQ("Sollwert", document.GetParameterString(0x20000, DefName, wxString()));
    EXPECT_EQ("Hz", document.GetParameterString(0x20000, Unit, wxString()));
    // The fallback of -1 differs from the expected value, so a property that was never set fails
    // here too.
    EXPECT_EQ(3, document.GetParameters()->GetLong(0x20000, Group, -1));
    EXPECT_EQ(2, document.GetParameters()->GetLong(0x20000, PwlWr, -1));
    EXPECT_EQ(400.0, document.GetParameterDouble(0x20000, LimitHi, 0.0));
    EXPECT_EQ(50.0, document.GetParameterDouble(0x20000, Value, 0.0));
    // Without the data-set selection the second data set follows the value, as after any edit.
    EXPECT_EQ(50.0, document.GetParameterDouble(0x20000, Value2, 0.0));
    // The name contains the table's own separator and has to arrive as one field. If it were split
    // there, the later columns would shift by one.
    EXPECT_EQ("Ramp up; acceleration", document.GetParameterString(0x2000C, UsrName, wxString()));
    EXPECT_EQ(2, document.GetParameters()->GetLong(0x2000C, GroupIndex, -1));
    // A refused column leaves the entry with the columns that were set.
    EXPECT_EQ(7.5, document.GetParameterDouble(0x2000D, Value, 0.0));
    EXPECT_EQ("Motor current", document.GetParameterString(0x2000D, UsrName, wxString()));
    // Everything counts as edited, so that a later write sends it.
    for (const wchar_t* key : {Group, Value, Value2, LimitLo, UsrName})
        EXPECT_TRUE(document.IsParameterPropertyModified(0x2000C, key)) << key;
    EXPECT_FALSE(document.HasParameter(0x2000E)) << "a line of 13 fields is no data";
}

TEST_F(ParameterTableImportTest, TheSameTableTwiceChangesNothingAndNamesEveryDataLine)
{
    ASSERT_EQ(Status::Imported, Import(2, Fixture("plemmora_parameters.csv")));
    const size_t count = Count();
    // The table holds 50 for this value. Setting 60 first makes an overwrite by the second import
    // visible.
    document.GetParameters()->SetProperty(0x20000, Value, kq::TypedValue(60.0), kq::CreateOrSet, nullptr);

    ASSERT_EQ(Status::Imported, Import(2, Fixture("plemmora_parameters.csv")));
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(count, Count());
    EXPECT_EQ(60.0, document.GetParameterDouble(0x20000, Value, 0.0)) << "an existing entry keeps its values";
    // The two entries that were created from rows 4 and 5 now exist, so their lines join the five
    // that failed before: 5 + 2 = 7.
    ASSERT_EQ(7u, errors.size()) << wxJoin(errors, '\n');
    EXPECT_EQ("E602 Invalid index '0' in row '4'", errors[0]);
    EXPECT_EQ("E602 Invalid index '12' in row '5'", errors[1]);
    // Row 10 reported a bad column in the first run. Now its index is already taken, and that
    // check comes before the columns, so the message is E602 and not E604.
    EXPECT_EQ("E602 Invalid index '13' in row '10'", errors[5]);
}

TEST_F(ParameterTableImportTest, AnHmiTableSetsItsLastFourColumnsAsNumbersOfAnyBase)
{
    ASSERT_EQ(Status::Imported, Import(14, Fixture("plemmora_mmi.csv")));
    EXPECT_TRUE(errors.empty()) << wxJoin(errors, '\n');
    // Group 14 is 0xE, so index 7 becomes 0xE0007.
    ASSERT_EQ((std::vector<uint32_t>{0xE0000, 0xE0007}), created);
    const InverterParameterObjectVector& set = *document.GetParameters();
    EXPECT_EQ(16, set.GetLong(0xE0000, MmiValueDef, -1)) << "0x10";
    EXPECT_EQ(100, set.GetLong(0xE0000, MmiLimitHi, -1));
    EXPECT_EQ(5, set.GetLong(0xE0000, MmiValue, -1));
    // The two hexadecimal spellings give 0x0A = 10 and 0x64 = 6 * 16 + 4 = 100.
    EXPECT_EQ(10, set.GetLong(0xE0007, MmiLimitLo, -1)) << "#0A";
    EXPECT_EQ(100, set.GetLong(0xE0007, MmiLimitHi, -1)) << "64H";
    // Text that is no number is stored as 0 without an error line. The fallback of -1 tells this
    // stored 0 from a missing property.
    EXPECT_EQ(0, set.GetLong(0xE0007, MmiValueDef, -1)) << "no number";
    EXPECT_EQ(3, set.GetLong(0xE0007, MmiValue, 0));
    EXPECT_EQ("Brightness", document.GetParameterString(0xE0007, UsrName, wxString()));
    EXPECT_EQ("%", document.GetParameterString(0xE0007, Unit, wxString()));
}

TEST_F(ParameterTableImportTest, TheHeadAndTheStartOfDataDecideWhetherAFileIsATable)
{
    struct Case
    {
        const char* name;
        std::string text;
        Status status;
        size_t created;
    };
    const Case cases[] = {
        {"head with more letters", Line("TVRX") + Line("0"), Status::Imported, 1},
        {"head in lower case", Line("tvr") + Line("0"), Status::NotATable, 0},
        {"head of another tool", Line("Parameter") + Line("0"), Status::NotATable, 0},
        {"short first line, no head test", "Plemmora\n" + Line("x") + Line("0") + Line("5"), Status::Imported, 2},
        {"head with trailing blanks, CR LF", "TVR  ;a;b;c;d;e;f;g;h;i;j;k;l;m\r\n" + Line("0"), Status::Imported, 1},
        {"13 fields only", "TVR;1;2;3;4;5;6;7;8;9;10;11;12\n0;1;2;3;4;5;6;7;8;9;10;11;12\n", Status::NoStartOfData,
         0},
        {"no line with 0", Line("TVR") + Line("1"), Status::NoStartOfData, 0},
        {"empty file", "", Status::NoStartOfData, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs an empty document, because index 0 left by an earlier case would be
        // refused as a duplicate and the size would no longer equal the created count.
        fake::FakeDocument fresh{drive, nullptr, std::make_unique<MovrixParameterObjectVector>()};
        ParameterTableImport import(&fresh, 2);
        EXPECT_EQ(c.status, import.Import(dir.Write("table.csv", c.text)));
        EXPECT_EQ(c.created, import.GetCreatedIds().size());
        EXPECT_EQ(c.created, fresh.GetParameters()->Size()) << "nothing is created by a refused file";
    }
    EXPECT_EQ(Status::CannotOpen, Import(2, dir.File("missing.csv")));
    EXPECT_EQ(Status::NothingToDo, Import(0, Fixture("plemmora_parameters.csv")));
    ParameterTableImport withoutDocument(nullptr, 2);
    EXPECT_EQ(Status::NothingToDo, withoutDocument.Import(Fixture("plemmora_parameters.csv")));
    // The cases above used their own documents, so the fixture's document shows that the calls
    // that could not open a file or had nothing to do created no entry.
    EXPECT_EQ(0u, Count());
}

TEST_F(ParameterTableImportTest, EachFrameKindImportsIntoItsGroupAndAnUnknownKindIsAnInternalError)
{
    kqtest::ExpectMessageBoxes boxes;
    // Group 0 means that the frame kind has no import. Kinds 0 and 2 return it silently, while the
    // unknown kind 4 returns the same 0 and also raises a box.
    EXPECT_EQ(0u, ParameterTableImport::GetImportGroup(0));
    EXPECT_EQ(2u, ParameterTableImport::GetImportGroup(1));
    EXPECT_EQ(0u, ParameterTableImport::GetImportGroup(2));
    EXPECT_EQ(14u, ParameterTableImport::GetImportGroup(3));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(0u, ParameterTableImport::GetImportGroup(4));
    // An assertion that ends the test, as the next lines read the first box.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998")) << boxes.Boxes()[0].message;
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("87")) << boxes.Boxes()[0].message;
}

TEST_F(ParameterTableImportTest, TheFrameShowsTheCollectedLinesInOneBoxAndEachRefusedFileInItsOwn)
{
    kqtest::ExpectMessageBoxes boxes;
    // The result is true although five lines failed: refused lines do not make the import a
    // failure, only a refused file does.
    EXPECT_TRUE(ParameterTableImport::ImportWithMessages(nullptr, &document, 1, Fixture("plemmora_parameters.csv")));
    ASSERT_EQ(1u, boxes.Boxes().size());
    const wxString& message = boxes.Boxes()[0].message;
    EXPECT_TRUE(message.StartsWith("E602 Invalid index '70000' in row '6'\nE602 Invalid index '1024'")) << message;
    // Four line breaks separate five lines, so none follows the last one.
    EXPECT_EQ(4u, static_cast<size_t>(message.Freq('\n'))) << "five lines in one message";
    EXPECT_EQ(kqx::MsgIconError | kqx::MsgClose, boxes.Boxes()[0].style);

    // A clean table shows no box and refreshes.
    EXPECT_TRUE(ParameterTableImport::ImportWithMessages(nullptr, &document, 3, Fixture("plemmora_mmi.csv")));
    EXPECT_EQ(1u, boxes.Boxes().size());

    const wxString missing = dir.File("missing.csv");
    // This first line has 14 fields, so the head test applies and refuses "Index". The "TVR" line
    // below has one field and gets past that test, but no line starts the data.
    const wxString foreign = dir.Write("foreign.csv", Line("Index") + Line("0"));
    const wxString noData = dir.Write("nodata.csv", "TVR\n");
    EXPECT_FALSE(ParameterTableImport::ImportWithMessages(nullptr, &document, 1, missing));
    EXPECT_FALSE(ParameterTableImport::ImportWithMessages(nullptr, &document, 1, foreign));
    EXPECT_FALSE(ParameterTableImport::ImportWithMessages(nullptr, &document, 1, noData));
    // Frame kind 0 yields group 0, and that is decided before the file is opened. Otherwise the
    // missing file would raise a fourth refusal box.
    EXPECT_FALSE(ParameterTableImport::ImportWithMessages(nullptr, &document, 0, missing)) << "no box: nothing to do";
    // One box from the first table plus one for each of the three refused files, in the order of
    // the calls.
    ASSERT_EQ(4u, boxes.Boxes().size());
    EXPECT_EQ("E1003 Can not open '" + missing + "'!", boxes.Boxes()[1].message);
    EXPECT_EQ("E601 Invalid file format.\nFile '" + foreign + "'!", boxes.Boxes()[2].message);
    EXPECT_EQ("E603 Unable to detect start of data.\nFile '" + noData + "'!", boxes.Boxes()[3].message);
}
}
