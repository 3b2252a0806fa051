// The transfer dialogs of the first family against the drive emulator: the
// read to online with progress, the MMI read, writes of all and of the
// modified parameters seen at the drive, a write from a file document on an
// own connection, the language-text download, retries and abort, and faults
// injected in the middle of a read and of a write.
#include <gtest/gtest.h>

#include <chrono>

#include "accessparameterstestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/ui/kqxconsole.h"
#include "core/documentdialogs.h"
#include "core/inverterparameterobjectvector.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdevicedocument.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "parameters/lookuptablevalues.h"
#include "parameters/readmmidatadialog.h"
#include "parameters/readparametersdialog.h"
#include "parameters/writelanguagetextdialog.h"
#include "parameters/writeparametersdialog.h"
#include "parameters/writeparametersprocedure.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <wx/button.h>

#include <algorithm>
#include <ostream>

using namespace kqx::ParamKey;

namespace
{
// SetUp links COM5 to the emulator's device, so the name here and the one there have to agree.
const char PortText[] = "serial.spf:COM5";
const uint32_t AccelerationTimeId = 0x2000A;
const uint32_t SerialNumberId = 0x50006;

// Every test has an emulator of its own, so no test sees what another has written. The document is
// the last member and is destroyed first, while the emulator and the port link still stand.
class MovrixTransfer : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterMovrixFamily();
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        // Transfers started through the document get their port from this function instead of
        // asking the user. It is kept outside the fixture, which is why TearDown takes it out
        // again.
        InstallWriteParametersDialog([](wxString& port) {
            port = PortText;
            return wxID_OK;
        });
    }
    void TearDown() override { DocumentDialogs::SetWriteParametersRunner({}); }

    // Connects the document: state reading.
    static void Connect(mxtest::TestMovrixDocument& document)
    {
        ASSERT_TRUE(document.OpenDevicePort(PortText));
        // Waits for the state to leave 5, not to reach StateReading: a connection that ends in
        // another state then fails at the next check at once, instead of after the whole waiting
        // time.
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return document.GetState() != 5; }));
        ASSERT_EQ(InverterDocument::StateReading, document.GetState());
    }
    // "&Read everything": the read dialog on the document's thread, then the document goes online.
    static void ReadToOnline(mxtest::TestMovrixDocument& document)
    {
        Connect(document);
        // In these tests 5100 is the result of a transfer that did all its work, 5101 of one that
        // failed, was declined or was aborted, and 5115 of one that the abort timer ended.
        ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, &document));
        // Run returns before the document has handled the last replies, so the state is waited
        // for. The background read goes on after that and is waited out too, to keep its traffic
        // out of the transfer a test starts next.
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return document.GetState() == 10; }));
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return !document.IsBackgroundReadRunning(); }));
    }
    // A value as the drive holds it: a new document reads it.
    double DriveValue(uint32_t id)
    {
        // Opens the port itself, so the caller must have disconnected its own document first. A
        // parameter the drive did not deliver comes back as -1.
        mxtest::TestMovrixDocument fresh{[] { return new MovrixComThread; }};
        ReadToOnline(fresh);
        return fresh.GetParameterDouble(id, Value, -1.0);
    }

    aptest::ScopedFastTiming timing;
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    mxtest::TestMovrixDocument doc{[] { return new MovrixComThread; }};
};
}

