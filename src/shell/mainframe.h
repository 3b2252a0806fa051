// The main window, in the least form that start-up needs: one per open device
// document (a free one when nothing is open), titled from the document
// manager, its geometry kept in the settings, the document's name and port,
// and while a drive is online a list of its actual values that refreshes
// twice a second. The status bar shows the current access level.
#pragma once
#include "common.wx/ui/kqxdocframe.h"

#include <wx/timer.h>

#include <cstdint>
#include <vector>

class BatchJobRecord;
class InverterDocument;
class wxListCtrl;
class wxStaticText;

class MainFrame : public kqx::DocFrame
{
public:
    explicit MainFrame(wxDocManager* manager);
    ~MainFrame() override;

    void SetDocument(wxDocument* document) override;
    // The application's record; the batch job runs once, at the first idle time.
    void SetBatchJob(const BatchJobRecord* record) { m_batchJob = record; }
    const BatchJobRecord* GetBatchJob() const { return m_batchJob; }
    // Redraws what the frame shows from its document.
    void UpdateFromDocument();

    // How many times the live values were refreshed from an online drive.
    unsigned GetLiveValueRefreshes() const { return m_liveRefreshes; }
    // The texts of the live-value list, one "label: value unit" per row.
    wxArrayString GetLiveValueTexts() const;

private:
    InverterDocument* GetInverterDocument() const;
    void OnClose(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void RefreshLiveValues();

    const BatchJobRecord* m_batchJob = nullptr;
    wxStaticText* m_name = nullptr;
    wxStaticText* m_source = nullptr;
    wxListCtrl* m_values = nullptr;
    wxTimer m_timer;
    std::vector<uint32_t> m_liveIds;
    unsigned m_liveRefreshes = 0;

    wxDECLARE_CLASS(MainFrame);
};

// The first main frame without a document, else a new one moved down and
// right of the others.
MainFrame* GetOrCreateMainFrame(wxDocManager* manager);
