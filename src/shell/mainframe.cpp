/*
 * Runs a main window around one document at a time: menus, tool bar, status bar, centre pane and
 * side panes. The document's state drives it: UpdateFromDocument compares the state with the last
 * one it saw and swaps the centre pane, or builds the full layout for a ready document. What menus
 * and tools offer follows from facts gathered afresh on updates and once a second. Live values run
 * on a separate clock, the tool bar's refresh control, behind a gate that holds back overlapping
 * cycles. A new language or access level replaces the frame, handing over the document.
 */
#include "shell/mainframe.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/ui/modalboxguard.h"
#include "common.wx/widgets/menuhelpers.h"
#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/widgets/toolbarfit.h"
#include "common.wx/widgets/versiontext.h"
#include "movrix/movrixdevicedocument.h"
#include "movrix/movrixdocument.h"
#include "movrix/movrixdownloaddocument.h"
#include "movrix/movrixmotordocument.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "movrix/movrixparametertemplates.h"
#include "nubraxo/nubraxodevicedocument.h"
#include "nubraxo/nubraxodocument.h"
#include "nubraxo/nubraxoeparametertemplates.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "shell/accessleveldialog.h"
#include "frames/manualsmenu.h"
#include "frames/applicationtexts.h"
#include "shell/inverterviewmain.h"
#include "shell/mainpanelconnect.h"
#include "shell/mainpanelconsole.h"
#include "shell/schematicmainpanel.h"
#include "shell/selectcomportdialog.h"
#include "shell/taskbarpanel.h"
#include "shell/sidebarpanel.h"
#include "control/controlitem.h"
#include "core/documenttexts.h"
#include "monitoring/oscilloscopemenu.h"
#include "common.wx/parameters/parameterkeys.h"
#include "shell/aboutdialog.h"
#include "frames/tooldescriptor.h"
#include "frames/programfiles.h"
#include "shell/movrixpc.h"
#include "parameters/documentlink.h"
#include "parameters/tzramortisationdialog.h"

#include <wx/checkbox.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(MainFrame, kqx::DocFrame);

using namespace MainFrameId;

wxBEGIN_EVENT_TABLE(MainFrame, kqx::DocFrame)
    EVT_MENU(MainFrameId::Connect, MainFrame::OnConnect)
    EVT_MENU(DisconnectTool, MainFrame::OnDisconnectTool)
    EVT_MENU(AutoWrite, MainFrame::OnAutoWrite)
    EVT_MENU(CloseDevice, MainFrame::OnCloseDevice)
    EVT_MENU(Reset, MainFrame::OnReset)
    EVT_MENU(DisconnectToggle, MainFrame::OnDisconnectToggle)
    EVT_UPDATE_UI(Reset, MainFrame::OnUpdateReset)
    EVT_UPDATE_UI(FactorySettings, MainFrame::OnUpdateFactorySettings)
    EVT_MENU(Parameters, MainFrame::OnShowParameters)
    EVT_MENU(ParameterAdministration, MainFrame::OnParameterAdministration)
    EVT_MENU(MmiAdministration, MainFrame::OnMmiAdministration)
    EVT_MENU(AccessLevel, MainFrame::OnAccessLevel)
    EVT_MENU(Language, MainFrame::OnLanguage)
    EVT_MENU(CloseAll, MainFrame::OnCloseAll)
    EVT_MENU(About, MainFrame::OnAbout)
    EVT_MENU(Custom1, MainFrame::OnCustom1)
    EVT_MENU(Help, MainFrame::OnHelp)
    EVT_MENU(ReconnectDriveSupport, MainFrame::OnReconnectDriveSupport)
    EVT_CHECKBOX(AutoWriteCheckBox, MainFrame::OnAutoWriteCheckBox)
    EVT_COMMAND(RefreshControl, EVT_REFRESHTIMER, MainFrame::OnRefreshTimer)
    EVT_TIMER(CyclicTimer, MainFrame::OnTimer)
    EVT_COMMAND(DocumentNotification, wxEVT_COMMAND_ENTER, MainFrame::OnDocumentNotification)
    EVT_AUI_PANE_CLOSE(MainFrame::OnPaneClose)
    EVT_MENU(MainFrameId::TaskBar, MainFrame::OnToggleTaskBar)
    EVT_MENU(SideBar, MainFrame::OnToggleSideBar)
wxEND_EVENT_TABLE()

namespace
{
// Wide enough for the task bar, a cockpit at a readable scale and "My Controls"
// side by side.
const wxSize FrameSize(1200, 820);
const wxSize FrameMinimumSize(700, 500);
const int CyclicTimerPeriodMs = 1000;
const int BluetoothReconnectDelayMs = 500;
// The frame both listens to this key and reads it: its notification ends a refresh cycle and
// signals activity in the status bar.
const uint32_t KeyCommunicationActivity = 0x10002;
// Requested once a second by OnTimer; the notification that follows renews the drive state in the
// status bar.
const uint32_t DriveStateId = 0x70058;
const uint32_t DriveStateTextId = 0x700C2;
const uint32_t BluetoothNameId = 0x200BD;
const wxString SideBarPaneName = "SideBar";
const wxString TaskBarPaneName = "TaskBar";

// A language text by domain and key, whatever its kind; the key itself when
// no text of that identity is registered.
wxString Text(const wxString& domain, const wxString& key)
{
    // A plain search through the registered texts. The first match of key and domain wins.
    for (std::size_t i = 0; i < kqx::ResText::GetCount(); ++i)
    {
        const kqx::ResText& text = kqx::ResText::GetAt(i);
        if (text.GetKey() == key && text.GetDomain() == domain)
            return text.GetText();
    }
    return key;
}

wxString AppMenu(const wxString& key)
{
    return Text("Application", key);
}

wxString FrameMenu(const wxString& key)
{
    return Text("MainFrame", key);
}

// A menu item's label and help text by the keys of the domain.
void AppendItem(wxMenu* menu, int id, const wxString& label, const wxString& help,
                wxItemKind kind = wxITEM_NORMAL)
{
    menu->Append(id, label, help, kind);
}

// wxDynamicCast also accepts derived classes, so the first match decides. The general Movrix and
// Nubraxo tests stand behind the specific ones; placed earlier, they would swallow a specific
// document whose class derives from them.
FrameDocumentKind KindOf(wxDocument* document)
{
    if (!document)
        return FrameDocumentKind::None;
    if (wxDynamicCast(document, MovrixDeviceDocument))
        return FrameDocumentKind::MovrixDevice;
    if (wxDynamicCast(document, MovrixMotorDocument))
        return FrameDocumentKind::MovrixMotor;
    if (wxDynamicCast(document, movrixDownloadDocument))
        return FrameDocumentKind::MovrixDownload;
    if (wxDynamicCast(document, MovrixOscilloscopeDocument))
        return FrameDocumentKind::MovrixOscilloscope;
    if (wxDynamicCast(document, MovrixDocument))
        return FrameDocumentKind::MovrixOther;
    if (wxDynamicCast(document, NubraxoDeviceDocument))
        return FrameDocumentKind::NubraxoDevice;
    if (wxDynamicCast(document, NubraxoDocument))
        return FrameDocumentKind::NubraxoOther;
    return FrameDocumentKind::Other;
}
}

// Leaves Construct out, so such a frame has no menu bar. That is why the destructor tests for one
// before it saves the window settings.
MainFrame::MainFrame() = default;

MainFrame::MainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title)
    : kqx::DocFrame(manager, parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame")
{
    Construct();
}

// The order matters: the menu bar must exist before RestoreWindowSettings sets ticks in it and
// before UpdateMenusAndTools, which does nothing without one. The cyclic timer starts after both,
// so its ticks find a complete set of menus.
void MainFrame::Construct()
{
    m_paneManager.SetManagedWindow(this);
    m_paneManager.SetFlags(wxAUI_MGR_DEFAULT);
    // Asked by the pane manager when it lays out the frame. Without a centre panel both widths
    // stay 0.
    m_paneManager.SetCentreWidths([this](int& essential, int& whole) {
        essential = 0;
        whole = 0;
        if (m_centrePanel)
            m_centrePanel->GetWantedWidths(essential, whole);
    });
    // The side bar alone reports a readable width; other windows, and a frame without a side bar,
    // answer 0.
    m_paneManager.SetReadableWidth([this](wxWindow* window) {
        return m_sideBar && window == m_sideBar ? m_sideBar->GetReadableWidth() : 0;
    });
    m_timer.SetOwner(this, CyclicTimer);
    SetTitle(GetDocumentManager() ? GetDocumentManager()->MakeFrameTitle(nullptr)
                                  : wxTheApp->GetAppDisplayName() + " " + kqx::GetVersionText());
    kqx::SetFrameIcon(this);
    SetSize(FirstSize());
    CreateMenuBar();
    RestoreWindowSettings();
    UpdateMenusAndTools();
    m_timer.Start(CyclicTimerPeriodMs);
    BindDeviceCommands();
    BindParameterCommands();
    BindMonitoringCommands();
    SetMinSize(FromDIP(FrameMinimumSize));
    // The toolkit may have taken the menu and status bars' sizes for the
    // frame's own; a frame without saved geometry opens at its full size.
    if (GetSize().x < FirstSize().x && !HasSavedGeometry())
        SetSize(FirstSize());
    // Bound after the document frame's own close handling, so that it runs first.
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_MOVE, &MainFrame::OnMove, this);
    // Bound at run time: it comes before the document frame's own exit, which closes this frame only.
    Bind(wxEVT_MENU, &MainFrame::OnExit, this, Exit);
    // One handler serves the whole id range of the window list; it tells the entries apart by the
    // distance from FirstWindowEntry.
    Bind(wxEVT_MENU, &MainFrame::OnWindowEntry, this, FirstWindowEntry, LastWindowEntry);
}

