// The error state panel on a first-family document connected to the drive
// emulator's QS drive: two raised errors are listed with their stored values
// and counters, Reset acknowledges them at the drive, Delete clears the
// counters, and a failing acknowledgement is reported with E260. On a
// second-family drive a fault is one code row that Reset clears.
#include <gtest/gtest.h>

#include "control/controlitemerror.h"
#include "core/documenttestsupport.h"
#include "monitoring/errorstatepanel.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdeleteerrorhistoryreplywxevent.h"
#include "movrix/movrixerrorackreplywxevent.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <chrono>

namespace
{
const char PortText[] = "serial.spf:COM5";

// The button's command, as a click gives it.
void Press(wxButton* button)
{
    wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
    pressed.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(pressed);
}

class ErrorStateWithEmulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        ASSERT_NO_FATAL_FAILURE(mxtest::ConnectOnline(doc, PortText, listener));
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(1000, 700));
        main->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    void TearDown() override
    {
        if (main)
            main->Destroy();
        kqtest::FlushEvents();
    }
    template <typename Condition>
    bool HandleRepliesUntil(Condition condition)
    {
        return mxtest::HandleRepliesUntil(doc, condition);
    }
    // The read dialog reads the identification, the operating times and the
    // error words after the parameters; here the test does before it makes the panel.
    void MakePanel(ErrorStatePanel*& panel)
    {
        for (uint32_t id : {0x50000u, 0x40000u, 0x130000u, 0x7008Du, 0x70075u, 0x70076u, 0x70077u})
            ASSERT_TRUE(RequestMovrixValue(static_cast<MovrixComThread*>(doc.GetComThread()), id));
        ASSERT_TRUE(HandleRepliesUntil([&] { return doc.HasParameter(0x70077); }));
        ASSERT_TRUE(doc.IsVariantQS());
        panel = new ErrorStatePanel(&doc, main);
        main->GetSizer()->Add(panel, 1, wxEXPAND);
        main->Show();
        main->Layout();
    }
    // Refreshes until the current-error item shows the count.
    bool RefreshUntilErrors(ErrorStatePanel* panel, int count)
    {
        auto* item = static_cast<ControlItemError*>(panel->GetCurrentErrorItem());
        return HandleRepliesUntil([&] {
            if (item->GetErrorCount() == count)
                return true;
            if (doc.HandleQueued() == 0)
                panel->RequestErrorState();
            return false;
        });
    }
    kqtest::ScopedProgramFolder folder{true};
    // The service level, at which the counters and Delete show.
    fake::ScopedAccessLevel access{3};
    kqtest::ExpectMessageBoxes boxes;
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator{{"--manual-clock"}};
    mxtest::TestMovrixDocument doc{[] { return new MovrixComThread; }};
    fake::ReplyRecorder listener;
    wxFrame* main = nullptr;
};
}

TEST_F(ErrorStateWithEmulator, TwoRaisedErrorsAreListedAcknowledgedAtTheDriveAndTheirCountersDeleted)
{
    // The description's two records are history: no error is current.
    ASSERT_EQ(emulator.Control("errors"), "ok 0");
    ASSERT_EQ(emulator.Control("raise 3"), "ok");
    ASSERT_EQ(emulator.Control("raise 40"), "ok");
    ErrorStatePanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakePanel(panel));
    auto* item = static_cast<ControlItemError*>(panel->GetCurrentErrorItem());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(RefreshUntilErrors(panel, 2));
    wxListCtrl* current = item->GetList();
    EXPECT_NE(kqtest::RowWithText(current, 1, "3"), -1);
    EXPECT_NE(kqtest::RowWithText(current, 1, "40"), -1);
    // The chronology holds the description's two records and the raised ones;
    // the counters count the raised errors once more than the description.
    ASSERT_TRUE(panel->IsHistoryShown());
    ASSERT_TRUE(HandleRepliesUntil([&] {
        if (doc.HandleQueued() == 0)
            panel->RequestErrorState();
        return panel->GetChronologyList()->GetItemCount() >= 4;
    })) << panel->GetChronologyList()->GetItemCount();
    kqtest::SaveScreenshot(main, "errorstate_emulator_two_errors");
    wxListCtrl* counters = panel->GetCountersList();
    ASSERT_NE(counters, nullptr);
    ASSERT_TRUE(HandleRepliesUntil([&] {
        if (doc.HandleQueued() == 0)
            panel->RequestErrorState();
        return kqtest::RowWithText(counters, 1, "3") != -1;
    }));
    const long row3 = kqtest::RowWithText(counters, 1, "3");
    EXPECT_EQ(counters->GetItemText(row3, 3), "2");

    ASSERT_NE(item->GetResetButton(), nullptr);
    Press(item->GetResetButton());
    ASSERT_TRUE(RefreshUntilErrors(panel, 0));
    EXPECT_EQ(emulator.Control("errors"), "ok 0");
    EXPECT_EQ(emulator.Control("words"), "ok 0 0 0 0");
    // The acknowledgement ends the current errors only: refreshed a few
    // times, the chronology and the counters keep everything.
    int refreshes = 0;
    ASSERT_TRUE(HandleRepliesUntil([&] {
        if (doc.HandleQueued() == 0)
        {
            panel->RequestErrorState();
            ++refreshes;
        }
        return refreshes > 4 || panel->GetChronologyList()->GetItemCount() < 4;
    }));
    EXPECT_EQ(4, panel->GetChronologyList()->GetItemCount());
    EXPECT_NE(-1, kqtest::RowWithText(panel->GetChronologyList(), 3, "40"));
    EXPECT_EQ(counters->GetItemText(kqtest::RowWithText(counters, 1, "3"), 3), "2");

    // Delete empties the history: chronology and counters.
    ASSERT_NE(panel->GetDeleteButton(), nullptr);
    Press(panel->GetDeleteButton());
    ASSERT_TRUE(HandleRepliesUntil([&] {
        if (doc.HandleQueued() == 0)
            panel->RequestErrorState();
        return kqtest::RowWithText(panel->GetChronologyList(), 2, "No error") != -1 &&
               (panel->GetCountersList()->GetItemCount() == 0 ||
                kqtest::RowWithText(panel->GetCountersList(), 1, "3") == -1);
    }));
    EXPECT_EQ(1, panel->GetChronologyList()->GetItemCount());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// At User level a few error numbers stand for internal faults and read as
