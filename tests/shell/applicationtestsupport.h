// The application object in a window test: the test program's own application
// steps aside while a MOVRIXpc with the given command line is the toolkit's
// application; its settings go to a temporary file and its folders are those
// of the test's own program folder.
#pragma once
#include "common.wx/ui/kqxdocframe.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/inverterdocument.h"
#include "shell/accessleveldialog.h"
#include "shell/mainframe.h"
#include "shell/movrixpc.h"
#include "support/documentwait.h"
#include "support/guiwait.h"
#include "support/userinput.h"
#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>
#include <vector>

namespace shelltest
{
class ScopedApplication
{
public:
    explicit ScopedApplication(const std::vector<std::string>& arguments = {})
        : m_previousApp(wxApp::GetInstance()), m_previousConfig(wxConfigBase::Get(false))
    {
        m_previousFactory = MOVRIXpc::SetConfigFactory([this](const wxString& appName, const wxString& vendorName) {
            configAppName = appName;
            configVendorName = vendorName;
            return new wxFileConfig(appName, vendorName, SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        });
        sigaction(SIGCHLD, nullptr, &m_previousChildExit);
        m_arguments.push_back("movrixpc");
        m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
        for (std::string& argument : m_arguments)
            m_argv.push_back(&argument[0]);
        m_argv.push_back(nullptr);
        m_app = new MOVRIXpc;
        wxApp::SetInstance(m_app);
        m_app->argc = static_cast<int>(m_arguments.size());
        m_app->argv.Init(m_app->argc, m_argv.data());
    }

    ~ScopedApplication()
    {
        Stop();
        // A child started through the toolkit (a tool, the desktop's opener)
        // has made the toolkit catch the ending of children: its handler
        // wakes the current application through a pipe that this application
        // owns and takes with it, and the test program's own application has
        // none. The signal goes back to whom it was before, or a child ending
        // later would crash the test program.
        sigaction(SIGCHLD, &m_previousChildExit, nullptr);
        wxConfigBase::Set(m_previousConfig);
        wxLog::EnableLogging(true);
        kqx::SetMessageBoxesQuiet(false);
        MOVRIXpc::SetConfigFactory(m_previousFactory);
        delete m_app;
        wxApp::SetInstance(m_previousApp);
    }

    ScopedApplication(const ScopedApplication&) = delete;
    ScopedApplication& operator=(const ScopedApplication&) = delete;

    // The start-up sequence; true when the program would run.
    bool Start()
    {
        m_started = m_app->OnInit();
        return m_started;
    }
    // Closes the main frames as the user would, then runs the exit.
    void Stop()
    {
        if (!m_started)
            return;
        m_started = false;
        const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
        for (kqx::DocFrame* frame : frames)
            frame->Close(true);
        kqtest::FlushEvents();
        m_app->OnExit();
    }
    MOVRIXpc& App() { return *m_app; }
    // The settings file that the application's configuration uses; a test may
    // write it before the start.
    wxString SettingsFile() const { return m_settings.File("settings.ini"); }

    wxString configAppName;
    wxString configVendorName;

private:
    wxAppConsole* m_previousApp;
    wxConfigBase* m_previousConfig;
    MOVRIXpc::ConfigFactory m_previousFactory;
    struct sigaction m_previousChildExit = {};
    kqtest::TempDir m_settings;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    MOVRIXpc* m_app = nullptr;
    bool m_started = false;
};

// The access level that the program starts at, written into its settings
// before its start.
inline void WriteAccessLevel(const ScopedApplication& application, int level)
{
    wxFileConfig settings(wxString(), wxString(), application.SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    settings.Write("/LastRun/App/AccessLevel", level);
    settings.Flush();
}

// The main frame that shows the document, unless it is closing.
inline MainFrame* MainFrameOf(const wxDocument* document)
{
    for (kqx::DocFrame* open : kqx::DocFrame::GetFrameList())
        if (open->GetDocument() == document && !open->IsClosingItself())
            return wxDynamicCast(open, MainFrame);
    return nullptr;
}

// The drive on the port connected as a new document, as the port selection
// connects it, and read: holds once its main frame shows it ready. The
// document and its frame come back in the variables (the document null when
// none was made).
inline testing::AssertionResult ConnectAsNewDocument(ScopedApplication& application, const wxString& portText,
                                                     InverterDocument*& document, MainFrame*& frame, int timeoutMs)
{
    frame = nullptr;
    document = wxDynamicCast(application.App().GetDocManager()->CreateDocument(portText, wxDOC_SILENT),
                             InverterDocument);
    if (!document)
        return testing::AssertionFailure() << "no document is made for " << portText;
    return kqtest::RunEventsWhileOpen(
        document,
        [&] {
            frame = MainFrameOf(document);
            return frame && document->GetState() == InverterDocument::StateReady && frame->GetToolBar();
        },
        timeoutMs);
}

// The main frame without a document.
inline MainFrame* FreeFrame()
{
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        if (!frame->GetDocument() && !frame->IsClosingItself())
            return wxDynamicCast(frame, MainFrame);
    return nullptr;
}

inline InverterDocument* DocumentOf(MainFrame* frame)
{
    return frame ? wxDynamicCast(frame->GetDocument(), InverterDocument) : nullptr;
}

// Starts the application and brings its free main frame to the front.
inline void StartWithTheFreeFrameActive(ScopedApplication& application)
{
    ASSERT_TRUE(application.Start());
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return FreeFrame() != nullptr; }));
    ASSERT_TRUE(kqtest::ActivateAndWait(FreeFrame()));
}

