// The error-state view as a document window: the error-state panel with a
// menu to show or hide its history part, a tool bar whose refresh control
// reads the error state periodically while the drive is connected, and a
// status bar with the connection and the drive state. Its history choice and
// geometry are kept from one opening to the next.
#pragma once
#include "frames/inverterdocviewframe.h"

#include <cstdint>

class ErrorStatePanel;
class wxPanel;

namespace kqx
{
class RefreshTimerCtrl;
class StatusBar;
}

class ErrorStateFrame : public InverterDocViewFrame
{
public:
    static constexpr int ExitId = 5006;
    static constexpr int HistoryId = 6001;
    static constexpr int RefreshId = 6002;
    static constexpr int DriveStateNotifiedId = 6003;
    static constexpr int ErrorStateNotifiedId = 6004;
    static constexpr int ManualsId = 6005;
    static constexpr int FirstManualId = 6006;
    static constexpr int DriveStateFieldId = 6043;
    static constexpr uint32_t DriveStateId = 0x70058;

    ErrorStateFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    const wxString& name = "frame");
    ~ErrorStateFrame() override;

    void SetDocument(wxDocument* document) override;
    // The status bar's connection and drive state follow the document's.
    void UpdateContents() override;

    // 1 s, or 2 s for a second-family drive, whose link is slower.
    static double GetMinimumRefreshInterval(wxDocument* document);

    // What "&History" does: shows or hides the history part, the height doubled or halved.
    void ShowHistory(bool show);

    ErrorStatePanel* GetErrorPanel() const { return m_errorPanel; }
    kqx::StatusBar* GetFrameStatusBar() const { return m_statusBar; }
    kqx::RefreshTimerCtrl* GetRefreshControl() const { return m_refresh; }
    const wxArrayString& GetManualFiles() const { return m_manualFiles; }
    bool IsHistoryShown() const { return m_historyShown; }

private:
    void CreateStatusBarAndMenus();
    void CreateContents();
    void CreateToolBar();
    void RestoreSettings();
    void SaveSettings();
    // The smallest size that shows the panel as it is now, with or without its history.
    void FitMinimumSize();
    int ConnectionState();
    void ShowDriveState();

    void OnExit(wxCommandEvent& event);
    void OnShowHistory(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnDriveStateNotified(wxCommandEvent& event);
    void OnErrorStateNotified(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);

    wxArrayString m_manualFiles;
    wxPanel* m_outerPanel = nullptr;
    ErrorStatePanel* m_errorPanel = nullptr;
    kqx::StatusBar* m_statusBar = nullptr;
    kqx::RefreshTimerCtrl* m_refresh = nullptr;
    bool m_historyAllowed = false;
    bool m_historyShown = true;

    wxDECLARE_CLASS(ErrorStateFrame);
    wxDECLARE_EVENT_TABLE();
};
