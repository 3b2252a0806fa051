/*
 * Shows a modal safety warning whose Continue button follows a check box, and returns the id with
 * which the dialog was ended. The constructor lays out the controls first and binds the events
 * last. The message can also be copied, by a context menu or by Ctrl+C, and both ways end in
 * CopyMessage.
 */
#include "control/controlwarningdialog.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace
{
kqx::ResText ControlWarningTitle("WarnManControl", "title", "Manual Control");
kqx::ResText ControlWarningMessage(
    "WarnManControl", "message",
    "Please make sure that no danger is caused by the drive, before activating manual control!\n\n"
    "- Drive settings will be changed.\n- The drive may be charged.\n- The drive may start.\n"
    "- External devices like brakes or braking resistors might be activated.\n"
    "- After switching off manual control settings are reverted. This might cause a restart of the drive!");
kqx::ResText ControlWarningCheck("WarnManControl", "security", "I have read and understood the safety instructions");

// Ties the check box to its handler in the constructor; both must use the same id.
constexpr int ControlWarningCheckId = 0;

class ControlWarningDialog : public wxDialog
{
public:
    explicit ControlWarningDialog(wxWindow* parent)
        : wxDialog(parent, wxID_ANY, ControlWarningTitle.GetText(), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE, "dialog")
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* iconAndText = new wxBoxSizer(wxHORIZONTAL);
        auto* textSizer = new wxBoxSizer(wxVERTICAL);
        auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX),
                                        wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
        // On a screen of PDA size or smaller the icon goes above the text instead of beside it,
        // which saves width.
        if (wxSystemSettings::GetScreenType() <= wxSYS_SCREEN_PDA)
            top->Add(icon, 0, wxTOP | wxLEFT | wxRIGHT, 10);
        else
            iconAndText->Add(icon, 0, 0, 0);
        // The width of -1 turns wrapping off, so the lines break only where the message has line
        // breaks.
        textSizer->Add(CreateTextSizer(ControlWarningMessage.GetText(), -1), 0, wxALIGN_CENTER | wxLEFT, 10);
        textSizer->AddSpacer(20);
        m_check = new wxCheckBox(this, ControlWarningCheckId, ControlWarningCheck.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
        textSizer->Add(m_check, 0, wxALL, 10);
        iconAndText->Add(textSizer, 0, wxCENTER, 0);
        top->Add(iconAndText, 1, wxCENTER | wxLEFT | wxRIGHT | wxTOP, 10);

        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        m_continue = new wxButton(this, wxID_FORWARD, kqx::StdText::ButtonContinue.GetText(), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "button");
        // Continue starts disabled to match the unticked box; the check box handler below keeps
        // the two in step, so removing the tick disables it again.
        m_continue->Disable();
        auto* cancel = new wxButton(this, wxID_CANCEL, kqx::StdText::ButtonCancel.GetText(), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "button");
        buttons->Add(m_continue, 0, wxALL, 10);
        buttons->Add(cancel, 0, wxALL, 10);
        top->Add(buttons, 0, wxALL | wxCENTER, 10);
        SetSizer(top);
        // The size must be final before the dialog is placed: the sizer sets the minimum, Fit and
        // the width adjustment follow, and only then is the position chosen.
        top->SetSizeHints(this);
        Fit();
        kqx::AdjustDialogWidth(this);
        kqx::PlaceDialogNearParent(this);
        kqx::SetFrameIcon(this);

        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_continue->Enable(m_check->GetValue()); }, ControlWarningCheckId);
        // wxDialog does not close by itself for the forward id as it does for OK or Cancel, so the
        // handler has to end the modal loop with it.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_FORWARD); }, wxID_FORWARD);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
        // GTK gives the dialog no system menu: its copy item is a context menu.
        Bind(wxEVT_CONTEXT_MENU, &ControlWarningDialog::OnContextMenu, this);
        Bind(wxEVT_MENU, [](wxCommandEvent&) { CopyMessage(); }, wxID_COPY);
        Bind(wxEVT_KEY_UP, &ControlWarningDialog::OnKeyUp, this);
        // Key events go to the focused window and do not travel up to its parent, so each control
        // that can have the focus needs the handler too.
        for (wxWindow* child : {static_cast<wxWindow*>(m_continue), static_cast<wxWindow*>(cancel),
                                static_cast<wxWindow*>(m_check)})
            child->Bind(wxEVT_KEY_UP, &ControlWarningDialog::OnKeyUp, this);
    }

    wxCheckBox* GetCheck() const { return m_check; }
    wxButton* GetContinue() const { return m_continue; }

    // Ctrl+C alone (not with Shift or Alt) copies the message.
    static bool IsCopyKey(int keyCode, bool ctrl, bool shift, bool alt)
    {
        return (keyCode == 'C' || keyCode == 'c') && ctrl && !shift && !alt;
    }

private:
    static void CopyMessage()
    {
        // The locker opens the clipboard and closes it at the end of the scope. If it cannot be
        // opened, the copy is dropped without a message.
        wxClipboardLocker locker;
        if (!locker)
            return;
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(ControlWarningMessage.GetText()));
    }

    void OnKeyUp(wxKeyEvent& event)
    {
        // Other keys are skipped so that they get their normal handling; Ctrl+Shift+C, for
        // example, is passed on.
        if (IsEnabled() && IsCopyKey(event.GetKeyCode(), event.ControlDown(), event.ShiftDown(), event.AltDown()))
            CopyMessage();
        else
            event.Skip();
    }

    void OnContextMenu(wxContextMenuEvent&)
    {
        // The menu can live on the stack because PopupMenu returns only after it has closed.
        wxMenu menu;
        menu.Append(wxID_COPY, kqx::StdText::MenuEditCopy.GetText());
        PopupMenu(&menu);
    }

    // Both controls are children of the dialog, which destroys them; these pointers do not own
    // them.
    wxCheckBox* m_check = nullptr;
    wxButton* m_continue = nullptr;
};
}

int ShowControlWarningDialog(wxWindow* parent)
{
    // The dialog is destroyed on return, so the id from ShowModal is all that the caller gets.
    ControlWarningDialog dialog(parent);
    return dialog.ShowModal();
}
