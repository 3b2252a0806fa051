// The firmware update as a user runs it from the main frame (Device > Firmware
// Update, the file picked in the file dialog) against the drive emulator on
// COM5, read and ready. A file of the drive's own version or an older one is
// written only after a question that names both versions (No by default); a
// newer one goes on unasked. An update cut part-way leaves the drive without
// its firmware (the emulator's loader): connecting again shows "Firmware
// incomplete" in the state field, never "Ready", and offers the update, which
// brings the drive back.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/widgets/statusbar.h"
#include "parameters/firmwaretestsupport.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/userinput.h"

#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <ostream>

namespace
{
const char MovrixPort[] = "serial.spf:COM5";
const int WaitMs = 60000;

wxString Fixture(const char* name)
{
    return fwtest::Fixture(name);
}

// The lines the finished update writes to the log since the count given.
size_t CompletedSince(size_t from)
{
    const wxArrayString& log = kqx::GetConsoleLog();
    return static_cast<size_t>(std::count(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())),
                                          log.end(), wxString("Firmware update complete: the drive runs the new firmware.")));
}

class FirmwareRoad : public testing::Test
{
protected:
    FirmwareRoad() { EXPECT_TRUE(ports.Link("COM5", drive.Device())); }

    void SetUp() override { shelltest::StartWithTheFreeFrameActive(application); }
    void TearDown() override { shelltest::StopDiscarding(application); }

    static MainFrame* FreeFrame() { return shelltest::FreeFrame(); }
    static InverterDocument* DocumentOf(MainFrame* frame) { return shelltest::DocumentOf(frame); }
    // The frame of the drive at COM5 once its document is in the state.
    static MainFrame* DriveFrameIn(int state, int timeoutMs = WaitMs)
    {
        MainFrame* frame = nullptr;
        kqtest::RunEventsUntil(
            [&] {
                frame = nullptr;
                for (kqx::DocFrame* each : kqx::DocFrame::GetFrameList())
                    if (InverterDocument* document = DocumentOf(wxDynamicCast(each, MainFrame));
                        document && document->GetDevicePort().ToString().Contains("COM5"))
                        frame = wxDynamicCast(each, MainFrame);
                return frame && DocumentOf(frame)->GetState() == state;
            },
            timeoutMs);
        return frame && DocumentOf(frame)->GetState() == state ? frame : nullptr;
    }
    MainFrame* ConnectAndRead()
    {
        FreeFrame()->ConnectToPort(MovrixPort);
        MainFrame* frame = DriveFrameIn(InverterDocument::StateReady);
        EXPECT_NE(nullptr, frame) << "the drive is read";
        return frame;
    }

    // Device > Firmware Update with the file picked; the update (and the
    // reading that follows it) has run when this returns.
    void UpdateFromTheMenu(MainFrame* frame, const wxString& file)
    {
        kqtest::FileDialogAnswer answer(file);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Firmware Update"}));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !answer.captions.empty(); }, WaitMs)) << "the file is asked";
        kqtest::FlushEvents();
    }

    static wxString StateFieldText(MainFrame* frame)
    {
        auto* status = frame ? wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar) : nullptr;
        wxTextCtrl* field = status ? status->FindTextField(MainFrameId::StatusTextField) : nullptr;
        return field ? field->GetValue() : wxString();
    }

    fwtest::ScopedFastTiming timing;
    kqtest::ScopedPortsFolder ports;
    // The motor stands (its model's clock does not run): the update is not refused.
    kqtest::DriveEmulator drive{{"--reboot-ms", "100", "--manual-clock"}};
    shelltest::ScopedApplication application;
};

