// The oscilloscope's own windows: their first sizes, the scope data they make
// for a document without any, the trace's save and export offered only once
// a recording stopped with samples, and the close rules with and without a
// view.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "monitoring/oscilloscopecontrolpaneloffline.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "monitoring/oscilloscopeframeoffline.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "monitoring/oscilloscopemenu.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

namespace
{
// A view that closes its window as the program's views do, or refuses.
class TestView : public wxView
{
public:
    TestView(bool agree, int& closeRequests) : m_agree(agree), m_closeRequests(closeRequests) {}
    void OnDraw(wxDC*) override {}
    bool OnClose(bool deleteWindow) override
    {
        ++m_closeRequests;
        return m_agree && kqx::DocViewFrame::CloseFrameOf(this, deleteWindow);
    }

private:
    bool m_agree;
    int& m_closeRequests;
};

// A trace file's document, or one bound to a drive's port.
std::unique_ptr<MovrixOscilloscopeDocument> Document(bool bound)
{
    auto document = std::make_unique<MovrixOscilloscopeDocument>();
    if (bound)
        document->SetDevicePort(DevicePort("serial.spf:COM5"));
    return document;
}

OscilloscopeFrame* MakeFrame(bool online, wxDocument* document, wxView* view)
{
    if (online)
        return new OscilloscopeFrameOnline(document, view, nullptr, "Oscilloscope");
    return new OscilloscopeFrameOffline(document, view, nullptr, "Oscilloscope");
}

class OscilloscopeFrameTest : public testing::Test
{
protected:
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
};
}

TEST_F(OscilloscopeFrameTest, FirstSizeAndScopeDataOfEachKind)
{
    struct Case
    {
        bool online;
        double heightFactor;
        const char* shot;
    };
    const Case cases[] = { { true, 1.25, "oscilloscope_frame_online" }, { false, 1.0, "oscilloscope_frame_offline" } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.online ? "online" : "offline");
        auto document = Document(c.online);
        ASSERT_EQ(nullptr, document->GetScopeData());
        wxWeakRef<OscilloscopeFrame> frame = MakeFrame(c.online, document.get(), nullptr);
        // The frame made the scope data the panels work on.
        kqx::ScopeData* scope = document->GetScopeData();
        ASSERT_NE(nullptr, scope);
        EXPECT_EQ(0x60000u, scope->GetRawData().GetCapacity());
        EXPECT_EQ(4u, scope->GetRawData().GetChannelCount());
        EXPECT_EQ(scope, frame->GetDiagramPanel()->GetScopeData());
        EXPECT_EQ(scope, frame->GetControlPanel()->GetScopeData());
        EXPECT_EQ(c.online, dynamic_cast<OscilloscopeControlPanelOnline*>(frame->GetControlPanel()) != nullptr);
        EXPECT_EQ(!c.online, dynamic_cast<OscilloscopeControlPanelOffline*>(frame->GetControlPanel()) != nullptr);
        // 1.5 times as wide as the fitted height, and as high as the kind says.
        const int fitted = frame->GetMinSize().GetHeight();
        ASSERT_GT(fitted, 100);
        EXPECT_NEAR(1.5 * fitted, frame->GetSize().GetWidth(), 1.0);
        EXPECT_NEAR(c.heightFactor * fitted, frame->GetSize().GetHeight(), 1.0);
        EXPECT_EQ(frame->GetControlPanel(), frame->GetChildren().front());
        frame->Show();
        kqtest::WaitUntilPlaced(frame);
        kqtest::Shot(frame, c.shot);
        frame->Destroy();
        kqtest::FlushEvents();
        ASSERT_FALSE(frame);
    }
}

