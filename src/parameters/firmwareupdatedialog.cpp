/*
 * Shows the progress of a firmware update and passes the user's and the timer's events to
 * m_procedure, which does the work. The dialog hands itself to the procedure, and status, gauge,
 * Abort button, error boxes and timer are driven through its small methods. The procedure starts
 * on the first idle call after the dialog is shown, and End closes the modal loop with the result.
 */
#include "parameters/firmwareupdatedialog.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/applicationbatchmode.h"
#include "common.wx/ui/errorlog.h"
#include "common.wx/ui/kqxconsole.h"
#include "movrix/movrixcomthread.h"
#include "parameters/firmwareupdatetexts.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/msgout.h>
#include <wx/sizer.h>

// Creates the communication thread object itself; the other constructor takes it from the caller.
FirmwareUpdateDialog::FirmwareUpdateDialog(wxWindow* parent, const wxString& portText, const wxString& filePath,
                                           bool verify)
    : FirmwareUpdateDialog(parent, portText, filePath, verify, CreateMovrixComThread())
{
}

FirmwareUpdateDialog::FirmwareUpdateDialog(wxWindow* parent, const wxString& portText, const wxString& filePath,
                                           bool verify, MovrixComThread* thread)
    : wxDialog(parent, wxID_ANY, FirmwareUpdateText::Title.GetText(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      m_timer(this, TimerId), m_end(*this), m_procedure(*this, thread, portText, filePath, verify)
{
    // The procedure already holds a reference to this dialog, but the controls exist only from
    // here on, so it must not call back before Start.
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_statusText = FirmwareUpdateText::Connect.GetText();
    // Must stay the first item of the main sizer: ShowStatus replaces the item at index 0.
    m_mainSizer->Add(CreateTextSizer(m_statusText), 0, wxALIGN_CENTER | wxALL, 10);
    m_gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                          wxDefaultValidator, "gauge");
    m_mainSizer->Add(m_gauge, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_abortButton = new wxButton(this, AbortButtonId, kqx::StdText::ButtonAbort.GetText(), wxDefaultPosition, wxDefaultSize,
                                 0, wxDefaultValidator, "button");
    row->Add(m_abortButton, 0, wxALL, 10);
    m_mainSizer->Add(row, 0, wxALIGN_CENTER | wxALL, 10);
    SetSizerAndFit(m_mainSizer);
    kqx::AdjustDialogWidth(this);
    Centre(wxBOTH);
    kqx::SetFrameIcon(this);

    Bind(wxEVT_BUTTON, &FirmwareUpdateDialog::OnAbort, this, AbortButtonId);
    Bind(wxEVT_TIMER, &FirmwareUpdateDialog::OnTimer, this, TimerId);
    Bind(wxEVT_CLOSE_WINDOW, &FirmwareUpdateDialog::OnClose, this);
}

FirmwareUpdateDialog::~FirmwareUpdateDialog()
{
    // Keeps a pending tick from reaching the procedure while the dialog is being destroyed.
    m_timer.Stop();
}

void FirmwareUpdateDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    // Idle calls can come before the dialog is visible; waiting for IsShown gives the procedure's
    // messages a visible parent.
    if (!m_firstIdle || !IsShown())
        return;
    // Cleared before Start: a box opened inside Start runs its own event loop, whose idle calls
    // would otherwise start the procedure again.
    m_firstIdle = false;
    m_procedure.Start();
}

void FirmwareUpdateDialog::ShowStatus(const wxString& text)
{
    // An unchanged text returns early, which spares the rebuild and its flicker.
    if (text == m_statusText)
        return;
    m_statusText = text;
    // The status line is the first item of the sizer; the dialog keeps its size.
    if (wxSizer* old = m_mainSizer->GetItem(static_cast<size_t>(0))->GetSizer())
        old->Clear(true);
    // Remove deletes the sizer but not the text windows in it, which is why they are destroyed
    // first. The new text goes back to index 0, where the next call looks for it.
    m_mainSizer->Remove(0);
    m_mainSizer->Insert(0, CreateTextSizer(text), 0, wxALIGN_CENTER | wxALL, 10);
    Layout();
}

void FirmwareUpdateDialog::SetProgress(int percent)
{
    // The gauge was created with a range of 100, so the value is the percentage itself.
    m_gauge->SetValue(percent);
}

void FirmwareUpdateDialog::EnableAbort(bool enable)
{
    m_abortButton->Enable(enable);
}

void FirmwareUpdateDialog::ShowError(const wxString& text)
{
    // A batch run has nobody to answer a box: its errors go to the console only.
    if (IsApplicationBatchMode())
        kqx::ConsoleWriteError(text);
    else
        LogError(this, text);
}

void FirmwareUpdateDialog::ShowNoThread(const wxString& text, const wxString& caption)
{
    // In a batch run this warning is dropped, not written to the console as ShowError does with
    // its text.
    if (!IsApplicationBatchMode())
        kqx::ShowMessageBox(this, text, caption, kqx::MsgIconWarning | kqx::MsgOk);
}

void FirmwareUpdateDialog::StartTimer(int ms)
{
    // Fires once: the procedure has to ask again for each further tick.
    m_timer.StartOnce(ms);
}

void FirmwareUpdateDialog::StopTimer()
{
    m_timer.Stop();
}

void FirmwareUpdateDialog::End(int result)
{
    // Stopped first, so that no tick reaches the procedure while the dialog is closing.
    m_timer.Stop();
    // A box shown over the dialog (another window's report) closes first.
    m_end.End(result);
}

void FirmwareUpdateDialog::OnTimer(wxTimerEvent&)
{
    m_procedure.OnTimer();
}

void FirmwareUpdateDialog::OnAbort(wxCommandEvent&)
{
    // Only passes the wish on; the dialog stays open until End is called.
    m_procedure.Abort();
}

void FirmwareUpdateDialog::OnClose(wxCloseEvent& event)
{
    if (m_firstIdle)
    {
        // Not started: nothing to end.
        m_firstIdle = false;
        End(FirmwareUpdateProcedure::NotWritten);
        return;
    }
    switch (m_procedure.RequestClose())
    {
    case FirmwareUpdateProcedure::CloseNow:
        break;
    case FirmwareUpdateProcedure::CloseLater:
        // The veto tells wxWidgets that the window stays, so the procedure keeps its dialog for
        // now.
        event.Veto();
        break;
    case FirmwareUpdateProcedure::CloseRefused:
        // Vetoed before the box is shown, and the box tells the user why the dialog does not
        // close.
        event.Veto();
        kqx::ShowMessageBox(this, FirmwareUpdateText::CloseRefused.GetText(), FirmwareUpdateText::Title.GetText(),
                            kqx::MsgIconWarning | kqx::MsgOk);
        break;
    }
}