// The timer goes first, so that no tick meets a half-dismantled frame. The settings are saved
// while the menu still holds the ticks of the bars. The panes are taken out before the pane
// manager is detached, which the toolkit requires before the managed window is gone.
MainFrame::~MainFrame()
{
    m_timer.Stop();
    // A batch run's window is nobody's: the user's geometry stays.
    if (GetMenuBar() && !wxGetApp().IsBatchMode())
        SaveWindowSettings();
    HideSideBar();
    if (InverterDocument* document = GetInverterDocument())
        document->RemoveListener(this);
    HideTaskBar();
    RemoveCentrePane();
    if (wxDocManager* manager = GetDocumentManager())
    {
        if (wxFileHistory* history = manager->GetFileHistory(); history && GetMenuBar())
        {
            // The file history is shared through the document manager and outlives this frame. It
            // keeps a pointer to the recent-files menu, which dies with the menu bar, so the menu
            // has to be withdrawn or a later change of the history would write into freed memory.
            wxMenu* recent = nullptr;
            if (GetMenuBar()->FindItem(RecentFiles, &recent) && GetMenuBar()->FindItem(RecentFiles)->GetSubMenu())
                history->RemoveMenu(GetMenuBar()->FindItem(RecentFiles)->GetSubMenu());
        }
    }
    m_paneManager.UnInit();
}

InverterDocument* MainFrame::GetInverterDocument() const
{
    // Null both without a document and for a document of another class; callers that must tell the
    // two apart ask HasDocument as well.
    return wxDynamicCast(GetDocument(), InverterDocument);
}

kqx::StatusBar* MainFrame::GetKqStatusBar() const
{
    return wxDynamicCast(GetStatusBar(), kqx::StatusBar);
}

void MainFrame::CreateMenuBar()
{
    // The status bar comes before the menus because UpdateAccessLevelField writes into one of its
    // fields.
    auto* statusBar = new kqx::StatusBar(this);
    SetStatusBar(statusBar);
    statusBar->SetConnectionState(0);
    UpdateAccessLevelField();

    auto* menuBar = new wxMenuBar;

    auto* file = new wxMenu;
    AppendItem(file, Open, AppMenu("file.open"), AppMenu("help file.open"));
    file->AppendSeparator();
    AppendItem(file, MainFrameId::Close, AppMenu("file.close"), AppMenu("help file.close"));
    AppendItem(file, Save, AppMenu("file.save"), AppMenu("help file.save"));
    AppendItem(file, SaveAs, AppMenu("file.save as"), AppMenu("help file.save as"));
    file->AppendSeparator();
    auto* recent = new wxMenu;
    file->Append(RecentFiles, AppMenu("file.file"), recent);
    file->AppendSeparator();
    AppendItem(file, Exit, AppMenu("file.exit"), AppMenu("help file.exit"));
    menuBar->Append(file, AppMenu("file"));

    auto* device = new wxMenu;
    AppendItem(device, MainFrameId::Connect, AppMenu("device.connect"), AppMenu("help device.connect"));
    AppendItem(device, CloseDevice, AppMenu("file.close"), FrameMenu("help device.close"));
    device->AppendSeparator();
    AppendItem(device, FileDownload, AppMenu("device.download file"), AppMenu("help device.download file"));
    AppendItem(device, FirmwareUpdate, FrameMenu("device.firmware upd"), FrameMenu("help device.firmware upd"));
    AppendItem(device, LanguageTextDownload, FrameMenu("device.lang text download"),
               FrameMenu("help device.lang text download"));
    AppendItem(device, FactorySettings, FrameMenu("device.factory settings"),
               FrameMenu("help device.factory settings"));
    AppendItem(device, Reset, FrameMenu("device.reset"), FrameMenu("help device.reset"));
    // The access level is looked at once, while the menu is built. A later change of level
    // therefore rebuilds the frame, and code that touches this item first checks that it exists.
    if (IsAccessLevelAtLeast(MOVRIXpc::AccessLevelOem))
        AppendItem(device, DisconnectToggle, AppMenu("device.disconnect"), AppMenu("help device.disconnect"),
                   wxITEM_CHECK);
    menuBar->Append(device, AppMenu("device"));

    auto* extra = new wxMenu;
    AppendItem(extra, Language, AppMenu("extra.language"), AppMenu("help extra.language"));
    AppendItem(extra, AccessLevel, FrameMenu("extra.access level"), FrameMenu("help extra.access level"));
    AppendToolsMenu(extra);
    menuBar->Append(extra, AppMenu("extra"));

    auto* window = new wxMenu;
    AppendItem(window, SideBar, FrameMenu("window.my controls"), FrameMenu("help window.my controls"),
               wxITEM_CHECK);
    AppendItem(window, TaskBar, FrameMenu("window.taskbar"), FrameMenu("help window.taskbar"), wxITEM_CHECK);
    AppendItem(window, CloseAll, FrameMenu("window.close all"), FrameMenu("help window.close all"));
    menuBar->Append(window, FrameMenu("window"));

    auto* help = new wxMenu;
    AddManualsMenu(help);
    wxString about = AppMenu("help.about");
    about.Replace("$1", wxTheApp->GetAppDisplayName());
    AppendItem(help, About, about, AppMenu("help help.about"));
    menuBar->Append(help, AppMenu("help"));

    if (wxDocManager* manager = GetDocumentManager())
    {
        if (wxFileHistory* history = manager->GetFileHistory())
        {
            // UseMenu makes the history keep this menu up to date from now on. The entries it
            // already has are added to this menu alone, as the menus of other frames hold them
            // already.
            history->UseMenu(recent);
            history->AddFilesToMenu(recent);
        }
    }
    SetMenuBar(menuBar);
}

void MainFrame::AddManualsMenu(wxMenu* help)
{
    // The list is kept in a member because the menu ids are positions in it: OnManual turns an id
    // back into an index.
    m_manualFiles.clear();
    ListManualFiles(m_manualFiles);
    if (m_manualFiles.empty())
        return;
    auto* manuals = new wxMenu;
    // The third manual gets the id FirstManual + 2. The loop ends before RefreshControl, so that a
    // long list of manuals cannot run into the id of that control.
    for (size_t i = 0; i < m_manualFiles.size() && FirstManual + static_cast<int>(i) < RefreshControl; ++i)
    {
        // The file's name without its folders is label and help alike.
        const wxString name = wxFileName(m_manualFiles[i]).GetFullName();
        const int id = FirstManual + static_cast<int>(i);
        manuals->Append(id, name, name);
        Bind(wxEVT_MENU, &MainFrame::OnManual, this, id);
    }
    help->Append(Manuals, AppMenu("help.manuals"), manuals);
}

wxSize MainFrame::FirstSize() const
{
    // A smaller screen gets a frame that fits on it.
    const wxSize screen = wxGetClientDisplayRect().GetSize();
    // With an unscaled display and a usable area of 1024 by 768, the wanted 1200 by 820 becomes
    // 1024 by 768. Width and height are limited separately, so the proportions may change.
    const wxSize size = FromDIP(FrameSize);
    return wxSize(std::min(size.x, screen.x), std::min(size.y, screen.y));
}

bool MainFrame::HasSavedGeometry() const
{
    // The stored width stands for the geometry as a whole; its value is not used, just whether it
    // could be read.
    long width = 0;
    return kqx::ReadWindowConfigLong(this, "Width", width);
}

void MainFrame::RestoreWindowSettings()
{
    kqx::RestoreWindowGeometry(this);
    // Both bars count as shown unless the stored settings say otherwise. The menu ticks then hold
    // the choice, and SaveWindowSettings reads it back from them.
    bool sideBar = true;
    bool taskBar = true;
    kqx::ReadWindowConfigBool(this, "WndSideBar", sideBar);
    kqx::ReadWindowConfigBool(this, "WndTaskBar", taskBar);
    GetMenuBar()->Check(SideBar, sideBar);
    GetMenuBar()->Check(TaskBar, taskBar);
}

void MainFrame::SaveWindowSettings()
{
    // Needs the menu bar, since the state of both bars is taken from its ticks and not from the
    // panes themselves.
    kqx::SaveWindowGeometry(this);
    kqx::WriteWindowConfigBool(this, "WndSideBar", GetMenuBar()->IsChecked(SideBar));
    kqx::WriteWindowConfigBool(this, "WndTaskBar", GetMenuBar()->IsChecked(TaskBar));
}

