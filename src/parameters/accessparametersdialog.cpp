#include "parameters/accessparametersdialog.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/errorlog.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/modalend.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/applicationbatchmode.h"
#include "core/spferrorreport.h"
#include "parameters/accessparameterstexts.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

AccessParametersDialog::AccessParametersDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, AccessParametersText::Title.GetText(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_closeTimer(this, CloseTimerId), m_abortTimer(this, AbortTimerId), m_progressTimer(this, wxWindow::NewControlId()),
      m_end(*this)
{
    CreateControls();
    Bind(wxEVT_BUTTON, &AccessParametersDialog::OnAbort, this, AbortButtonId);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_procedure->OnCloseTimer(); }, CloseTimerId);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_procedure->OnAbortTimer(); }, AbortTimerId);
    Bind(wxEVT_TIMER,
         [this](wxTimerEvent&) {
             m_procedure->PollLinkProgress();
             Update();
         },
         m_progressTimer.GetId());
    Bind(wxEVT_CLOSE_WINDOW, &AccessParametersDialog::OnClose, this);
}

AccessParametersDialog::~AccessParametersDialog()
{
    m_closeTimer.Stop();
    m_abortTimer.Stop();
    m_progressTimer.Stop();
    // The procedure lets go of its thread before the window goes, and before
    // its own destruction begins.
    if (m_procedure)
        m_procedure->Release();
    m_procedure.reset();
    wxWindow::UnreserveControlId(m_progressTimer.GetId());
}

void AccessParametersDialog::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    // 66 blanks give the dialog its width.
    m_message = wxString(' ', 66);
    m_mainSizer->Add(CreateTextSizer(m_message, -1), 0, wxALL | wxALIGN_CENTER, 10);
    m_gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                          wxDefaultValidator, "gauge");
    m_mainSizer->Add(m_gauge, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_abortButton = new wxButton(this, AbortButtonId, kqx::StdText::ButtonAbort.GetText(), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(m_abortButton, 0, wxALL, 10);
    m_mainSizer->Add(row, 0, wxALL | wxALIGN_CENTER, 10);
    SetSizer(m_mainSizer);
    m_mainSizer->SetSizeHints(this);
    Fit();
    kqx::AdjustDialogWidth(this);
    Centre(wxBOTH);
    kqx::SetFrameIcon(this);
}

void AccessParametersDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    if (!m_firstIdle || !IsShown() || !m_procedure)
        return;
    m_firstIdle = false;
    m_procedure->Start();
}

void AccessParametersDialog::StartProgressPoll()
{
    m_progressTimer.Start(AccessParametersTiming::Get().progressPollMs);
}

void AccessParametersDialog::SetMessage(const wxString& text)
{
    if (text == m_message)
        return;
    m_message = text;
    // The message line is the first item of the sizer; the dialog keeps its size.
    if (wxSizer* old = m_mainSizer->GetItem(static_cast<size_t>(0))->GetSizer())
        old->Clear(true);
    m_mainSizer->Remove(0);
    m_mainSizer->Insert(0, CreateTextSizer(text, -1), 0, wxALL | wxALIGN_CENTER, 10);
    m_mainSizer->Layout();
    SetVirtualSize(m_mainSizer->GetMinSize());
    Layout();
    Refresh();
    Update();
}

void AccessParametersDialog::SetProgress(int percent)
{
    if (m_gauge)
        m_gauge->SetValue(percent);
}

void AccessParametersDialog::PulseProgress()
{
    if (m_gauge)
        m_gauge->Pulse();
}

void AccessParametersDialog::EnableAbort(bool enable)
{
    m_abortButton->Enable(enable);
}

int AccessParametersDialog::AskAfterFailure(const wxString& message, bool offerRetry)
{
    unsigned style = kqx::MsgIconWarning | kqx::MsgAbort | kqx::MsgIgnore;
    if (offerRetry)
        style |= kqx::MsgRetry;
    return kqx::ShowMessageBox(this, message, kqx::GetErrorCaption(), style);
}

bool AccessParametersDialog::Confirm(const wxString& question)
{
    const unsigned style = kqx::MsgIconQuestion | kqx::MsgYes | kqx::MsgNo | kqx::MsgFocusNo;
    // A batch run asks nobody, with or without message boxes: the question
    // and the answer taken in its place go to the console.
    if (IsApplicationBatchMode())
        return kqx::AnswerMessageBoxQuietly(this, question, GetTitle(), style) == wxID_YES;
    return kqx::ShowMessageBox(this, question, GetTitle(), style) == wxID_YES;
}

void AccessParametersDialog::ShowError(const wxString& message)
{
    kqx::ShowErrorMessageBox(this, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
}

void AccessParametersDialog::ShowErrorWithDetails(const wxString& message, const wxArrayString& details)
{
    kqx::ShowErrorMessageBox(this, message, &details, kqx::MsgIconError | kqx::MsgClose);
}

void AccessParametersDialog::LogError(const wxString& message)
{
    ::LogError(this, message);
}

void AccessParametersDialog::ReportConnectError(const wxString& portText, int code)
{
    ReportSpfError(portText, code, this);
}

void AccessParametersDialog::WriteLog(const wxString& line)
{
    kqx::ConsoleWriteLine(line);
}

void AccessParametersDialog::WriteConsoleError(const wxString& line)
{
    kqx::ConsoleWriteError(line);
}

void AccessParametersDialog::StartCloseTimer(int ms)
{
    m_closeTimer.StartOnce(ms);
}

void AccessParametersDialog::StartAbortTimer(int ms)
{
    m_abortTimer.StartOnce(ms);
}

void AccessParametersDialog::StopTimers()
{
    m_closeTimer.Stop();
    m_abortTimer.Stop();
    m_progressTimer.Stop();
}

void AccessParametersDialog::End(int result)
{
    StopTimers();
    // A box shown over the dialog (a report of the link, a question) closes first.
    m_end.End(result);
}

void AccessParametersDialog::OnAbort(wxCommandEvent&)
{
    m_procedure->Abort();
}

void AccessParametersDialog::OnClose(wxCloseEvent& event)
{
    if (m_firstIdle)
    {
        // Not started: nothing to end.
        m_firstIdle = false;
        End(AccessParametersProcedure::Failed);
        return;
    }
    // The close box is the Abort button: the transfer ends through its own path.
    if (!m_procedure->HasEnded())
    {
        event.Veto();
        m_procedure->Abort();
    }
}
