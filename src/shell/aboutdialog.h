// The About box: the application's name, version and build, a line on the
// product and its vendor, and the brand's logo (a link to the vendor when the
// brand names an address). Ctrl+C, or Copy in the context menu, puts its text
// on the clipboard; GTK gives a dialog no system menu to hold that command.
#pragma once
#include <wx/dialog.h>

class wxContextMenuEvent;
class wxKeyEvent;
class wxMouseEvent;

class AboutDialog : public wxDialog
{
public:
    // The id, position, size and style are fixed; the title is replaced by
    // "About" and the application name.
    AboutDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxASCII_STR(wxDialogNameStr));

    // The header, an empty line, the description line, an empty line and the
    // vendor line, as the dialog shows them.
    const wxString& GetCopyText() const { return m_copyText; }
    void CopyToClipboard();
    // The brand logo's picture; null when no logo file loaded.
    wxWindow* GetBrandLogo() const { return m_brandLogo; }

    // "resources/logo.png" beside the program, else "resources/logo.jpg" when
    // the PNG does not exist; empty when neither does.
    static wxString FindBrandLogoFile();

private:
    void AddBrandLogo(wxSizer* row);
    void OnKeyUp(wxKeyEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnBrandLogoMouse(wxMouseEvent& event);

    wxString m_copyText;
    wxWindow* m_brandLogo = nullptr;

    wxDECLARE_CLASS(AboutDialog);
    wxDECLARE_EVENT_TABLE();
};