TEST_F(MovrixTransfer, ReadEverythingGoesOnlineWithProgressInTheGauge)
{
    kqtest::ExpectMessageBoxes boxes;
    Connect(doc);
    bool shot = false;
    // The watch looks at the dialog again and again while it runs; the flag keeps it to one
    // picture, taken at the first look at 50 or more.
    aptest::TransferWatch watch([&](AccessParametersDialog& dialog) {
        if (!shot && dialog.GetGauge()->GetValue() >= 50)
        {
            shot = true;
            kqtest::SaveScreenshot(&dialog, "readparametersdialog");
        }
    });
    const int result = ReadParametersDialog::Run(nullptr, &doc);
    // Any unexpected message is printed before the result is checked, because a wrong result ends
    // the test there and the reason would be lost.
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    ASSERT_EQ(5100, result);
    EXPECT_EQ(1, watch.dialogs);
    // The progress must never go back. Its last value need not be 100, as the dialog may close
    // between two looks, so 90 and above is enough.
    EXPECT_TRUE(std::is_sorted(watch.progress.begin(), watch.progress.end()));
    ASSERT_FALSE(watch.progress.empty());
    EXPECT_LE(watch.progress.back(), 100);
    EXPECT_GE(watch.progress.back(), 90);
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Reading parameters"));
    // The document is online only once the end of the read has reached it.
    EXPECT_EQ(InverterDocument::StateReading, doc.GetState());
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetState() == 10; }));
    EXPECT_TRUE(doc.HasParameter(0x20101));
    EXPECT_EQ("2331700042318", doc.GetParameterString(SerialNumberId, Value, wxString()));
    // The thread is the document's again.
    EXPECT_NE(nullptr, doc.GetComThread());
    EXPECT_TRUE(doc.IsLinkOnline());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixTransfer, MmiDataAreReadOnAnOwnConnectionAndTheDocumentConnectsAgain)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc);
    aptest::TransferWatch watch;
    ASSERT_EQ(5100, ReadMMIDataDialog::Run(nullptr, &doc));
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Reading MMI data"));
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Disconnecting"));
    for (int value : watch.progress)
        EXPECT_LE(value, 100);
    EXPECT_TRUE(doc.HasParameter(0xE0000));
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.IsLinkOnline(); }));
    EXPECT_EQ(10, doc.GetState());
    EXPECT_TRUE(boxes.Boxes().empty());

    // The dialog itself: each record once, the indices the drive does not serve left out.
    CommunicationPauseGuard guard(&doc);
    // The dialog opens the port itself, so the document's communication has to rest meanwhile. The
    // guard is declared before the dialog and therefore ends after it, when the port is free
    // again.
    ReadMMIDataDialog dialog(nullptr, PortText, &doc);
    ASSERT_EQ(5100, dialog.ShowModal());
    const kqx::ValueIdList& done = dialog.GetDoneIds();
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(0xE0000u, done.front());
    EXPECT_EQ(done.end(), std::find(done.begin(), done.end(), 0xE001Fu));
    EXPECT_EQ(done.end(), std::find(done.begin(), done.end(), 0xE0020u));
    // The upper 16 bits name the group: 0xE0000 >> 16 is 14, so an id of any other group among
    // those read would show here.
    for (uint32_t id : done)
        EXPECT_EQ(14u, id >> 16);
}

