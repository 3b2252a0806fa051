// The modal dialog of the firmware update: a status line, a progress gauge and
// an "&Abort" button over the procedure (FirmwareUpdateProcedure), which it
// starts at its first idle cycle and for which it keeps the one-shot timer.
// ShowModal gives 5100 (firmware written) or 5101.
//
// Closing the window before the drive is programmed asks the procedure to
// end, which it does cleanly (and the window closes with it); once programming
// has started the window stays, with a message, until the drive was told to
// leave programming.
#pragma once
#include "common.wx/ui/modalend.h"
#include "parameters/firmwareupdateprocedure.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxGauge;
class wxSizer;

class FirmwareUpdateDialog : public wxDialog, private FirmwareUpdateProcedure::Host
{
public:
    static constexpr int TimerId = 100;
    static constexpr int AbortButtonId = 5115;

    // The port text is the chosen port's; the thread is made here (none when
    // the protocol library has no free copy).
    FirmwareUpdateDialog(wxWindow* parent, const wxString& portText, const wxString& filePath, bool verify);
    // The same with a thread of the caller's (null for none), which the dialog takes.
    FirmwareUpdateDialog(wxWindow* parent, const wxString& portText, const wxString& filePath, bool verify,
                         MovrixComThread* thread);
    ~FirmwareUpdateDialog() override;

    // The pre-check's line count: the total of the progress.
    void SetTotalLines(unsigned lines) { m_procedure.SetTotalLines(lines); }
    FirmwareUpdateProcedure& GetProcedure() { return m_procedure; }
    wxGauge* GetGauge() const { return m_gauge; }
    wxString GetStatusText() const { return m_statusText; }

    void OnInternalIdle() override;

private:
    void ShowStatus(const wxString& text) override;
    void SetProgress(int percent) override;
    void EnableAbort(bool enable) override;
    void ShowError(const wxString& text) override;
    void ShowNoThread(const wxString& text, const wxString& caption) override;
    void StartTimer(int ms) override;
    void StopTimer() override;
    void End(int result) override;

    void OnTimer(wxTimerEvent& event);
    void OnAbort(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxGauge* m_gauge = nullptr;
    wxButton* m_abortButton = nullptr;
    wxSizer* m_mainSizer = nullptr;
    wxString m_statusText;
    bool m_firstIdle = true;
    wxTimer m_timer;
    kqx::ModalEnd m_end;
    FirmwareUpdateProcedure m_procedure;
};