void MainFrame::UpdateAccessLevelField()
{
    kqx::StatusBar* statusBar = GetKqStatusBar();
    if (!statusBar)
        return;
    wxTextCtrl* field = statusBar->GetTextField(AccessLevelField);
    if (!field)
        return;
    field->SetToolTip(AppText::AccessLevelCurrent.GetText());
    field->SetBackgroundColour(statusBar->GetBackgroundColour());
    // This method runs more than once on the same field. Dropping an earlier binding first keeps a
    // double click from being handled twice; where nothing is bound yet, Unbind just answers
    // false.
    field->Unbind(wxEVT_LEFT_DCLICK, &MainFrame::OnAccessLevelFieldClick, this);
    field->Bind(wxEVT_LEFT_DCLICK, &MainFrame::OnAccessLevelFieldClick, this);
    // ChangeValue, unlike SetValue, sends no text event, so showing the level is not mistaken for
    // typing.
    field->ChangeValue(AppText::GetAccessLevelName(wxGetApp().GetAccessLevel()));
}

void MainFrame::OnInternalIdle()
{
    kqx::DocFrame::OnInternalIdle();
    // The batch job starts from the first idle pass of a frame. RecreateFrame clears the flag
    // beforehand, so a replacement frame does not start it again.
    if (!m_firstIdle)
        return;
    m_firstIdle = false;
    // The batch job runs from the event loop, not inside the idle handling:
    // its steps show modal dialogs.
    CallAfter([this] {
        ExecuteBatch();
        // Tested after the batch job and not before: by now the frame may have a document or a
        // pane, or may be closing, and then the welcome page would be in the way.
        if (!HasDocument() && !m_centrePanel && !IsBeingDeleted() && !IsClosingItself())
            ShowWelcomePane();
    });
}

// Takes a snapshot that the menu and tool bar decisions work on, so that they need neither the
// frame nor the document. Without an InverterDocument just the general facts are filled in, and
// the rest keep their defaults.
MainFrameFacts MainFrame::GatherFacts() const
{
    MainFrameFacts facts;
    facts.accessLevel = wxGetApp().GetAccessLevel();
    facts.vendor = Text("Brand", "Vendor");
    facts.communicationAvailable = InverterDocument::IsDeviceCommunicationAvailable();
    facts.sideBarShown = m_sideBar != nullptr;
    facts.centreHasActiveItems = m_centrePanel && m_centrePanel->HasActiveItems();
    InverterDocument* document = GetInverterDocument();
    if (!document)
    {
        // A document of a foreign class still counts as a document, though nothing more is known
        // about it.
        if (HasDocument())
            facts.kind = FrameDocumentKind::Other;
        return facts;
    }
    facts.kind = KindOf(document);
    facts.state = document->GetState();
    facts.bound = document->IsConnected();
    facts.linkUp = IsDocumentLinkUp(document);
    facts.actualValues = document->HasActualValues();
    facts.parameters = document->HasParameters();
    facts.errorState = document->HasErrorState();
    facts.deviceInfo = document->HasDeviceInfo();
    facts.controlParameters = document->HasControlParameters();
    facts.lookupTable = document->HasLookupTable();
    facts.scope = document->CanShowOscilloscope();
    facts.variantQS = document->IsVariantQS();
    facts.variantQST = document->IsVariantQST();
    facts.profinetName = document->GetDocumentPropertyBool("FeatureProfiNetName", false);
    facts.etherCatFile = document->GetDocumentPropertyBool("FeatureEthercatFile", false);
    facts.factorySettings = document->GetDocumentPropertyBool("FactorySettings", false);
    facts.bluetoothName = document->HasParameter(BluetoothNameId);
    return facts;
}

// Brings the frame in line with its document. A state is acted on when it differs from the last
// one seen; further calls in the same state refresh the firmware hint, link, status bar, AutoWrite
// marks and menus without rebuilding panes. Without a document the frame gets its plain title and
// menus.
void MainFrame::UpdateFromDocument()
{
    if (IsClosingItself() || IsBeingDeleted())
        return;
    InverterDocument* document = GetInverterDocument();
    kqx::StatusBar* statusBar = GetKqStatusBar();
    if (!document)
    {
        UpdateMenusAndTools();
        if (statusBar)
            statusBar->RemoveFieldControl(StateField);
        SetTitle(GetDocumentManager() ? GetDocumentManager()->MakeFrameTitle(nullptr)
                                      : wxTheApp->GetAppDisplayName() + " " + kqx::GetVersionText());
        return;
    }
    const int state = document->GetState();
    // Worked out before m_lastSeenState is overwritten below, because the reaction depends on the
    // step from the old state to the new one.
    const FrameStateAction action =
        ReactToState(m_lastSeenState, state, wxGetApp().HasProduct2Template(),
                     document->GetDevicePort().IsSerialAuto());
    if (state != m_lastSeenState)
    {
        // Recorded before the action runs: should the action lead to another update, that update
        // finds the state already seen and does not act twice.
        m_lastSeenState = state;
        if (action != FrameStateAction::None)
            m_actedStates.push_back(state);
        switch (action)
        {
        case FrameStateAction::ReconnectDriveSupport:
            // Half a second of rest for a Bluetooth link before its port is opened again. The GUI
            // thread stands still meanwhile.
            if (document->GetDevicePort().IsBluetooth())
                wxMilliSleep(BluetoothReconnectDelayMs);
            RemoveCentrePane();
            m_lastSeenState = 0;
            {
                // Posted and not called directly: the handler deletes the document's views, and
                // one of those views may be what is calling this method.
                wxCommandEvent reconnect(wxEVT_MENU, ReconnectDriveSupport);
                wxPostEvent(this, reconnect);
            }
            return;
        // Returns without the refresh below, since the document is about to be closed.
        case FrameStateAction::ReportFailure: ReportConnectionFailure(); return;
        case FrameStateAction::ShowConnectPane: ShowConnectPane(); break;
        case FrameStateAction::ShowSchematicPane: ShowSchematicPane(); break;
        case FrameStateAction::BuildReadyLayout: OnDocumentReady(); break;
        case FrameStateAction::None: break;
        }
    }
    ShowIncompleteFirmware(document);
    UpdateLinkState(document, statusBar);
    document->UpdateStatusBar(this);
    // Check box and menu item both mirror the document's flag. SetValue sends no check box event,
    // so this does not loop back into OnAutoWriteCheckBox.
    if (m_autoWriteBox)
        m_autoWriteBox->SetValue(document->IsAutoWrite());
    if (wxMenuItem* item = GetMenuBar()->FindItem(AutoWrite); item && item->IsEnabled())
        item->Check(document->IsAutoWrite());
    UpdateMenusAndTools();
}

void MainFrame::ReportConnectionFailure()
{
    // The box goes through the library's message functions, which answer it
    // themselves in the quiet batch mode. A document that has shown why its
    // connect failed (the port held by another program, no answer) needs no
    // second box.
    const InverterDocument* failed = GetInverterDocument();
    if (!failed || !failed->IsFailureReported())
        kqx::ShowErrorMessageBox(this, Text("Application", "E122"), nullptr, kqx::MsgIconError | kqx::MsgClose);
    // This frame's document goes, also when another window's is the current
    // one (the close command would take that): the frame ends as after a
    // failed connect from the start page.
    // A box of the document's windows that is still open (the offer of a
    // firmware update) returns into them: it ends first, as cancelled.
    wxWeakRef<MainFrame> self(this);
    // Runs after the current update has returned, as closing the document here would delete it
    // under its caller. The frame is held weakly and may be gone by then.
    CallAfter([self, document = GetDocument()] {
        kqx::ModalBoxGuard::WhenNoBoxOver([self] { return self ? self->DocumentWindows() : std::vector<wxWindow*>(); },
                                          [self, document] {
                                              wxDocManager* manager = self ? self->GetDocumentManager() : nullptr;
                                              // The captured pointer is compared with the frame's
                                              // present document before it is used. If the frame
                                              // has moved on to another document, or to none,
                                              // nothing is closed.
                                              if (manager && document && self->GetDocument() == document)
                                                  manager->CloseDocument(document, false);
                                          });
    });
}

void MainFrame::OnDocumentReady()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    if (document->IsConnected())
    {
        if (kqx::StatusBar* statusBar = GetKqStatusBar())
        {
            statusBar->RemoveFieldControl(AccessLevelField);
            document->UpdateDriveStateDisplay(statusBar->GetTextField(StatusTextField));
        }
        UpdateAccessLevelField();
        // These two keys reach OnDocumentNotification. The registration ends in SetDocument, in
        // RecreateFrame or in the destructor, whichever lets go of the document first.
        document->AddListener(this, DocumentNotification, KeyCommunicationActivity);
        document->AddListener(this, DocumentNotification, DriveStateId);
    }
    // The selection menu has to precede the administration menu, which is placed behind it and is
    // left out when it is missing. The bars follow, and the centre pane comes last.
    BuildToolBar();
    InsertSelectionMenu();
    InsertAdministrationMenu();
    UpdateMenusAndTools();
    ShowTaskBar();
    ShowSideBar();
    m_paneManager.Update();
    Refresh();
    // A recording opened from a file has no drive to show, so it gets the oscilloscope pane in
    // place of the cockpit.
    if (KindOf(document) == FrameDocumentKind::MovrixOscilloscope)
        ShowScopePane();
    else
        ShowCockpitPane();
    m_paneManager.Update();
    Refresh();
}

