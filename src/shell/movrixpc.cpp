#include "shell/movrixpc.h"

#include "common.wx/system/programfolder.h"
#include "common.wx/system/resourcefolder.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/text/toolkitlanguage.h"
#include "common.wx/ui/errorlog.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxdocframe.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/tooltipclicks.h"
#include "control/controlwarningdialog.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "core/applicationaccesslevel.h"
#include "core/applicationbatchmode.h"
#include "core/applicationproducts.h"
#include "core/deviceport.h"
#include "core/inverterdocument.h"
#include "core/movrixpctemplate.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdoctemplate.h"
#include "movrix/movrixdownloaddocument.h"
#include "movrix/movrixmotordocument.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "movrix/movrixparametertemplates.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodoctemplate.h"
#include "nubraxo/nubraxoeparametertemplates.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "parameters/writeparametersdialog.h"
#include "frames/applicationtexts.h"
#include "frames/brandtexts.h"
#include "frames/programfiles.h"
#include "shell/commandlinetexts.h"
#include "shell/inverterviewmain.h"
#include "shell/lostdisplay.h"
#include "shell/mainframe.h"
#include "shell/selectcomportdialog.h"
#include "shell/terminationsignals.h"

#include <wx/cmdline.h>
#include <wx/dir.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace
{
const wxChar SettingsPath[] = wxT("/LastRun/App");
const wxChar ViewTypeName[] = wxT("Inverter View");

// The user's settings: "<vendor>/<name>.conf" in the user's configuration
// folder, over the machine-wide file of the same path under /etc/xdg.
wxConfigBase* MakeUserConfig(const wxString& appName, const wxString& vendorName)
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const wxString base = xdg && *xdg ? wxString::FromUTF8(xdg) : wxGetHomeDir() + "/.config";
    const wxString relative = (vendorName.empty() ? wxString() : vendorName + "/") + appName + ".conf";
    const wxFileName local(base + "/" + relative);
    wxFileName::Mkdir(local.GetPath(), 0700, wxPATH_MKDIR_FULL);
    return new wxFileConfig(appName, vendorName, local.GetFullPath(), "/etc/xdg/" + relative,
                            wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
}

MOVRIXpc::ConfigFactory& Factory()
{
    static MOVRIXpc::ConfigFactory factory;
    return factory;
}


wxString Pattern(const wxString& extension)
{
    return "*." + extension;
}
}

