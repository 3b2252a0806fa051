// The program's main window: one per open document, and a free one when
// nothing is open. It carries the menu bar, the tool bar, the status bar and a
// docking layout around one centre pane, follows its document through the
// connection states (connecting, reading, ready, failed) and acts once per
// state, and is built anew when the access level or the language changes,
// because its menus and tools are built only when it is built or its document
// becomes ready. What it offers for a document is decided by the rules of
// mainframerules.h.
#pragma once
#include "common.wx/ui/kqxdocframe.h"
#include "control/commandofferer.h"
#include "frames/refreshcyclegate.h"
#include "shell/commanddispatcher.h"
#include "core/unwrittenparameter.h"
#include "shell/mainframepanemanager.h"
#include "shell/mainframerules.h"

#include <wx/timer.h>

#include <utility>
#include <vector>

class BatchJobRecord;
class FirmwareUpdateDialog;
class InverterDocument;
class InverterParameterObjectVector;
class kqxCommandEvent;
class MainPanel;
class TaskBarPanel;
class SideBarPanel;
class wxCheckBox;
class wxMenu;

namespace kqx
{
class StatusBar;
}

class MainFrame : public kqx::DocFrame, public CommandTarget, public CommandOfferer
{
public:
    // For the class information only; never shown.
    MainFrame();
    // Hidden at first; its creator shows it.
    explicit MainFrame(wxDocManager* manager, wxFrame* parent = nullptr, wxWindowID id = 0,
                       const wxString& title = wxString());
    ~MainFrame() override;

    // Detaches from the old document and rebuilds the frame for the new one.
    void SetDocument(wxDocument* document) override;
    // The application's record; the batch job runs once, at the first idle time.
    void SetBatchJob(const BatchJobRecord* record) { m_batchJob = record; }
    const BatchJobRecord* GetBatchJob() const { return m_batchJob; }
    // The customer tool while the customer folder holds its choices.
    bool OffersCommand(int commandId) const override;
    // Brings the frame in line with its document's state.
    void UpdateFromDocument();
    // Tool bar, menus and panes of a document that has become ready.
    void OnDocumentReady();
    // Replaces this frame by a new one with the same document, view, side-bar
    // name and centre pane; this frame then closes.
    void RecreateFrame(bool takeFocus);
    // Lets the document manager open a document for a device-port text.
    void ConnectToPort(const wxString& portText);
    // Closes the document's other windows; false when one refused.
    bool CloseSecondaryViews();
    // Raises the document's parameter window of the view name, or opens one of the kind.
    void OpenParameterFrame(const wxString& viewName, int kind);

    // The facts the menu and tool rules decide on.
    MainFrameFacts GatherFacts() const;
    void UpdateMenusAndTools();
    // The Window menu's list of the open documents, one entry per main frame
    // with a document (this frame's checked); built anew when it changed.
    void UpdateWindowList();
    void BuildToolBar();
    void RemoveToolBar();
    // Labels on the tools when the bar has the room for them, else pictures only.
    void FitToolBarToWidth();
    void InsertSelectionMenu();
    void RemoveSelectionMenu();
    void InsertAdministrationMenu();
    void RemoveAdministrationMenu();
    void UpdateAccessLevelField();

    // Centre panes.
    void ShowWelcomePane();
    void ShowSchematicPane();
    void ShowCockpitPane();
    void ShowConnectPane();
    void ShowLogPane();
    void RemoveCentrePane();
    // The pane name of the centre pane ("Schematic", "Connect", ...); empty when there is none.
    wxString GetCentrePaneName() const;
    MainPanel* GetCentrePanel() const { return m_centrePanel; }
    wxAuiManager& GetPaneManager() { return m_paneManager; }

    // The last centre-pane command of the command dispatcher and the side bar's
    // name: a re-created frame takes both over.
    const wxString& GetLastPaneCommand() const { return m_lastPaneCommand; }
    void SetLastPaneCommand(const wxString& command) { m_lastPaneCommand = command; }
    const wxString& GetSideBarName() const { return m_sideBarName; }

