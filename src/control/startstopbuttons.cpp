/*
 * Puts the state kept by StartStopToggles on two toggle buttons. Each change goes to m_toggles
 * first, and Apply then copies the whole state to the windows. Create has to run before the other
 * methods that touch the buttons, whose pointers are null until then.
 */
#include "control/startstopbuttons.h"

#include "core/documenttexts.h"

#include <wx/sizer.h>
#include <wx/tglbtn.h>

void StartStopButtons::Create(wxWindow* item, int startId, const wxString& start, int stopId, const wxString& stop)
{
    // The item is the parent window and destroys both toggles; the pointers here don't own them.
    m_start = new wxToggleButton(item, startId, start, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    m_stop = new wxToggleButton(item, stopId, stop, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    Apply();
}

wxSizer* StartStopButtons::MakeRow(int valueFieldWidth, int labelFieldWidth, int border) const
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(valueFieldWidth);
    for (wxToggleButton* button : { m_start, m_stop })
    {
        button->SetMinSize(wxSize(labelFieldWidth, -1));
        row->Add(button, 0, wxLEFT | wxTOP | wxBOTTOM, border);
    }
    return row;
}

void StartStopButtons::Show(bool on)
{
    m_toggles.Show(on);
    Apply();
}

void StartStopButtons::Press(bool on)
{
    // Show comes first because it enables the other toggle, and a disabled window can't take the
    // focus.
    Show(on);
    (on ? m_stop : m_start)->SetFocus();
}

wxString StartStopButtons::WriteFailed()
{
    m_toggles.WriteFailed();
    Apply();
    // Before the first Show neither toggle is pressed, so the text is empty then too.
    return m_toggles.GetButtons().stopPressed ? DocumentText::StopNotConfirmed.GetText() : wxString();
}

void StartStopButtons::WriteSucceeded()
{
    m_toggles.WriteSucceeded();
    Apply();
}

void StartStopButtons::SetToolTip(const wxString& text)
{
    m_start->SetToolTip(text);
    m_stop->SetToolTip(text);
}

void StartStopButtons::Apply()
{
    const StartStopToggles::Buttons& b = m_toggles.GetButtons();
    // SetValue raises no toggle event, so showing a state isn't taken for a click.
    m_start->SetValue(b.startPressed);
    m_start->Enable(b.startEnabled);
    m_stop->SetValue(b.stopPressed);
    m_stop->Enable(b.stopEnabled);
}