MOVRIXpc::ConfigFactory MOVRIXpc::SetConfigFactory(ConfigFactory factory)
{
    ConfigFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

MOVRIXpc::MOVRIXpc() = default;

MOVRIXpc::~MOVRIXpc()
{
    m_lostDisplay.reset();
    m_terminationSignals.reset();
    delete m_locale;
}

bool MOVRIXpc::OnInit()
{
    // No toolkit log window, ever: the program reports through its own boxes.
    wxLog::EnableLogging(false);
    m_exitCode = 0;
    // Progress and error lines go to the console of the process that started
    // the program, not to the "Console: " fallback on the error stream.
    kqx::AttachParentConsole();
    delete m_locale;
    m_locale = new wxLocale;
    // The library's own texts follow the program's language, loaded below
    // once it is chosen.
    m_locale->Init(wxLANGUAGE_DEFAULT, 0);

    kqx::ResText::LoadDefaultBrand();
    const wxString appName = BrandText::Name.GetText();
    const wxString vendorName = BrandText::Vendor.GetText();
    wxConfigBase::Set(Factory() ? Factory()(appName, vendorName) : MakeUserConfig(appName, vendorName));
    kqx::ResText::InitLanguage(nullptr);
    kqx::UseProgramLanguageForToolkitTexts(kqx::ResText::GetLanguageId());

    if (!wxApp::OnInit())
    {
        ReleaseConfig();
        return false;
    }
    if (!m_languageId.empty())
    {
        // A language that no file offers is never stored: every later start would fail on it.
        if (!kqx::ResText::IsLanguageOffered(m_languageId))
        {
            wxString languages;
            for (const wxString& id : kqx::ResText::ListLanguageIds())
                languages << (languages.empty() ? "" : ", ") << id;
            kqx::ConsoleWriteError(CommandLineText::UnknownLanguage.Format2(m_languageId, languages));
            ReleaseConfig();
            return false;
        }
        kqx::ResText::SaveLanguageId(m_languageId);
        kqx::ConsoleWriteLine(BrandText::Name.GetText() + ": " + m_languageId);
        ReleaseConfig();
        return false;
    }
    wxInitAllImageHandlers();
    // A tool tip over Start, Stop or All off never takes the click meant for the button.
    kqx::LetClicksPassToolTips();

    m_docManager = new kqx::DocManager;
    CreateTemplates();
    m_maximumAccessLevel = AccessLevelDeveloper;
    m_accessLevel = AccessLevelUser;
    RegisterFamilies();
    LoadSettings();
    ApplyTemplateTexts();
    // The parameter templates are program-wide and hold paths into the program
    // folder: a program started again in the same process (from another folder,
    // in another language) reads them anew from where and how it now runs.
    MovrixParameterTemplates::ResetLoaded();
    NubraxoParameterTemplates::ResetLoaded();
    NubraxoEParameterTemplates::ResetLoaded();

    MainFrame* frame = GetOrCreateMainFrame(m_docManager);
    if (!m_batchJob.IsEmpty())
        frame->SetBatchJob(&m_batchJob);
    frame->Show();
    // From now on a shutdown, a logout or a kill ends the program as File >
    // Exit does: a drive under manual control is given back first.
    m_terminationSignals = std::make_unique<TerminationSignals>([this](int number) { CallAfter([this, number] { ExitOnSignal(number); }); });
    // A display that goes (its server ends, or it cuts the connection) ends
    // the program at once, as the system insists on a second signal: nobody
    // can see a box any more.
    m_lostDisplay = std::make_unique<LostDisplay>([this] { GiveBackDrivesUnasked(); });
    OpenCommandLineEntries();
    return true;
}

void MOVRIXpc::ExitOnSignal(int signalNumber)
{
    // A batch step that the signal cuts short is said to be cut, before
    // anything ends: the run has not done its work.
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        if (auto* main = wxDynamicCast(frame, MainFrame))
            main->CutBatchStep(signalNumber);
    if (m_exitingOnSignal)
        EndAtOnceOnSignal();
    m_exitingOnSignal = true;
    // The drives are given back before anything else: a question of the
    // close (save the data?) may wait for a user who is not there, and the
    // system ends the program at last anyway.
    if (m_docManager)
        for (wxObject* each : m_docManager->GetDocuments())
            if (auto* document = wxDynamicCast(each, InverterDocument))
                document->EndManualControlBeforeClosing();
    ExitAfterStopWarnings();
}

void MOVRIXpc::ExitAfterStopWarnings()
{
    // A close under way may hold the warning that a drive has not confirmed
    // its stop: it stays for its answer (Retry may still stop the motor)
    // rather than be taken away by the exit, which follows it.
    bool warningOpen = false;
    if (m_docManager)
        for (wxObject* each : m_docManager->GetDocuments())
            if (auto* document = wxDynamicCast(each, InverterDocument); document && document->IsEndingManualControl())
                warningOpen = true;
    if (warningOpen)
    {
        if (!m_exitAfterWarningsTimer)
        {
            m_exitAfterWarningsTimer = std::make_unique<wxTimer>();
            m_exitAfterWarningsTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ExitAfterStopWarnings(); });
        }
        m_exitAfterWarningsTimer->StartOnce(200);
        return;
    }
    MainFrame* target = nullptr;
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        if (auto* main = wxDynamicCast(frame, MainFrame); main && !main->IsBeingDeleted() && !target)
            target = main;
    if (target)
    {
        wxCommandEvent exit(wxEVT_MENU, MainFrameId::Exit);
        exit.SetEventObject(target);
        target->ProcessWindowEvent(exit);
    }
    else
        ExitMainLoop();
    // The request stays under way until the program has ended: the exit may
    // still wait for a box (the close's question, under a dialog that the
    // exit ended first), and a signal then insists.
}

void MOVRIXpc::EndAtOnceOnSignal()
{
    // Asked again while the first request still waits (a question of the
    // close, the warning of an unconfirmed stop): the system insists, and
    // nobody may be there to answer. The program ends now.
    GiveBackDrivesUnasked();
    SaveSettings();
    _exit(m_exitCode);
}

void MOVRIXpc::GiveBackDrivesUnasked()
{
    // What is not confirmed is said where the system keeps the program's words.
    if (m_docManager)
        for (wxObject* each : m_docManager->GetDocuments())
            if (auto* document = wxDynamicCast(each, InverterDocument))
            {
                document->EndManualControlBeforeClosing(false);
                if (document->HoldsDrive())
                    kqx::ConsoleWriteError(document->GetUserReadableName() + ": " +
                                           DocumentText::StopNotConfirmed.GetText());
            }
}

