// The program's own message dialog: an optional icon, the message, an optional
// list of detail lines and a row of buttons, either the standard buttons of the
// style bits or up to four custom ones. Ctrl+C copies the message with its
// details; a standard dialog offers the same copy command in its context menu.
#pragma once
#include "common.wx/ui/kqxmessagebox.h"

#include <wx/dialog.h>

class wxBoxSizer;

namespace kqx
{
class MessageDialog : public wxDialog
{
public:
    // The standard buttons of the style bits (kqx::MessageStyle).
    MessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style);
    // Up to four custom buttons; a pair with id 0 or an empty label gives none.
    MessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style, int id1,
                  const wxString& label1, int id2, const wxString& label2, int id3, const wxString& label3,
                  int id4, const wxString& label4);

    // Adds the detail list; null adds nothing. Call before showing.
    void SetDetails(const wxArrayString* lines);
    // The message, and after SetDetails a blank line and every detail line.
    const wxString& GetCopyText() const { return m_copyText; }
    // Puts the copy text on the clipboard; nothing when it cannot be opened.
    void CopyToClipboard();
    // Shown once the window it belongs to (its parent, else the main window)
    // is on the screen, so that the box comes on top of it.
    int ShowModal() override;

private:
    void Build(const wxString& message, const std::vector<MessageButton>& buttons, int focusId);
    void AddIcon(wxBoxSizer* row);

    void OnButton(wxCommandEvent& event);
    void OnCloseRequest(wxCommandEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxString m_copyText;
    unsigned m_style;
    int m_customIds[4] = {0, 0, 0, 0};
    bool m_standard;
    wxBoxSizer* m_topSizer = nullptr;

    wxDECLARE_EVENT_TABLE();
};
}