TEST_F(MovrixTransfer, TheModifiedAndThenAllParametersAreWrittenToTheDrive)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc);
    // Makes sure that 7.5 is a real change; if the drive held it already, the edit might leave
    // nothing to write.
    ASSERT_NE(7.5, doc.GetParameterDouble(AccelerationTimeId, Value, 0.0));
    ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationTimeId, Value, kq::TypedValue(7.5), false, nullptr, -1));
    kqx::ValueIdList written;
    ASSERT_EQ(5100, doc.Transfer(nullptr, InverterDocument::WriteModified, &written));
    // One edit since the read, so exactly one id is written.
    EXPECT_EQ(kqx::ValueIdList{AccelerationTimeId}, written);
    // The drive's answer reaches the document, which clears the edit's mark.
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return !doc.IsParameterPropertyModified(AccelerationTimeId, Value); }));

    // Another value than in the first write, so that the 8.25 read back at the end can come only
    // from the second one.
    ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationTimeId, Value, kq::TypedValue(8.25), false, nullptr, -1));
    ASSERT_EQ(5100, doc.Transfer(nullptr, InverterDocument::WriteAllParameters, &written)) << aptest::BoxTexts(boxes);
    // More than 100 ids tell a write of all parameters from one of the modified ones, which would
    // name just the edited id.
    EXPECT_GT(written.size(), 100u);
    EXPECT_NE(written.end(), std::find(written.begin(), written.end(), AccelerationTimeId));
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.IsLinkOnline(); }));
    // DriveValue connects a document of its own and needs the port for that.
    doc.Disconnect();
    EXPECT_DOUBLE_EQ(8.25, DriveValue(AccelerationTimeId));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixTransfer, TheLinkStaysUpWhileAWriteBorrowsTheDocumentsThread)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc);
    ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationTimeId, Value, kq::TypedValue(7.5), false, nullptr, -1));
    int samples = 0;
    int down = 0;
    // Counts the looks taken during the write and those among them that found the link down.
    aptest::TransferWatch watch([&](AccessParametersDialog&) {
        ++samples;
        down += doc.IsLinkOnline() ? 0 : 1;
    });
    kqx::ValueIdList written;
    ASSERT_EQ(5100, doc.Transfer(nullptr, InverterDocument::WriteModified, &written));
    EXPECT_EQ(kqx::ValueIdList{AccelerationTimeId}, written);
    // Without a single look, a count of zero for the link being down would prove nothing.
    ASSERT_GT(samples, 0);
    EXPECT_EQ(0, down) << "of " << samples << " looks during the write, the link was down in some";
    EXPECT_TRUE(doc.IsLinkOnline());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixTransfer, AFileDocumentIsWrittenOnAnOwnConnection)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc);
    kqtest::TempDir dir;
    const wxString path = dir.File("drive.mxp");
    // The file is made from what was just read, so it fits the emulated drive's type and no
    // question about another type comes up.
    ASSERT_TRUE(doc.SaveDeviceParameterFile(path, MakeMovrixParameterFileDescription()));
    // The port is the drive document's while it is connected.
    doc.Disconnect();

    MovrixDeviceDocument file;
    ASSERT_TRUE(file.OnOpenDocument(path));
    ASSERT_FALSE(file.IsConnected());
    // 9.25 is set in the file's document only, neither in the saved file nor in the first
    // document, so finding it at the drive proves this write.
    ASSERT_EQ(0, file.SetParameterAttribute(AccelerationTimeId, Value, kq::TypedValue(9.25), false, nullptr, -1));
    aptest::TransferWatch watch;
    kqx::ValueIdList written;
    // The main frame's write of a file: the port is the user's choice.
    int asked = 0;
    // Stands for the user's choice of a port and counts how often it is asked for; once is right.
    const auto selectPort = [&asked](wxString& port) {
        ++asked;
        port = PortText;
        return wxID_OK;
    };
    ASSERT_EQ(5100, WriteParametersDialog::Run(nullptr, &file, file.GetParameters(), {AccelerationTimeId}, 2, 0,
                                               &written, selectPort, wxString()))
        << aptest::BoxTexts(boxes);
    EXPECT_EQ(1, asked);
    EXPECT_EQ(kqx::ValueIdList{AccelerationTimeId}, written);
    // This step shows that the dialog made a connection of its own, as the file's document has
    // none to lend.
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Connect to Device"));
    EXPECT_DOUBLE_EQ(9.25, DriveValue(AccelerationTimeId));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Parameters of a QST drive for the emulator's QS drive: the question names
// both drive types, and only Yes writes them.
TEST_F(MovrixTransfer, ParametersOfAnotherDriveTypeAreWrittenOnlyWhenTheUserSaysSo)
{
    ReadToOnline(doc);
    doc.Disconnect();
    // Changes the type only in the document's set; the drive itself goes on reporting QS, and the
    // two no longer match.
    doc.GetParameters()->SetProperty(0x5000C, Value, kq::TypedValue(wxString("QST")), kq::CreateOrSet, nullptr);
    const double before = DriveValue(AccelerationTimeId);
    // No has to come first: the drive must then still hold its old value. After Yes it holds 9.25,
    // and a refusal could no longer be told from a write.
    const struct
    {
        int answer;
        int result;
        double value;
    } cases[] = {{wxID_NO, 5101, before}, {wxID_YES, 5100, 9.25}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        kqtest::ExpectMessageBoxes boxes;
        // The answer is laid down before the run, because the question comes up in the middle of
        // it.
        boxes.Answer(c.answer);
        ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationTimeId, Value, kq::TypedValue(9.25), false, nullptr, -1));
        EXPECT_EQ(c.result, WriteParametersDialog::Run(nullptr, nullptr, doc.GetParameters(), {AccelerationTimeId}, 2,
                                                       0, nullptr, {}, PortText));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("The parameters are of drive type 'QST', the drive is of drive type 'QS'.\n"
                  "Write them to this drive anyway?",
                  boxes.Boxes()[0].message);
        // No is the default button, so pressing Enter alone does not write the parameters.
        EXPECT_EQ(wxID_NO, boxes.Boxes()[0].DefaultButton());
        EXPECT_DOUBLE_EQ(c.value, DriveValue(AccelerationTimeId));
    }
}

