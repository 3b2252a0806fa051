// The application's start-up in a program folder of the test's own: brand and
// language texts, the configuration's names, the restored access level and
// folder, the document named on the command line, the access level's effect
// on the templates, and the start-up with a brand or language file missing.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "core/applicationaccesslevel.h"
#include "core/movrixpctemplate.h"
#include "movrix/movrixdoctemplate.h"
#include "frames/applicationtexts.h"
#include "frames/brandtexts.h"
#include "shell/developertools.h"
#include "shell/mainframe.h"
#include "shell/taskbarpanel.h"
#include "support/testsupport.h"
#include "support/threadsupport.h"

#include <wx/filefn.h>
#include <wx/fileconf.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>

namespace
{
// A brand of the test's own, so that what the program shows is seen to come
// from the brand file.
const char FixtureBrand[] =
    "Text Type;Domain;Key;English (United States)|en_US\n"
    "Text;Brand;Vendor;Fixture Works\n"
    "Text;Brand;VendorLong;Fixture Works Ltd\n"
    "Text;Brand;Name;FixturePC\n"
    "Text;Brand;Product;Fixture\n"
    "Text;Brand;FileExtension;mxp\n"
    "Text;Brand;files;fixture files\n"
    "Text;Brand;MotorFileExtension;fxm\n"
    "Text;Brand;motorfiles;fixture motor files\n"
    "Text;Brand;DownloadFiles;fixture download files\n"
    "Text;Brand;DownloadFileExtension;fxu\n"
    "Text;Brand;ScopeFiles;fixture scope files\n"
    "Text;Brand;ScopeFileExtension;fxs\n";

// Writes one entry straight into a settings file, with no system-wide file involved. Flush puts it
// on the disk before the function returns, so an application started afterwards finds it.
void WriteSettings(const wxString& path, const wxString& group, const wxString& key, const wxString& value)
{
    wxFileConfig config(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE);
    config.SetPath(group);
    config.Write(key, value);
    config.Flush();
}

// Opens the file anew on each call, so it shows what has been stored on disk and not what the
// running application holds in memory. A missing entry gives an empty text.
wxString ReadSetting(const wxString& path, const wxString& key)
{
    wxFileConfig config(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE);
    return config.Read(key, wxString());
}

// The level adds and removes the template in the document manager's list; the template object
// itself is there either way, so only membership tells whether it is offered.
bool IsListed(MOVRIXpc& app, wxDocTemplate* docTemplate)
{
    return app.GetDocManager()->GetTemplates().Member(docTemplate);
}

// Holds folders only and no running application: each test first prepares files, settings or
// arguments and then starts an application of its own.
class ApplicationTest : public testing::Test
{
protected:
    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
};

TEST_F(ApplicationTest, StartsWithTheBrandAndTheSavedSettingsAndOpensTheFileOfTheCommandLine)
{
    // The brand must be in place before the start, which reads the names from it.
    folder.Write("resources", "movrixpc.brand.csv", FixtureBrand);
    const wxString file = dir.File("drive.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    // The application object comes first because it knows where its settings file is. The settings
    // are then written before Start, which is what restores them.
    shelltest::ScopedApplication application({file.ToStdString()});
    WriteSettings(application.SettingsFile(), "/LastRun/App", "AccessLevel", "4");
    WriteSettings(application.SettingsFile(), "/LastRun/App", "FilePath", dir.Path());
    WriteSettings(application.SettingsFile(), "/", "LanguageId", "en_US");

    ASSERT_TRUE(application.Start());
    MOVRIXpc& app = application.App();
    EXPECT_EQ("FixturePC", application.configAppName) << "the settings are named from the brand";
    EXPECT_EQ("Fixture Works", application.configVendorName);
    EXPECT_EQ("FixturePC", app.GetAppName());
    EXPECT_EQ("Fixture Works", app.GetVendorName());
    EXPECT_EQ("User", AppText::AccessLevelUser.GetTranslation()) << "the language file was loaded";

    EXPECT_EQ(4, app.GetAccessLevel());
    EXPECT_EQ(4, GetApplicationAccessLevel()) << "the document core reads the application's level";
    EXPECT_EQ(dir.Path(), app.GetDocManager()->GetLastDirectory());
    // The saved level 4 is above the limit of 3, so the download template is listed and its
    // extension, fxu, closes the filter checked below.
    EXPECT_TRUE(IsListed(app, app.GetDownloadTemplate()));
    EXPECT_EQ("all FixturePC files", app.GetAllFilesTemplate()->GetDescription());
    EXPECT_EQ("*.mxp;*.fxm;*.fxs;*.fxu", app.GetAllFilesTemplate()->GetFileFilter());
    EXPECT_FALSE(app.HasProduct2Template()) << "the fixture names no second family";
    EXPECT_EQ(5u, app.GetDocManager()->GetTemplates().size());

    ASSERT_EQ(1u, app.GetDocManager()->GetDocuments().size());
    auto* document = static_cast<wxDocument*>(app.GetDocManager()->GetDocuments().front());
    EXPECT_EQ(file, document->GetFilename());
    // A single frame means that the document got the main window and no separate welcome frame
    // stands beside it.
    ASSERT_EQ(1u, kqx::DocFrame::GetFrameList().size());
    MainFrame* frame = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(document, frame->GetDocument());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ("drive.mxp - FixturePC " + kqx::DocManager::GetVersionText(), frame->GetTitle());
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "application_start_with_file");
}

TEST_F(ApplicationTest, SavesTheAccessLevelAndFolderAtExitAndIgnoresSavedLevelsOutsideTwoToFive)
{
    // 1 and 6 lie just outside the range from 2 to 5, and "x" is no number. Each falls back to
    // level 2. Every round builds and ends its own application, so nothing carries over.
    for (const char* saved : {"1", "6", "x"})
    {
        SCOPED_TRACE(saved);
        shelltest::ScopedApplication application;
        WriteSettings(application.SettingsFile(), "/LastRun/App", "AccessLevel", saved);
        ASSERT_TRUE(application.Start());
        EXPECT_EQ(2, application.App().GetAccessLevel());
        EXPECT_FALSE(IsListed(application.App(), application.App().GetDownloadTemplate()));
    }
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    application.App().SetAccessLevel(3);
    // Read while the application still runs, so the level must have reached the file without
    // waiting for the exit.
    EXPECT_EQ("3", ReadSetting(application.SettingsFile(), "/LastRun/App/AccessLevel")) << "stored at once";
    // The folder, in contrast to the level, is looked for in the file only after Stop.
    application.App().GetDocManager()->SetLastDirectory(dir.Path());
    application.Stop();
    EXPECT_EQ(dir.Path(), ReadSetting(application.SettingsFile(), "/LastRun/App/FilePath"));
    EXPECT_EQ("3", ReadSetting(application.SettingsFile(), "/LastRun/App/AccessLevel"));
}

TEST_F(ApplicationTest, TheAccessLevelOffersTheDownloadTemplateFromLevelThreeOn)
{
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    MOVRIXpc& app = application.App();
    const wxString download = "*." + BrandText::DownloadFileExtension.GetText();
    struct Step
    {
        int set;
        int level;
        bool offered;
    };
    // Each step starts from the level the last one left. Setting 3 twice must not add the template
    // twice; 1 and 6 are ignored, so the level stays 3; 2 takes the template away and 4 brings it
    // back.
    const Step steps[] = {{3, 3, true}, {3, 3, true}, {1, 3, true}, {6, 3, true},
                          {5, 5, true}, {2, 2, false}, {4, 4, true}, {2, 2, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.set);
        app.SetAccessLevel(step.set);
        EXPECT_EQ(step.level, app.GetAccessLevel());
        EXPECT_EQ(step.offered, IsListed(app, app.GetDownloadTemplate()));
        // The filter of the all-files template must follow the list: the download pattern is its
        // last part exactly when the template is offered.
        EXPECT_EQ(step.offered, app.GetAllFilesTemplate()->GetFileFilter().EndsWith(";" + download));
        // The template at index 1 must keep its place through all the adding and removing.
        EXPECT_EQ(1, app.GetDocManager()->GetTemplates().IndexOf(app.GetMovrixDocTemplate()))
            << "the download template joins at the end, once";
        // The free function has to follow the application's level too: true at 3, 4 and 5, false
        // at 2.
        EXPECT_EQ(step.level >= 3, IsAccessLevelAtLeast(3));
    }
}

TEST_F(ApplicationTest, WithoutABrandFileTheSettingsLiveUnderTheBuiltInNamesAndTheMissingTextsAreReported)
{
    ASSERT_TRUE(wxRemoveFile(folder.File("resources", "movrixpc.brand.csv")));
    shelltest::ScopedApplication application;
    // Set up before Start, because the message about the missing texts comes during the start.
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_TRUE(application.Start());
    EXPECT_EQ("Inverter", application.configAppName);
    EXPECT_EQ("Quellmark", application.configVendorName);
    EXPECT_EQ("all Inverter files", application.App().GetAllFilesTemplate()->GetDescription());
    // An assertion, since front() on an empty list is undefined.
    ASSERT_FALSE(boxes.Boxes().empty());
    const kqx::MessageBoxRequest& box = boxes.Boxes().front();
    bool namesBrand = false;
    // The missing texts are listed in the box's details, so one line naming the Brand domain is
    // enough, wherever it stands.
    for (const wxString& line : box.details)
        namesBrand = namesBrand || line.Contains("Brand");
    EXPECT_TRUE(namesBrand) << box.message;
    EXPECT_EQ(1u, kqx::DocFrame::GetFrameList().size()) << "the program starts all the same";
}

// The stored language's file is gone: the program starts in English, says so
// in one line of the log and asks nothing.
TEST_F(ApplicationTest, AStoredLanguageWithoutALanguageFileFallsBackToEnglishAndTheProgramStarts)
{
    ASSERT_TRUE(wxRemoveFile(folder.File("resources", "movrixpc.text.csv")));
    shelltest::ScopedApplication application;
    WriteSettings(application.SettingsFile(), "/", "LanguageId", "de_DE");
    kqtest::ExpectMessageBoxes boxes;
    // The log may already hold lines from before this start. Only lines from this position on are
    // counted.
    const size_t logStart = kqx::GetConsoleLog().size();
    ASSERT_TRUE(application.Start());
    // The text after the check is evaluated only when the check fails, that is when a box exists,
    // so front() is not called on an empty list.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().message;
    const wxArrayString& log = kqx::GetConsoleLog();
    size_t lines = 0;
    for (size_t i = logStart; i < log.size(); ++i)
        lines += log[i] == "Language 'de_DE' not found: English is used." ? 1 : 0;
    EXPECT_EQ(1u, lines);
    EXPECT_EQ(1u, kqx::DocFrame::GetFrameList().size());
}

TEST_F(ApplicationTest, TheHelpSwitchAndTheLanguageOptionEndTheStartBeforeAnyWindow)
{
    {
        // Each case has a block of its own, so one application is gone before the next is built.
        shelltest::ScopedApplication application({"-?"});
        EXPECT_FALSE(application.Start());
        // Get(false) does not create a configuration on demand, so null really means that none is
        // set.
        EXPECT_EQ(nullptr, wxConfigBase::Get(false)) << "the configuration is released";
        EXPECT_EQ(nullptr, application.App().GetDocManager());
    }
    {
        shelltest::ScopedApplication application({"-l", "en_US", "--batch"});
        EXPECT_FALSE(application.Start());
        // The start ends without a window, yet the language given is stored for the next start.
        EXPECT_EQ("en_US", ReadSetting(application.SettingsFile(), "/LanguageId"));
        EXPECT_TRUE(kqx::DocFrame::GetFrameList().empty());
    }
    {
        // An empty language is the counterpart to the case above: the option is there, but the
        // start goes on.
        shelltest::ScopedApplication application({"-l", ""});
        EXPECT_TRUE(application.Start()) << "an empty language does not end the program";
    }
}

// Files named on the command line that open nothing are said, each once: the
// document of a missing file reports it, a file that no template takes (a
// trace saved without its extension) is named by the command line.
TEST_F(ApplicationTest, AFileThatNoTemplateTakesOpensNothingAndIsNamed)
{
    // A file with a foreign extension, an empty argument, a file that does not exist and one
    // without an extension are passed together, so one bad name must not keep the others from
    // being reported.
    const wxString text = dir.Write("notes.txt", "nothing of ours");
    const wxString trace = dir.Write("trace", "saved without its extension");
    shelltest::ScopedApplication application(
        {text.ToStdString(), "", dir.File("missing.mxp").ToStdString(), trace.ToStdString()});
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_TRUE(application.Start());
    EXPECT_TRUE(application.App().GetDocManager()->GetDocuments().empty());
    // The one frame shows that the program is still usable although no document opened.
    EXPECT_EQ(1u, kqx::DocFrame::GetFrameList().size());
    for (const wxString& named : {text, dir.File("missing.mxp"), trace})
    {
        // Counts the boxes that name the file, either followed by a closing quote or at the end of
        // the message. Requiring one of these keeps a longer path that merely begins the same from
        // counting. A box that fits both ways counts once.
        size_t saying = 0;
        for (const kqx::MessageBoxRequest& box : boxes.Boxes())
            saying += box.message.Contains(named + "'") || box.message.EndsWith(named);
        EXPECT_EQ(1u, saying) << named;
    }
}

// A tool started by the application makes the toolkit catch the ending of
// children for that application. Once the application is gone, a child of the
// test program that ends must reach no handler that wakes an application
// which is gone or never listened.
TEST_F(ApplicationTest, AChildEndingAfterTheApplicationThatStartedAToolIsGoneIsHarmless)
{
    // With no new action given, sigaction only reads the present one. It is taken before any
    // application of this test exists.
    struct sigaction before = {};
    ASSERT_EQ(0, sigaction(SIGCHLD, nullptr, &before));
    // The script does nothing and ends at once, which is all that is needed for a child to end.
    const wxString tool = folder.Write("developer", "done.sh", "#!/bin/sh\n");
    ASSERT_EQ(0, chmod(tool.mb_str(), 0755));
    {
        // The block destroys the application before the signal's handler is read again.
        shelltest::ScopedApplication application;
        ASSERT_TRUE(application.Start());
        ASSERT_TRUE(DeveloperTools::Start("developer/done.sh", true));
    }
    struct sigaction after = {};
    ASSERT_EQ(0, sigaction(SIGCHLD, nullptr, &after));
    // The handlers are compared as addresses. This is an assertion, so that on a mismatch the
    // child below is not started and cannot wake the handler left behind.
    ASSERT_EQ(reinterpret_cast<void*>(before.sa_handler), reinterpret_cast<void*>(after.sa_handler))
        << "the child-exit signal still goes to the gone application's handler";
    // A real child now ends in the test program; 0 is the exit status of "true".
    EXPECT_EQ(0, std::system("true"));
}
}

