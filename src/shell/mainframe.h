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
#include "shell/mainframerules.h"

#include <wx/aui/framemanager.h>
#include <wx/timer.h>

#include <vector>

class BatchJobRecord;
class InverterDocument;
class MainPanel;
class SideBarPanel;
class wxCheckBox;
class wxMenu;

namespace kqx
{
class StatusBar;
}

class MainFrame : public kqx::DocFrame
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

    // The facts the menu and tool rules decide on.
    MainFrameFacts GatherFacts() const;
    void UpdateMenusAndTools();
    void BuildToolBar();
    void RemoveToolBar();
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
    // Keeps the name and gives it to the side bar when one is shown.
    void SetSideBarName(const wxString& name);

    // The side bar "My Controls" (mainframesidebar.cpp): shown while its menu
    // item is enabled and checked; the command words "add2sidebar" and
    // "setsidebarname" show it first.
    void ShowSideBar();
    void HideSideBar();
    void EnsureSideBar();
    bool HasSideBar() const { return m_sideBar != nullptr; }
    void AddToSideBar(int valueId);
    SideBarPanel* GetSideBar() const { return m_sideBar; }

    // The document states the frame has acted on, in order.
    const std::vector<int>& GetActedStates() const { return m_actedStates; }
    // How many times the refresh control had the centre pane ask for its values.
    unsigned GetLiveValueRefreshes() const { return m_liveRefreshes; }
    // The actual values that the centre schematic shows, one "label: value unit" each.
    wxArrayString GetLiveValueTexts() const;

    // Geometry and the check state of the side-bar and task-bar items.
    void SaveWindowSettings();
    void RestoreWindowSettings();

    void OnInternalIdle() override;

private:
    void Construct();
    bool HasSavedGeometry() const;
    InverterDocument* GetInverterDocument() const;
    kqx::StatusBar* GetKqStatusBar() const;
    void CreateMenuBar();
    void AddManualsMenu(wxMenu* help);
    void ShowCentrePane(MainPanel* panel, const wxString& name);
    void SetPressedDisconnect(bool pressed);
    bool IsDisconnectPressed() const;
    void ReportConnectionFailure();

    void OnClose(wxCloseEvent& event);
    void OnConnect(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);
    void OnRefreshTimer(wxCommandEvent& event);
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
    void OnManual(wxCommandEvent& event);
    void OnReconnectDriveSupport(wxCommandEvent& event);
    void OnAccessLevelFieldClick(wxMouseEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnToggleSideBar(wxCommandEvent& event);

    bool m_firstIdle = true;
    bool m_closeInProgress = false;
    wxArrayString m_manualFiles;
    wxMenu* m_selectionMenu = nullptr;
    wxMenu* m_administrationMenu = nullptr;
    MainPanel* m_centrePanel = nullptr;
    wxString m_centrePaneName;
    wxAuiManager m_paneManager;
    int m_lastSeenState = 0;
    wxTimer m_timer;
    wxCheckBox* m_autoWriteBox = nullptr;
    wxString m_sideBarName;
    SideBarPanel* m_sideBar = nullptr;
    wxString m_lastPaneCommand;
    const BatchJobRecord* m_batchJob = nullptr;
    std::vector<int> m_actedStates;
    unsigned m_liveRefreshes = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MainFrame);
    wxDECLARE_EVENT_TABLE();
};

// The first main frame without a document, else a new one moved down and
// right of the others.
MainFrame* GetOrCreateMainFrame(wxDocManager* manager);
