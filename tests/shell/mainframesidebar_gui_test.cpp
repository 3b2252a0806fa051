// The main frame's side bar: shown for a ready document, filled by the
// add-to-side-bar command, hidden and shown again by its menu item, renamed
// without losing its items, and the same after the program was restarted;
// the live values' refresh cycles, which wait for the last one's end.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "control/controlitem.h"
#include "core/inverterdocument.h"
#include "frames/refreshcyclegate.h"
#include "shell/mainframe.h"
#include "shell/sidebarpanel.h"
#include "control/controlitemwithedit.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/filefn.h>

namespace
{
using Ids = std::vector<uint32_t>;
const Ids Defaults = {0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B};
const uint32_t MaxFrequencyId = 0x20001;

class MainFrameSideBarTest : public testing::Test
{
protected:
    // A first-family device file, opened as the user would.
    MainFrame* OpenDeviceFile(shelltest::ScopedApplication& application)
    {
        const wxString file = dir.File("drive.mxp");
        if (!wxFileExists(file))
        {
            EXPECT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
        }
        wxDocument* document = application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT);
        kqtest::FlushEvents();
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (document && frame->GetDocument() == document && !frame->IsClosingItself())
                return wxDynamicCast(frame, MainFrame);
        return nullptr;
    }
    static void Command(MainFrame* frame, const wxString& text)
    {
        kqxCommandEvent command(text);
        wxPostEvent(frame, command);
        kqtest::FlushEvents();
    }
    static Ids SideBarIds(MainFrame* frame)
    {
        return frame->GetSideBar() ? frame->GetSideBar()->GetItemIds() : Ids{};
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
};
}

TEST_F(MainFrameSideBarTest, TheCommandFillsTheSideBarAndTheItemsSurviveARestart)
{
    Ids expected = Defaults;
    expected.push_back(MaxFrequencyId);
    const wxString settings = dir.File("kept.ini");
    {
        shelltest::ScopedApplication application;
        ASSERT_TRUE(application.Start());
        MainFrame* frame = OpenDeviceFile(application);
        ASSERT_NE(nullptr, frame);
        ASSERT_NE(nullptr, frame->GetSideBar()) << "a ready document shows the side bar";
        EXPECT_EQ("SideBar", frame->GetSideBar()->GetName());
        EXPECT_TRUE(frame->GetPaneManager().GetPane("SideBar").IsShown());
        EXPECT_EQ("My Controls", frame->GetPaneManager().GetPane("SideBar").caption);
        EXPECT_EQ(Defaults, SideBarIds(frame));
        EXPECT_GE(frame->GetSideBar()->GetSize().x, frame->GetSideBar()->GetSizer()->GetMinSize().x)
            << "as wide as its items, although the frame was not yet at its size when the pane came";

        // The command texts that other windows post to the main window.
        Command(frame, wxString::Format("add2sidebar(%d)", static_cast<int>(MaxFrequencyId)));
        Command(frame, wxString::Format("add2sidebar(%d)", static_cast<int>(MaxFrequencyId)));
        Command(frame, "add2sidebar(0)");
        EXPECT_EQ(expected, SideBarIds(frame));
        frame->Show();
        kqtest::RunEventsUntil([] { return false; }, 300);
        kqtest::SaveScreenshot(frame, "mainframe_sidebar");

        // The menu item hides it (its items are kept) and shows it again.
        frame->GetMenuBar()->Check(MainFrameId::SideBar, false);
        wxCommandEvent toggle(wxEVT_MENU, MainFrameId::SideBar);
        frame->ProcessWindowEvent(toggle);
        EXPECT_FALSE(frame->HasSideBar());
        Command(frame, "add2sidebar()");
        EXPECT_TRUE(frame->GetMenuBar()->IsChecked(MainFrameId::SideBar)) << "a command shows the side bar first";
        ASSERT_TRUE(frame->HasSideBar());
        EXPECT_EQ(expected, SideBarIds(frame));

        // Another name has its own items; the first name keeps its own.
        Command(frame, "setsidebarname(AmortisationSidebar)");
        EXPECT_EQ("AmortisationSidebar", frame->GetSideBar()->GetName());
        EXPECT_TRUE(SideBarIds(frame).empty());
        frame->AddToSideBar(0x60049);
        frame->SetSideBarName("SideBar");
        EXPECT_EQ(expected, SideBarIds(frame));
        frame->SetSideBarName("AmortisationSidebar");
        EXPECT_EQ(Ids{0x60049}, SideBarIds(frame));
        frame->SetSideBarName("SideBar");

        // A rebuilt frame (a new access level or language) shows the same items.
        frame->RecreateFrame(false);
        ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; }));
        frame = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(expected, SideBarIds(frame));

        // An item dragged out onto nothing is gone, also after the restart.
        wxCommandEvent notDropped(EVT_CONTROLITEM_NOT_DROPPED, 0x60049);
        wxPostEvent(frame->GetSideBar(), notDropped);
        kqtest::FlushEvents();
        expected.erase(std::find(expected.begin(), expected.end(), 0x60049u));
        EXPECT_EQ(expected, SideBarIds(frame));

        application.Stop();
        ASSERT_TRUE(wxCopyFile(application.SettingsFile(), settings));
    }
    shelltest::ScopedApplication application;
    ASSERT_TRUE(wxCopyFile(settings, application.SettingsFile()));
    ASSERT_TRUE(application.Start());
    MainFrame* frame = OpenDeviceFile(application);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(expected, SideBarIds(frame)) << "restored after the restart";
}