// the drive's "internal error"; the faults of the drive's own history are
// faults a user acts on, so each is listed under its own name, as at the
// developer's level.
TEST_F(ErrorStateWithEmulator, AtUserLevelTheHistoryNamesEachFaultAsTheDeveloperSeesIt)
{
    fake::ScopedAccessLevel user{2};
    ErrorStatePanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakePanel(panel));
    wxListCtrl* chronology = panel->GetChronologyList();
    ASSERT_TRUE(HandleRepliesUntil([&] {
        if (doc.HandleQueued() == 0)
            panel->RequestErrorState();
        return chronology->GetItemCount() >= 2 && kqtest::RowWithText(chronology, 2, "No error") == -1;
    })) << chronology->GetItemCount();
    int numberColumn = -1;
    int messageColumn = -1;
    for (int column = 0; column < chronology->GetColumnCount(); ++column)
    {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        chronology->GetColumn(column, heading);
        if (heading.GetText() == "Number")
            numberColumn = column;
        else if (heading.GetText() == "Message")
            messageColumn = column;
    }
    ASSERT_GT(numberColumn, 0);
    ASSERT_GT(messageColumn, 0);
    const wxString standIn = doc.GetDeviceErrorText(5);
    for (long row = 0; row < chronology->GetItemCount(); ++row)
    {
        long number = 0;
        ASSERT_TRUE(chronology->GetItemText(row, numberColumn).ToLong(&number));
        wxString named;
        {
            fake::ScopedAccessLevel developer{5};
            named = doc.GetDeviceErrorText(static_cast<int32_t>(number));
        }
        SCOPED_TRACE(testing::Message() << "error " << number << " " << named);
        EXPECT_NE(standIn, named) << "a fault of the history is no internal error";
        EXPECT_EQ(named.ToStdString(), chronology->GetItemText(row, messageColumn).ToStdString());
    }
    kqtest::SaveScreenshot(main, "errorstate_user_level_history");
}

TEST_F(ErrorStateWithEmulator, AnAcknowledgementTheDriveRefusesIsReportedAndTheErrorStays)
{
    ASSERT_EQ(emulator.Control("raise 3"), "ok");
    ErrorStatePanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakePanel(panel));
    auto* item = static_cast<ControlItemError*>(panel->GetCurrentErrorItem());
    ASSERT_TRUE(RefreshUntilErrors(panel, 1));
    ASSERT_EQ(emulator.Control("fail 133 5"), "ok");
    ASSERT_NE(item->GetResetButton(), nullptr);
    Press(item->GetResetButton());
    ASSERT_TRUE(HandleRepliesUntil([&] { return !boxes.Boxes().empty(); }));
    EXPECT_EQ("E260 Sending error acknowledge failed!", boxes.Boxes()[0].message);
    EXPECT_EQ(emulator.Control("words"), "ok 4 0 0 0");
}

// Reset and Delete are answered at the document: a window closed while the
// drive has not answered yet is never reached by the answer (AddressSanitizer
// reports any use of it), and its failure is shown by nobody.
TEST_F(ErrorStateWithEmulator, AnAnswerAfterTheWindowClosedReachesNoWindow)
{
    struct Case
    {
        const char* what;
        wxButton* (*button)(ErrorStatePanel*);
        wxEventType reply;
    };
    const Case cases[] = {
        {"Reset", [](ErrorStatePanel* panel) { return static_cast<ControlItemError*>(panel->GetCurrentErrorItem())->GetResetButton(); },
         EVT_MOVRIX_ERROR_ACK_REPLY},
        {"Delete", [](ErrorStatePanel* panel) { return panel->GetDeleteButton(); }, EVT_MOVRIX_DELETE_ERROR_HISTORY_REPLY},
    };
    ASSERT_EQ(emulator.Control("raise 3"), "ok");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ErrorStatePanel* panel = nullptr;
        ASSERT_NO_FATAL_FAILURE(MakePanel(panel));
        ASSERT_TRUE(RefreshUntilErrors(panel, 1));
        ASSERT_TRUE(HandleRepliesUntil([&] {
            if (doc.HandleQueued() == 0)
                panel->RequestErrorState();
            return panel->GetChronologyList()->GetItemCount() >= 1 && panel->GetDeleteButton()->IsEnabled();
        }));
        wxButton* button = c.button(panel);
        ASSERT_NE(button, nullptr);
        // The drive keeps silent: the command ends only after its time-outs,
        // long after the window has gone.
        ASSERT_EQ(emulator.Control("silence on"), "ok");
        bool answered = false;
        const auto seen = [&](wxCommandEvent& event) {
            answered = true;
            event.Skip();
        };
        static_cast<wxEvtHandler&>(doc).Bind(wxEventTypeTag<wxCommandEvent>(c.reply), seen);
        Press(button);
        panel->Destroy();
        EXPECT_TRUE(HandleRepliesUntil([&] { return answered; }));
        static_cast<wxEvtHandler&>(doc).Unbind(wxEventTypeTag<wxCommandEvent>(c.reply), seen);
        ASSERT_EQ(emulator.Control("silence off"), "ok");
        kqtest::FlushEvents();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// A second-family drive reports a fault as one code: the current-error item
// lists it as one row with the drive's text for it, and Reset ends the fault
// at the drive, after which the item shows no error.
TEST(ErrorStateWithSecondFamily, AFaultShowsItsCodeRowAndTheResetClearsItAtTheDrive)
{
    using kqtest::NubraxoLine;
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line{ports, 16};
    ASSERT_TRUE(line.Emulator().IsRunning());
    nxtest::TestNubraxoDocument doc;
    ASSERT_NO_FATAL_FAILURE(nxtest::ReadToOnline(doc, line.PortText(NubraxoLine::StandardDrive)));
    ASSERT_EQ("ok", line.Emulator().Control("fault 1 9"));

    wxFrame* main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(700, 400));
    main->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* panel = new ErrorStatePanel(&doc, main);
    main->GetSizer()->Add(panel, 1, wxEXPAND);
    main->Show();
    main->Layout();
    // GTK draws the buttons of a window without the focus in grey, as if they
    // were disabled: the picture shows the window as its user sees it.
    ASSERT_TRUE(kqtest::ActivateAndWait(main));
    auto* item = dynamic_cast<ControlItemError*>(panel->GetCurrentErrorItem());
    ASSERT_NE(nullptr, item);
    const auto refreshUntil = [&](int count) {
        return nxtest::HandleRepliesUntil(doc, [&] {
            wxTheApp->Yield(true);
            if (item->GetErrorCount() == count)
                return true;
            if (doc.HandleQueued() == 0)
                panel->RequestErrorState();
            return false;
        });
    };
    ASSERT_TRUE(refreshUntil(1));
    wxListCtrl* list = item->GetList();
    ASSERT_EQ(1, list->GetItemCount());
    EXPECT_EQ("9", list->GetItemText(0, 1));
    EXPECT_EQ(doc.GetDeviceErrorText(9), list->GetItemText(0, 2));
    kqtest::SaveScreenshot(main, "errorstate_second_family_fault");

    ASSERT_NE(nullptr, item->GetResetButton());
    ASSERT_TRUE(item->GetResetButton()->IsEnabled());
    Press(item->GetResetButton());
    ASSERT_TRUE(refreshUntil(0));
    EXPECT_NE(std::string::npos, line.Emulator().Control("status 1").find("state 0 error 0"));
    EXPECT_EQ("No error", list->GetItemText(0, 2));
    EXPECT_TRUE(boxes.Boxes().empty());
    main->Destroy();
    kqtest::FlushEvents();
}