void MainFrame::UpdateWindowList()
{
    wxMenu* window = nullptr;
    // FindItem also delivers the menu that holds the item; the Window menu is found this way
    // whatever its title in the current language.
    if (!GetMenuBar() || !GetMenuBar()->FindItem(CloseAll, &window) || !window)
        return;
    std::vector<std::pair<kqx::DocFrame*, wxString>> entries;
    // Frames without a document or on their way out are skipped, and the list ends when the
    // reserved ids are used up.
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        if (frame->HasDocument() && !frame->IsClosingItself() && !frame->IsBeingDeleted() &&
            FirstWindowEntry + static_cast<int>(entries.size()) <= LastWindowEntry)
            entries.emplace_back(frame, frame->GetDocument()->GetUserReadableName());
    // This runs at least once a second through the timer. An unchanged list must leave the menu
    // alone, or it would be rebuilt under the user's pointer.
    if (entries == m_windowEntries)
        return;
    // Entries have consecutive ids from FirstWindowEntry on, so the length of the old list is
    // enough to remove them. It must happen before m_windowEntries is replaced.
    for (size_t i = 0; i < m_windowEntries.size(); ++i)
        window->Destroy(FirstWindowEntry + static_cast<int>(i));
    if (m_windowSeparator)
        window->Destroy(m_windowSeparator);
    m_windowSeparator = nullptr;
    m_windowEntries = entries;
    if (entries.empty())
        return;
    m_windowSeparator = window->AppendSeparator();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // The first nine are chosen by their number's key.
        wxString name = entries[i].second;
        // A single "&" in a menu label marks the shortcut letter. Doubled, it is shown as it is:
        // "A&B" is passed on as "A&&B".
        name.Replace("&", "&&");
        // The first entry for "Pump" becomes "&1 Pump", while the tenth becomes "10 Pump" without
        // a shortcut.
        const wxString label = wxString::Format(i < 9 ? "&%zu " : "%zu ", i + 1) + name;
        const int id = FirstWindowEntry + static_cast<int>(i);
        window->AppendCheckItem(id, label, entries[i].second);
        window->Check(id, entries[i].first == this);
    }
}

void MainFrame::OnWindowEntry(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - FirstWindowEntry);
    // The toolkit has already flipped the tick of the chosen item. Setting the ticks anew keeps
    // the mark on this frame's own entry, also when the choice leads nowhere.
    for (size_t i = 0; i < m_windowEntries.size(); ++i)
        GetMenuBar()->Check(FirstWindowEntry + static_cast<int>(i), m_windowEntries[i].first == this);
    if (index >= m_windowEntries.size())
        return;
    // The list may name a frame that has closed since it was built.
    const std::vector<kqx::DocFrame*>& frames = kqx::DocFrame::GetFrameList();
    kqx::DocFrame* frame = m_windowEntries[index].first;
    if (std::find(frames.begin(), frames.end(), frame) == frames.end())
        return;
    // A minimised frame has to be restored first, because raising it alone would not bring it onto
    // the screen.
    if (frame->IsIconized())
        frame->Iconize(false);
    frame->Raise();
}

void MainFrame::UpdateMenusAndTools()
{
    wxMenuBar* menuBar = GetMenuBar();
    if (!menuBar)
        return;
    UpdateWindowList();
    const MainFrameFacts facts = GatherFacts();
    // The ids that the device menu should hold under the present facts. Items come and go with
    // them, in contrast to CommandEnables below, which greys items out.
    const std::set<int> device = DeviceMenuItemsShown(facts);
    auto shown = [&device](int id) { return device.count(id) != 0; };
    // These calls refer to one another's items: AutoWrite names WriteValues, and SelfCommissioning
    // names AutoWrite. Keep the order, so that an item is dealt with after the one it refers to.
    kqx::ShowMenuItem(shown(WriteValues), menuBar, CloseDevice, WriteValues, AppMenu("device.writeValues"),
                      AppMenu("help device.write"));
    kqx::ShowMenuItem(shown(ReadAll), menuBar, CloseDevice, ReadAll, AppMenu("device.read"),
                      AppMenu("help device.read"), true);
    kqx::ShowMenuItem(shown(AutoWrite), menuBar, WriteValues, AutoWrite, AppMenu("device.autowrite"),
                      AppMenu("help device.autowrite"), false, wxITEM_CHECK);
    kqx::ShowMenuItem(shown(Download), menuBar, CloseDevice, Download, AppMenu("device.download"),
                      AppMenu("help device.download"), true);
    kqx::ShowMenuItem(shown(MainFrameId::SelfCommissioning), menuBar, AutoWrite, MainFrameId::SelfCommissioning, AppMenu("device.comm"),
                      AppMenu("help device.comm"), true);
    kqx::CleanupMenuByTitle(menuBar, wxStripMenuCodes(AppMenu("device")));

    const std::set<int> extra = ExtraMenuItemsShown(facts);
    kqx::ShowMenuItem(extra.count(ProfinetName) != 0, menuBar, AccessLevel, ProfinetName,
                      FrameMenu("extra.profinet name"), FrameMenu("help extra.profinet name"));
    kqx::ShowMenuItem(extra.count(BluetoothName) != 0, menuBar, AccessLevel, BluetoothName,
                      FrameMenu("extra.bluetooth name"), FrameMenu("help extra.bluetooth name"));
    kqx::ShowMenuItem(extra.count(SaveEtherCatFile) != 0, menuBar, AccessLevel, SaveEtherCatFile,
                      FrameMenu("extra.save ethercat file"), FrameMenu("help extra.save ethercat file"));
    kqx::CleanupMenuByTitle(menuBar, wxStripMenuCodes(AppMenu("extra")));

    // Comes after the items have been added, so that a newly inserted item gets its proper state
    // in the same pass.
    for (const auto& [id, enabled] : CommandEnables(facts))
        kqx::EnableCommand(this, id, enabled);
    // While the user has disconnected, reconnecting needs the device library.
    if (IsDisconnectPressed() && menuBar->FindItem(DisconnectToggle))
    {
        // Overrides what the loop above has set for these two commands, so it has to stay behind
        // it.
        kqx::EnableCommand(this, DisconnectTool, facts.communicationAvailable);
        kqx::EnableCommand(this, DisconnectToggle, facts.communicationAvailable);
    }
}

void MainFrame::InsertSelectionMenu()
{
    // Removing the old menu first makes the method repeatable: a second call replaces the menu and
    // does not add another.
    RemoveSelectionMenu();
    const std::vector<int> items = SelectionMenuItems(GatherFacts());
    const MainFrameFacts facts = GatherFacts();
    // Before the document is ready, and for a recording file, there is nothing to select.
    // m_selectionMenu then stays null, which also keeps the administration menu away.
    if (!facts.IsReady() || facts.IsOscilloscopeFile())
        return;
    auto* menu = new wxMenu;
    for (const int id : items)
    {
        switch (id)
        {
        case Separator: menu->AppendSeparator(); break;
        case ActualValues:
            menu->Append(id, AppMenu("tasks.actual values"), AppMenu("help tasks.actual values"));
            break;
        case Parameters: menu->Append(id, AppMenu("tasks.parameter"), AppMenu("help tasks.parameter")); break;
        case DeviceInfo:
            menu->Append(id, FrameMenu("tasks.device info"), FrameMenu("help tasks.device info"));
            break;
        case ErrorState: menu->Append(id, AppMenu("tasks.error state"), AppMenu("help tasks.error state")); break;
        case Control: menu->Append(id, AppMenu("tasks.control"), AppMenu("help tasks.control")); break;
        case Oscilloscope:
            menu->Append(id, AppMenu("tasks.oscilloscope"), AppMenu("help tasks.oscilloscope"));
            break;
        default: break;
        }
    }
    // Ownership: once inserted, the menu belongs to the menu bar and is just remembered here. If
    // it could not be placed, it still belongs to this method and is deleted.
    if (kqx::ShowMenuAfter(true, this, wxStripMenuCodes(AppMenu("device")), menu, FrameMenu("tasks")))
        m_selectionMenu = menu;
    else
        delete menu;
}

void MainFrame::RemoveSelectionMenu()
{
    if (!m_selectionMenu)
        return;
    // Called with false, the function takes the menu out of the bar and hands it back, and the
    // caller deletes it. The remembered pointer must be cleared afterwards, or the next removal
    // would use a deleted menu.
    delete kqx::ShowMenuAfter(false, this, wxStripMenuCodes(AppMenu("device")), m_selectionMenu, FrameMenu("tasks"));
    m_selectionMenu = nullptr;
}

