// Answers the next modal text entry dialog from a timer, as a user types
// into it and presses OK, and keeps what the dialog said.
#pragma once
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace kqtest
{
// Answers the next text entry dialog with the text, as a user types it.
class TextEntryAnswer : public wxTimer
{
public:
    explicit TextEntryAnswer(const wxString& text) : m_text(text) { Start(20); }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = wxDynamicCast(window, wxTextEntryDialog); dialog && dialog->IsModal())
            {
                Stop();
                for (wxWindow* child : dialog->GetChildren())
                    if (auto* text = wxDynamicCast(child, wxStaticText))
                        message << text->GetLabel();
                title = dialog->GetTitle();
                dialog->SetValue(m_text);
                dialog->EndModal(wxID_OK);
                return;
            }
    }
    wxString message;
    wxString title;

private:
    wxString m_text;
};
}
