// The modal progress dialog of the transfers that read, write and reset
// parameter sets and download language texts: one message line, a progress
// bar and an "&Abort" button over a transfer procedure (the subclass's
// AccessParametersProcedure), which it starts at its first idle cycle on
// screen and for which it keeps the close (200 ms) and abort (5000 ms) timers
// and, for the second family's long commands, the 250 ms progress poll.
// ShowModal gives 5100 (done), 5101 (failed or aborted) or 5115 (the abort
// timer ran out).
#pragma once
#include "common.wx/ui/modalend.h"
#include "parameters/accessparametersprocedure.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <memory>

class wxButton;
class wxGauge;
class wxSizer;

class AccessParametersDialog : public wxDialog, protected AccessParametersProcedure::Host
{
public:
    static constexpr int CloseTimerId = 6001;
    static constexpr int AbortTimerId = 6002;
    static constexpr int AbortButtonId = 5115;

    ~AccessParametersDialog() override;

    AccessParametersProcedure& GetProcedure() { return *m_procedure; }
    const kqx::ValueIdList& GetDoneIds() const { return m_procedure->GetDoneIds(); }
    wxGauge* GetGauge() const { return m_gauge; }
    wxButton* GetAbortButton() const { return m_abortButton; }
    wxString GetMessage() const { return m_message; }

    void OnInternalIdle() override;

protected:
    explicit AccessParametersDialog(wxWindow* parent);
    // The subclass's procedure, made with the dialog as its host.
    void SetProcedure(std::unique_ptr<AccessParametersProcedure> procedure) { m_procedure = std::move(procedure); }
    // Polls the procedure's link progress every 250 ms from now until the end.
    void StartProgressPoll();
    AccessParametersProcedure::Host& AsHost() { return *this; }

    void SetMessage(const wxString& text) override;
    void SetProgress(int percent) override;
    void PulseProgress() override;
    void EnableAbort(bool enable) override;
    int AskAfterFailure(const wxString& message, bool offerRetry) override;
    bool Confirm(const wxString& question) override;
    void ShowError(const wxString& message) override;
    void ShowErrorWithDetails(const wxString& message, const wxArrayString& details) override;
    void LogError(const wxString& message) override;
    void ReportConnectError(const wxString& portText, int code) override;
    void WriteLog(const wxString& line) override;
    void WriteConsoleError(const wxString& line) override;
    void StartCloseTimer(int ms) override;
    void StartAbortTimer(int ms) override;
    void StopTimers() override;
    void End(int result) override;

private:
    void CreateControls();
    void OnAbort(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    std::unique_ptr<AccessParametersProcedure> m_procedure;
    wxTimer m_closeTimer;
    wxTimer m_abortTimer;
    wxTimer m_progressTimer;
    kqx::ModalEnd m_end;
    wxGauge* m_gauge = nullptr;
    wxButton* m_abortButton = nullptr;
    wxSizer* m_mainSizer = nullptr;
    wxString m_message;
    bool m_firstIdle = true;
};