struct VersionCase
{
    const char* name;
    const char* file;
    int answer;                 // the answer to the question; 0 for the default
    const char* question;       // the question asked; empty for none
    const char* firmwareAfter;  // the emulator's firmware word afterwards
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The drive runs 4.05 (written unasked over its 3.92 first); each case then
// picks a file.
const VersionCase VersionCases[] = {
    {"SameVersionDefault", "firmware-4.05.rec", 0,
     "Firmware in device ('04.05') is the same version as firmware file ('04.05').\nDo you want to write it again?",
     "ok 0405"},
    {"SameVersionYes", "firmware-4.05.rec", wxID_YES,
     "Firmware in device ('04.05') is the same version as firmware file ('04.05').\nDo you want to write it again?",
     "ok 0405"},
    {"DowngradeDefault", "firmware-3.80.rec", 0,
     "Firmware in device ('04.05') is newer than firmware file ('03.80')!\nAre you sure you want to overwrite the "
     "firmware?",
     "ok 0405"},
    {"DowngradeYes", "firmware-3.80.rec", wxID_YES,
     "Firmware in device ('04.05') is newer than firmware file ('03.80')!\nAre you sure you want to overwrite the "
     "firmware?",
     "ok 0380"},
};

class FirmwareVersionQuestion : public FirmwareRoad, public testing::WithParamInterface<VersionCase>
{
};
}

TEST_P(FirmwareVersionQuestion, NamesBothVersionsAndWritesOnlyWhenTheUserSaysSo)
{
    const VersionCase& c = GetParam();
    MainFrame* frame = ConnectAndRead();
    ASSERT_NE(nullptr, frame);
    {
        kqtest::ExpectMessageBoxes boxes;
        const size_t logged = kqx::GetConsoleLog().size();
        ASSERT_NO_FATAL_FAILURE(UpdateFromTheMenu(frame, Fixture("firmware-4.05.rec")));
        ASSERT_EQ("ok 0405", drive.Control("firmware"));
        EXPECT_TRUE(boxes.Boxes().empty()) << "a newer file goes on unasked: " << boxes.Boxes().front().message;
        EXPECT_EQ(1u, CompletedSince(logged));
    }
    frame = DriveFrameIn(InverterDocument::StateReady);
    ASSERT_NE(nullptr, frame) << "the drive is read again";

    kqtest::ExpectMessageBoxes boxes;
    if (c.answer != 0)
        boxes.Answer(c.answer);
    const size_t logged = kqx::GetConsoleLog().size();
    ASSERT_NO_FATAL_FAILURE(UpdateFromTheMenu(frame, Fixture(c.file)));
    ASSERT_EQ(1u, boxes.Boxes().size());
    const kqx::MessageBoxRequest& question = boxes.Boxes().front();
    EXPECT_EQ(c.question, question.message);
    EXPECT_EQ(wxID_NO, question.DefaultButton());
    EXPECT_EQ(c.firmwareAfter, drive.Control("firmware"));
    EXPECT_EQ(c.answer == wxID_YES ? 1u : 0u, CompletedSince(logged)) << "written only after Yes";
    EXPECT_NE(nullptr, DriveFrameIn(InverterDocument::StateReady)) << "the drive is read again";
}