namespace
{
void Tick(MainFrame* frame)
{
    wxCommandEvent tick(EVT_REFRESHTIMER, MainFrameId::RefreshControl);
    frame->ProcessWindowEvent(tick);
}
}

// Typed on while a field's editor is still being opened, the whole number
// arrives: the tool bar's Refresh field, and a side bar's value.
TEST(MainFrameTypeAhead, ValuesTypedAheadOfTheirEditorsAreTakenWhole)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetSideBar() != nullptr; }));
    frame->AddToSideBar(MaxFrequencyId);
    auto* item = dynamic_cast<ControlItemWithEdit*>(frame->GetSideBar()->GetItems().back());
    ASSERT_NE(nullptr, item);
    auto* refresh = wxDynamicCast(frame->GetToolBar()->FindControl(MainFrameId::RefreshControl),
                                  kqx::RefreshTimerCtrl);
    ASSERT_NE(nullptr, refresh);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::WaitUntilPlaced(frame);

    EXPECT_TRUE(kqtest::TypeAheadInto(refresh->GetIntervalField(), "12")) << "the editor closes with the Enter";
    EXPECT_DOUBLE_EQ(12.0, refresh->GetInterval());
    InverterDocument* document = shelltest::DocumentOf(frame);
    EXPECT_TRUE(kqtest::TypeAheadInto(item->GetValueCtrl(), "55")) << "the editor closes with the Enter";
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return document->GetParameterDouble(MaxFrequencyId, kqx::ParamKey::Value, 0.0) == 55.0; }))
        << document->GetParameterDouble(MaxFrequencyId, kqx::ParamKey::Value, 0.0);
    shelltest::StopDiscarding(application);
}