int MOVRIXpc::OnRun()
{
    wxApp::OnRun();
    return m_exitCode;
}

int MOVRIXpc::OnExit()
{
    m_lostDisplay.reset();
    m_terminationSignals.reset();
    m_exitAfterWarningsTimer.reset();
    SaveSettings();
    const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
    for (kqx::DocFrame* frame : frames)
        frame->DetachDocManager();
    if (m_docManager)
    {
        OfferDownloadTemplate(true);
        delete m_docManager;
        m_docManager = nullptr;
    }
    SetAccessLevelSource(AccessLevelSource());
    SetProduct2Template(false);
    SetApplicationBatchMode(false);
    wxApp::OnExit();
    // The toolkit releases its configuration object only at its final clean-up.
    ReleaseConfig();
    return 0;
}

void MOVRIXpc::OnInitCmdLine(wxCmdLineParser& parser)
{
    using namespace CommandLineText;
    parser.AddSwitch("b", "batch", SwitchBatch.GetText());
    parser.AddSwitch("d", "download", OptionDownload.GetText());
    parser.AddOption("i", "interface", OptionInterface.GetText());
    parser.AddOption("l", "language", OptionLanguage.GetText());
    parser.AddOption("m", "mmi_language", OptionMmiLanguage.GetText());
    parser.AddSwitch("q", "quiet", SwitchQuiet.GetText());
    parser.AddSwitch("r", "reset", SwitchReset.GetText());
    parser.AddOption("x", "export", OptionExport.GetText());
    parser.AddOption("u", "update", OptionUpdate.GetText());
    parser.AddOption("e", "eol", OptionEol.GetText());
    parser.AddSwitch("?", "help", SwitchHelp.GetText());
    parser.AddParam(kqx::StdText::MenuFileOpenTip.GetText(), wxCMD_LINE_VAL_STRING,
                    wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool MOVRIXpc::OnCmdLineParsed(wxCmdLineParser& parser)
{
    // An option holds one value: given twice, one of its values would be
    // dropped without a word. The command line is refused as the parser
    // refuses its other errors, with the usage text.
    std::vector<wxString> seen;
    for (const wxCmdLineArg& argument : parser.GetArguments())
    {
        if (argument.GetKind() != wxCMD_LINE_OPTION)
            continue;
        const wxString name = argument.GetShortName();
        if (std::find(seen.begin(), seen.end(), name) == seen.end())
        {
            seen.push_back(name);
            continue;
        }
        parser.Usage();
        if (wxMessageOutput* output = wxMessageOutput::Get())
            output->Printf("%s\n", CommandLineText::OptionRepeated.Format1(name));
        return false;
    }
    wxArrayString& parameters = parser.Found("d") ? m_batchJob.downloadFiles : m_filesToOpen;
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        parameters.Add(parser.GetParam(i));
    if (parser.Found("?"))
    {
        parser.Usage();
        return false;
    }
    m_batchMode = parser.Found("b");
    m_batchJob.resetError = parser.Found("r");
    m_quietMode = parser.Found("q");
    parser.Found("l", &m_languageId);
    parser.Found("i", &m_downloadInterface);
    parser.Found("m", &m_batchJob.mmiLanguage);
    parser.Found("x", &m_batchJob.exportTarget);
    parser.Found("u", &m_batchJob.firmwareUpdate);
    parser.Found("e", &m_batchJob.eolFile);
    return true;
}

wxString MOVRIXpc::GetDownloadPortText() const
{
    return "serial.spf:" + m_downloadInterface;
}

void MOVRIXpc::SetAccessLevel(int level)
{
    if (level < AccessLevelUser || level > m_maximumAccessLevel)
        return;
    m_accessLevel = level;
    OfferDownloadTemplate(level >= AccessLevelOem);
    if (m_allFilesTemplate)
        m_allFilesTemplate->SetFileFilter(BuildAllFilesFilter());
    SaveSettings();
}

void MOVRIXpc::LoadSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    config->SetPath(SettingsPath);
    if (m_docManager)
        m_docManager->SetLastDirectory(config->Read("FilePath", wxString()));
    long level = 0;
    if (config->Read("AccessLevel", &level))
        SetAccessLevel(static_cast<int>(level));
}

void MOVRIXpc::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    config->SetPath(SettingsPath);
    config->Write("AccessLevel", static_cast<long>(m_accessLevel));
    if (m_docManager)
        config->Write("FilePath", m_docManager->GetLastDirectory());
    config->Flush();
}