INSTANTIATE_TEST_SUITE_P(Files, FirmwareVersionQuestion, testing::ValuesIn(VersionCases),
                         [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

namespace
{
const char OfferText[] =
    "COM5: The drive's firmware is incomplete: an update of it did not finish, and the drive runs only its "
    "loader. Nothing can be read from the drive or written to it until its firmware is written again.\n"
    "Update the firmware now?";

struct CutCase
{
    const char* name;
    // The fault that ends the update after about a third of the fixture's 71
    // records, and the command that lifts it once the update's first message shows.
    const char* fault;
    const char* repair;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

const CutCase CutCases[] = {{"LineCut", "silent-after 24", "silence off"},
                            {"RecordRefused", "refuse-record 24", "refuse-record off"}};

// Answers the message boxes while it lives: the first one lifts the fault,
// the offer of the update gets the answer given, every other box its default.
class CutUpdateBoxes
{
public:
    CutUpdateBoxes(kqtest::DriveEmulator& drive, const CutCase& c, int offerAnswer)
    {
        m_previous = kqx::SetMessageBoxResponder([&drive, c, offerAnswer, this](const kqx::MessageBoxRequest& box) {
            if (messages.empty())
                drive.Control(c.repair);
            messages.push_back(box.message);
            return box.message == OfferText ? offerAnswer : box.DefaultButton();
        });
    }
    ~CutUpdateBoxes() { kqx::SetMessageBoxResponder(m_previous); }
    CutUpdateBoxes(const CutUpdateBoxes&) = delete;
    CutUpdateBoxes& operator=(const CutUpdateBoxes&) = delete;

    size_t Offers() const { return static_cast<size_t>(std::count(messages.begin(), messages.end(), OfferText)); }

    std::vector<wxString> messages;

private:
    kqx::MessageBoxResponder m_previous;
};

class CutFirmwareUpdate : public FirmwareRoad, public testing::WithParamInterface<CutCase>
{
};
}

// The update ends after about 30 %; the program connects to the drive again
// at once, and once more from a new document.
TEST_P(CutFirmwareUpdate, LeavesTheDriveShownWithItsFirmwareIncompleteAndOffersTheUpdate)
{
    const CutCase& c = GetParam();
    MainFrame* frame = ConnectAndRead();
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ("ok", drive.Control(c.fault));
    CutUpdateBoxes boxes(drive, c, wxID_NO);
    ASSERT_NO_FATAL_FAILURE(UpdateFromTheMenu(frame, Fixture("firmware-4.05.rec")));
    EXPECT_EQ("ok incomplete", drive.Control("firmware")) << "the emulator runs its loader";
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return boxes.Offers() == 1; }, WaitMs)) << "the update is offered";
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_TRUE(std::any_of(boxes.messages.begin(), boxes.messages.end(), [](const wxString& m) {
        return m.StartsWith("The drive's firmware is incomplete: the update ended");
    })) << "the cut update says so";
    InverterDocument* document = DocumentOf(frame);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(InverterDocument::StateReading, document->GetState()) << "never ready";
    EXPECT_EQ("Firmware incomplete", StateFieldText(frame));
    // Nothing else was asked of the loader: no read failed, no second offer.
    const size_t shown = boxes.messages.size();
    kqtest::RunEventsUntil([] { return false; }, 1500);
    EXPECT_EQ(shown, boxes.messages.size()) << boxes.messages.back();
    EXPECT_EQ("Firmware incomplete", StateFieldText(frame));
    kqtest::Shot(frame, std::string("firmware_incomplete_") + c.name);

    // A new connect to the drive finds it the same.
    application.App().GetDocManager()->CloseDocument(document, true);
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return FreeFrame() != nullptr; }));
    FreeFrame()->ConnectToPort(MovrixPort);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return boxes.Offers() == 2; }, WaitMs)) << "the update is offered";
    frame = DriveFrameIn(InverterDocument::StateReading, 1000);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("Firmware incomplete", StateFieldText(frame));
    EXPECT_EQ(shown + 1, boxes.messages.size()) << boxes.messages.back();
    EXPECT_EQ("ok incomplete", drive.Control("firmware"));
}

INSTANTIATE_TEST_SUITE_P(Faults, CutFirmwareUpdate, testing::ValuesIn(CutCases),
                         [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// The line stays cut after the update: the program has said the firmware is
// incomplete, and the state field says so too while the drive is away.
TEST_F(FirmwareRoad, ACutUpdateWithTheDriveAwayIsShownWithItsFirmwareIncomplete)
{
    MainFrame* frame = ConnectAndRead();
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ("ok", drive.Control(CutCases[0].fault));
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(UpdateFromTheMenu(frame, Fixture("firmware-4.05.rec")));
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            return std::any_of(boxes.Boxes().begin(), boxes.Boxes().end(), [](const kqx::MessageBoxRequest& box) {
                return box.message.StartsWith("The drive's firmware is incomplete: the update ended");
            });
        },
        WaitMs))
        << "the cut update says so";
    InverterDocument* document = DocumentOf(frame);
    ASSERT_NE(nullptr, document);
    kqtest::RunEventsUntil([&] { return StateFieldText(frame) == "Firmware incomplete"; }, 3000);
    EXPECT_EQ("Firmware incomplete", StateFieldText(frame));
    EXPECT_FALSE(document->IsLinkOnline()) << "the drive is away";
    kqtest::Shot(frame, "firmware_incomplete_drive_away");
}