TEST_F(MovrixTransfer, ALookupTableWrittenFromASetAloneAsksTheDriveWhetherItHasOne)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc);
    doc.Disconnect();
    // Written from a set alone, without a document: the drive itself tells
    // that it has a lookup table, and the table is written.
    kqx::ValueIdList written;
    ASSERT_EQ(5100, WriteParametersDialog::Run(nullptr, nullptr, doc.GetParameters(),
                                               {WriteParametersProcedure::LookupTableId, 0x190001, AccelerationTimeId},
                                               2, 0, &written, {}, PortText))
        << aptest::BoxTexts(boxes);
    // The ids come back in the order in which they were asked for, with the table under its own
    // id.
    EXPECT_EQ((kqx::ValueIdList{WriteParametersProcedure::LookupTableId, 0x190001, AccelerationTimeId}), written);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixTransfer, ALookupTableThatLacksAPointIsReportedAndNotWritten)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc);
    // The drive's table before the attempt; it is compared as a whole afterwards, so a write of
    // even a part of it would show.
    const std::string before = emulator.Control("lut");
    // A set of its own: the drive's set holds every point the template names.
    InverterParameterObjectVector set;
    // The four header numbers are there, so the missing point is the only thing wrong with this
    // table.
    for (uint32_t field = 0; field < 4; ++field)
        set.CreateAndSetProperty(WriteParametersProcedure::LookupTableId + field, Value, kq::TypedValue(112u),
                                 kq::CreateOrSet, nullptr);
    // One point in the middle of the table is left out, which makes 111 of 112.
    const uint32_t left = LookupTableValues::PointId(3, 5);
    for (int row = 0; row < LookupTableValues::Rows; ++row)
        for (int column = 0; column < LookupTableValues::Columns; ++column)
            if (LookupTableValues::PointId(row, column) != left)
                set.CreateAndSetProperty(LookupTableValues::PointId(row, column), Value,
                                         kq::TypedValue(10.0 * row + column), kq::CreateOrSet, nullptr);
    ASSERT_FALSE(set.Has(left));
    // The log may already hold lines from earlier, so only those added after this count are
    // searched for the report.
    const size_t logged = kqx::GetConsoleLog().size();
    kqx::ValueIdList written;
    // The result code is not checked; the empty list, the unchanged table at the drive and the
    // line in the log decide.
    WriteParametersDialog::Run(nullptr, &doc, &set, {WriteParametersProcedure::LookupTableId}, 2, 0, &written, {},
                               PortText);
    EXPECT_TRUE(written.empty());
    // Packing the other points would have moved every point after the gap.
    EXPECT_EQ(before, emulator.Control("lut")) << "the drive keeps its table";
    const wxArrayString& log = kqx::GetConsoleLog();
    bool reported = false;
    for (size_t i = logged; i < log.size(); ++i)
        reported = reported || log[i].Contains("lacks 1 of its 112 points");
    EXPECT_TRUE(reported);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixTransfer, LanguageTextsAreWrittenAndAnEmptyOneIsPassedOver)
{
    kqtest::ExpectMessageBoxes boxes;
    kqx::ParameterObjectVector texts;
    texts.CreateAndSetProperty(AccelerationTimeId, Label, kq::TypedValue(wxString("Ramp up")), kq::CreateOrSet, nullptr);
    // The empty text stands between two others on purpose: if the transfer ended at it, "Ramp
    // down" would not reach the drive.
    texts.CreateAndSetProperty(0x2000B, Label, kq::TypedValue(wxString()), kq::CreateOrSet, nullptr);
    texts.CreateAndSetProperty(0x2000C, Label, kq::TypedValue(wxString("Ramp down")), kq::CreateOrSet, nullptr);
    aptest::TransferWatch watch;
    EXPECT_EQ(5100, WriteLanguageTextDialog::Run(nullptr, nullptr, &texts, {AccelerationTimeId, 0x2000B, 0x2000C},
                                                 PortText, {}));
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Writing language texts"));

    mxtest::TestMovrixDocument fresh{[] { return new MovrixComThread; }};
    ReadToOnline(fresh);
    // The texts are sent from the Label attribute, but a document that reads the drive finds them
    // under DefName.
    EXPECT_EQ("Ramp up", fresh.GetParameterString(AccelerationTimeId, DefName, wxString()));
    // The text after the empty one still reached the drive.
    EXPECT_EQ("Ramp down", fresh.GetParameterString(0x2000C, DefName, wxString()));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixTransfer, AFailedStepIsTriedFourTimesThenRetriedIgnoredOrAborted)
{
    Connect(doc);
    ASSERT_EQ("ok", emulator.Control("fail 9 5"));
    kqtest::ExpectMessageBoxes boxes;
    // Retry answers the first question and Ignore the second. The third box is the closing report
    // and has no answer prepared.
    boxes.Answer(wxID_RETRY).Answer(wxID_IGNORE);
    // The read runs to its end after Ignore, yet the result is 5101, because values were passed
    // over.
    EXPECT_EQ(5101, ReadParametersDialog::Run(nullptr, &doc));
    // The question twice; after Ignore the read goes on without asking and
    // ends with one report of the values it passed over.
    ASSERT_EQ(3u, boxes.Boxes().size());
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        EXPECT_TRUE(box.message.StartsWith("Reading parameter failed!\n")) << box.message;
    EXPECT_FALSE(boxes.Boxes()[2].details.empty());
    // Not online after a failed read, and its thread back.
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetComThread() != nullptr; }));
    wxMilliSleep(50);
    EXPECT_EQ(InverterDocument::StateReading, doc.GetState());

    // The same document reads again on the connection it already has: a failed read must not keep
    // a later one from going online.
    ASSERT_EQ("ok", emulator.Control("fail 9 off"));
    EXPECT_EQ(5100, ReadParametersDialog::Run(nullptr, &doc));
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetState() == 10; }));
}

