// The work of the error-state view, in a window and in a pane alike: above,
// the drive's current errors (the error list item with its Reset button);
// below, the history part: the drive's operating time, a notebook with the
// chronology of the last errors and, from access level 3 on, the error
// counters, and a Delete button for the drive's error history. Everything is
// read through the document; the lists are rebuilt when a refresh's reads
// are done, and only when something changed.
#pragma once
#include "monitoring/errorstateentries.h"

#include <wx/panel.h>

#include <cstdint>
#include <vector>

class ControlItem;
class InverterDocument;
class MovrixDeleteErrorHistoryReplyWxEvent;
class MovrixErrorAckReplyWxEvent;
class wxBoxSizer;
class wxButton;
class wxListCtrl;
class wxNotebook;

class ErrorStatePanel : public wxPanel
{
public:
    static constexpr int ChronologyId = 6001;
    static constexpr int CountersId = 6002;
    static constexpr int NotebookId = 6003;
    static constexpr int NotifiedId = 6008;
    static constexpr int DeleteId = 6009;
    // The internal value whose notification ends a refresh's reads.
    static constexpr uint32_t ErrorStateEndId = 0x10003;

    // The id, position, size and style are fixed (-1, default, default, 0).
    ErrorStatePanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                    const wxString& name = "panel");
    ~ErrorStatePanel() override;

    // Leaves the old document's listener lists and hands the new one to the
    // current-error and operating-time items; the panel listens only to the
    // document it was made for.
    virtual void SetDocument(InverterDocument* document);
    // Queues the reads of the error words, with the history part shown also
    // of the counters, the chronology and the operating time, and last the
    // end of the error state.
    void RequestErrorState();
    // Below access level 2 the history part stays hidden.
    void ShowHistory(bool show);
    void RefreshChronology();
    void RefreshCounters();

    ControlItem* GetCurrentErrorItem() const { return m_currentError; }
    ControlItem* GetOperatingTimeItem() const { return m_operatingTime; }
    wxListCtrl* GetChronologyList() const { return m_chronologyList; }
    wxListCtrl* GetCountersList() const { return m_countersList; }
    wxNotebook* GetNotebook() const { return m_notebook; }
    wxButton* GetDeleteButton() const { return m_deleteButton; }
    bool IsHistoryShown() const { return m_historyShown; }
    const std::vector<SnapshotColumn>& GetSnapshotColumns() const { return m_snapshotColumns; }
    // How often each list was rebuilt: an unchanged error state leaves them alone.
    int GetChronologyRebuilds() const { return m_chronologyRebuilds; }
    int GetCounterRebuilds() const { return m_counterRebuilds; }

private:
    int GetTextWidth(const wxString& text) const;
    // The height of a list that shows its heading and a few rows.
    int GetListRowsHeight() const;
    void CreateLayout();
    void CreateCurrentErrorPart(wxBoxSizer* sizer);
    void CreateHistoryPart(wxBoxSizer* sizer);
    wxListCtrl* CreateList(int id, const wxString& name);
    bool IsVariantQsOrQst() const;
    void AddChronologyRow(const ErrorChronologyEntry& entry);
    void AddCounterRow(const ErrorCounterEntry& entry);

    void OnErrorStateNotified(wxCommandEvent& event);
    void OnErrorAckReply(MovrixErrorAckReplyWxEvent& event);
    void OnDeleteHistoryReply(MovrixDeleteErrorHistoryReplyWxEvent& event);
    void OnDeleteHistory(wxCommandEvent& event);

    InverterDocument* m_document = nullptr;
    ControlItem* m_currentError = nullptr;
    ControlItem* m_operatingTime = nullptr;
    wxListCtrl* m_chronologyList = nullptr;
    wxListCtrl* m_countersList = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxBoxSizer* m_historySizer = nullptr;
    wxButton* m_deleteButton = nullptr;
    bool m_levelAllowed = false;
    bool m_historyShown = true;
    std::vector<ErrorChronologyEntry> m_chronology;
    std::vector<ErrorCounterEntry> m_counters;
    std::vector<SnapshotColumn> m_snapshotColumns;
    int m_chronologyRebuilds = 0;
    int m_counterRebuilds = 0;

    wxDECLARE_CLASS(ErrorStatePanel);
    wxDECLARE_EVENT_TABLE();
};