void MOVRIXpc::ApplyTemplateTexts()
{
    using namespace BrandText;
    SetAppName(Name.GetText());
    SetVendorName(Vendor.GetText());
    if (m_docManager)
    {
        m_docManager->SetOpenDialogTitle(kqx::StdText::MessageOpen.GetText());
        m_docManager->SetSaveAsDialogTitle(kqx::StdText::MessageSaveAs.GetText());
    }
    if (m_allFilesTemplate)
    {
        m_allFilesTemplate->SetDescription(AppText::AllFiles.Format1(Name.GetText()));
        m_allFilesTemplate->SetFileFilter(BuildAllFilesFilter());
    }
    auto apply = [](wxDocTemplate* docTemplate, const wxString& description, const wxString& filter,
                    const wxString& extension) {
        if (!docTemplate)
            return;
        docTemplate->SetDescription(description);
        docTemplate->SetFileFilter(filter);
        docTemplate->SetDefaultExtension(extension);
    };
    apply(m_inverterTemplate, Files.GetText(), Pattern(FileExtension.GetText()), FileExtension.GetText());
    apply(m_motorTemplate, MotorFiles.GetText(), Pattern(MotorFileExtension.GetText()), MotorFileExtension.GetText());
    apply(m_oscilloscopeTemplate, ScopeFiles.GetText(), Pattern(GetScopeFileFilter()), ScopeFileExtension.GetText());
    apply(m_downloadTemplate, DownloadFiles.GetText(), Pattern(DownloadFileExtension.GetText()),
          DownloadFileExtension.GetText());
    apply(m_product2Template, Files2.GetText(), Pattern(FileExtension2.GetText()), FileExtension2.GetText());
    apply(m_product3Template, Files3.GetText(), Pattern(FileExtension3.GetText()), FileExtension3.GetText());
}

wxString MOVRIXpc::BuildAllFilesFilter() const
{
    using namespace BrandText;
    wxString second;
    for (const kqx::ResText* extension : {&FileExtension2, &FileExtension3})
        if (!extension->GetText().empty())
            second += ";" + Pattern(extension->GetText());
    wxString filter = Pattern(FileExtension.GetText()) + ";" + Pattern(MotorFileExtension.GetText());
    if (m_accessLevel < AccessLevelOem)
        return filter + second + ";" + Pattern(GetScopeFileFilter());
    return filter + ";" + Pattern(GetScopeFileFilter()) + second + ";" + Pattern(DownloadFileExtension.GetText());
}

bool MOVRIXpc::IsPortArgument(const wxString& entry)
{
    if (entry.length() < 3 || entry.Left(3).Lower() != "com")
        return false;
    wxString number = entry.Mid(3);
    if (!number.empty() && (number[0] == '+' || number[0] == '-'))
        number = number.Mid(1);
    // "com" alone names a port too; a sign must be followed by digits.
    if (number.empty())
        return entry.length() == 3;
    for (const wxUniChar c : number)
        if (c < '0' || c > '9')
            return false;
    return true;
}

void MOVRIXpc::ReleaseConfig()
{
    delete wxConfigBase::Set(nullptr);
}