void MainFrame::InsertAdministrationMenu()
{
    RemoveAdministrationMenu();
    const MainFrameFacts facts = GatherFacts();
    const std::vector<int> items = AdministrationMenuItems(facts);
    // The new menu is placed behind the selection menu, so without that one there is no place for
    // it.
    if (items.empty() || !m_selectionMenu)
        return;
    auto* menu = new wxMenu;
    for (const int id : items)
    {
        switch (id)
        {
        case Separator: menu->AppendSeparator(); break;
        case ParameterAdministration:
            menu->Append(id, FrameMenu("admin.para admin"), FrameMenu("help admin.para admin"));
            break;
        case MmiAdministration:
            menu->Append(id, FrameMenu("admin.mmi admin"), FrameMenu("help admin.mmi admin"));
            break;
        case SaveMotorParameter:
            menu->Append(id, FrameMenu("admin.save motor data"), FrameMenu("help admin.save motor data"));
            break;
        case SaveParameterUpdate:
            menu->Append(id, FrameMenu("admin.save para update"), FrameMenu("help admin.save para update"));
            break;
        default: break;
        }
    }
    // The same ownership rule as for the selection menu: remembered when inserted, deleted when
    // not.
    if (kqx::ShowMenuAfter(true, this, wxStripMenuCodes(FrameMenu("tasks")), menu, FrameMenu("admin")))
        m_administrationMenu = menu;
    else
        delete menu;
}

void MainFrame::RemoveAdministrationMenu()
{
    if (!m_administrationMenu)
        return;
    delete kqx::ShowMenuAfter(false, this, wxStripMenuCodes(FrameMenu("tasks")), m_administrationMenu,
                              FrameMenu("admin"));
    m_administrationMenu = nullptr;
}

void MainFrame::BuildToolBar()
{
    // Removing the old bar also stores its AutoWrite tick, which is read back further down.
    // Through this the user's choice survives a rebuild.
    RemoveToolBar();
    const MainFrameFacts facts = GatherFacts();
    const std::vector<wxString> entries = ToolBarEntries(facts);
    if (entries.empty())
        return;
    wxToolBar* toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT, wxID_ANY, "toolbar");
    for (const wxString& entry : entries)
    {
        // An entry is a short word: "|" gives a separator, "refresh" and "autowrite" give controls
        // built here, and the others name a tool that ToolDescriptor adds. "disconnect" alone
        // becomes a tool that stays pressed.
        if (entry == "|")
        {
            toolBar->AddSeparator();
        }
        else if (entry == "refresh")
        {
            auto* refresh = new kqx::RefreshTimerCtrl(toolBar, RefreshControl, wxDefaultPosition, wxDefaultSize, 0,
                                                      "text");
            // The shortest interval the user may enter depends on the facts of the connected
            // document.
            refresh->SetMinimumInterval(MinimumRefreshInterval(facts));
            toolBar->AddControl(refresh, wxString());
        }
        else if (entry == "autowrite")
        {
            m_autoWriteBox = new wxCheckBox(toolBar, AutoWriteCheckBox, AppMenu("tool.autowrite") + " ",
                                            wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
            m_autoWriteBox->SetToolTip(AppMenu("help tool.autowrite"));
            // Automatic writing starts ticked when no earlier choice is stored.
            bool checked = true;
            kqx::ReadWindowConfigBool(this, "CheckboxAutoWriteSelected", checked);
            m_autoWriteBox->SetValue(checked);
            // The document takes over the stored choice at once; otherwise box and document would
            // disagree until the first click.
            if (InverterDocument* document = GetInverterDocument())
                document->SetAutoWrite(checked);
            toolBar->AddControl(m_autoWriteBox, wxString());
        }
        else
        {
            ToolDescriptor(entry).AddToToolBar(toolBar, entry == "disconnect" ? wxITEM_CHECK : wxITEM_NORMAL);
        }
    }
    // The toolkit lays out added tools when Realize is called, so the widths below are measured
    // after it.
    toolBar->Realize();
    kqx::FitToolsToTheirLabels(toolBar);
    // Measured while the labels are shown. FitToolBarToWidth compares the frame's width with it
    // later, when the labels may be hidden and the bar itself would measure too narrow.
    m_labelledToolBarWidth = kqx::ToolBarNaturalWidth(toolBar);
    FitToolBarToWidth();
}

void MainFrame::FitToolBarToWidth()
{
    // A narrow frame shows the tools' pictures only, their labels as tips:
    // the overflow menu would hide the refresh control and the AutoWrite box.
    if (wxToolBar* toolBar = GetToolBar();
        toolBar && kqx::FitToolLabelsToWidth(toolBar, m_labelledToolBarWidth, GetClientSize().GetWidth()))
        SendSizeEvent(wxSEND_EVENT_POST);
}

void MainFrame::RemoveToolBar()
{
    wxToolBar* toolBar = GetToolBar();
    if (!toolBar)
        return;
    if (m_autoWriteBox)
    {
        // The box is a child of the tool bar and goes with it, so its tick is stored first and the
        // pointer cleared before the bar is destroyed.
        kqx::WriteWindowConfigBool(this, "CheckboxAutoWriteSelected", m_autoWriteBox->GetValue());
        m_autoWriteBox = nullptr;
    }
    // The frame lets go of the bar before its destruction, so that no layout in between reaches a
    // dying window.
    SetToolBar(nullptr);
    toolBar->Destroy();
}

// Expects the previous pane to be gone already, because m_centrePanel is simply overwritten;
// callers run RemoveCentrePane first. The frame takes over the panel until that method destroys
// it.
void MainFrame::ShowCentrePane(MainPanel* panel, const wxString& name)
{
    m_centrePanel = panel;
    m_centrePaneName = name;
    m_paneManager.AddPane(panel->GetPaneWindow(), wxAuiPaneInfo().Name(name).CentrePane());
    panel->Show();
    panel->GetPaneWindow()->Show();
    m_paneManager.Update();
    // The facts include whether the centre has active items, so menus and tools may change with
    // the pane.
    UpdateMenusAndTools();
    // The values read before the refresh began keep for as long as it allows.
    ApplyRefreshPeriod();
    Refresh();
}

void MainFrame::RemoveCentrePane()
{
    // Both menus go even when there is no centre panel, so this stands ahead of the early return.
    RemoveOscilloscopeMenu();
    RemoveParameterMenu();
    if (!m_centrePanel)
        return;
    MainPanel* panel = m_centrePanel;
    // Cleared before the panel is taken apart: the width callback and the updates test this member
    // and must not reach a panel that is being destroyed.
    m_centrePanel = nullptr;
    m_centrePaneName.clear();
    m_paneManager.DetachPane(panel->GetPaneWindow());
    // The panel lets go of the document first, so that its destruction has no more business with
    // it.
    panel->SetDocument(nullptr);
    panel->Destroy();
    if (m_taskBar)
        m_taskBar->RemoveExtraWindow(true);
}

wxString MainFrame::GetCentrePaneName() const
{
    return m_centrePaneName;
}

// The state of a frame without a document: bars, tool bar and document menus are removed before
// the start page comes up. A frame that is being deleted gets no new pane.
void MainFrame::ShowWelcomePane()
{
    if (IsBeingDeleted())
        return;
    RemoveCentrePane();
    HideTaskBar();
    HideSideBar();
    RemoveToolBar();
    RemoveSelectionMenu();
    RemoveAdministrationMenu();
    if (kqx::StatusBar* statusBar = GetKqStatusBar())
    {
        statusBar->RemoveFieldControl(GaugeField);
        statusBar->RemoveFieldControl(StateField);
    }
    ShowCentrePane(new SchematicMainPanel(wxFileName("schematics/welcome.xml"), nullptr, this), "Schematic");
}

// A pane with neither file nor document. SetDocument uses it to fill the centre while a new
// document is not ready yet.
void MainFrame::ShowSchematicPane()
{
    RemoveCentrePane();
    ShowCentrePane(new SchematicMainPanel(wxFileName(), nullptr, this), "Schematic");
}

void MainFrame::ShowCockpitPane()
{
    // The old pane goes even if there is no document to show, which leaves the centre empty and
    // does not keep a stale cockpit.
    RemoveCentrePane();
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    ShowCentrePane(new SchematicMainPanel(document->GetSchematicFile(), document, this), "Schematic");
}