TEST_F(MovrixTransfer, AbortEndsAtTheNextReplyOrByTheAbortTimer)
{
    kqtest::ExpectMessageBoxes boxes;
    Connect(doc);
    {
        bool pressed = false;
        wxString messageAfterClick;
        aptest::TransferWatch watch([&](AccessParametersDialog& dialog) {
            // Waits until the read is well under way, and the flag keeps the button from being
            // pressed twice.
            if (!pressed && dialog.GetGauge()->GetValue() >= 10)
            {
                pressed = true;
                // The event is handed directly to the button's handler, so the abort has been
                // dealt with when the call returns and its effect on the button and the message
                // can be checked at once.
                wxCommandEvent click(wxEVT_BUTTON, AccessParametersDialog::AbortButtonId);
                dialog.GetAbortButton()->GetEventHandler()->ProcessEvent(click);
                EXPECT_FALSE(dialog.GetAbortButton()->IsEnabled());
                // The next reply may end the transfer before the watch looks again.
                messageAfterClick = dialog.GetMessage();
            }
        });
        EXPECT_EQ(5101, ReadParametersDialog::Run(nullptr, &doc));
        EXPECT_TRUE(pressed);
        EXPECT_EQ("Aborting", messageAfterClick);
        // The watch ends here: it would press Abort in the next dialog too.
    }

    // A drive that answers no more: the abort timer ends the dialog. A reply
    // already on its way when the drive fell silent would end the transfer at
    // that reply, so the abort comes once the transfer has stood still for a
    // while; the silent drive's next reply, the time-out of the stand-in's
    // attempts, is more than a second away then.
    AccessParametersTiming quick = AccessParametersTiming::Get();
    // With 1 ms the timer ends the dialog long before the silent drive's time-out could arrive as
    // a reply, so the result can only be the timer's.
    quick.abortTimeoutMs = 1;
    // The timing is shared by all dialogs; Set returns the old one, which is put back after the
    // run.
    const AccessParametersTiming previous = AccessParametersTiming::Set(quick);
    bool silenced = false;
    bool pressed = false;
    size_t lastIndex = 0;
    std::chrono::steady_clock::time_point lastChange;
    // Goes through three stages: below 10 it only waits, then it silences the drive and notes the
    // index, and from there on it watches the index until it has stood still for more than 200 ms
    // and aborts.
    aptest::TransferWatch silent([&](AccessParametersDialog& dialog) {
        const auto now = std::chrono::steady_clock::now();
        if (!silenced)
        {
            if (dialog.GetGauge()->GetValue() < 10)
                return;
            EXPECT_EQ("ok", emulator.Control("silence on"));
            silenced = true;
            lastIndex = dialog.GetProcedure().GetIndex();
            lastChange = std::chrono::steady_clock::now();
        }
        else if (!pressed)
        {
            // The index still moves, so a reply was on its way; the 200 ms start again from here.
            if (dialog.GetProcedure().GetIndex() != lastIndex)
            {
                lastIndex = dialog.GetProcedure().GetIndex();
                lastChange = now;
            }
            else if (now - lastChange > std::chrono::milliseconds(200))
            {
                pressed = true;
                // Aborts through the procedure itself, without the button, which the first part
                // has already covered.
                dialog.GetProcedure().Abort();
            }
        }
    });
    EXPECT_EQ(5115, ReadParametersDialog::Run(nullptr, &doc));
    EXPECT_TRUE(pressed);
    // Put back before the next ASSERT, which could leave the test early and hand the 1 ms on to
    // the tests after it.
    AccessParametersTiming::Set(previous);
    // The drive has to answer again before the document can be expected to get its thread back.
    ASSERT_EQ("ok", emulator.Control("silence off"));
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetComThread() != nullptr; }));
    EXPECT_NE(10, doc.GetState());
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace
{
// One kind of disturbance: the emulator command that starts it, the one that ends it, and a name
// that becomes part of the test's name and so may hold only letters, digits and underscores.
struct FaultCase
{
    const char* name;
    const char* fault;
    const char* repair;
};

// GoogleTest finds this by the argument's type and prints the name with a failure; without it the
// struct would appear as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter to the fixture, so that each fault test runs once for every entry of
// FaultCases, each time with a fresh emulator and document.
class MovrixTransferFault : public MovrixTransfer, public testing::WithParamInterface<FaultCase>
{
};

const FaultCase FaultCases[] = {
    {"silence", "silence on", "silence off"},
    {"corrupt", "corrupt 100000", "corrupt 0"},
};
}