    // Command texts of other windows (commanddispatcher.h), in mainframecommands.cpp.
    void DispatchCommand(kqxCommandEvent& event);
    bool HasDocument() const override { return kqx::DocFrame::HasDocument(); }
    void RememberCentrePaneCommand(const wxString& text) override { m_lastPaneCommand = text; }
    void ShowParameterPane(int group) override;
    void ShowScopePane() override;
    void ShowCentrePane(const wxString& name) override;
    void OpenDocumentView(const wxString& viewName, int viewKind) override;
    void ShowParameterDialog(int parameterId) override;
    void ShowSchematicDialog(const wxString& file) override;
    // The side bar "My Controls" (mainframesidebar.cpp): shown while its menu
    // item is enabled and checked; the command words "add2sidebar" and
    // "setsidebarname" show it first. A new name is kept and given to the
    // side bar when one is shown.
    void EnsureSideBar() override;
    bool HasSideBar() const override { return m_sideBar != nullptr; }
    void AddToSideBar(int valueId) override;
    void SetSideBarName(const wxString& name) override;
    void ShowSideBar();
    void HideSideBar();
    SideBarPanel* GetSideBar() const { return m_sideBar; }
    void CreateDeviceDocument(const wxString& portText) override;
    wxFileHistory* GetFileHistory() override;

    // The "&Parameter" menu of the "Parameter" centre pane (mainframeparameterpanes.cpp).
    void InsertParameterMenu();
    void RemoveParameterMenu();
    wxMenu* GetParameterMenu() const { return m_parameterMenu; }
    // The "&Oscilloscope" menu of the "Scope" pane, before "&Extra".
    void InsertOscilloscopeMenu();
    // The centre pane shows the oscilloscope's diagram.
    bool IsScopePaneShown() const;
    // Puts the control panel of the document's scope into the task bar below
    // the diagram's groups: online for a connected document, else offline.
    // Nothing without a document, a task bar, the Scope pane, or when the
    // task bar holds a panel already.
    void AttachScopeControlPanel();
    // Closes the window of the document's view "oscilOnline" (a close that
    // may be refused); false when there is none or it stayed open.
    bool CloseOnlineScopeWindow();
    void RemoveOscilloscopeMenu();
    wxMenu* GetOscilloscopeMenu() const { return m_oscilloscopeMenu; }

    // The developer's tools of "tools.csv" (mainframetools.cpp): the valid
    // lines, each invalid one reported; the menu's tools start them.
    wxArrayString LoadTools();
    const wxArrayString& GetTools() const { return m_tools; }
    void RunTool(wxCommandEvent& event);
    // False, after a message, when the program could not be started.
    bool StartTool(const wxString& command, bool wait);

    // The batch job (mainframebatch.cpp): runs the record's steps once. Each
    // step gives 5100 when it did its work.
    void ExecuteBatch();
    // A signal asks the program to end while a batch step runs: the step is
    // said to be cut short (and an update whose programming has begun, that
    // the drive's firmware is incomplete), the run fails, and the step does
    // not go on to write anything.
    void CutBatchStep(int signalNumber);
    // The first error of the drive at the port when the drive is in fault
    // (its number and name; the state alone without one); empty otherwise,
    // and when the state could not be read (the link's result then not 0).
    wxString ReadErrorOfDriveInFault(const wxString& portText, int32_t& linkResult);
    int ResetDeviceError(const wxString& portText);
    // A first-family drive answers at the port and takes the connection;
    // false, after a message that says what answered instead, when not.
    bool IsBatchDriveThere(const wxString& portText);
    // A second-family drive answers at the port, where no first-family drive
    // takes the log-in: true after a message that names it.
    bool IsOtherFamilyDriveAt(const wxString& portText);
    int ExportDeviceData(const wxString& target, const wxString& portText);
    int SaveEolFile(const wxString& file, const wxString& portText);

    // The device transfers (mainframetransfers.cpp): 5100 when everything was
    // written. An empty port text uses the online document's port, else asks.
    // A parameter file fails as well when any parameter of it stayed as the
    // drive had it with another value; each is named with the reason, what
    // the drive refused first.
    int DownloadParameterFile(const wxString& path, const wxString& portText);
    int UpdateFirmware(const wxString& path, const wxString& versionText, const wxString& portText);
    int DownloadLanguageText(const wxString& language, const wxString& languageName, const wxString& portText);

    // The document states the frame has acted on, in order.
    const std::vector<int>& GetActedStates() const { return m_actedStates; }
    // How many times the refresh control had the centre pane ask for its values.
    unsigned GetLiveValueRefreshes() const { return m_liveRefreshes; }
    // A refresh cycle's reads are on the line and its end has not come.
    bool IsRefreshCycleRunning() const { return m_refreshCycle.IsCycleRunning(); }
    // The actual values that the centre schematic shows, one "label: value unit" each.
    wxArrayString GetLiveValueTexts() const;

    // The task pane on the left: shown when "&Taskbar" is enabled and
    // checked, its layout kept in the window settings while it is hidden.
    void ShowTaskBar();
    void HideTaskBar();
    TaskBarPanel* GetTaskBar() const { return m_taskBar; }

    // Geometry and the check state of the side-bar and task-bar items.
    void SaveWindowSettings();
    void RestoreWindowSettings();

    void OnInternalIdle() override;

private:
    void Construct();
    // The handlers of the commands, tools, device and file commands of the
    // topic files, bound at construction.
    void BindDeviceCommands();
    void BindParameterCommands();
    void OnShowDeviceInfo(wxCommandEvent& event);
    void OnSelfCommissioning(wxCommandEvent& event);
    void OnShowLookupTable(wxCommandEvent& event);
    void ShowLookupTablePane();
    // The monitoring windows and panes, in mainframemonitoringpanes.cpp.
    void BindMonitoringCommands();
    void OnShowActualValues(wxCommandEvent& event);
    void ShowActualValuesPane();
    void OnShowErrorState(wxCommandEvent& event);
    void ShowErrorStatePane();
    void OnShowControl(wxCommandEvent& event);
    void ShowControlPane();
    void OnShowOscilloscope(wxCommandEvent& event);
    // The oscilloscope's window and the Scope pane are not shown side by
    // side: the pane gives way to the empty schematic and the task bar folds
    // its "Oscilloscope" group.
    void LeaveScopePane();
    // The window of the document's view "oscilOnline"; null when none is open.
    wxWindow* OnlineScopeWindow() const;
    // The document's view of that name; null when it has none.
    static wxView* FindDocumentView(wxDocument* document, const wxString& viewName);
    void AppendToolsMenu(wxMenu* extra);
    void FlushLog();
    // The parameters of the set above the level written with whose values
    // differ from the drive's, each with the access level as its reason: a
    // value the drive holds already needs no write and is not named.
    std::vector<UnwrittenParameter> AboveLevelAndDiffering(const InverterParameterObjectVector& set,
                                                           const kqx::ValueIdList& aboveLevel,
                                                           const wxString& portText);
    // The parameters of the file that a write left out, each with its reason:
    // to the error output and, unless quiet, in a box. A set without a file
    // (ofFile false) is named by the port it was written to.
    void ReportUnwritten(const wxString& fileName, const kqx::ParameterObjectVector& set,
                         const std::vector<UnwrittenParameter>& unwritten, bool ofFile = true);
    void FailBatch(bool& stop);
    void EndBatchRun();
    void OnReadAll(wxCommandEvent& event);
    void OnWriteValues(wxCommandEvent& event);
    void OnDownload(wxCommandEvent& event);
    void OnFileDownload(wxCommandEvent& event);
    void OnSaveMotorParameter(wxCommandEvent& event);
    void OnSaveParameterUpdate(wxCommandEvent& event);
    void OnSaveEtherCatFile(wxCommandEvent& event);
    void OnFirmwareUpdate(wxCommandEvent& event);
    void OnLanguageTextDownload(wxCommandEvent& event);
    void OnProfinetName(wxCommandEvent& event);
    void OnBluetoothName(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    bool HasSavedGeometry() const;
    // The size of a frame without saved geometry.
    wxSize FirstSize() const;
    InverterDocument* GetInverterDocument() const;
    kqx::StatusBar* GetKqStatusBar() const;
    void CreateMenuBar();
    void AddManualsMenu(wxMenu* help);
    void ShowCentrePane(MainPanel* panel, const wxString& name);
    void SetPressedDisconnect(bool pressed);
    // The document's communication stops; under manual control the drive is
    // given back first, with a warning when it did not confirm the all-off.
    void StopDocumentCommunication(InverterDocument* document);
    bool IsDisconnectPressed() const;
    void ReportConnectionFailure();
    // Before a firmware update: the drive's version against the one the batch
    // step names, else the one the file's image carries. A downgrade, and the
    // same version outside a batch run, are written only when the user says
    // so (No by default); a batch run skips the same version. 0 when the
    // update may go on, else the update's result.
    int CompareFirmwareVersions(const wxString& path, const wxString& versionText, const wxString& port);
    // A drive that runs only its loader (its firmware incomplete) shows so in
    // the state field, and the update is offered once a connect.
    void ShowIncompleteFirmware(InverterDocument* document);
    void OfferFirmwareUpdate(const InverterDocument* document);
    // The status bar's connection state, and the auto write of a link that
    // came back (mainframelinkreturn.cpp).
    void UpdateLinkState(InverterDocument* document, kqx::StatusBar* statusBar);
    void WriteToReturnedDrive(unsigned linkUps);

    void OnClose(wxCloseEvent& event);
    // Closes the frame for File > Exit; false when its close was refused.
    static bool CloseForExit(kqx::DocFrame* frame);
    // The frame and its document's other windows.
    std::vector<wxWindow*> DocumentWindows();
    void OnMove(wxMoveEvent& event);
    void OnScopeWindowGone(wxWindowDestroyEvent& event);
    // An unsaved recording of the frame's document: saved, dropped or kept
    // (the close stops) as the user answers; true when the close may go on.
    // The action names what goes on in the buttons ("exit", "close").
    bool LetGoOfRecording(const wxString& action);
    // File > Close and Device > Close (which sends it) reach the document
    // manager before this frame's handlers: the recording's question comes
    // first here.
    bool TryBefore(wxEvent& event) override;
    // File > Exit ends the program: every main frame closes, this one first,
    // each with its document's questions, until the user keeps one. A frame
    // replaced by its re-creation goes alone.
    void OnExit(wxCommandEvent& event);
    void OnConnect(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    // Brings the frame of the chosen Window menu entry to the front.
    void OnWindowEntry(wxCommandEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);
    void OnRefreshTimer(wxCommandEvent& event);
    // The tool bar's refresh period (0: none or off), for the centre pane's
    // and the side bar's items, which grey a value older than it allows.
    int GetRefreshPeriodMs() const;
    void ApplyRefreshPeriod();
    void OnDisconnectTool(wxCommandEvent& event);
    void OnDisconnectToggle(wxCommandEvent& event);
    void OnCloseDevice(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnUpdateReset(wxUpdateUIEvent& event);
    void OnUpdateFactorySettings(wxUpdateUIEvent& event);
    void OnAutoWrite(wxCommandEvent& event);
    void OnAutoWriteCheckBox(wxCommandEvent& event);
    void OnAccessLevel(wxCommandEvent& event);
    void OnLanguage(wxCommandEvent& event);
    void OnCloseAll(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnCustom1(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnReconnectDriveSupport(wxCommandEvent& event);
    void OnAccessLevelFieldClick(wxMouseEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnToggleTaskBar(wxCommandEvent& event);
    void OnShowParameters(wxCommandEvent& event);
    void OnParameterAdministration(wxCommandEvent& event);
    void OnMmiAdministration(wxCommandEvent& event);
    void OnToggleSideBar(wxCommandEvent& event);

    bool m_firstIdle = true;
    bool m_closeInProgress = false;
    bool m_replaced = false;
    wxArrayString m_manualFiles;
    // The frames and names that the Window menu lists, and its separator before them.
    std::vector<std::pair<kqx::DocFrame*, wxString>> m_windowEntries;
    wxMenuItem* m_windowSeparator = nullptr;
    wxMenu* m_selectionMenu = nullptr;
    wxMenu* m_administrationMenu = nullptr;
    wxMenu* m_parameterMenu = nullptr;
    wxMenu* m_oscilloscopeMenu = nullptr;
    MainPanel* m_centrePanel = nullptr;
    TaskBarPanel* m_taskBar = nullptr;
    wxString m_centrePaneName;
    MainFramePaneManager m_paneManager;
    int m_lastSeenState = 0;
    wxTimer m_timer;
    wxCheckBox* m_autoWriteBox = nullptr;
    // The tool bar's natural width with its labels, measured when it was built.
    int m_labelledToolBarWidth = 0;
    wxString m_sideBarName;
    SideBarPanel* m_sideBar = nullptr;
    // The diagram went into the oscilloscope window and left the centre empty.
    bool m_scopeWindowLeftBlank = false;
    wxString m_lastPaneCommand;
    const BatchJobRecord* m_batchJob = nullptr;
    // The progress line of the batch step that runs; empty between steps.
    wxString m_batchStep;
    // A signal cut the running batch step short.
    bool m_batchCut = false;
    // The firmware update that runs, while it runs.
    FirmwareUpdateDialog* m_firmwareDialog = nullptr;
    std::vector<int> m_actedStates;
    wxArrayString m_tools;
    unsigned m_liveRefreshes = 0;
    // The live values' reads are on the line until the read of the cycle's
    // end (the communication-activity key) is notified.
    RefreshCycleGate m_refreshCycle;
    // The document whose link was seen lost (compared, never used), and its
    // link-up count and port then.
    const InverterDocument* m_linkLostDocument = nullptr;
    unsigned m_linkUpsAtLoss = 0;
    wxString m_lostPortName;
    // The document (compared, never used) and its link-up count at which the
    // firmware update was last offered for a drive without its firmware.
    const InverterDocument* m_firmwareOfferDocument = nullptr;
    unsigned m_firmwareOfferLinkUps = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MainFrame);
    wxDECLARE_EVENT_TABLE();
};

// The first main frame without a document, else a new one moved down and
// right of the others.
MainFrame* GetOrCreateMainFrame(wxDocManager* manager);