void MainFrame::ShowConnectPane()
{
    RemoveCentrePane();
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    ShowCentrePane(new MainPanelConnect(document, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"),
                   "Connect");
}

void MainFrame::ShowLogPane()
{
    RemoveCentrePane();
    ShowCentrePane(new MainPanelConsole(nullptr, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"),
                   "Log");
}

// Lists the values on display as text, one "label: value unit" for each id. The result is empty
// unless the centre holds a schematic and the frame has an InverterDocument.
wxArrayString MainFrame::GetLiveValueTexts() const
{
    wxArrayString texts;
    auto* schematic = wxDynamicCast(m_centrePanel, SchematicMainPanel);
    InverterDocument* document = GetInverterDocument();
    if (!schematic || !document)
        return texts;
    std::set<uint32_t> listed;
    for (ControlItem* item : schematic->GetItems())
    {
        const uint32_t id = item->GetParamObjId();
        // The upper 16 bits of an id form its group, and group 6 is wanted here: 0x60012 >> 16 is
        // 6 and passes, 0x70058 >> 16 is 7 and does not. The set drops an id that several items on
        // the schematic share.
        if ((id >> 16) != 6 || !listed.insert(id).second || document->GetLabel(id).empty())
            continue;
        const double value = document->GetParameterDouble(id, kqx::ParamKey::Value, 0.0);
        // A negative precision would make the format fall back to six decimals.
        const int precision = std::max(0, document->GetPrecision(id));
        texts.Add(document->GetLabel(id) + ": " + wxString::Format("%.*f", precision, value) + " " +
                  document->GetUnit(id));
    }
    return texts;
}

// Swaps the document of the frame, with null for none. What belongs to the old document (side bar,
// listeners, task bar, Disconnect tick) is cleared before the base class takes the new one, while
// GetDocument still answers the old. Afterwards the frame either dismantles itself, waits for the
// new document, or returns to the welcome page.
void MainFrame::SetDocument(wxDocument* document)
{
    if (document != GetDocument())
        HideSideBar();
    if (InverterDocument* old = GetInverterDocument())
        old->RemoveListener(this);
    // The task pane follows its own document: it goes with it.
    if (document != GetDocument())
    {
        HideTaskBar();
        // The Disconnect tick belongs to the link of the document that had
        // the frame: a drive that comes into the frame starts connected.
        if (wxMenuBar* menuBar = GetMenuBar(); menuBar && menuBar->FindItem(DisconnectToggle))
            menuBar->Check(DisconnectToggle, false);
    }
    kqx::DocFrame::SetDocument(document);
    // A closing frame is just taken apart. Showing a welcome page or new menus now would create
    // windows in a frame that is about to go.
    if (IsClosingItself())
    {
        RemoveCentrePane();
        CloseSecondaryViews();
        RemoveToolBar();
        RemoveSelectionMenu();
        RemoveAdministrationMenu();
        return;
    }
    // Forgetting the last state makes the first state of the new document count as a change, even
    // when the previous document ended in the same one.
    m_lastSeenState = 0;
    m_linkLostDocument = nullptr;
    m_lastPaneCommand.clear();
    UpdateMenusAndTools();
    InverterDocument* inverter = GetInverterDocument();
    if (document)
    {
        // A document that is ready already, as after RecreateFrame, skips the placeholder; the
        // update that follows builds the full layout at once.
        if (!inverter || inverter->GetState() != InverterDocument::StateReady)
            ShowSchematicPane();
        return;
    }
    Enable();
    if (GetDocumentManager())
        SetTitle(GetDocumentManager()->MakeFrameTitle(nullptr));
    if (kqx::StatusBar* statusBar = GetKqStatusBar())
    {
        statusBar->RemoveFieldControl(StatusTextField);
        statusBar->SetConnectionState(0);
    }
    ShowWelcomePane();
}

bool MainFrame::CloseSecondaryViews()
{
    wxDocument* document = GetDocument();
    if (!document)
        return true;
    // A copy of the list: a window that closes removes its view from the document's own list,
    // which would upset a walk over the original.
    const wxList views = document->GetViews();
    for (wxList::compatibility_iterator node = views.GetFirst(); node; node = node->GetNext())
    {
        auto* view = static_cast<wxView*>(node->GetData());
        // The main view is passed over, or this method would close the very frame it runs in.
        if (view->GetViewName() == "InverterViewMain" || wxDynamicCast(view, InverterViewMain))
            continue;
        wxWindow* frame = view->GetFrame();
        // Close(false) lets the window refuse, for instance to ask about changes. The first
        // refusal ends the walk: windows closed so far stay closed and the remaining ones stay
        // open.
        if (frame && !frame->Close(false))
            return false;
    }
    return true;
}

// Replaces this frame by a new one in the same place, because menus and texts are built once per
// frame. The document stays open: its main view is moved over, the new frame builds its layout
// from the document's state, and the old frame then closes itself.
void MainFrame::RecreateFrame(bool takeFocus)
{
    CloseSecondaryViews();
    const bool minimised = IsIconized();
    const bool maximised = IsMaximized();
    // Back to normal first, since GetRect would otherwise give the minimised or maximised
    // geometry. The new frame gets the state again at the end.
    if (minimised)
        Iconize(false);
    if (maximised)
        Maximize(false);
    auto* frame = new MainFrame(GetDocumentManager(), nullptr, 0, wxTheApp->GetAppDisplayName());
#ifdef __WXGTK__
    // A new window does not know the window manager's frame around it until it
    // is on the screen, and would take the whole size for its own area: the
    // frame would grow by the title bar and move down at every rebuild. It
    // has the same frame as this window.
    frame->GTKUpdateDecorSize(m_decorSize);
#endif
    frame->SetSize(GetRect());
    frame->Show();
    frame->GetMenuBar()->Check(TaskBar, GetMenuBar()->IsChecked(TaskBar));
    frame->GetMenuBar()->Check(SideBar, GetMenuBar()->IsChecked(SideBar));
    // The new frame is complete: it needs no welcome pane of its own.
    frame->m_firstIdle = false;
    if (InverterDocument* document = GetInverterDocument())
    {
        HideTaskBar();
        // Stores the AutoWrite tick before the new frame builds its own tool bar and reads it.
        RemoveToolBar();
        // The side bar stores its items before the new frame's side bar reads them.
        HideSideBar();
        // Stops the old frame from being told about the drive; the new frame registers itself once
        // it builds its layout.
        document->RemoveListener(this);
        // Saving is allowed from the document's own level upwards: with a document of level 3 and
        // a user at level 2, both Save and Save As are switched off.
        const bool mayEdit = wxGetApp().GetAccessLevel() >= document->GetDocumentAccessLevel();
        document->SetCanSave(mayEdit);
        document->SetCanSaveAs(mayEdit);
        frame->SetSideBarName(m_sideBarName);
        // The view is pointed at the new frame before that frame receives the document, and this
        // frame lets go of both last. Closing this frame afterwards therefore finds no document to
        // close.
        wxView* view = GetMainView();
        if (view)
            view->SetFrame(frame);
        frame->SetMainView(view);
        frame->SetDocument(document);
        frame->UpdateFromDocument();
        SetMainView(nullptr);
        SetDocument(nullptr);
    }
    else
    {
        frame->ShowWelcomePane();
    }
    if (minimised)
        frame->Iconize(true);
    else if (maximised)
        frame->Maximize(true);
    if (takeFocus)
        frame->Raise();
    if (!m_lastPaneCommand.empty())
    {
        kqxCommandEvent command(m_lastPaneCommand);
        wxPostEvent(frame, command);
    }
    // Tells OnExit to stop after this frame. Without the mark the exit command posted below would
    // close the other windows too and end the program.
    m_replaced = true;
    wxCommandEvent exit(wxEVT_MENU, Exit);
    wxPostEvent(this, exit);
}

// This frame first, then the frames of the document's other views. A message box over one of these
// has to end before the document may be closed.
std::vector<wxWindow*> MainFrame::DocumentWindows()
{
    std::vector<wxWindow*> windows{this};
    if (wxDocument* document = GetDocument())
        for (wxView* view : document->GetViewsVector())
            if (view->GetFrame() && view->GetFrame() != this)
                windows.push_back(view->GetFrame());
    return windows;
}

// Closes the document and then the frame. There are three gates on the way: an open box postpones
// the close, an unsaved recording may stop it, and the document itself may refuse. A refusal
// vetoes the event and leaves the frame usable.
void MainFrame::OnClose(wxCloseEvent& event)
{
    wxDocument* document = GetDocument();
    wxDocManager* manager = GetDocumentManager();
    // Not under a box of this window or of its document's that is still
    // open: the box ends first, as cancelled, and the close follows.
    const std::vector<wxWindow*> windows = DocumentWindows();
    if (std::any_of(windows.begin(), windows.end(), kqx::ModalBoxGuard::IsBoxOpenOver))
    {
        wxWeakRef<MainFrame> self(this);
        // Remembers whether the close was forced, so that the repeated one after the box is of the
        // same kind.
        const bool force = !event.CanVeto();
        kqx::ModalBoxGuard::WhenNoBoxOver([self] { return self ? self->DocumentWindows() : std::vector<wxWindow*>(); },
                                          [self, force] {
                                              if (self)
                                                  self->Close(force);
                                          });
        if (event.CanVeto())
            event.Veto();
        return;
    }
    // The flag keeps a second close event that arrives while the document is closing from asking
    // and closing once more. Such an event goes straight on to Destroy.
    if (document && manager && !m_closeInProgress)
    {
        // A close that cannot be vetoed skips the question, since the answer to keep the recording
        // could not be honoured.
        if (event.CanVeto() && !LetGoOfRecording(DocumentText::ActionExit.GetText()))
        {
            event.Veto();
            return;
        }
        m_closeInProgress = true;
        // The second argument forces the close when the event cannot be vetoed. After a refusal
        // the flag is reset, or the next attempt would pass over the document.
        if (!manager->CloseDocument(document, !event.CanVeto()))
        {
            m_closeInProgress = false;
            event.Veto();
            return;
        }
    }
    Destroy();
}

void MainFrame::OnMove(wxMoveEvent& event)
{
    event.Skip();
#ifdef __WXGTK__
    // Once a window of the program has left the screen, the toolkit may take
    // the corner of this frame's own area for the frame's corner, off by the
    // title bar: a rebuilt frame would then open lower each time and the
    // stored place would creep down. The windowing system knows where the
    // frame stands.
    const wxRect shown = kqx::GetShownFrameRect(this);
    // Corrects the position alone: the sizes must agree, which shows that both rectangles describe
    // the same outer frame, and a maximised window is left as it is.
    if (!IsMaximized() && shown.GetSize() == GetSize() && shown.GetPosition() != GetPosition())
    {
        m_x = shown.x;
        m_y = shown.y;
    }
#endif
}

// Answers whether the close may go on. It is true without an unsaved recording, after a successful
// save and when the user discards the data; it is false when the user aborts or the save does not
// succeed.
bool MainFrame::LetGoOfRecording(const wxString& action)
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !document->HasUnsavedRecording())
        return true;
    using namespace DocumentText;
    const int answer = kqx::ShowMessageBoxThreeButtons(
        this, SaveQuestionRecording.GetText(), SaveTitle.Format2(action, wxTheApp->GetAppName()),
        kqx::MsgIconQuestion | kqx::MsgCustom3Closes, SaveAnd.Format1(action), wxID_CLOSE, DiscardAnd.Format1(action),
        kqx::StdText::ButtonAbort.GetText());
    if (answer == wxID_SAVE)
        return OscilloscopeMenu::SaveScopeDataAs(this, document);
    return answer == wxID_CLOSE;
}