TEST_P(MovrixTransferFault, AFaultInTheMiddleOfAReadEndsItAndTheDocumentStaysOffline)
{
    const FaultCase& c = GetParam();
    Connect(doc);
    bool injected = false;
    // The fault starts at the first look at 30 or more, when some values have already arrived; the
    // flag keeps it from being injected again.
    aptest::TransferWatch watch([&](AccessParametersDialog& dialog) {
        if (!injected && dialog.GetGauge()->GetValue() >= 30)
        {
            injected = true;
            EXPECT_EQ("ok", emulator.Control(c.fault));
        }
    });
    {
        kqtest::ExpectMessageBoxes boxes;
        // Abort is the answer to the one question that may come. A second box would mean that the
        // read went on after it.
        boxes.Answer(wxID_ABORT);
        EXPECT_EQ(5101, ReadParametersDialog::Run(nullptr, &doc));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("Reading parameter failed!\n")) << boxes.Boxes()[0].message;
    }
    ASSERT_EQ("ok", emulator.Control(c.repair));
    // What was read before the fault stays; the document does not go online.
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.HasParameter(0x20101); }));
    EXPECT_NE(10, doc.GetState());
}

TEST_P(MovrixTransferFault, AFaultInTheMiddleOfAWriteEndsItAndTheDocumentKeepsItsValues)
{
    const FaultCase& c = GetParam();
    ReadToOnline(doc);
    // Remembered to show that a write broken off halfway changes nothing in the document's own
    // values.
    const double before = doc.GetParameterDouble(AccelerationTimeId, Value, 0.0);
    bool injected = false;
    aptest::TransferWatch watch([&](AccessParametersDialog& dialog) {
        // Late enough that some parameters have been written and early enough that many are still
        // to come.
        if (!injected && dialog.GetGauge()->GetValue() >= 20)
        {
            injected = true;
            EXPECT_EQ("ok", emulator.Control(c.fault));
        }
    });
    kqx::ValueIdList written;
    {
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(wxID_ABORT);
        EXPECT_EQ(5101, doc.Transfer(nullptr, InverterDocument::WriteAll, &written));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("Writing parameter failed!\n")) << boxes.Boxes()[0].message;
    }
    ASSERT_EQ("ok", emulator.Control(c.repair));
    // The list holds what was written before the fault, even though the transfer as a whole ends
    // with 5101.
    EXPECT_FALSE(written.empty());
    EXPECT_DOUBLE_EQ(before, doc.GetParameterDouble(AccelerationTimeId, Value, 0.0));
    // Unlike a failed read, a failed write leaves the document online.
    EXPECT_EQ(10, doc.GetState());
}

// The last argument names each test after its case, so a failure is listed with "silence" or
// "corrupt" and not with a bare index.
INSTANTIATE_TEST_SUITE_P(Faults, MovrixTransferFault, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });
