// The self-commissioning wizard's window on a first-family document whose
// drive state the test sets: a run through every page to Done with clicks,
// the question before Cancel while the drive measures, a start answer that
// arrives after the wizard closed, the Error page after a refused start, a
// fault during the initialisation and a lost link, and what the pages look like.
#include <gtest/gtest.h>

#include "common.wx/parameters/propertymap.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "movrix/movrixstartselfcomreplywxevent.h"
#include "nubraxo/nubraxodevicedocument.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "parameters/selfcommissioning.h"
#include "selfcommissioningtestsupport.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <memory>

namespace
{
using namespace SelfComSteps;

// AnswerYes and AnswerNo are what the tests hand to ExpectMessageBoxes::Answer to choose the reply
// to the question before Cancel.
constexpr int AnswerYes = 5103;
constexpr int AnswerNo = 5104;

// The value as a reply would store it, and its notification.
void SetDriveValue(InverterDocument& document, uint32_t id, const kq::TypedValue& value)
{
    // The value is stored before the notification goes out, so that whoever reacts to the key
    // already finds the new value in the document.
    document.GetParameters()->CreateAndSetProperty(id, "value", value, kq::CreateOrSet, nullptr);
    document.NotifyKey(id);
}

// A drive document without a link: the test plays the drive's state, and the
// start and the reads that the wizard asks for are recorded.
template <class Base>
class WizardDocument : public Base
{
public:
    // Nothing is sent. Returning true tells the wizard that the request went out, and the answer
    // comes only when a test queues an event to startHandler.
    bool StartSelfCommissioning(wxEvtHandler* handler) override
    {
        startHandler = handler;
        ++starts;
        return true;
    }
    bool ReadFilterGroupParameters() override
    {
        ++filterGroupReads;
        return true;
    }
    // The leading :: is needed: inside the class this member hides the free function of the same
    // name, and an unqualified call would not find the version with three arguments.
    void SetDriveValue(uint32_t id, const kq::TypedValue& value) { ::SetDriveValue(*this, id, value); }
    // The handler of the latest start, not owned here. It is not cleared when the wizard closes,
    // which the test of the late answer relies on.
    wxEvtHandler* startHandler = nullptr;
    int starts = 0;
    int filterGroupReads = 0;
};

// Drives one wizard per test without its modal loop, so the test body itself plays both the user
// (Click) and the drive (State, Speed, DeliverStart). A test for the second family has to redirect
// shown before it calls State or Open.
class SelfCommissioningTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The document opens a copy in the temporary directory, so the file in the program folder
        // stays untouched for other tests.
        const wxString path = dir.File("drive.mxp");
        ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), path));
        ASSERT_TRUE(document.OnOpenDocument(path));
        ASSERT_TRUE(document.IsMovrixDocument());
        // The interval is a static setting that outlives the test, so the old one is kept for
        // TearDown. These documents have no link, and a running poll would lead to the Error page,
        // as the last test of this fixture's first family shows with 50.
        previousInterval = SelfCommissioning::SetPollInterval(0);
    }
    void TearDown() override
    {
        // The weak reference is null once the wizard has destroyed itself, so it is destroyed here
        // only if a test left it open.
        if (wizard)
            wizard->Destroy();
        // Destroy only schedules the deletion of a top-level window. The events are run here so
        // that the wizard is gone before the documents it points to are destructed.
        kqtest::FlushEvents();
        SelfCommissioning::SetPollInterval(previousInterval);
    }
    SelfCommissioning* Open()
    {
        wizard = new SelfCommissioning(shown, nullptr, SelfCommissioning::MakeTitle(shown),
                                       SelfCommissioning::LoadSelfComBitmap());
        // ShowPage is used in place of RunWizard, which would block in its own loop until the
        // wizard ends and leave the test no chance to act.
        wizard->ShowPage(wizard->GetIntroPage());
        EXPECT_TRUE(kqtest::ActivateAndWait(wizard));
        return wizard;
    }
    // The null check comes first because the wizard may already be deleted, not just hidden, when
    // a test asks.
    bool Closed() const { return !wizard || !wizard->IsShown(); }
    wxButton* Button(int id) const { return wxDynamicCast(wizard->FindWindow(id), wxButton); }
    // A user's click on the wizard's button, and the events it causes.
    void Click(int id)
    {
        wxButton* button = Button(id);
        ASSERT_NE(nullptr, button);
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        const wxRect rect = button->GetScreenRect();
        // The page is remembered before the click, since the wait below recognises the effect of
        // the click by the page having changed.
        wxWizardPage* before = wizard->GetCurrentPage();
        // The click goes to the middle of the button in screen coordinates: a button at (100, 200)
        // of size 80 x 30 is hit at (140, 215).
        kqtest::ClickAt(rect.GetPosition() + rect.GetSize() / 2);
        // The wait ends when the wizard closes, when the page changes or at the time-out, and its
        // result is not checked. A click that changes nothing, such as a Cancel answered with No,
        // therefore waits the full time. Callers check the outcome with ExpectPage or Closed.
        kqtest::RunEventsUntil([&] { return Closed() || wizard->GetCurrentPage() != before; }, 3000);
    }
    void ExpectPage(wxWizardPage* page)
    {
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wizard->GetCurrentPage() == page; }))
            << "the page shown says: " << sctest::PageText(wizard->GetCurrentPage());
    }
    // Sets the drive state and lets its notification arrive.
    void State(uint32_t state)
    {
        // The state goes to the document in shown, so this works for both families. The numbers
        // mean different things in each: 3 is ready for the first family, while the second asks
        // for the release input at 3 and is ready at 0.
        SetDriveValue(*shown, DriveStateId, kq::TypedValue(state));
        kqtest::FlushEvents();
    }
    void Speed(double speed)
    {
        // The speed goes to the first family's document whatever shown points to; the second
        // family's test does without a speed.
        document.SetDriveValue(SpeedId, kq::TypedValue(speed));
        kqtest::FlushEvents();
    }
    void Shot(const wxString& name)
    {
        // The toolkit fades a button's enabled state in: the picture waits for
        // the fade, so that it shows the buttons as the user then sees them.
        kqtest::RunEventsUntil([] { return false; }, 400);
        kqtest::SaveScreenshot(wizard, name);
    }
    // The start and activation pages are reached through the chain of GetNext calls from the
    // standstill page, so both helpers depend on the page order and need an open wizard.
    wxWizardPage* StartPage() const { return wizard->GetStandstillPage()->GetNext(); }
    wxWizardPage* ActivatePage() const { return StartPage()->GetNext(); }
    void DeliverStart(int32_t result)
    {
        ASSERT_NE(nullptr, document.startHandler);
        // QueueEvent takes ownership of the event, so it is not deleted here. The event type is
        // the first family's; the test of the second family queues its own type instead.
        document.startHandler->QueueEvent(new MovrixStartSelfComReplyWxEvent(result));
        kqtest::FlushEvents();
    }

    // Members are destructed in reverse order, so the documents go before the temporary directory,
    // the configuration and the program folder. Keep these three declared first.
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::TempDir dir;
    WizardDocument<MovrixDeviceDocument> document;
    WizardDocument<NubraxoDeviceDocument> nubraxo;
    // The document the wizard runs for.
    InverterDocument* shown = &document;
    // A wizard shown without its modal loop destroys itself when it ends.
    wxWeakRef<SelfCommissioning> wizard;
    int previousInterval = 0;
};

TEST_F(SelfCommissioningTest, ARunThroughEveryPageToDone)
{
    // The drive starts out neither ready nor at standstill, so that the release page and the
    // standstill page are each first seen with Next blocked.
    State(2);
    Speed(12.5);
    Open();
    EXPECT_TRUE(SelfCommissioning::LoadSelfComBitmap().IsOk());
    EXPECT_EQ("&Next", Button(wxID_FORWARD)->GetLabel());
    EXPECT_EQ("&Cancel", Button(wxID_CANCEL)->GetLabel());
    Shot("selfcom_1_intro");

    Click(wxID_FORWARD);
    ExpectPage(wizard->GetReleasePage());
    SelfComPageRelease* release = wizard->GetReleasePage();
    EXPECT_EQ(" Please assert the release input! ", release->GetHint()->GetLabel());
    EXPECT_EQ(wxColour(255, 215, 0), release->GetHint()->GetBackgroundColour());
    EXPECT_FALSE(Button(wxID_FORWARD)->IsEnabled());
    Shot("selfcom_2_release_missing");
    State(5);
    EXPECT_EQ(" Please clear faults! ", release->GetHint()->GetLabel());
    EXPECT_EQ(wxColour(255, 64, 64), release->GetHint()->GetBackgroundColour());
    State(3);
    EXPECT_TRUE(release->GetHint()->GetLabel().empty());
    EXPECT_TRUE(Button(wxID_FORWARD)->IsEnabled());
    EXPECT_EQ(document.GetActualStateText(3), release->GetStateCtrl()->GetValue());
    Shot("selfcom_3_release_ready");

    Click(wxID_FORWARD);
    ExpectPage(wizard->GetStandstillPage());
    EXPECT_EQ(" Please switch off the inverter! ", wizard->GetStandstillPage()->GetHint()->GetLabel());
    EXPECT_FALSE(Button(wxID_FORWARD)->IsEnabled());
    Shot("selfcom_4_standstill_turning");
    // Only a speed of exactly zero changes the hint to the standstill text; until here the 12.5
    // set at the start still applied.
    Speed(0.0);
    EXPECT_EQ("Please make sure that the motor doesn't rotate.", wizard->GetStandstillPage()->GetHint()->GetLabel());
    Shot("selfcom_5_standstill");

    Click(wxID_FORWARD);
    ExpectPage(StartPage());
    Shot("selfcom_6_start");

    Click(wxID_FORWARD);
    ExpectPage(ActivatePage());
    // Showing the activation page is what asks for the start. Both buttons then stay disabled
    // until the answer comes.
    EXPECT_EQ(1, document.starts);
    EXPECT_FALSE(Button(wxID_FORWARD)->IsEnabled());
    EXPECT_FALSE(Button(wxID_BACKWARD)->IsEnabled());
    Shot("selfcom_7_activating");

    DeliverStart(0);
    ExpectPage(wizard->GetProcessActivePage());
    Shot("selfcom_8_active");
    // State 4 is the measurement, and its repetition must not move the page. The first other state
    // without a fault, here 1, ends it and leads to the initialisation, which state 3 then
    // completes.
    State(4);
    State(4);
    State(1);
    ExpectPage(wizard->GetProcessResetPage());
    Shot("selfcom_9_init");
    State(3);
    ExpectPage(wizard->GetDonePage());
    // Reaching the Done page reads the filter group once. The same check after Finish makes sure
    // that closing the wizard does not read it again.
    EXPECT_EQ(1, document.filterGroupReads);
    EXPECT_FALSE(Button(wxID_CANCEL)->IsShown());
    EXPECT_EQ("&Finish", Button(wxID_FORWARD)->GetLabel());
    EXPECT_TRUE(Button(wxID_FORWARD)->IsEnabled());
    Shot("selfcom_10_done");

    Click(wxID_FORWARD);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Closed(); }));
    EXPECT_EQ(1, document.filterGroupReads);
}

TEST_F(SelfCommissioningTest, GoingBackWhenTheDriveLeavesReadinessOrStandstill)
{
    State(3);
    Speed(0.0);
    Open();
    Click(wxID_FORWARD);
    Click(wxID_FORWARD);
    ExpectPage(wizard->GetStandstillPage());
    // Losing readiness leads back to the release page, although the speed is still zero.
    State(2);
    ExpectPage(wizard->GetReleasePage());
    State(3);
    Click(wxID_FORWARD);
    Click(wxID_FORWARD);
    ExpectPage(StartPage());
    // With the drive still ready, a speed other than zero leads back one page only, to the
    // standstill page.
    Speed(0.25);
    ExpectPage(wizard->GetStandstillPage());
    EXPECT_EQ(0, document.starts);
}

TEST_F(SelfCommissioningTest, CancelWhileTheDriveMeasuresAsksFirstAndSendsNothing)
{
    State(3);
    Open();
    // Jumping straight to the activation page skips the earlier clicks, yet still triggers the
    // start, as the count shows.
    wizard->ShowPage(ActivatePage());
    ASSERT_EQ(1, document.starts);
    DeliverStart(0);
    ExpectPage(wizard->GetProcessActivePage());
    {
        // Each block has its own recorder, so the count of one box applies to one Cancel. The
        // answer is set before the click because the question appears while the click is being
        // handled.
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(AnswerNo);
        Click(wxID_CANCEL);
        kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); });
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_NE(wxNOT_FOUND, boxes.Boxes()[0].message.Find("may go on measuring"));
    }
    ASSERT_FALSE(Closed());
    EXPECT_EQ(wizard->GetProcessActivePage(), wizard->GetCurrentPage());
    {
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(AnswerYes);
        Click(wxID_CANCEL);
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Closed(); }));
        EXPECT_EQ(1u, boxes.Boxes().size());
    }
    EXPECT_EQ(1, document.starts) << "nothing more is sent";
}

TEST_F(SelfCommissioningTest, BeforeTheMeasurementCancelClosesAtOnce)
{
    State(3);
    Open();
    Click(wxID_FORWARD);
    Click(wxID_CANCEL);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Closed(); }));
    EXPECT_EQ(0, document.starts);
}

TEST_F(SelfCommissioningTest, AStartAnswerAfterTheWizardClosedReachesNothing)
{
    State(3);
    Open();
    wizard->ShowPage(ActivatePage());
    // The pointer is copied because the event is queued to it after the wizard's deletion. The
    // handler handed out must therefore outlive the wizard.
    wxEvtHandler* handler = document.startHandler;
    ASSERT_NE(nullptr, handler);
    {
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(AnswerYes);
        Click(wxID_CANCEL);
        kqtest::RunEventsUntil([&] { return Closed(); });
    }
    if (wizard)
        wizard->Destroy();
    kqtest::FlushEvents();
    // This proves that the wizard is really deleted and not just hidden; otherwise the late answer
    // would not test anything.
    ASSERT_FALSE(wizard);
    // As the communication thread posts it, to the handler it was given.
    handler->QueueEvent(new MovrixStartSelfComReplyWxEvent(0));
    kqtest::FlushEvents();
    SUCCEED();
}

TEST_F(SelfCommissioningTest, ErrorPageWithTheRightText)
{
    constexpr int32_t ErrorCode = 3;
    document.SetDriveValue(ErrorCodeId, kq::TypedValue(static_cast<uint32_t>(ErrorCode)));
    ASSERT_EQ(ErrorCode, document.GetParameterLong(ErrorCodeId, "value", 0));
    const wxString faultText = document.GetDeviceErrorText(ErrorCode);
    // An empty text would make the comparison and the search below succeed without showing
    // anything.
    ASSERT_FALSE(faultText.empty());
    struct Case
    {
        const char* name;
        int start; // 0 ProcessActivate, 1 ProcessActive, 2 ProcessReset
        uint32_t fault;
        int32_t startResult;
        wxString text;
        const char* shot;
    };
    // In the first case the result 7 alone leads to the Error page. In the others the start is
    // accepted with 0, and state 5 arrives after the states 4 (measuring) or 4 and 1
    // (initialising).
    const Case cases[] = {
        {"start refused", 0, 0, 7, "ERROR:\nThe Inverter Self Commissioning cannot be activated.", nullptr},
        {"fault while measuring", 1, 5, 0, faultText, "selfcom_11_error"},
        {"fault while initialising", 2, 5, 0, faultText, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This also replaces the state that the previous round left behind, which may be the fault
        // 5.
        State(3);
        Open();
        wizard->ShowPage(ActivatePage());
        DeliverStart(c.startResult);
        if (c.start >= 1)
        {
            ExpectPage(wizard->GetProcessActivePage());
            State(4);
        }
        if (c.start >= 2)
        {
            State(1);
            ExpectPage(wizard->GetProcessResetPage());
        }
        if (c.fault)
            State(c.fault);
        ExpectPage(wizard->GetErrorPage());
        EXPECT_EQ(c.text, wizard->GetErrorText());
        // AfterLast gives the line after the last line break, or the whole text if there is none,
        // so the search works for the two-line message and for the drive's fault text.
        EXPECT_NE(wxNOT_FOUND, sctest::PageText(wizard->GetErrorPage()).Find(c.text.AfterLast('\n')));
        EXPECT_FALSE(Button(wxID_FORWARD)->IsEnabled());
        EXPECT_FALSE(Button(wxID_BACKWARD)->IsEnabled());
        if (c.shot)
            Shot(c.shot);
        Click(wxID_CANCEL);
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Closed(); }));
        // The old wizard has to be gone before the next round, because Open overwrites the only
        // reference to it.
        if (wizard)
            wizard->Destroy();
        kqtest::FlushEvents();
    }
}

// The interval set here is undone by TearDown, which restores the value from before SetUp. No
// click is needed: the wizard leaves the intro page by itself.
TEST_F(SelfCommissioningTest, ALostLinkShowsTheErrorPageAtTheFirstTick)
{
    // A file's document has no link: the first poll finds it down.
    SelfCommissioning::SetPollInterval(50);
    State(3);
    Open();
    ExpectPage(wizard->GetErrorPage());
    EXPECT_EQ("ERROR:\nThe connection to the device is lost!", wizard->GetErrorText());
}
}

TEST_F(SelfCommissioningTest, TheSecondFamilyRunsToDoneAndCountsAnUnseenMeasurementAsRun)
{
    ASSERT_TRUE(nubraxo.IsNubraxoDocument());
    nubraxo.SetTemplates(std::make_unique<NubraxoParameterTemplates>());
    shown = &nubraxo;
    State(3);
    Open();
    Click(wxID_FORWARD);
    ExpectPage(wizard->GetReleasePage());
    EXPECT_EQ(" Please assert the release input! ", wizard->GetReleasePage()->GetHint()->GetLabel());
    State(0);
    EXPECT_TRUE(Button(wxID_FORWARD)->IsEnabled());
    EXPECT_EQ("Stopped", wizard->GetReleasePage()->GetStateCtrl()->GetValue());
    Shot("selfcom_nubraxo_release_ready");
    Click(wxID_FORWARD);
    ExpectPage(wizard->GetStandstillPage());
    // No speed was ever set for this document: the standstill is concluded from state 0 alone.
    EXPECT_TRUE(Button(wxID_FORWARD)->IsEnabled()) << "a ready drive of this family stands still";
    Click(wxID_FORWARD);
    // The wizard is on the start page here. State 7 leads back to the release page, from where
    // three clicks are needed to reach the activation page again.
    State(7);
    ExpectPage(wizard->GetReleasePage());
    State(0);
    Click(wxID_FORWARD);
    Click(wxID_FORWARD);
    Click(wxID_FORWARD);
    ExpectPage(ActivatePage());
    ASSERT_NE(nullptr, nubraxo.startHandler);
    auto* reply = new NubraxoParameterSetWxEvent;
    reply->SetResult(0);
    nubraxo.startHandler->QueueEvent(reply);
    ExpectPage(wizard->GetProcessActivePage());
    // A drive never seen measuring counts as having measured after four notifications.
    for (int i = 0; i < 4; ++i)
        State(0);
    EXPECT_EQ(wizard->GetProcessActivePage(), wizard->GetCurrentPage());
    State(0);
    ExpectPage(wizard->GetProcessResetPage());
    // After the fifth idle notification opened the initialisation page, one more state 0 is enough
    // to complete it.
    State(0);
    ExpectPage(wizard->GetDonePage());
    EXPECT_EQ(1, nubraxo.filterGroupReads);
    Click(wxID_FORWARD);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Closed(); }));
}