void MOVRIXpc::CreateTemplates()
{
    using namespace BrandText;
    m_allFilesTemplate = new MovrixpcTemplate(m_docManager, AppText::AllFiles.Format1(Name.GetText()),
                                              BuildAllFilesFilter());
    m_inverterTemplate = new MovrixDocTemplate(m_docManager, Files.GetText(), Pattern(FileExtension.GetText()),
                                               wxString(), FileExtension.GetText(), "Inverter", ViewTypeName);
    m_motorTemplate = new wxDocTemplate(m_docManager, MotorFiles.GetText(), Pattern(MotorFileExtension.GetText()),
                                        wxString(), MotorFileExtension.GetText(), "Motor", ViewTypeName,
                                        wxCLASSINFO(MovrixMotorDocument), wxCLASSINFO(InverterViewMain),
                                        wxTEMPLATE_VISIBLE);
    m_oscilloscopeTemplate = new wxDocTemplate(m_docManager, ScopeFiles.GetText(), Pattern(GetScopeFileFilter()),
                                               wxString(), ScopeFileExtension.GetText(), "Oscilloscope",
                                               ViewTypeName, wxCLASSINFO(MovrixOscilloscopeDocument),
                                               wxCLASSINFO(InverterViewMain), wxTEMPLATE_VISIBLE);
    m_downloadTemplate = new wxDocTemplate(m_docManager, DownloadFiles.GetText(),
                                           Pattern(DownloadFileExtension.GetText()), wxString(),
                                           DownloadFileExtension.GetText(), "Download", ViewTypeName,
                                           wxCLASSINFO(movrixDownloadDocument), wxCLASSINFO(InverterViewMain),
                                           wxTEMPLATE_VISIBLE);
    m_docManager->DisassociateTemplate(m_downloadTemplate);
    if (!Files2.GetText().empty())
        m_product2Template = new NubraxoDocTemplate(m_docManager, Files2.GetText(), Pattern(FileExtension2.GetText()),
                                                    wxString(), FileExtension2.GetText(), "Product2", ViewTypeName);
    if (!Files3.GetText().empty())
        m_product3Template = new NubraxoDocTemplate(m_docManager, Files3.GetText(), Pattern(FileExtension3.GetText()),
                                                    wxString(), FileExtension3.GetText(), "Product3", ViewTypeName);
}

void MOVRIXpc::RegisterFamilies()
{
    // What the document core asks of the application and of the families.
    RegisterMovrixFamily();
    RegisterNubraxoFamily();
    // A file document written to a drive asks for its port in the port
    // selection, as the main frame's connect command does.
    InstallWriteParametersDialogAsking([](wxWindow* parent, wxString& portText, int presetType) {
        return SelectComPortDialog::Run(parent, AppText::ConnectDialogTitle.GetText(),
                                        AppText::ConnectDialogComPort.GetText(), portText, presetType, wxString());
    });
    // Manual control of a drive asks the user first.
    DocumentDialogs::SetControlWarningRunner(ShowControlWarningDialog);
    SetProduct2Template(HasProduct2Template());
    SetApplicationBatchMode(m_batchMode);
    kqx::SetMessageBoxesQuiet(m_quietMode);
    SetAccessLevelSource([this] { return m_accessLevel; });
}

void MOVRIXpc::OpenCommandLineEntries()
{
    for (const wxString& entry : m_filesToOpen)
    {
        if (entry.empty())
            continue;
        if (IsPortArgument(entry))
        {
            const DevicePort port(HasProduct2Template() ? DevicePort::SerialAuto : DevicePort::SerialSpf, entry,
                                  wxString(), wxString());
            m_docManager->CreateDocument(port.ToString(), wxDOC_SILENT);
            RemovePortsFromRecentFiles();
        }
        // A file that no template takes (a trace saved without its
        // extension) is said: the toolkit would pass over it without a word.
        // A document that cannot read its file reports that itself.
        else if (!m_docManager->FindTemplateForPath(entry))
            LogError(GetTopWindow(), kqx::StdText::ErrorFileType.Format1(entry));
        else
            m_docManager->CreateDocument(entry, wxDOC_SILENT);
    }
}

void MOVRIXpc::RemovePortsFromRecentFiles()
{
    wxFileHistory* history = m_docManager->GetFileHistory();
    if (!history)
        return;
    for (size_t i = 0; i < history->GetCount();)
    {
        if (DevicePort(history->GetHistoryFile(i)).IsValid())
            history->RemoveFileFromHistory(i);
        else
            ++i;
    }
}

void MOVRIXpc::OfferDownloadTemplate(bool offered)
{
    if (!m_docManager || !m_downloadTemplate)
        return;
    const bool listed = m_docManager->GetTemplates().Member(m_downloadTemplate);
    if (offered && !listed)
        m_docManager->AssociateTemplate(m_downloadTemplate);
    else if (!offered && listed)
        m_docManager->DisassociateTemplate(m_downloadTemplate);
}

MOVRIXpc& wxGetApp()
{
    return *static_cast<MOVRIXpc*>(wxApp::GetInstance());
}

bool IsAccessLevelAtLeast(int level)
{
    return wxGetApp().IsAccessLevelAtLeast(level);
}

kqx::DocManager* GetDocManager()
{
    return wxGetApp().GetDocManager();
}