// Stops the application with every question at the close answered "discard".
inline void StopDiscarding(ScopedApplication& application)
{
    const kqx::MessageBoxResponder previous =
        kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest&) { return wxID_CLOSE; });
    application.Stop();
    kqx::SetMessageBoxResponder(previous);
}

// Starts the application, which shows one main frame; `frame` is that frame.
inline void StartWithOneMainFrame(ScopedApplication& application, MainFrame*& frame)
{
    ASSERT_TRUE(application.Start());
    ASSERT_EQ(1u, kqx::DocFrame::GetFrameList().size());
    frame = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
    ASSERT_NE(nullptr, frame);
}

// The main frame of a ready document other than the one given (null: any).
inline bool WaitForReadyFrame(MainFrame*& frame, MainFrame* old)
{
    return kqtest::RunEventsUntil([&] {
        for (kqx::DocFrame* docFrame : kqx::DocFrame::GetFrameList())
            if (auto* main = wxDynamicCast(docFrame, MainFrame);
                main && main != old && !main->IsClosingItself() && shelltest::DocumentOf(main) &&
                shelltest::DocumentOf(main)->GetState() == InverterDocument::StateReady && main->GetToolBar())
                frame = main;
        return frame && frame != old;
    }, 20000);
}

// Extra > Access Level on the frame, the level chosen in the list with the
// arrow keys and OK clicked, as a user does; the frame is built anew and the
// new one comes back in the same variable. The inspection runs once the dialog
// is up.
inline void ChangeLevelAsAUser(MainFrame*& frame, int level,
                        const std::function<void(AccessLevelDialog&)>& inspect = [](AccessLevelDialog&) {})
{
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::DialogDriver<AccessLevelDialog> driver(
        {[&](AccessLevelDialog& dialog) {
             inspect(dialog);
             return true;
         },
         [&](AccessLevelDialog& dialog) {
             // The list begins with level 2.
             wxComboBox* list = dialog.GetLevelList();
             if (list->GetSelection() == level - 2)
                 return true;
             list->SetFocus();
             kqtest::PressKey(list->GetSelection() < level - 2 ? WXK_DOWN : WXK_UP);
             return false;
         },
         [&](AccessLevelDialog& dialog) {
             kqtest::Click(dialog.FindWindow(wxID_OK));
             return true;
         }});
    MainFrame* old = frame;
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Extra", "Access Level"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, 20000));
    ASSERT_FALSE(driver.timedOut);
    ASSERT_TRUE(WaitForReadyFrame(frame, old)) << "the frame is built anew";
    kqtest::WaitUntilPlaced(frame);
}

// A window test on a copy of the simulator's parameter file, open at the
// highest access level in its main frame; the test must show no message box.
class SimulatorMainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(application.Start());
        application.App().SetAccessLevel(5);
        const wxString file = dir.File("drive.mxp");
        ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
        document = application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT);
        ASSERT_NE(nullptr, wxDynamicCast(document, InverterDocument));
        kqtest::RunEventsUntil([this] {
            for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
                if (frame->GetDocument() == document)
                    main = wxDynamicCast(frame, MainFrame);
            return main != nullptr;
        });
        ASSERT_NE(nullptr, main);
    }

    void TearDown() override
    {
        for (const auto& box : boxes.Boxes())
            ADD_FAILURE() << box.message;
        if (document)
            application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }

    // The document's windows of the view name that are of class T.
    template <class T = wxWindow>
    std::vector<T*> FramesOfView(const wxString& name) const
    {
        std::vector<T*> frames;
        for (wxView* view : document->GetViewsVector())
            if (view->GetViewName() == name)
                if (T* frame = dynamic_cast<T*>(view->GetFrame()))
                    frames.push_back(frame);
        return frames;
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    ScopedApplication application;
    kqtest::ExpectMessageBoxes boxes;
    wxDocument* document = nullptr;
    MainFrame* main = nullptr;
};
}