namespace
{
// The answer to the offer of the update once the port has gone.
class UpdateCutByALostPort : public FirmwareRoad, public testing::WithParamInterface<int>
{
};
}

// The drive's port goes while the update programs the flash (an adapter
// pulled; here the emulator ends): both errors are closed and the offer of
// the update answered. Answered No, the status bar shows the firmware
// incomplete and the link as it is, gone, never connected; answered Yes, the
// update offered finds no drive, and the window ends with its document.
TEST_P(UpdateCutByALostPort, ShowsTheLinkGone)
{
    const bool again = GetParam() == wxID_YES;
    MainFrame* frame = ConnectAndRead();
    ASSERT_NE(nullptr, frame);
    auto* status = wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar);
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(2, status->GetConnectionState());
    // The line goes at the program's next request once the drive runs its
    // loader and programs its flash.
    bool unplugged = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!unplugged && drive.Control("firmware") == "ok incomplete")
        {
            unplugged = true;
            EXPECT_TRUE(drive.Unplug());
        }
    });
    watch.Start(5);
    std::vector<wxString> messages;
    const kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
        messages.push_back(box.message);
        return box.message == OfferText ? GetParam() : box.DefaultButton();
    });
    UpdateFromTheMenu(frame, Fixture("firmware-4.05.rec"));
    const auto offered = [&] { return std::find(messages.begin(), messages.end(), OfferText) != messages.end(); };
    EXPECT_TRUE(kqtest::RunEventsUntil(offered, WaitMs)) << "the update is offered";
    watch.Stop();
    EXPECT_TRUE(unplugged) << "the port went while the update programmed the flash";
    EXPECT_EQ(0, drive.WaitForEnd());
    if (again)
    {
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return FreeFrame() != nullptr; }, WaitMs))
            << "the window stays as the start page";
        kqx::SetMessageBoxResponder(previous);
        return;
    }
    kqx::SetMessageBoxResponder(previous);
    InverterDocument* document = DocumentOf(frame);
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return StateFieldText(frame) == "Firmware incomplete"; }, WaitMs));
    EXPECT_FALSE(document->IsLinkOnline()) << "the port is gone";
    EXPECT_EQ(1, status->GetConnectionState()) << "the lamp shows the link as it is";
    // The frame's refresh runs on: the lamp keeps showing the link gone.
    for (int refresh = 0; refresh < 3; ++refresh)
    {
        frame->UpdateFromDocument();
        EXPECT_EQ(1, status->GetConnectionState()) << "refresh " << refresh;
    }
    EXPECT_EQ(1, status->GetShownConnectionState());
    kqtest::Shot(frame, "firmware_incomplete_port_gone");
}

INSTANTIATE_TEST_SUITE_P(Offer, UpdateCutByALostPort, testing::Values(int(wxID_NO), int(wxID_YES)),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == wxID_YES ? "UpdateAgain" : "NotNow");
                         });

