// The first family's file-only documents: parameter-update, motor and scope
// files opened, saved and closed as the document manager does it. (The file
// loads show the busy cursor, which needs the toolkit's display.)
#include <gtest/gtest.h>

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "core/documenttestsupport.h"
#include "core/documenttexts.h"
#include "movrix/movrixdownloaddocument.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixmotordocument.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "movrix/movrixparameterobjectvector.h"
#include "support/testsupport.h"

#include <functional>
#include <memory>

namespace
{
using namespace kqx::ParamKey;

// An id carries its kind in the upper 16 bits and its number in the lower 16: 0x20001 is kind 2,
// number 1, and 0x20144 is kind 2, number 324.
const uint32_t MaxFrequencyId = 0x20001;
const uint32_t RatedVoltageId = 0x20144;
const uint32_t UserLevelId = 0xF0001;

// Shared ground for the file tests. The source document is filled with two parameters and writes
// the files, which the document classes under test then open from the temporary directory. Nearly
// every test ends by checking the recorded message boxes, since an unexpected box counts as a
// failure here even when the document's own state is right.
class MovrixFileDocumentsTest : public testing::Test
{
protected:
    // Both parameters get the same set of properties except for FilterGroup, which only the rated
    // voltage has. The two values differ, 50 and 400, so a test that reads one back also shows
    // which parameter it came from.
    MovrixFileDocumentsTest()
    {
        // An update parameter and a motor parameter, their data sets equal.
        Set(MaxFrequencyId, Value, 50.0);
        Set(MaxFrequencyId, Value2, 50.0);
        Set(MaxFrequencyId, PwlWr, 2);
        Set(RatedVoltageId, Value, 400.0);
        Set(RatedVoltageId, Value2, 400.0);
        Set(RatedVoltageId, PwlWr, 2);
        Set(RatedVoltageId, FilterGroup, 33);
    }
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        // Writes straight into the source's parameter set, past SetParameterAttribute, which the
        // save test uses to make a change that counts as the user's.
        source.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }
    // A parameter-update file saved at the access level: its "pwl_user" is that level.
    wxString SaveUpdateFile(const wxString& name, int level)
    {
        // The level holds only until the function returns, so the caller can open the file at a
        // different level from the one it was saved at.
        fake::ScopedAccessLevel access(level);
        const wxString path = dir.File(name);
        // EXPECT, not ASSERT: a fatal gtest assertion returns without a value, which does not
        // compile in a function that returns the path.
        EXPECT_TRUE(source.SaveParameterUpdateFile(path));
        return path;
    }
    // A parameter-update container of the source's parameters without 0xF0001.
    wxString WriteUpdateFileWithoutUserLevel(const wxString& name)
    {
        const wxString path = dir.File(name);
        // The container is put together by hand because the document's own save records the access
        // level, and this file must lack it.
        kqxEncodedXMLFile file(MakeMovrixUpdateFileDescription());
        XmlNode root = file.GetRoot();
        // The list restricts what is written to these two ids, which is what keeps 0xF0001 out of
        // the file.
        const kqx::ValueIdList ids = {MaxFrequencyId, RatedVoltageId};
        EXPECT_TRUE(kqx::WriteParameterVectorXml(root, *source.GetParameters(), &ids));
        EXPECT_EQ(EncodedFileOk, EncodedFileResultCode(file.Write(path)));
        return path;
    }

    // Members are built in this order and destroyed in reverse, so the configuration, the
    // directory and the box recorder exist before the source document and outlive it.
    kqtest::ScopedConfig config;
    kqtest::TempDir dir;
    kqtest::ExpectMessageBoxes boxes;
    MovrixDocument source;
};

// Gives the document a stopped trace of two records on channel 0 of two.
void RecordTrace(InverterDocument& document)
{
    // The order matters for the reader of this helper: the buffers are initialised and the tables
    // allocated before a channel is assigned and samples go in, and the state is set to stopped
    // last. ASSERT only leaves this function, so after a failure here the calling test still runs
    // on.
    kqx::ScopeData* scope = document.CreateScopeData(32, 2);
    scope->GetRawData().Init(32, 2, true);
    scope->AllocateTables();
    scope->GetRawData().SetChannelAssignment(0, MaxFrequencyId);
    // 1.5 and -0.25 are exact in binary, so no rounding can creep in on the way to the file and
    // back.
    const double first[] = {1.5};
    const double second[] = {-0.25};
    ASSERT_TRUE(scope->GetRawData().AddSamplesTagged(first, 1, 100));
    ASSERT_TRUE(scope->GetRawData().AddSamplesTagged(second, 1, 200));
    scope->SetState(kqx::ScopeData::StateStopped);
}
}

// The required level is the one stored in the file, or 3 when the file stores none, and saving is
// allowed when the user's level reaches it. A level 5 file at level 4 gives 4 < 5 and cannot be
// saved; a file without a level can be saved at 3 but not at 2. Opening works in each case,
// whatever the answer about saving is.
TEST_F(MovrixFileDocumentsTest, DownloadDocumentCanBeSavedFromTheFilesOwnAccessLevelOn)
{
    struct Case
    {
        const char* name;
        int fileLevel; // 0: the file has no 0xF0001
        int userLevel;
        int required;
        bool canSave;
    };
    // The cases sit on both sides of the limit: one below and exactly at it for a level 5 file,
    // and the same for the default of 3.
    const Case cases[] = {
        {"level 5 file at level 4", 5, 4, 5, false},
        {"level 5 file at level 5", 5, 5, 5, true},
        {"level 2 file at level 2", 2, 2, 2, true},
        {"file without 0xF0001 at level 3", 0, 3, 3, true},
        {"file without 0xF0001 at level 2", 0, 2, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round writes the same file name again, so the document always opens the file of its
        // own case.
        const wxString path = c.fileLevel ? SaveUpdateFile("update.mxu", c.fileLevel)
                                          : WriteUpdateFileWithoutUserLevel("update.mxu");
        // Set after the file is written, because SaveUpdateFile works at the file's level, while
        // opening and the questions about saving must run at the user's.
        fake::ScopedAccessLevel access(c.userLevel);
        movrixDownloadDocument document;
        ASSERT_TRUE(document.OnOpenDocument(path));
        // Shows that the two ways of writing the file really differ: only a file saved by the
        // document brings 0xF0001 along.
        EXPECT_EQ(c.fileLevel != 0, document.HasParameter(UserLevelId));
        EXPECT_EQ(c.required, document.GetRequiredAccessLevel());
        EXPECT_EQ(c.required, document.GetDocumentAccessLevel());
        EXPECT_EQ(c.canSave, document.CanSave());
        EXPECT_EQ(c.canSave, document.CanSaveAs());
        EXPECT_EQ(InverterDocument::StateReady, document.GetState());
        EXPECT_EQ(path, document.GetFilename());
        EXPECT_FALSE(document.IsModified());
        EXPECT_DOUBLE_EQ(50.0, document.GetParameterDouble(MaxFrequencyId, Value, 0.0));
    }
    // Being refused the right to save is no reason for a message on opening.
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Here the required level is the fixed value 3 and does not follow the user's level, unlike the
// parameter-update document, which takes it from the file.
TEST_F(MovrixFileDocumentsTest, MotorDocumentNeedsLevelThreeToBeSaved)
{
    {
        // The inner block ends this level before the loop starts, so each round below runs at its
        // own level alone.
        fake::ScopedAccessLevel access(3);
        ASSERT_TRUE(source.SaveMotorParameterFile(dir.File("motor.mxm")));
    }
    // Below, at and above the limit; the file can be opened and read at all three.
    for (int level : {2, 3, 5})
    {
        SCOPED_TRACE(level);
        fake::ScopedAccessLevel access(level);
        MovrixMotorDocument document;
        ASSERT_TRUE(document.OnOpenDocument(dir.File("motor.mxm")));
        EXPECT_EQ(level >= 3, document.CanSave());
        EXPECT_EQ(level >= 3, document.CanSaveAs());
        EXPECT_EQ(3, document.GetDocumentAccessLevel());
        EXPECT_EQ(InverterDocument::StateReady, document.GetState());
        EXPECT_DOUBLE_EQ(400.0, document.GetParameterDouble(RatedVoltageId, Value, 0.0));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Follows a change through the whole cycle: open, change one value, save under another name, open
// that copy with a fresh document. Both marks of a change, the document's and the property's, must
// be set before the save and gone after it.
TEST_F(MovrixFileDocumentsTest, SavingWritesTheFileAndLeavesNothingModified)
{
    fake::ScopedAccessLevel access(5);
    const wxString updatePath = SaveUpdateFile("update.mxu", 5);
    ASSERT_TRUE(source.SaveMotorParameterFile(dir.File("motor.mxm")));
    struct Case
    {
        const char* name;
        // A maker rather than a document, because each case needs two: one to change and save, and
        // one that knows the copy only from the file.
        std::function<std::unique_ptr<MovrixDocument>()> make;
        wxString path;
        uint32_t id;
    };
    const Case cases[] = {
        {"download", [] { return std::make_unique<movrixDownloadDocument>(); }, updatePath, MaxFrequencyId},
        {"motor", [] { return std::make_unique<MovrixMotorDocument>(); }, dir.File("motor.mxm"), RatedVoltageId},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MovrixDocument> document = c.make();
        ASSERT_TRUE(document->OnOpenDocument(c.path));
        // A result of 0 means the value was taken. The checks after it make sure that there is a
        // change to clear; otherwise the checks after the save would pass without proving
        // anything.
        ASSERT_EQ(0, document->SetParameterAttribute(c.id, Value, kq::TypedValue(42.0), false, nullptr, 0));
        ASSERT_TRUE(document->IsModified());
        ASSERT_TRUE(document->IsParameterPropertyModified(c.id, Value));

        // A name of its own, such as "download.copy", so that the value read later cannot come
        // from the file opened first.
        const wxString copy = dir.File(wxString(c.name) + ".copy");
        ASSERT_TRUE(document->OnSaveDocument(copy));
        EXPECT_FALSE(document->IsModified());
        EXPECT_FALSE(document->IsParameterPropertyModified(c.id, Value));

        std::unique_ptr<MovrixDocument> reopened = c.make();
        ASSERT_TRUE(reopened->OnOpenDocument(copy));
        // 42 differs from the original 50 and 400, so it can only have come through the save.
        EXPECT_DOUBLE_EQ(42.0, reopened->GetParameterDouble(c.id, Value, 0.0));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The source never gets a trace here, and its scope file still opens: no scope data is a valid
// result and not an error. Compare the damaged trace below, which makes the open fail.
TEST_F(MovrixFileDocumentsTest, ScopeFileWithoutATraceOpensEmptyWithoutAMessage)
{
    const wxString path = dir.File("empty.mxs");
    ASSERT_TRUE(source.SaveScopeFile(path));
    MovrixOscilloscopeDocument document;
    ASSERT_TRUE(document.OnOpenDocument(path));
    EXPECT_EQ(InverterDocument::StateReady, document.GetState());
    EXPECT_EQ("empty.mxs", document.GetTitle());
    EXPECT_EQ(path, document.GetFilename());
    EXPECT_EQ(nullptr, document.GetScopeData());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The two records of RecordTrace must survive two trips: from the source to a file, and from the
// document opened on it to a second file.
TEST_F(MovrixFileDocumentsTest, ScopeFileBringsItsTraceAndSavesItAgain)
{
    RecordTrace(source);
    const wxString path = dir.File("trace.mxs");
    ASSERT_TRUE(source.SaveScopeFile(path));
    MovrixOscilloscopeDocument document;
    ASSERT_TRUE(document.OnOpenDocument(path));
    // Fatal, because the next line dereferences the scope data.
    ASSERT_NE(nullptr, document.GetScopeData());
    EXPECT_EQ(2u, document.GetScopeData()->GetRawData().GetMainBuffer().GetHeldCount());
    EXPECT_EQ(InverterDocument::StateReady, document.GetState());

    // Nothing was edited, so the mark is set by hand; only then does the unmodified state after
    // the save show that the save cleared it.
    document.Modify(true);
    ASSERT_TRUE(document.OnSaveDocument(dir.File("again.mxs")));
    EXPECT_FALSE(document.IsModified());
    MovrixOscilloscopeDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(dir.File("again.mxs")));
    ASSERT_NE(nullptr, reopened.GetScopeData());
    EXPECT_EQ(2u, reopened.GetScopeData()->GetRawData().GetMainBuffer().GetHeldCount());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixFileDocumentsTest, DamagedTraceIsReportedAndTheOpenFails)
{
    const wxString path = dir.File("damaged.mxs");
    kqxEncodedXMLFile file(MakeMovrixScopeFileDescription());
    // The container itself is valid and of the right kind, but its ScopeRoot is empty. The file is
    // therefore refused for its trace, not for its format.
    file.GetRoot().AppendChild("ScopeRoot");
    ASSERT_EQ(EncodedFileOk, EncodedFileResultCode(file.Write(path)));
    MovrixOscilloscopeDocument document;
    EXPECT_FALSE(document.OnOpenDocument(path));
    // Fatal, because the first box is read below.
    ASSERT_EQ(1u, boxes.Boxes().size());
    // The box names the file, and on the line after it why the file was refused.
    const wxString message = boxes.Boxes()[0].message;
    // The expected start of the message ends with the line break after the path, so what follows
    // it is the reason alone.
    const wxString head = DocumentText::ErrorNoScopeData.GetText() + "\n" + path + "\n";
    EXPECT_TRUE(message.StartsWith(head)) << message;
    // The reason's wording is left open; it only has to be more than white space.
    EXPECT_FALSE(message.Mid(head.length()).Strip(wxString::both).empty()) << message;
}

// After a failed open the document stays in the opening state. Even when it is marked as modified,
// OnSaveModified then answers true without a question, so it can be closed without an offer to
// save contents that were never loaded.
TEST_F(MovrixFileDocumentsTest, AFailedOpenIsReportedAndTheCloseAsksNothing)
{
    // A file of another kind and a file that is no container at all.
    ASSERT_TRUE(source.SaveScopeFile(dir.File("scope.mxs")));
    const wxString garbage = dir.Write("garbage.bin", "no container here");
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<MovrixDocument>()> make;
        wxString path;
    };
    const Case cases[] = {
        {"download, scope file", [] { return std::make_unique<movrixDownloadDocument>(); }, dir.File("scope.mxs")},
        {"motor, garbage", [] { return std::make_unique<MovrixMotorDocument>(); }, garbage},
        {"scope, garbage", [] { return std::make_unique<MovrixOscilloscopeDocument>(); }, garbage},
    };
    // The recorder keeps the boxes of all rounds, so the expected number grows by one per case
    // instead of starting again.
    size_t shown = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MovrixDocument> document = c.make();
        EXPECT_FALSE(document->OnOpenDocument(c.path));
        // gtest evaluates its arguments once, so the increment counts each failed open exactly
        // once. The same number is checked again after the close.
        ASSERT_EQ(++shown, boxes.Boxes().size()) << "the open reports its failure";
        EXPECT_EQ(InverterDocument::StateOpening, document->GetState());
        // Without this mark the document would have nothing to ask about, and the silent close
        // would prove little.
        document->Modify(true);
        EXPECT_TRUE(document->OnSaveModified());
        EXPECT_EQ(shown, boxes.Boxes().size()) << "the close asks nothing";
    }
}

// The counterpart of the failed open: with the file loaded, the same mark does lead to a question.
TEST_F(MovrixFileDocumentsTest, AnOpenedDocumentAsksToSaveItsChanges)
{
    const wxString path = SaveUpdateFile("update.mxu", 3);
    movrixDownloadDocument document;
    ASSERT_TRUE(document.OnOpenDocument(path));
    document.Modify(true);
    // The answer is set up before the question, because the box is answered during the call. Abort
    // makes OnSaveModified return false, which keeps the document from being closed.
    boxes.Answer(wxID_ABORT);
    EXPECT_FALSE(document.OnSaveModified());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(wxNOT_FOUND, boxes.Boxes()[0].message.Find("update.mxu"));
}