TEST_F(OscilloscopeFrameTest, AStoredTraceOpensInTheOfflineFrame)
{
    MovrixOscilloscopeDocument document;
    ASSERT_TRUE(document.OnOpenDocument(folder.File("files", "simulator-cycle.mxs")));
    auto* frame = new OscilloscopeFrameOffline(&document, nullptr, nullptr, "Oscilloscope");
    kqx::ScopeData* scope = document.GetScopeData();
    ASSERT_NE(nullptr, scope);
    EXPECT_EQ(scope, frame->GetDiagramPanel()->GetScopeData());
    // Saving is for a recording of a drive; the stored trace can be exported.
    EXPECT_EQ(nullptr, frame->GetMenuBar()->FindItem(OscilloscopeMenu::SaveScopeDataId));
    EXPECT_NE(nullptr, frame->GetMenuBar()->FindItem(OscilloscopeMenu::ExportDataId));
    frame->Show();
    kqtest::WaitUntilPlaced(frame);
    ASSERT_TRUE(kqtest::RunEventsUntil([scope] { return scope->GetPointCount() == scope->GetSampleCount(); }));
    kqtest::FlushEvents();
    kqtest::Shot(frame, "oscilloscope_frame_offline_trace");
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST_F(OscilloscopeFrameTest, SaveAndExportOnlyWhenStoppedWithSamples)
{
    auto document = Document(true);
    auto* frame = new OscilloscopeFrameOnline(document.get(), nullptr, nullptr, "Oscilloscope");
    kqx::ScopeData* scope = document->GetScopeData();
    wxMenuBar* menuBar = frame->GetMenuBar();
    ASSERT_NE(nullptr, menuBar->FindItem(OscilloscopeMenu::SaveScopeDataId));
    ASSERT_NE(nullptr, menuBar->FindItem(OscilloscopeMenu::ExportDataId));
    for (const auto state : { kqx::ScopeData::StateReady, kqx::ScopeData::StateStartSent,
                              kqx::ScopeData::StateSampling, kqx::ScopeData::StateStopped,
                              kqx::ScopeData::StateSampling })
    {
        SCOPED_TRACE(int(state));
        scope->SetState(state);
        frame->UpdateContents();
        const bool stopped = state == kqx::ScopeData::StateStopped;
        EXPECT_EQ(stopped, menuBar->IsEnabled(OscilloscopeMenu::SaveScopeDataId));
        EXPECT_EQ(stopped, menuBar->IsEnabled(OscilloscopeMenu::ExportDataId));
    }
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST_F(OscilloscopeFrameTest, CloseRules)
{
    struct Case
    {
        const char* what;
        bool hasView;
        bool viewAgrees;
        bool gone;
    };
    const Case cases[] = {
        { "the view closes it", true, true, true },
        { "a view that refuses: the frame ends itself", true, false, true },
        { "no view: the frame stays", false, false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto document = Document(true);
        int closeRequests = 0;
        auto* view = c.hasView ? new TestView(c.viewAgrees, closeRequests) : nullptr;
        wxWeakRef<OscilloscopeFrame> frame = MakeFrame(true, document.get(), view);
        if (view)
            view->SetFrame(frame);
        frame->Show();
        // Exit asks to close, as the title bar's close box does.
        wxCommandEvent exit(wxEVT_MENU, OscilloscopeFrame::ExitId);
        frame->GetEventHandler()->ProcessEvent(exit);
        kqtest::FlushEvents();
        EXPECT_EQ(c.gone, !frame);
        EXPECT_EQ(c.hasView ? 1 : 0, closeRequests);
        if (frame)
        {
            // What stays open still ends with its parent or a forced close.
            frame->Close(true);
            kqtest::FlushEvents();
            EXPECT_FALSE(frame);
        }
        if (view && !c.viewAgrees)
        {
            view->SetFrame(nullptr);
            delete view;
        }
    }
}

TEST_F(OscilloscopeFrameTest, WithoutItsDocumentTheFrameLetsGoOfTheScopeData)
{
    auto document = Document(true);
    auto* frame = new OscilloscopeFrameOnline(document.get(), nullptr, nullptr, "Oscilloscope");
    ASSERT_TRUE(frame->GetDiagramPanel()->GetRefreshTimer().IsRunning());
    frame->SetDocument(nullptr);
    EXPECT_EQ(nullptr, frame->GetDiagramPanel()->GetScopeData());
    EXPECT_FALSE(frame->GetDiagramPanel()->GetRefreshTimer().IsRunning());
    EXPECT_EQ(nullptr, frame->GetOnlinePanel()->GetScopeData());
    frame->Destroy();
    kqtest::FlushEvents();
}

// Closed through its view (Exit, the close box), the online window keeps what
// was set in its panel: the next window opens with it.
TEST_F(OscilloscopeFrameTest, ClosingKeepsThePanelSettings)
{
    struct Case
    {
        const char* what;
        void (*close)(OscilloscopeFrame* frame);
    };
    const Case cases[] = {
        { "Exit",
          [](OscilloscopeFrame* frame) {
              wxCommandEvent exit(wxEVT_MENU, OscilloscopeFrame::ExitId);
              frame->GetEventHandler()->ProcessEvent(exit);
          } },
        { "close box", [](OscilloscopeFrame* frame) { frame->Close(false); } },
    };
    const double durations[] = { 10, 20 };
    size_t index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const double duration = durations[index++];
        auto document = Document(true);
        int closeRequests = 0;
        auto* view = new TestView(true, closeRequests);
        wxWeakRef<OscilloscopeFrame> frame = MakeFrame(true, document.get(), view);
        view->SetFrame(frame);
        frame->Show();
        OscilloscopeControlPanelOnline* panel = static_cast<OscilloscopeFrameOnline*>(frame.get())->GetOnlinePanel();
        ASSERT_NE(nullptr, panel);
        panel->GetDurationField()->SetValue(duration);
        panel->GetDurationField()->SetUnit("s");
        panel->SetRollMode(false);
        panel->SetAutoScale(false);
        c.close(frame);
        kqtest::FlushEvents();
        ASSERT_FALSE(frame);

        auto* reopened = new OscilloscopeFrameOnline(document.get(), nullptr, nullptr, "Oscilloscope");
        OscilloscopeControlPanelOnline* again = reopened->GetOnlinePanel();
        EXPECT_DOUBLE_EQ(duration, again->GetDurationSeconds());
        EXPECT_FALSE(again->GetRollModeBox()->GetValue());
        EXPECT_FALSE(document->GetScopeData()->GetAutoScale());
        reopened->SetDocument(nullptr);
        reopened->Destroy();
        kqtest::FlushEvents();
    }
}

// The document may go before the window that its view closed is deleted (the
// toolkit deletes a closed frame only when idle): the window's panels must
// then leave the document alone. Both ways there: the document closes its
// views and goes, or the window is closed first and the document follows
// before the next idle.
TEST_F(OscilloscopeFrameTest, ADocumentGoneBeforeItsClosedWindowIsDeletedIsNotTouched)
{
    struct Case
    {
        const char* what;
        bool online;
        bool windowFirst;
    };
    const Case cases[] = {
        { "online, the document closes", true, false },
        { "online, the window closes, then the document", true, true },
        { "offline, the document closes", false, false },
        { "offline, the window closes, then the document", false, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Closed through its views, the document deletes itself with the last.
        wxWeakRef<MovrixOscilloscopeDocument> document = Document(c.online).release();
        int closeRequests = 0;
        // The main frame's view keeps the document open after its window went.
        auto* mainView = new TestView(true, closeRequests);
        mainView->SetDocument(document);
        auto* view = new TestView(true, closeRequests);
        view->SetDocument(document);
        wxWeakRef<OscilloscopeFrame> frame = MakeFrame(c.online, document, view);
        view->SetFrame(frame);
        frame->Show();
        kqtest::WaitUntilPlaced(frame);
        if (c.windowFirst)
        {
            frame->Close(false);
            ASSERT_TRUE(document);
        }
        ASSERT_TRUE(frame);
        ASSERT_TRUE(document->DeleteAllViews());
        ASSERT_FALSE(document);
        kqtest::FlushEvents();
        EXPECT_FALSE(frame);
        // Each view was asked once.
        EXPECT_EQ(2, closeRequests);
    }
}

// A unit the field does not know typed into each of the time and acquisition
// fields and into a channel's scale that either frame offers: the editor
// stays open with its message, every line of which is in view, none cut by
// the editor's edges or the screen's, and clear of the red band's edge.
TEST_F(OscilloscopeFrameTest, TheUnknownUnitMessageShowsWhole)
{
    for (const bool online : { true, false })
    {
        SCOPED_TRACE(online ? "online" : "offline");
        auto document = Document(online);
        wxWeakRef<OscilloscopeFrame> frame = MakeFrame(online, document.get(), nullptr);
        // The frame goes before its document, whatever the checks found.
        const std::unique_ptr<OscilloscopeFrame, void (*)(OscilloscopeFrame*)> closer(frame, [](OscilloscopeFrame* f) {
            f->Destroy();
            kqtest::FlushEvents();
        });
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        kqtest::WaitUntilPlaced(frame);
        OscilloscopeControlPanel* panel = frame->GetControlPanel();
        for (kqx::DoubleWithUnitCtrl* field : { panel->GetTimePerDivField(), panel->GetChannelControls()[0].scale,
                                                panel->GetDurationField(), panel->GetSampleIntervalField() })
        {
            if (!field->IsEnabled())
                continue;
            SCOPED_TRACE(field->GetUnit());
            // The focus has moved on from the last entry.
            EXPECT_TRUE(kqtest::ActivateAndWait(frame));
            field->SetFocus();
            EXPECT_TRUE(kqtest::RunEventsUntil([field] { return field->HasFocus(); }));
            kqtest::TypeAhead("3 V\n");
            kqx::TextEditWithUnitPopupWindow* editor = nullptr;
            const auto open = [] {
                return wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                                     kqx::TextEditWithUnitPopupWindow);
            };
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return (editor = open()) && editor->IsMessageShown(); }))
                << "the editor says why";
            if (!editor)
                continue;
            EXPECT_TRUE(editor->GetMessage().StartsWith("Unknown unit!\nType the value in ")) << editor->GetMessage();
            kqtest::WaitUntilPlaced(editor);
            wxWindow* message = nullptr;
            for (wxWindow* child : editor->GetChildren())
                if (auto* text = wxDynamicCast(child, wxStaticText); text && text->GetLabel() == editor->GetMessage())
                    message = text;
            EXPECT_NE(nullptr, message) << "the editor shows the message";
            if (message)
            {
                for (const std::string& cut : kqtest::CutTexts(message))
                    ADD_FAILURE() << "cut: " << cut;
                const wxRect shown = message->GetScreenRect();
                EXPECT_TRUE(editor->GetScreenRect().Contains(shown)) << "the editor holds the message";
                EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(shown)) << "the screen holds the message";
                // The band ends 5 pixels inside the editor; the longest line
                // keeps clear of its edge as the first does of the icon, so
                // that a font drawn a little wider than measured still shows
                // it whole.
                int longest = 0;
                for (const wxString& line : wxSplit(editor->GetMessage(), '\n', '\0'))
                    longest = std::max(longest, message->GetTextExtent(line).GetWidth());
                const int bandRight = editor->GetScreenRect().GetRight() - 5;
                EXPECT_GE(bandRight - (shown.GetLeft() + longest), 4) << "room right of the message";
            }
            kqtest::SaveScreenshot(frame->GetScreenRect().Union(editor->GetScreenRect()),
                                   wxString("oscilloscope_unknown_unit_") + (online ? "online_" : "offline_") +
                                       wxString::Format("%d", field->GetId()));
            kqtest::PressKey(WXK_ESCAPE);
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return open() == nullptr; }));
            if (open())
                open()->Cancel();
            kqtest::FlushEvents();
        }
    }
}