// Runs ahead of the event tables, so the question about the recording comes before the document
// manager's own close command. The flag spares the user a second question while OnClose is already
// at work.
bool MainFrame::TryBefore(wxEvent& event)
{
    // Consumed when the user keeps the recording: the document stays open.
    if (event.GetEventType() == wxEVT_MENU && event.GetId() == MainFrameId::Close && !m_closeInProgress
        && !LetGoOfRecording(DocumentText::ActionClose.GetText()))
        return true;
    return kqx::DocFrame::TryBefore(event);
}

// Ends the program by closing this frame and then the others. It stops at the first frame whose
// user refuses, and after this frame when it has been replaced.
void MainFrame::OnExit(wxCommandEvent&)
{
    if (!CloseForExit(this) || m_replaced)
        return;
    // A copy, because closing frames changes the list that is being walked.
    const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
    for (kqx::DocFrame* frame : frames)
        if (frame != this && !frame->IsBeingDeleted() && !CloseForExit(frame))
            return;
}

bool MainFrame::CloseForExit(kqx::DocFrame* frame)
{
    if (frame->Close())
        return true;
    // A frame under a box of its own closes once the box has ended, as
    // cancelled: the exit goes on with the other frames meanwhile, or one
    // request to end (a signal of the system's) would leave them open. A
    // close that the user refused stops the exit.
    auto* main = wxDynamicCast(frame, MainFrame);
    // A main frame answers for the windows of its document as well; a frame of another class is
    // asked about itself alone.
    const std::vector<wxWindow*> windows = main ? main->DocumentWindows() : std::vector<wxWindow*>{frame};
    return std::any_of(windows.begin(), windows.end(), kqx::ModalBoxGuard::IsBoxOpenOver);
}

void MainFrame::OnTimer(wxTimerEvent&)
{
    InverterDocument* document = GetInverterDocument();
    // Requests go out just while a main view exists and the link is up and ready. The drive state
    // read here comes back through OnDocumentNotification.
    if (document && GetMainView() && document->IsConnected() && document->GetState() == InverterDocument::StateReady)
    {
        document->ReadParameter(DriveStateId);
        if (document->HasParameter(DriveStateTextId))
            document->ReadParameter(DriveStateTextId);
    }
    // A field the user changed, or a tool bar built anew, reaches the items
    // within a second, before a slower refresh would tell them.
    ApplyRefreshPeriod();
    UpdateMenusAndTools();
}

// The answer is 0 when there is no tool bar or no refresh control on it; callers get no other sign
// of the missing control.
int MainFrame::GetRefreshPeriodMs() const
{
    wxToolBar* toolBar = GetToolBar();
    auto* refresh = toolBar ? wxDynamicCast(toolBar->FindControl(RefreshControl), kqx::RefreshTimerCtrl) : nullptr;
    return refresh ? refresh->GetPeriodMs() : 0;
}

// Passes the period on to the centre and the side bar, which are told separately since either may
// be missing.
void MainFrame::ApplyRefreshPeriod()
{
    const int period = GetRefreshPeriodMs();
    if (m_centrePanel)
        m_centrePanel->SetRefreshPeriod(period);
    if (m_sideBar)
        m_sideBar->SetRefreshPeriod(period);
}

void MainFrame::OnDocumentNotification(wxCommandEvent& event)
{
    const uint32_t key = static_cast<uint32_t>(event.GetInt());
    // Stands before the checks below on purpose: the end of a cycle must be noted even if the
    // document or its link has gone meanwhile, or the gate would go on holding back ticks for a
    // cycle that is over.
    if (key == KeyCommunicationActivity)
        m_refreshCycle.OnCycleEnd();
    InverterDocument* document = GetInverterDocument();
    kqx::StatusBar* statusBar = GetKqStatusBar();
    if (!document || !document->IsConnected() || !statusBar)
        return;
    if (key == KeyCommunicationActivity && IsDocumentLinkUp(document))
        statusBar->SignalActivity();
    else if (key == DriveStateId)
        document->UpdateDriveStateDisplay(statusBar->GetTextField(StatusTextField));
}

// One tick of the refresh control. It starts a cycle if the gate lets it: the centre panel
// requests its values, and a last read of the activity key follows. When that read is notified,
// OnDocumentNotification opens the gate for the next tick.
void MainFrame::OnRefreshTimer(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!GetMainView() || !document || !document->IsConnected() || document->GetState() != InverterDocument::StateReady)
    {
        // The reads of a cycle do not outlive the link.
        m_refreshCycle.OnCycleEnd();
        return;
    }
    // On a slow line a cycle behind an unfinished one would pile the reads
    // up, and every live value would come ever later.
    if (const int period = GetRefreshPeriodMs(); period > 0)
        m_refreshCycle.SetMaxHeldTicks(RefreshCycleGate::HeldTicksFor(period));
    ApplyRefreshPeriod();
    // A refused tick is dropped, not queued; the next tick asks again.
    if (!m_refreshCycle.OnTick())
        return;
    if (m_centrePanel)
    {
        m_centrePanel->UpdateItems();
        ++m_liveRefreshes;
    }
    // The read of the communication-activity key, served after the values'
    // reads, closes the cycle: the side bar's own, else the frame's.
    if (m_sideBar)
        m_sideBar->RequestValues();
    else
        document->ReadParameter(KeyCommunicationActivity);
}

// The pressed tool is the record of the user's disconnect. Without a tool bar or without that tool
// the answer is false.
bool MainFrame::IsDisconnectPressed() const
{
    wxToolBar* toolBar = GetToolBar();
    return toolBar && toolBar->FindById(DisconnectTool) && toolBar->GetToolState(DisconnectTool);
}

// Switches the link off or on and brings tool, menu item and help texts in line. The document, the
// tool bar with its Disconnect tool and the menu item must exist; both callers check this first.
// While pressed, the tool's help describes reconnecting, as that is what the next click does.
void MainFrame::SetPressedDisconnect(bool pressed)
{
    wxToolBar* toolBar = GetToolBar();
    if (pressed)
    {
        toolBar->SetToolShortHelp(DisconnectTool, AppMenu("help tool.reconnect"));
        toolBar->SetToolLongHelp(DisconnectTool, AppMenu("help file.reconnect"));
    }
    else
    {
        toolBar->SetToolShortHelp(DisconnectTool, AppMenu("help tool.disconnect"));
        toolBar->SetToolLongHelp(DisconnectTool, AppMenu("help device.disconnect"));
    }
    // The user clicked just one of the two, tool or menu item, so both are set here. ToggleTool
    // sends no event and does not come back to OnDisconnectTool.
    toolBar->ToggleTool(DisconnectTool, pressed);
    GetMenuBar()->Check(DisconnectToggle, pressed);
    InverterDocument* document = GetInverterDocument();
    if (pressed)
        StopDocumentCommunication(document);
    else
        document->OpenConnection();
    UpdateFromDocument();
}

void MainFrame::StopDocumentCommunication(InverterDocument* document)
{
    // Nobody could stop a motor that the PC controls once the link is down:
    // manual control ends first, and its all-off goes out before the thread
    // stops. A drive whose all-off it refused or did not hear is still the PC's.
    if (!document->HoldsDrive())
        document->StopCommunication();
    else if (!document->EndManualControlAndStopCommunication())
        kqx::ShowErrorMessageBox(this, DocumentText::StopNotConfirmed.GetText(), nullptr,
                                 kqx::MsgIconWarning | kqx::MsgClose);
}

void MainFrame::OnDisconnectTool(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    wxToolBar* toolBar = GetToolBar();
    if (!document || !document->IsConnected() || !toolBar || !toolBar->FindById(DisconnectTool) ||
        !GetMenuBar()->FindItem(DisconnectToggle))
        return;
    // The toolkit has already flipped the tool when the event arrives, so its state is the one the
    // user wants.
    SetPressedDisconnect(toolBar->GetToolState(DisconnectTool));
}

void MainFrame::OnDisconnectToggle(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    wxToolBar* toolBar = GetToolBar();
    if (!document || !document->IsConnected() || !toolBar || !toolBar->FindById(DisconnectTool) ||
        !GetMenuBar()->FindItem(DisconnectToggle))
        return;
    SetPressedDisconnect(GetMenuBar()->IsChecked(DisconnectToggle));
}

void MainFrame::OnCloseDevice(wxCommandEvent&)
{
    // Goes through the ordinary Close command, so the question about an unsaved recording in
    // TryBefore applies here as well.
    wxCommandEvent close(wxEVT_MENU, MainFrameId::Close);
    wxPostEvent(this, close);
}

void MainFrame::OnReset(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    document->Reboot(0, nullptr);
    document->ClearManualOverrides(nullptr, 0);
}

void MainFrame::OnUpdateReset(wxUpdateUIEvent& event)
{
    InverterDocument* document = GetInverterDocument();
    event.Enable(document && document->IsConnected());
}

void MainFrame::OnUpdateFactorySettings(wxUpdateUIEvent& event)
{
    InverterDocument* document = GetInverterDocument();
    event.Enable(IsCommandBuilt(FactorySettings) && document && document->IsConnected() &&
                 document->GetDocumentPropertyBool("FactorySettings", false));
}

void MainFrame::OnAutoWrite(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    wxMenuItem* item = GetMenuBar()->FindItem(AutoWrite);
    if (!document || !item || !item->IsEnabled())
        return;
    document->SetAutoWrite(item->IsChecked());
    // Values modified while automatic writing was off are sent now; switching it on would
    // otherwise leave them waiting.
    if (item->IsChecked())
        document->Transfer(this, InverterDocument::WriteModifiedValues, nullptr);
}

void MainFrame::OnAutoWriteCheckBox(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    // Without the box the setting counts as off.
    const bool checked = m_autoWriteBox && m_autoWriteBox->GetValue();
    document->SetAutoWrite(checked);
    if (checked)
        document->Transfer(this, InverterDocument::WriteModifiedValues, nullptr);
}

void MainFrame::OnAccessLevel(wxCommandEvent&)
{
    const int before = wxGetApp().GetAccessLevel();
    AccessLevelDialog dialog(this, wxID_ANY,
                             AppText::AccessLevelDialogName.GetText() + " : " + wxTheApp->GetAppDisplayName());
    dialog.ShowModal();
    // Nothing is rebuilt when the level stayed the same, for instance after a cancelled dialog.
    if (wxGetApp().GetAccessLevel() == before)
        return;
    // Works on a copy, because RecreateFrame adds new frames to the list and these must not be
    // rebuilt again. This frame comes last and alone takes the focus.
    const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
    for (kqx::DocFrame* other : frames)
    {
        auto* main = wxDynamicCast(other, MainFrame);
        if (main && main != this && !main->IsClosingItself() && !main->IsBeingDeleted())
            main->RecreateFrame(false);
    }
    RecreateFrame(true);
}

void MainFrame::OnLanguage(wxCommandEvent&)
{
    if (!kqx::ResText::SelectLanguage(this))
        return;
    {
        // The inner block ends the busy cursor before the windows are rebuilt.
        wxBusyCursor busy;
        kqx::ResText::InitLanguage(this);
        wxGetApp().ApplyTemplateTexts();
        // Templates loaded so far carry texts of the old language. They are dropped before the
        // documents reload theirs below, which in turn comes before the frames are rebuilt, so
        // that new menus and panes show the new texts.
        MovrixParameterTemplates::ResetLoaded();
        NubraxoParameterTemplates::ResetLoaded();
        NubraxoEParameterTemplates::ResetLoaded();
    }
    const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
    for (kqx::DocFrame* other : frames)
    {
        auto* main = wxDynamicCast(other, MainFrame);
        if (!main || main == this || main->IsClosingItself() || main->IsBeingDeleted())
            continue;
        if (InverterDocument* document = main->GetInverterDocument())
            document->ReloadTemplates();
        main->RecreateFrame(false);
    }
    if (InverterDocument* document = GetInverterDocument())
        document->ReloadTemplates();
    RecreateFrame(true);
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    AboutDialog dialog(this, 0, wxString(), wxDefaultPosition, wxDefaultSize, 0, "frame");
    dialog.ShowModal();
}

void MainFrame::OnCustom1(wxCommandEvent&)
{
    TZRAmortisationDialog dialog(this, 0, wxString(), wxDefaultPosition, wxDefaultSize, 0, "frame");
    dialog.ShowModal();
}

bool MainFrame::OffersCommand(int commandId) const
{
    // The help tool is in no menu either: it opens the first manual, as the Help menu would.
    if (commandId == Help)
        return !m_manualFiles.empty();
    // The customer tool is in no menu: the frame offers it while the customer's choices are there.
    return commandId == Custom1 && IsCommandBuilt(Custom1) &&
           wxFileName::FileExists(AmortisationChoices::CustomerFile("choices.xml"));
}

void MainFrame::OnCloseAll(wxCommandEvent&)
{
    CloseSecondaryViews();
}

void MainFrame::OnManual(wxCommandEvent& event)
{
    // An id turns back into its place in the list: FirstManual + 2 opens the file at index 2.
    OpenManual(m_manualFiles, event.GetId() - FirstManual);
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    OpenManual(m_manualFiles, 0);
}

// Opens the same port again with another port type. The document cannot change its port in place,
// so it is given up and a new one is created, while this frame stays and becomes free for it.
void MainFrame::OnReconnectDriveSupport(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    document->RemoveListener(this);
    // A copy taken while the document still exists; it is needed after the document has gone.
    DevicePort port = document->GetDevicePort();
    port.SetType(DevicePort::SerialDriveSupport);
    wxView* view = GetMainView();
    // Frame and view are separated in both directions before the views are deleted. Otherwise the
    // closing view would act on this frame, which has to survive.
    DetachDocument();
    SetMainView(nullptr);
    if (view)
        view->SetFrame(nullptr);
    // Deleting the last view also deletes the document, so the pointer must not be used from here
    // on.
    document->DeleteAllViews();
    ConnectToPort(port.ToString());
}

void MainFrame::OnConnect(wxCommandEvent&)
{
    wxString portText;
    // The port of the last connection is offered as the dialog's first choice; ConnectToPort
    // stores it under the same name.
    kqx::ReadWindowConfigString(this, "FilterSelect", portText);
    if (SelectComPortDialog::Run(this, AppText::ConnectDialogTitle.GetText(), AppText::ConnectDialogComPort.GetText(),
                                 portText, 0, wxString()) == wxID_OK)
        ConnectToPort(portText);
}

void MainFrame::ConnectToPort(const wxString& portText)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    // The port text takes the place of a file path. The silent flag keeps the document manager
    // from asking for a file.
    manager->CreateDocument(portText, wxDOC_SILENT);
    kqx::WriteWindowConfigString(this, "FilterSelect", portText);
    // A device connection never stays in the recent files, nor does an
    // earlier connection of the same kind of port.
    if (wxFileHistory* history = manager->GetFileHistory())
    {
        // The part before the first colon: "abc:7" gives "abc", and history entries that start
        // with it are removed. A text without a colon counts as a whole.
        const wxString kind = portText.BeforeFirst(':');
        // Runs from the end, so that removing an entry does not shift those still to be looked at.
        for (size_t i = history->GetCount(); i-- > 0;)
            if (history->GetHistoryFile(i).StartsWith(kind))
                history->RemoveFileFromHistory(i);
    }
}

void MainFrame::OnAccessLevelFieldClick(wxMouseEvent&)
{
    wxCommandEvent command(wxEVT_MENU, AccessLevel);
    // Posted, so that the dialog opens after the mouse event has been dealt with and not inside
    // it.
    wxPostEvent(this, command);
}

void MainFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    const wxString name = event.GetPane() ? event.GetPane()->name : wxString();
    // Panes other than the two bars give 0 and are left to the pane manager.
    const int id = name == SideBarPaneName ? SideBar : name == TaskBarPaneName ? TaskBar : 0;
    if (!id)
        return;
    // The tick is cleared as a click on the menu item would do, and the posted command then hides
    // the bar along the same path as the menu. The veto keeps the pane manager from closing the
    // pane by itself as well.
    GetMenuBar()->Check(id, false);
    wxCommandEvent command(wxEVT_MENU, id);
    wxPostEvent(this, command);
    event.Veto();
}

// A main frame without a document, such as one showing the welcome page, is taken before a new one
// is made. Frames on their way out are passed over, as they would take the document with them.
MainFrame* GetOrCreateMainFrame(wxDocManager* manager)
{
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
    {
        MainFrame* main = wxDynamicCast(frame, MainFrame);
        if (main && !main->HasDocument() && !main->IsClosingItself() && !main->IsBeingDeleted())
            return main;
    }
    MainFrame* frame = new MainFrame(manager);
    frame->CascadeFrame();
    return frame;
}