namespace
{
// The simulator's file is given as an argument, so the application is built here with the folder
// already in place.
TEST(ApplicationSimulator, TheSimulatorsFileOnTheCommandLineShowsTheDrivesLiveValues)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    MainFrame* frame = nullptr;
    // A failed assertion inside the helper only returns from the helper. This wrapper ends the
    // test as well, before a null frame is used.
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
    // Waiting for a second refresh shows that the values go on being updated and were not filled
    // in just once.
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetLiveValueRefreshes() >= 2; },
                                       kqtest::GenerousTimeoutMs));
    // The number between label and unit changes while the drive runs, so only the beginning and
    // the end of the text are checked.
    bool outputFrequency = false;
    for (const wxString& text : frame->GetLiveValueTexts())
        outputFrequency = outputFrequency || (text.StartsWith("Output frequency: ") && text.EndsWith(" Hz"));
    EXPECT_TRUE(outputFrequency) << wxJoin(frame->GetLiveValueTexts(), '\n');
    // The oscilloscope's controls come with its pane only: at start they would
    // widen the Tasks pane to their own width and clip the cockpit beside it.
    EXPECT_FALSE(frame->IsScopePaneShown());
    ASSERT_NE(nullptr, frame->GetTaskBar());
    EXPECT_EQ(nullptr, frame->GetTaskBar()->GetExtraWindow());
    // The task bar must take less than a quarter of the width: in a client area 1200 wide it has
    // to stay below 300.
    EXPECT_LT(frame->GetTaskBar()->GetSize().x, frame->GetClientSize().x / 4);
    kqtest::SaveScreenshot(frame, "application_simulator_live_values");
}
}