// On the simulator a number typed with more decimals than the side bar's
// field shows goes to the simulated drive as the field shows it, and the
// field's editor opens again on that number.
TEST(MainFrameTypedValues, ANumberWithMoreDecimalsThanShownGoesToTheSimulatorAsShown)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetSideBar() != nullptr; }));
    frame->AddToSideBar(MaxFrequencyId);
    auto* item = dynamic_cast<ControlItemWithEdit*>(frame->GetSideBar()->GetItems().back());
    ASSERT_NE(nullptr, item);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::WaitUntilPlaced(frame);
    InverterDocument* document = shelltest::DocumentOf(frame);

    EXPECT_TRUE(kqtest::TypeAheadInto(item->GetValueCtrl(), "45.123456")) << "the editor closes with the Enter";
    // The simulated drive keeps a float, as a drive does.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        return static_cast<float>(document->GetParameterDouble(MaxFrequencyId, kqx::ParamKey::Value, 0.0)) == 45.1f &&
               !document->IsParameterPropertyModified(MaxFrequencyId, kqx::ParamKey::Value);
    })) << document->GetParameterDouble(MaxFrequencyId, kqx::ParamKey::Value, 0.0);
    EXPECT_EQ("45.1", item->GetValueCtrl()->GetLabel());
    item->GetValueCtrl()->SetFocus();
    ASSERT_TRUE(kqtest::RunEventsUntil([item] { return item->GetValueCtrl()->HasFocus(); }));
    kqtest::PressKey(WXK_F2);
    wxTextCtrl* editor = nullptr;
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        auto* popup = wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                                    kqx::TextEditWithUnitPopupWindow);
        editor = popup ? popup->GetTextCtrl() : nullptr;
        return editor != nullptr;
    }));
    EXPECT_EQ("45.1", editor ? editor->GetValue() : wxString("(no editor)"));
    kqtest::PressKey(WXK_ESCAPE);
    kqtest::RunEventsUntil([] { return wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow") == nullptr; });
    shelltest::StopDiscarding(application);
}

// On a slow line the reads of a cycle behind an unfinished one would pile up
// and the live values would come ever later.
TEST(MainFrameRefresh, ATickReadsOnlyWhenTheLastCyclesEndCameAndTheCycleEndsAlsoWithoutTheSideBar)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    MainFrame* main = nullptr;
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, main));
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [main] {
            Tick(main);
            return main->GetLiveValueRefreshes() > 0;
        },
        10000))
        << "the live values refresh";
    ASSERT_NE(nullptr, main->GetSideBar());
    for (const bool sideBar : {true, false})
    {
        SCOPED_TRACE(sideBar ? "with the side bar" : "without the side bar");
        if (!sideBar)
        {
            main->GetMenuBar()->Check(MainFrameId::SideBar, false);
            wxCommandEvent toggle(wxEVT_MENU, MainFrameId::SideBar);
            main->ProcessWindowEvent(toggle);
            ASSERT_FALSE(main->HasSideBar());
        }
        ASSERT_TRUE(kqtest::RunEventsUntil([main] { return !main->IsRefreshCycleRunning(); }, 5000));
        // A cycle whose end never comes holds back the ticks of a few seconds
        // of the refresh period.
        auto* refresh = wxDynamicCast(main->GetToolBar()->FindControl(MainFrameId::RefreshControl),
                                      kqx::RefreshTimerCtrl);
        ASSERT_NE(nullptr, refresh);
        const int held = RefreshCycleGate::HeldTicksFor(refresh->GetPeriodMs());
        ASSERT_GT(held, 1) << "period " << refresh->GetPeriodMs() << " ms";
        // No events between the ticks: the cycle's end cannot come.
        const unsigned before = main->GetLiveValueRefreshes();
        Tick(main);
        EXPECT_EQ(before + 1, main->GetLiveValueRefreshes());
        for (int i = 1; i < held; ++i)
            Tick(main);
        EXPECT_EQ(before + 1, main->GetLiveValueRefreshes()) << "the ticks wait for the cycle's end";
        Tick(main);
        EXPECT_EQ(before + 2, main->GetLiveValueRefreshes()) << "a cycle whose end never comes holds back only a few";
        EXPECT_TRUE(kqtest::RunEventsUntil([main] { return !main->IsRefreshCycleRunning(); }, 5000))
            << "the cycle's end comes";
    }
}
