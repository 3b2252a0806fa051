// The application object: it starts the program (texts, settings, command
// line, document manager and templates, access level, main frame, what the
// command line names), holds the process-wide services and shuts down.
#pragma once
#include "shell/batchjobrecord.h"

#include <wx/app.h>
#include <wx/arrstr.h>

#include <functional>
#include <memory>

class LostDisplay;
class MovrixDocTemplate;
class MovrixpcTemplate;
class NubraxoDocTemplate;
class TerminationSignals;
class wxCmdLineParser;
class wxConfigBase;
class wxDocTemplate;
class wxLocale;
class wxTimer;

namespace kqx
{
class DocManager;
}

class MOVRIXpc : public wxApp
{
public:
    enum AccessLevel
    {
        AccessLevelMmi = 1,
        AccessLevelUser = 2,
        AccessLevelOem = 3,
        AccessLevelApplication = 4,
        AccessLevelDeveloper = 5
    };

    // Makes the settings object of the program from the application and the
    // vendor name. The program's own keeps the settings in the user's
    // configuration folder; tests give a temporary file.
    using ConfigFactory = std::function<wxConfigBase*(const wxString& appName, const wxString& vendorName)>;
    static ConfigFactory SetConfigFactory(ConfigFactory factory);

    MOVRIXpc();
    ~MOVRIXpc() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    bool IsBatchMode() const { return m_batchMode; }
    bool IsQuietMode() const { return m_quietMode; }
    const wxString& GetLanguageOption() const { return m_languageId; }
    const wxString& GetDownloadInterface() const { return m_downloadInterface; }
    // "serial.spf:" and the value of the option "i".
    wxString GetDownloadPortText() const;
    const wxArrayString& GetFilesToOpen() const { return m_filesToOpen; }
    const BatchJobRecord& GetBatchJobRecord() const { return m_batchJob; }
    int ExitCode() const { return m_exitCode; }
    void SetBatchFailed() { m_exitCode = 1; }

    int GetAccessLevel() const { return m_accessLevel; }
    int GetMaximumAccessLevel() const { return m_maximumAccessLevel; }
    // Levels outside 2 to the maximum are ignored. The "Download" template is
    // offered from level 3 on; the level is saved at once.
    void SetAccessLevel(int level);
    bool IsAccessLevelAtLeast(int level) const { return m_accessLevel >= level; }

    // "/LastRun/App": "FilePath" (the file dialogs' folder) and "AccessLevel".
    void LoadSettings();
    void SaveSettings();
    // The current language texts into the names and the templates.
    void ApplyTemplateTexts();
    wxString BuildAllFilesFilter() const;

    kqx::DocManager* GetDocManager() const { return m_docManager; }
    MovrixDocTemplate* GetMovrixDocTemplate() const { return m_inverterTemplate; }
    bool HasProduct2Template() const { return m_product2Template != nullptr; }
    NubraxoDocTemplate* GetProduct2Template() const { return m_product2Template; }
    NubraxoDocTemplate* GetProduct3Template() const { return m_product3Template; }
    MovrixpcTemplate* GetAllFilesTemplate() const { return m_allFilesTemplate; }
    wxDocTemplate* GetMotorTemplate() const { return m_motorTemplate; }
    wxDocTemplate* GetOscilloscopeTemplate() const { return m_oscilloscopeTemplate; }
    wxDocTemplate* GetDownloadTemplate() const { return m_downloadTemplate; }

    // A command-line entry that names a serial port: "com" in any case, then
    // nothing or a number ("COM3", "com12", "com"; not "comx" or "com1a").
    static bool IsPortArgument(const wxString& entry);

private:
    void ReleaseConfig();
    void CreateTemplates();
    void RegisterFamilies();
    void OpenCommandLineEntries();
    void RemovePortsFromRecentFiles();
    // Puts the "Download" template into the manager's list, or takes it out.
    void OfferDownloadTemplate(bool offered);
    // A signal of the system's asks the program to end: it ends as File > Exit
    // ends it, manual control of a drive first. Asked again once the first
    // request is under way, whatever it still waits for (a box, a dialog
    // that the exit ended first), it ends at once.
    void ExitOnSignal(int signalNumber);
    // The exit of the first request, once no warning of an unconfirmed stop
    // waits for its answer.
    void ExitAfterStopWarnings();
    [[noreturn]] void EndAtOnceOnSignal();
    // Each drive still under the PC's control gets one more all-off without
    // a box; one that does not confirm it is said on the error stream.
    void GiveBackDrivesUnasked();

    bool m_batchMode = false;
    bool m_quietMode = false;
    wxString m_languageId;
    wxString m_downloadInterface;
    wxArrayString m_filesToOpen;
    BatchJobRecord m_batchJob;
    kqx::DocManager* m_docManager = nullptr;
    int m_exitCode = 0;
    int m_maximumAccessLevel = AccessLevelDeveloper;
    int m_accessLevel = AccessLevelUser;
    MovrixpcTemplate* m_allFilesTemplate = nullptr;
    MovrixDocTemplate* m_inverterTemplate = nullptr;
    NubraxoDocTemplate* m_product2Template = nullptr;
    NubraxoDocTemplate* m_product3Template = nullptr;
    wxDocTemplate* m_motorTemplate = nullptr;
    wxDocTemplate* m_oscilloscopeTemplate = nullptr;
    wxDocTemplate* m_downloadTemplate = nullptr;
    wxLocale* m_locale = nullptr;
    std::unique_ptr<TerminationSignals> m_terminationSignals;
    std::unique_ptr<LostDisplay> m_lostDisplay;
    bool m_exitingOnSignal = false;
    std::unique_ptr<wxTimer> m_exitAfterWarningsTimer;
};

// The application object of the running program.
MOVRIXpc& wxGetApp();

bool IsAccessLevelAtLeast(int level);
kqx::DocManager* GetDocManager();