// The offer of the update is shown whole: the box fits on the display, and
// its lines hold every word of the question.
TEST_F(FirmwareRoad, TheOfferOfTheUpdateFitsOnTheDisplayWithEveryWord)
{
    kqx::MessageDialog offer(FreeFrame(), OfferText, wxTheApp->GetAppDisplayName(),
                             kqx::MsgYes | kqx::MsgNo | kqx::MsgIconWarning);
    offer.Show();
    kqtest::FlushEvents();
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(FreeFrame())).GetClientArea();
    EXPECT_LE(offer.GetSize().x, area.width);
    wxString shown;
    for (wxWindow* child : offer.GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            shown << text->GetLabel() << ' ';
    wxString words(OfferText);
    words.Replace("\n", " ");
    shown.Replace("\n", " ");
    shown.Trim();
    EXPECT_EQ(words, shown);
    // No line is wider than the room the box gives it.
    for (wxWindow* child : offer.GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            EXPECT_LE(text->GetBestSize().x, std::min(text->GetSize().x, offer.GetClientSize().x - text->GetPosition().x))
                << text->GetLabel();
    kqtest::SaveScreenshot(&offer, "firmware_incomplete_offer");
    offer.Hide();
}

// The offer taken: the file picked, the update runs and the drive is read as usual.
TEST_F(FirmwareRoad, TheOfferedUpdateBringsTheDriveBack)
{
    MainFrame* frame = ConnectAndRead();
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ("ok", drive.Control(CutCases[1].fault));
    CutUpdateBoxes boxes(drive, CutCases[1], wxID_YES);
    kqtest::FileDialogAnswer answer(Fixture("firmware-4.05.rec"));
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Firmware Update"}));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return answer.captions.size() == 2; }, WaitMs))
        << "the file is asked again for the offered update";
    frame = DriveFrameIn(InverterDocument::StateReady);
    ASSERT_NE(nullptr, frame) << "the drive is read";
    EXPECT_EQ("ok 0405", drive.Control("firmware"));
    EXPECT_EQ(1u, boxes.Offers());
    EXPECT_NE("Firmware incomplete", StateFieldText(frame));
}

// The drive runs the new version after the update, and answers the actual
// values that version added: a new connect reads everything, and the live
// values for a while, without a message.
TEST_F(FirmwareRoad, TheUpdatedDriveConnectsWithoutAMessage)
{
    MainFrame* frame = ConnectAndRead();
    ASSERT_NE(nullptr, frame);
    {
        kqtest::ExpectMessageBoxes boxes;
        ASSERT_NO_FATAL_FAILURE(UpdateFromTheMenu(frame, Fixture("firmware-4.05.rec")));
        ASSERT_EQ("ok 0405", drive.Control("firmware"));
        // The read set is not saved.
        boxes.Answer(wxID_CLOSE);
        application.App().GetDocManager()->CloseDocument(DocumentOf(frame), true);
        ASSERT_TRUE(kqtest::RunEventsUntil([] { return FreeFrame() != nullptr; }));
    }
    kqtest::ExpectMessageBoxes boxes;
    FreeFrame()->ConnectToPort(MovrixPort);
    frame = DriveFrameIn(InverterDocument::StateReady, 30000);
    if (frame)
        kqtest::RunEventsUntil([] { return false; }, 3000);
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    ASSERT_NE(nullptr, frame) << "the drive is read";
    EXPECT_EQ(0x40005u, DocumentOf(frame)->GetDeviceVersion());
    EXPECT_NE("Firmware incomplete", StateFieldText(frame));
    EXPECT_FALSE(StateFieldText(frame).empty());
}

namespace
{
// Shows the offer of the update as the user sees it, a modal box that stays
// open, and answers every other box with its default. A timer ends the offer
// after a while should nothing else end it.
class OfferLeftOpen
{
public:
    OfferLeftOpen()
    {
        m_previous = kqx::SetMessageBoxResponder([this](const kqx::MessageBoxRequest& box) {
            if (box.message != OfferText)
            {
                others.push_back(box.message);
                return box.DefaultButton();
            }
            ++offers;
            wxWeakRef<wxWindow> over(box.parent);
            wxDocument* document = shelltest::DocumentOf(wxDynamicCast(box.parent, MainFrame));
            wxTimer giveUp;
            giveUp.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* dialog = wxDynamicCast(window, kqx::MessageDialog); dialog && dialog->IsModal())
                    {
                        timedOut = true;
                        dialog->EndModal(wxID_YES);
                    }
            });
            giveUp.StartOnce(20000);
            const int answer = kqx::ShowMessageDialog(box);
            giveUp.Stop();
            const wxDocVector open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
            windowKept = over.get() != nullptr;
            documentKept = std::find(open.begin(), open.end(), document) != open.end();
            // Any answer but Yes: nothing is asked of a drive that is gone.
            return answer == wxID_YES ? int(wxID_NO) : answer;
        });
    }
    ~OfferLeftOpen() { kqx::SetMessageBoxResponder(m_previous); }
    OfferLeftOpen(const OfferLeftOpen&) = delete;
    OfferLeftOpen& operator=(const OfferLeftOpen&) = delete;

    int offers = 0;
    bool timedOut = false;
    bool windowKept = false;
    bool documentKept = false;
    std::vector<wxString> others;

