/*
 * Saves a fake document as device, motor, update, scope, XML and text files and checks what can be
 * read back. The fixture fills one document with parameters of many classes; a test saves it,
 * opens the file in a second document and compares the two through sorted-out text lines or raw
 * trace slots. Other tests feed damaged, oversized or incomplete files and expect one error box
 * and an unchanged open document. Modal dialogs are answered by a hook and message boxes are
 * captured, so no test waits for a user. Access level, batch mode, clock, time zone and time
 * locale are process-wide and are put back by the objects that set them.
 */
#include <gtest/gtest.h>

#include "common.wx/system/filetime.h"
#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/scope/scopexml.h"
#include "core/applicationaccesslevel.h"
#include "core/applicationbatchmode.h"
#include "core/differentparametervaluesdialog.h"
#include "fakedocument.h"
#include "core/movrixfileformat.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"

#include <wx/dir.h>
#include <wx/grid.h>
#include <wx/modalhook.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace
{
using namespace kqx::ParamKey;

// A file document of either family, the variant chosen by the test.
class FileDocument : public fake::FakeDocument
{
public:
    explicit FileDocument(fake::Drive& drive) : FakeDocument(drive) {}
    bool IsVariantQS() override { return variantQS; }
    bool IsNubraxoVariantA() override { return nubraxoA; }

    bool variantQS = false;
    bool nubraxoA = false;
};

// Answers every modal dialog in place of a user and keeps what it saw.
class DialogAnswer : public wxModalDialogHook
{
public:
    // The optional look function gets the dialog before the answer is given. That is the moment to
    // read its contents, because the dialog is gone once the save returns.
    explicit DialogAnswer(int answer, std::function<void(wxDialog*)> look = nullptr)
        : m_answer(answer), m_look(std::move(look))
    {
        Register();
    }
    ~DialogAnswer() override { Unregister(); }

    int shown = 0;
    wxString className;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        className = dialog->GetClassInfo()->GetClassName();
        if (m_look)
            m_look(dialog);
        // Any value other than wxID_NONE keeps the dialog from being shown and becomes the result
        // of its ShowModal.
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
    std::function<void(wxDialog*)> m_look;
};

// The first column of the differences dialog's grid: the listed numbers.
wxArrayString GridNumbers(wxDialog* dialog)
{
    wxArrayString numbers;
    // The cast is unchecked, so this may be called only for the differences dialog. The test that
    // uses it also checks the class name the hook has kept.
    const wxGrid* grid = static_cast<DifferentParameterValuesDialog*>(dialog)->GetGrid();
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        numbers.Add(grid->GetCellValue(row, 0));
    return numbers;
}

// Every property of every listed parameter as "id key type value" lines.
wxArrayString Describe(const InverterParameterObjectVector& set, const kqx::ValueIdList* ids = nullptr)
{
    wxArrayString lines;
    for (size_t i = 0; i < set.Size(); ++i)
    {
        const uint32_t id = set.GetIdAt(i);
        if (!kqx::IdListContains(ids, id))
            continue;
        const kq::PropertyMap& properties = set.GetProperties(id);
        wxArrayString keys;
        properties.GetKeys(keys);
        // The type name is part of the line, so a value that returns with the same text but as
        // another type still fails the comparison.
        for (const wxString& key : keys)
            lines.Add(wxString::Format("%08x %s %s %s", id, key, properties.GetTypeName(key),
                                       properties.GetString(key, "?")));
    }
    return lines;
}

wxArrayString Ids(const InverterParameterObjectVector& set)
{
    // The ids are listed in the set's own order, so comparing two lists also compares the order of
    // the parameters.
    wxArrayString ids;
    for (size_t i = 0; i < set.Size(); ++i)
        ids.Add(wxString::Format("%08x", set.GetIdAt(i)));
    return ids;
}

class DocumentFilesTest : public ::testing::Test
{
protected:
    DocumentFilesTest()
    {
        // Parameters: a motor parameter with equal data sets, one whose sets
        // differ, a name-group parameter and one the level does not reach.
        Set(0x20001, Value, 1.5);
        Set(0x20001, Value2, 1.5);
        Set(0x20001, Label, "Ramp up");
        Set(0x20001, MovrixId, "1");
        Set(0x20001, FilterGroup, 33);
        Set(0x20001, PwlWr, 2);
        Set(0x20002, Value, 7);
        Set(0x20002, Value2, 8);
        Set(0x20002, Label, "Motor pole pairs");
        Set(0x20002, MovrixId, "2");
        Set(0x20002, FilterGroup, 34);
        Set(0x20002, PwlWr, 3);
        // The largest unsigned short shows whether the value survives the change to long: a signed
        // 16-bit step on the way would turn 65535 into -1.
        Set(0x20002, LimitHi, kq::TypedValue(static_cast<unsigned short>(65535)));
        Set(0x20003, Value, "Pump 3");
        Set(0x20003, Value2, "Pump 4");
        Set(0x20003, FilterGroup, 31);
        Set(0x20003, Group, 31);
        Set(0x20003, PwlWr, 2);
        Set(0x20004, Value, 3.25);
        Set(0x20004, Value2, 2.0);
        Set(0x20004, PwlWr, 5);
        Set(0x20004, Unit, wxString::FromUTF8("\xC2\xB0" "C"));
        Set(0x2000E, Value, 1);
        // Identification, actual values, MMI data, control values, the
        // error history and the lookup table.
        Set(0x50001, Value, "HW 1.0");
        Set(0x50006, Value, "123456");
        Set(0x5000C, Value, "QS");
        Set(0xC0001, Value, "02.05");
        Set(0x60001, Value, wxString::FromUTF8("230 \xC2\xB0" "C"));
        Set(0xE0001, Value, 4);
        Set(0xE0001, Value2, 4);
        Set(0xE0001, Group, 1);
        Set(0xE0001, PwlWr, 2);
        Set(0xE0002, Value, 5);
        Set(0xE0002, Group, 3);
        Set(0xE0002, PwlWr, 2);
        // This id and 0x110001 appear in none of the expected lists of the device, motor and
        // update files. They show that those files hold a selection and not simply everything.
        Set(0xD0001, Value, 1);
        Set(0x110001, Value, 2);
        Set(0x180001, Value, 3);
        Set(0x190001, Value, 4);
        // Level 3 reaches the parameters with PwlWr 2 and 3 but not 0x20004, which asks for 5.
        m_previousLevel = SetAccessLevelSource([] { return 3; });
    }
    ~DocumentFilesTest() override
    {
        // The level source outlives the fixture, and so does batch mode, which one test turns on.
        // Without this reset later tests would run with them.
        SetAccessLevelSource(m_previousLevel);
        SetApplicationBatchMode(false);
    }

    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }
    InverterParameterObjectVector& Parameters() { return *document.GetParameters(); }

    kqtest::TempDir folder;
    // Declared before the document, which is constructed from it.
    fake::Drive drive;
    FileDocument document{drive};
    AccessLevelSource m_previousLevel;
};