private:
    kqx::MessageBoxResponder m_previous;
};

class OfferOpenWhenTheDriveIsLost : public FirmwareRoad, public testing::WithParamInterface<bool>
{
};
}

// The update is cut and the drive stays silent: the offer of the update is
// open when the new connect fails ("E122 ..."), and the drive's document
// closes. The offer ends first, as cancelled, with its window and document
// still there; then the document goes, and with a file open in another window
// its window goes with it.
TEST_P(OfferOpenWhenTheDriveIsLost, EndsAsCancelledBeforeTheDocumentAndItsWindowGo)
{
    const bool secondWindow = GetParam();
    kqtest::TempDir dir;
    wxDocument* file = nullptr;
    if (secondWindow)
    {
        ASSERT_TRUE(wxCopyFile(kqtest::BuiltProgramDir() + "/files/@SIMULATOR@.mxp", dir.File("own7.mxp")));
        file = application.App().GetDocManager()->CreateDocument(dir.File("own7.mxp"), wxDOC_SILENT);
        ASSERT_NE(nullptr, file);
        ASSERT_TRUE(kqtest::RunEventsUntil([] { return FreeFrame() == nullptr; }));
    }
    wxDocManager* manager = application.App().GetDocManager();
    MainFrame* first = nullptr;
    {
        kqtest::ExpectMessageBoxes boxes;
        if (secondWindow)
        {
            first = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
            first->ConnectToPort(MovrixPort);
        }
        else
            FreeFrame()->ConnectToPort(MovrixPort);
    }
    MainFrame* frame = DriveFrameIn(InverterDocument::StateReady);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(secondWindow ? 2u : 1u, kqx::DocFrame::GetFrameList().size());
    InverterDocument* document = DocumentOf(frame);
    ASSERT_EQ("ok", drive.Control("release off"));
    ASSERT_EQ("ok", drive.Control("silent-after 30"));
    OfferLeftOpen boxes;
    ASSERT_NO_FATAL_FAILURE(UpdateFromTheMenu(frame, Fixture("firmware-4.05.rec")));
    EXPECT_EQ("ok incomplete", drive.Control("firmware"));
    const auto documentOpen = [&] {
        const wxDocVector open = manager->GetDocumentsVector();
        return std::find(open.begin(), open.end(), document) != open.end();
    };
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return boxes.offers == 1 && !documentOpen(); }, WaitMs))
        << "offers " << boxes.offers;
    EXPECT_FALSE(boxes.timedOut) << "the offer was ended by the close";
    EXPECT_TRUE(boxes.windowKept) << "the window went under its own box";
    EXPECT_TRUE(boxes.documentKept) << "the document went under its own box";
    EXPECT_TRUE(std::find(boxes.others.begin(), boxes.others.end(), "E122 Cannot load data from Device!") !=
                boxes.others.end());
    kqtest::FlushEvents();
    if (secondWindow)
    {
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; }))
            << "the drive's window goes";
        EXPECT_EQ(file, kqx::DocFrame::GetFrameList().front()->GetDocument());
    }
    else
        EXPECT_NE(nullptr, FreeFrame()) << "the window stays as the start page";
    EXPECT_EQ("ok incomplete", drive.Control("firmware"));
}

INSTANTIATE_TEST_SUITE_P(Windows, OfferOpenWhenTheDriveIsLost, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FileInAnotherWindow" : "OneWindow");
                         });