// Every slot of every held record of the document's trace, oldest first.
std::vector<uint64_t> TraceSlots(InverterDocument& document)
{
    ScopeSampleBuffer& buffer = document.GetScopeData()->GetRawData().GetMainBuffer();
    std::vector<uint64_t> slots;
    for (uint32_t i = 0; i < buffer.GetHeldCount(); ++i)
    {
        const uint64_t* record = buffer.GetRecord(buffer.GetFirstIndex() + i);
        // A record takes one slot more than there are channels. The slots are compared as raw
        // 64-bit patterns, so even a rounding in the last bit of a sample would show.
        slots.insert(slots.end(), record, record + buffer.GetChannelCount() + 1);
    }
    return slots;
}

// Gives the document a stopped trace of two records on channel 0 of two.
void RecordTrace(InverterDocument& document)
{
    // A document without a link keeps no input ring: one is made for the test.
    kqx::ScopeData* scope = document.CreateScopeData(32, 2);
    scope->GetRawData().Init(32, 2, true);
    scope->AllocateTables();
    scope->GetRawData().SetChannelAssignment(0, 0x20001);
    const double first[] = { 1.5 };
    const double second[] = { -0.25 };
    // One value is passed although the trace has two channels; 100 and 200 are the tags of the two
    // records. A failing ASSERT here ends only this helper, and the calling test goes on.
    ASSERT_TRUE(scope->GetRawData().AddSamplesTagged(first, 1, 100));
    ASSERT_TRUE(scope->GetRawData().AddSamplesTagged(second, 1, 200));
    scope->SetComment("trace");
    // A full XML export takes the trace along only in this state, so tests of that export depend
    // on it.
    scope->SetState(kqx::ScopeData::StateStopped);
}

kqxEncodedFile DeviceFileDescription()
{
    // Saving and opening must use the same tag, family and key, so the device tests take both
    // descriptions from here. Motor, update and scope files get theirs from the MakeMovrix
    // functions.
    kqxEncodedFile description;
    description.SetTag("*VX*");
    description.SetFamily("Movrix");
    description.SetKey(0x5A);
    return description;
}

using SaveFunction = std::function<bool(InverterDocument&, const wxString&)>;

// The three small functions give the save methods one common signature, so that a table of cases
// can hold them.
bool SaveDevice(InverterDocument& document, const wxString& path)
{
    return document.SaveDeviceParameterFile(path, DeviceFileDescription());
}
bool SaveMotor(InverterDocument& document, const wxString& path)
{
    return document.SaveMotorParameterFile(path);
}
bool SaveUpdate(InverterDocument& document, const wxString& path)
{
    return document.SaveParameterUpdateFile(path);
}

// The description is the one needed to open the file again, and ids names exactly the parameters
// the file must contain.
struct SaveCase
{
    const char* name;
    SaveFunction save;
    kqxEncodedFile description;
    std::vector<uint32_t> ids;
};

TEST_F(DocumentFilesTest, EachFileKindReopensWithEveryParameterAndProperty)
{
    // Parameter 0x20002 holds 7 and 8, so the motor and update saves ask about the difference. The
    // hook's answer lets them go on.
    DialogAnswer save(DifferentParameterValuesDialog::SaveId);
    const std::vector<SaveCase> cases = {
        {"device", SaveDevice, DeviceFileDescription(),
         {0x20001, 0x20002, 0x20003, 0x20004, 0x2000E, 0x50001, 0x50006, 0x5000C, 0xC0001, 0x60001, 0xE0001, 0xE0002,
          0xF0001}},
        {"motor", SaveMotor, MakeMovrixMotorFileDescription(), {0x20001, 0x20002, 0x20003, 0x5000C, 0xF0001}},
        {"update", SaveUpdate, MakeMovrixUpdateFileDescription(), {0x20001, 0x20002, 0x5000C, 0x20003, 0xE0001, 0xF0001}},
    };
    for (const SaveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File(wxString(c.name) + ".mvx");
        ASSERT_TRUE(c.save(document, path));

        fake::Drive otherDrive;
        FileDocument reopened(otherDrive);
        ASSERT_TRUE(reopened.LoadDocumentFile(path, c.description));
        // The list only filters what Describe prints, which walks the parameters in the document's
        // order. The order of the ids in the table therefore does not matter.
        kqx::ValueIdList expected(c.ids.begin(), c.ids.end());
        EXPECT_EQ(Describe(Parameters(), &expected), Describe(*reopened.GetParameters()));
        // Describe gives no line for a parameter without properties, so the count is needed to
        // notice a surplus one.
        EXPECT_EQ(expected.size(), reopened.GetParameters()->Size());
        EXPECT_EQ(InverterDocument::StateReady, reopened.GetState());
        EXPECT_EQ(wxString(c.name) + ".mvx", reopened.GetTitle());
        EXPECT_EQ(path, reopened.GetFilename());
        EXPECT_FALSE(reopened.IsModified());
    }
}

TEST_F(DocumentFilesTest, SavesDropCompareValuesAndOpeningDerivesTheVersion)
{
    Set(0x20001, CompareValue, 1.0);
    const wxString path = folder.File("device.mvx");
    ASSERT_TRUE(document.SaveDeviceParameterFile(path, DeviceFileDescription()));
    // The save removes the compare value from the open document as well, not just from the file.
    EXPECT_FALSE(document.HasParameterProperty(0x20001, CompareValue));
    fake::Drive otherDrive;
    FileDocument reopened(otherDrive);
    ASSERT_TRUE(reopened.LoadDocumentFile(path, DeviceFileDescription()));
    EXPECT_FALSE(reopened.HasParameterProperty(0x20001, CompareValue));
    // The version is taken from the text "02.05" of 0xC0001: 2 goes into the upper 16 bits and 5
    // into the lower, which makes 0x20005. The name of the factory settings file uses the same
    // text.
    EXPECT_EQ(0x20005u, reopened.GetDeviceVersion());
    EXPECT_TRUE(reopened.GetFactorySettingsFile().EndsWith("/files/02.05.default"));
}

TEST_F(DocumentFilesTest, DeviceFileIdsFollowTheVariant)
{
    document.variantQS = true;
    document.nubraxoA = true;
    const wxString path = folder.File("device.mvx");
    ASSERT_TRUE(document.SaveDeviceParameterFile(path, DeviceFileDescription()));
    fake::Drive otherDrive;
    FileDocument reopened(otherDrive);
    ASSERT_TRUE(reopened.LoadDocumentFile(path, DeviceFileDescription()));
    // Compared with the device list of the plain variant, 0x2000E is left out and 0x180001 and
    // 0x190001 are added.
    EXPECT_EQ(wxSplit("00020001 00020002 00020003 00020004 00050001 00050006 0005000c 000c0001 00060001 000e0001 "
                      "000e0002 00180001 00190001 000f0001",
                      ' '),
              Ids(*reopened.GetParameters()));
}

TEST_F(DocumentFilesTest, SmallIntegersAreSavedAsLong)
{
    const wxString path = folder.File("device.mvx");
    ASSERT_TRUE(document.SaveDeviceParameterFile(path, DeviceFileDescription()));
    fake::Drive otherDrive;
    FileDocument reopened(otherDrive);
    ASSERT_TRUE(reopened.LoadDocumentFile(path, DeviceFileDescription()));
    EXPECT_EQ("long", reopened.GetParameters()->GetProperties(0x20002).GetTypeName(LimitHi));
    EXPECT_EQ(65535, reopened.GetParameterLong(0x20002, LimitHi, 0));
}

TEST_F(DocumentFilesTest, DifferencesDialogListsExactlyTheDifferingParameters)
{
    struct Case
    {
        const char* name;
        SaveFunction save;
        const char* numbers;
    };
    // Parameter 0x20003 differs as well, "Pump 3" against "Pump 4", and is part of both files, yet
    // neither dialog may list it.
    const std::vector<Case> cases = {
        {"motor", SaveMotor, "2"},
        // Parameter 4 differs too, but the level does not reach it; the name
        // group parameter is no update parameter.
        {"update", SaveUpdate, "2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File(wxString(c.name) + ".mvx");
        // Filled by the hook while the dialog is being answered, so it must live outside the block
        // that ends the hook.
        wxArrayString listed;
        {
            DialogAnswer cancel(DifferentParameterValuesDialog::CancelId,
                                [&](wxDialog* dialog) { listed = GridNumbers(dialog); });
            EXPECT_FALSE(c.save(document, path));
            EXPECT_EQ(1, cancel.shown);
            EXPECT_EQ("DifferentParameterValuesDialog", cancel.className);
        }
        EXPECT_EQ(wxSplit(c.numbers, ' '), listed);
        // Cancelling must leave nothing on disk, not even an empty file.
        EXPECT_FALSE(wxFileExists(path));
    }
}

TEST_F(DocumentFilesTest, EqualDataSetsAndBatchModeSaveWithoutQuestion)
{
    // Both sets of 0x20002 are now 7, so nothing is left to ask about for the motor file.
    Set(0x20002, Value2, 7);
    DialogAnswer never(DifferentParameterValuesDialog::CancelId);
    EXPECT_TRUE(document.SaveMotorParameterFile(folder.File("motor.mvx")));
    // The sets differ again, so this time batch mode alone has to suppress the question.
    Set(0x20002, Value2, 8);
    SetApplicationBatchMode(true);
    EXPECT_TRUE(document.SaveParameterUpdateFile(folder.File("update.mvx")));
    EXPECT_EQ(0, never.shown);
}

// A damaged file shows its error and leaves the open document as it was.
TEST_F(DocumentFilesTest, DamagedFileLeavesTheDocumentUnchanged)
{
    const wxString good = folder.File("good.mvx");
    ASSERT_TRUE(document.SaveDeviceParameterFile(good, DeviceFileDescription()));
    const std::string bytes = kqtest::ReadBytes(good);
    // This file can be decoded without an error but was written without any parameters, so the
    // load fails only at the later step of reading them.
    kqxEncodedXMLFile noList(DeviceFileDescription());
    ASSERT_EQ(EncodedFileOk, noList.Write(folder.File("nolist.mvx")));

    struct Case
    {
        const char* name;
        wxString path;
        wxString message;
    };
    const wxString missing = folder.File("missing.mvx");
    const wxString truncated = folder.Write("truncated.mvx", bytes.substr(0, bytes.size() / 2));
    // The text carries the description's tag *VX*, followed by bytes that cannot be unpacked.
    const wxString garbage = folder.Write("garbage.mvx", "kqXDPV1*VX*not an archive at all");
    // An empty message means that the exact wording is not fixed; the box must then at least name
    // the file.
    const std::vector<Case> cases = {
        {"missing", missing, kqxEncodedXMLFile::GetErrorText(missing, MakeEncodedFileResult(EncodedFileNotFound))},
        {"truncated", truncated, wxString()},
        {"garbage", garbage, wxString()},
        {"no parameter list", folder.File("nolist.mvx"), "E1301 Unable to get parameter data from file!"},
    };
    // The name and the modified flag get values that a successful load would change, since opening
    // sets the new path and clears the flag.
    document.SetFilename("/somewhere/open.mvx");
    document.Modify(true);
    const wxArrayString before = Describe(Parameters());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kqtest::ExpectMessageBoxes boxes;
        EXPECT_FALSE(document.LoadDocumentFile(c.path, DeviceFileDescription()));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(static_cast<unsigned>(kqx::MsgIconError | kqx::MsgClose), boxes.Boxes()[0].style);
        if (!c.message.empty())
            EXPECT_EQ(c.message, boxes.Boxes()[0].message);
        else
            EXPECT_TRUE(boxes.Boxes()[0].message.Contains(c.path)) << boxes.Boxes()[0].message;
        EXPECT_EQ(before, Describe(Parameters()));
        EXPECT_EQ("/somewhere/open.mvx", document.GetFilename());
        EXPECT_TRUE(document.IsModified());
    }
}

TEST_F(DocumentFilesTest, ScopeFileReopensWithTheSameTrace)
{
    RecordTrace(document);
    const wxString path = folder.File("trace.mvs");
    ASSERT_TRUE(document.SaveScopeFile(path));

    fake::Drive otherDrive;
    FileDocument reopened(otherDrive);
    ASSERT_TRUE(reopened.LoadDocumentFile(path, MakeMovrixScopeFileDescription()));
    ASSERT_NE(nullptr, reopened.GetScopeData());
    EXPECT_EQ(TraceSlots(document), TraceSlots(reopened));
    EXPECT_EQ("trace", reopened.GetScopeData()->GetComment());
    EXPECT_EQ(kqx::ScopeData::StateStopped, reopened.GetScopeData()->GetState());
    // A scope file carries no parameters, so the document that opens it has none.
    EXPECT_EQ(0u, reopened.GetParameters()->Size());
    EXPECT_EQ("trace.mvs", reopened.GetTitle());
}

TEST_F(DocumentFilesTest, DamagedScopeFileLeavesTheDocumentUnchanged)
{
    RecordTrace(document);
    kqxEncodedXMLFile damaged(MakeMovrixScopeFileDescription());
    ASSERT_TRUE(kqx::WriteScopeXml(damaged.GetRoot(), *document.GetScopeData()));
    // Two records of two channels need 2 * (2 + 1) = 6 items, but only two are left: the first
    // record's tag, hex 64 for 100, and its first value, the bit pattern of 1.5.
    damaged.GetRoot().FindChild("ScopeRoot").FindChild("RawData").FindChild("Samples").UpdateAttribute(
        "SampleItems", "64;3ff8000000000000;");
    const wxString path = folder.File("damaged.mvs");
    ASSERT_EQ(EncodedFileOk, damaged.Write(path));

    const std::vector<uint64_t> trace = TraceSlots(document);
    const wxArrayString before = Describe(Parameters());
    document.SetFilename("/somewhere/open.mvx");
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_FALSE(document.LoadDocumentFile(path, MakeMovrixScopeFileDescription()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E1302 Unable to get scope data from file!\n" + path + "\nThe trace's data is damaged or incomplete.",
              boxes.Boxes()[0].message);
    EXPECT_EQ(before, Describe(Parameters()));
    EXPECT_EQ(trace, TraceSlots(document));
    EXPECT_EQ("trace", document.GetScopeData()->GetComment());
    EXPECT_EQ("/somewhere/open.mvx", document.GetFilename());
}

// A trace file that declares 2^31 records of 20 channels but holds two is
// refused before the store allocates anything for it (the reader asked for a
// terabyte), with the damaged-file error; the open trace stays.
TEST_F(DocumentFilesTest, ScopeFileDeclaringAHugeCapacityIsRefused)
{
    RecordTrace(document);
    kqxEncodedXMLFile hostile(MakeMovrixScopeFileDescription());
    ASSERT_TRUE(kqx::WriteScopeXml(hostile.GetRoot(), *document.GetScopeData()));
    XmlNode raw = hostile.GetRoot().FindChild("ScopeRoot").FindChild("RawData");
    XmlNode info = raw.FindChild("RawDataInfo");
    info.UpdateAttribute("MaxNoOfSamples", "2147483648");
    info.UpdateAttribute("NoOfSamples", "2");
    info.UpdateAttribute("NoOfChannels", "20");
    wxString items;
    // Two records of 20 channels with one extra slot each make 2 * 21 = 42 items. The samples thus
    // agree with the declared counts, and only the capacity is left as a reason to refuse the
    // file.
    for (int i = 0; i < 2 * 21; ++i)
        items << "3ff0000000000000;";
    raw.FindChild("Samples").UpdateAttribute("SampleItems", items);
    const wxString path = folder.File("hostile.mvs");
    ASSERT_EQ(EncodedFileOk, hostile.Write(path));

    const std::vector<uint64_t> trace = TraceSlots(document);
    const wxArrayString before = Describe(Parameters());
    document.SetFilename("/somewhere/open.mvx");
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_FALSE(document.LoadDocumentFile(path, MakeMovrixScopeFileDescription()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E1302 Unable to get scope data from file!\n" + path
                  + "\nThe trace declares room for 2147483648 records: more than can be held.",
              boxes.Boxes()[0].message);
    EXPECT_EQ(before, Describe(Parameters()));
    EXPECT_EQ(trace, TraceSlots(document));
    EXPECT_EQ("trace", document.GetScopeData()->GetComment());
    EXPECT_EQ("/somewhere/open.mvx", document.GetFilename());
}

// A trace that the windows cannot show (value labels of millions of decimals,
// more channels than the control panel has controls for) is refused with the
// file named and why; the open trace stays. The most they show opens.
TEST_F(DocumentFilesTest, ScopeFileBeyondWhatTheWindowsShowIsRefusedNamingTheFile)
{
    struct Case
    {
        const char* what;
        uint32_t channels;
        int32_t precision;
        bool opens;
        // The refusal's reason, on the line after the file.
        const char* reason;
    };
    // The cases sit on both sides of each limit: 15 and 16 decimals, 20 and 21 channels. A
    // negative precision asks for the automatic format and must not be mistaken for one out of
    // range.
    const Case cases[] = {
        { "a precision of 50,000,000", 2, 50000000, false,
          "A channel has a precision of 50000000 decimals: at most 15 can be shown." },
        { "a precision of 16", 2, 16, false, "A channel has a precision of 16 decimals: at most 15 can be shown." },
        { "21 channels", 21, 1, false, "The trace has 21 channels: at most 20 can be shown." },
        { "20 channels of 15 decimals", 20, 15, true, "" },
        { "the automatic format", 2, -7, true, "" },
    };
    RecordTrace(document);
    const std::vector<uint64_t> trace = TraceSlots(document);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        kq::ScopeRawData store(4, c.channels, true);
        kqx::ScopeData scope(store);
        for (uint32_t channel = 0; channel < c.channels; ++channel)
        {
            scope.SetChannelAssignment(channel, int32_t(0x20001 + channel));
            scope.SetChannelInfo(channel, kqx::ScopeChannelInfo("signal", "V", c.precision, *wxRED));
        }
        // Every channel gets a value, so the only thing unusual about the file is what the case
        // sets.
        const std::vector<double> record(c.channels, 1.0);
        ASSERT_TRUE(store.AddSamplesTagged(record.data(), record.size(), 100));
        scope.SetState(kqx::ScopeData::StateStopped);
        kqxEncodedXMLFile file(MakeMovrixScopeFileDescription());
        ASSERT_TRUE(kqx::WriteScopeXml(file.GetRoot(), scope));
        // Cases with the same channel count share a name, beyond2.mvs for instance. That is
        // harmless because each case writes its file anew before loading it.
        const wxString path = folder.File(wxString::Format("beyond%u.mvs", c.channels));
        ASSERT_EQ(EncodedFileOk, file.Write(path));

        kqtest::ExpectMessageBoxes boxes;
        EXPECT_EQ(c.opens, document.LoadDocumentFile(path, MakeMovrixScopeFileDescription()));
        if (c.opens)
        {
            EXPECT_TRUE(boxes.Boxes().empty());
            ASSERT_NE(nullptr, document.GetScopeData());
            EXPECT_EQ(c.channels, document.GetScopeData()->GetChannelCount());
            EXPECT_EQ(c.precision, document.GetScopeData()->GetChannelInfo(c.channels - 1).GetPrecision());
            // The opened file has replaced the document's trace. Recording the usual one again
            // keeps the comparison with trace valid for any refusal that follows.
            RecordTrace(document);
            continue;
        }
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("E1302 Unable to get scope data from file!\n" + path + "\n" + c.reason, boxes.Boxes()[0].message);
        EXPECT_EQ(trace, TraceSlots(document));
    }
}

// The old file stays whole when a save cannot be completed, and no temporary
// file is left behind.
TEST_F(DocumentFilesTest, FailedSaveKeepsThePreviousFile)
{
    struct Case
    {
        const char* name;
        SaveFunction save;
    };
    const std::vector<Case> cases = {
        {"device", SaveDevice},
        {"motor", SaveMotor},
        {"update", SaveUpdate},
        {"export", [](InverterDocument& doc, const wxString& path) { return doc.SaveParameterXml(path, true); }},
        {"report", [](InverterDocument& doc, const wxString& path) { return doc.ExportParameterText(path); }},
    };
    // Equal data sets keep the differences dialog away, which nobody would answer in this test.
    Set(0x20002, Value2, 7);
    // Filler that makes the outputs larger than the size limit set below, so that writing them
    // fails.
    for (int i = 0; i < 200; ++i)
        Set(0x20100 + i, Label, wxString('x', 40));
    Set(0x50003, Value, wxString('p', 400));
    const std::string previous(4096, 'o');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kqtest::TempDir dir;
        const wxString path = dir.Write("target", previous);
        {
            kqtest::ExpectMessageBoxes boxes;
            // The limit ends with this block, before the target is read back and the folder is
            // listed.
            kqtest::FileSizeLimit limit(100);
            EXPECT_FALSE(c.save(document, path));
            EXPECT_EQ(1u, boxes.Boxes().size());
        }
        EXPECT_EQ(previous, kqtest::ReadBytes(path));
        wxArrayString files;
        wxDir::GetAllFiles(dir.Path(), &files);
        // The target is the one file allowed to remain; a second one would be a temporary file
        // that the failed save left behind.
        EXPECT_EQ(1u, files.size());
    }
}

// The report's date comes from the clock, in local time and the user's
// format: here a fixed time in UTC and the C format.
class ReportClock
{
public:
    ReportClock()
    {
        // A flag is kept beside the text because a TZ that is unset and a TZ that is empty must be
        // restored differently. The text is copied, since the later setenv may invalidate the
        // pointer.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz)
            m_tz = tz;
        // The returned name is copied into a string at once, because the next setlocale call may
        // overwrite it.
        m_timeLocale = setlocale(LC_TIME, nullptr);
        setlocale(LC_TIME, "C");
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ. The destructor calls it again after
        // restoring the variable.
        tzset();
        // File times count in steps of 100 nanoseconds, hence the factor of 10,000,000 for each
        // second. The fixed moment is 16:00:00 on 9 March 2024 in UTC, the date that the empty
        // report below shows.
        kq::SetFileTimeSource([] { return kq::FileTimeOfUnixEpoch + uint64_t(1710000000) * 10000000; });
    }
    ~ReportClock()
    {
        kq::SetFileTimeSource(nullptr);
        setlocale(LC_TIME, m_timeLocale.c_str());
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_timeLocale;
    bool m_hadTz = false;
    std::string m_tz;
};

std::string Golden(const char* name)
{
    return kqtest::ReadBytes(kqtest::SourceDir() + "/tests/core/data/" + name);
}

TEST_F(DocumentFilesTest, ExportAndReportMatchTheirGoldenFiles)
{
    ReportClock clock;
    const wxString report = folder.File("report.txt");
    const wxString exported = folder.File("export.xml");
    // An older report is already there, and the byte comparison shows that it is replaced, not
    // appended to.
    folder.Write("report.txt", "an older report\r\nwith two lines\r\n");
    ASSERT_TRUE(document.ExportParameterText(report));
    ASSERT_TRUE(document.SaveParameterXml(exported, false));
    EXPECT_EQ(Golden("devicereport.txt"), kqtest::ReadBytes(report));
    EXPECT_EQ(Golden("devparametervector.xml"), kqtest::ReadBytes(exported));

    fake::Drive otherDrive;
    FileDocument empty(otherDrive);
    ASSERT_TRUE(empty.ExportParameterText(report));
    // Without parameters the report is just its date line, and nothing of the longer report
    // written to the same path before may remain.
    EXPECT_EQ("DATETIME\tSat Mar  9 16:00:00 2024\r\n", kqtest::ReadBytes(report));
}

TEST_F(DocumentFilesTest, FullExportHoldsEveryParameter)
{
    const wxString exported = folder.File("export.xml");
    ASSERT_TRUE(document.SaveParameterXml(exported, true));
    XmlParseResult result;
    const XmlNode root = XmlNode::ParseFile(exported, "DevParameterVector", &result);
    ASSERT_FALSE(root.IsEmpty());
    InverterParameterObjectVector read;
    ASSERT_TRUE(read.LoadFromXml(root));
    // Nothing is filtered on either side, so a parameter that the device, motor and update files
    // leave out, such as 0xD0001, must be in the full export.
    EXPECT_EQ(Describe(Parameters()), Describe(read));
    EXPECT_FALSE(kqx::IsScopeXml(root)) << "no trace recorded";
}

TEST_F(DocumentFilesTest, FullExportHoldsAStoppedTraceOnly)
{
    RecordTrace(document);
    const wxString exported = folder.File("export.xml");
    struct Case
    {
        bool all;
        kqx::ScopeData::ScopeState state;
        bool withTrace;
    };
    // A trace is written only if everything is exported and the trace is stopped; the second and
    // third case each break one of the two conditions.
    for (const Case& c : std::vector<Case>{ { true, kqx::ScopeData::StateStopped, true },
                                            { false, kqx::ScopeData::StateStopped, false },
                                            { true, kqx::ScopeData::StateReady, false } })
    {
        SCOPED_TRACE(testing::Message() << c.all << " " << c.state);
        document.GetScopeData()->SetState(c.state);
        ASSERT_TRUE(document.SaveParameterXml(exported, c.all));
        const XmlNode root = XmlNode::ParseFile(exported, "DevParameterVector");
        ASSERT_FALSE(root.IsEmpty());
        EXPECT_EQ(c.withTrace, kqx::IsScopeXml(root));
        if (!c.withTrace)
            continue;
        fake::Drive otherDrive;
        FileDocument reader(otherDrive);
        // The trace is created with no room at all, so reading must bring the dimensions along
        // with the samples for the slots to match.
        kqx::ScopeData* scope = reader.CreateScopeData(0, 0);
        ASSERT_TRUE(kqx::ReadScopeXml(root, *scope));
        EXPECT_EQ(TraceSlots(document), TraceSlots(reader));
    }
}
}
