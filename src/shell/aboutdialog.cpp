/*
 * Builds the whole box in the constructor: the words come from the text tables and the brand, the
 * picture from a file beside the program, and the words shown are joined in m_copyText. After that
 * the dialog only answers events. Ctrl+C and the context menu's Copy both end in CopyToClipboard,
 * which reads m_copyText. Pointer events on the logo change the cursor and open the vendor's
 * address; they are bound only when the brand names one.
 */
#include "shell/aboutdialog.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/versiontext.h"
#include "shell/abouttexts.h"
#include "frames/brandtexts.h"
#include "frames/programfiles.h"
#include "shell/movrixpc.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace
{
const int AboutBorder = 10;
}

wxIMPLEMENT_CLASS(AboutDialog, wxDialog);

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
    EVT_KEY_UP(AboutDialog::OnKeyUp)
    EVT_MENU(wxID_COPY, AboutDialog::OnCopy)
    EVT_CONTEXT_MENU(AboutDialog::OnContextMenu)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&, const wxSize&, long,
                         const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN, name)
{
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : wxString();
    // With the name "X", version "1.2" and build "34", the default text gives "X" on one line and
    // "Version 1.2 (Build 34)" on the next.
    const wxString header = AboutText::Version.Format3(appName, kqx::GetVersionText(), kqx::GetBuildNumberText());
    const wxString vendor = BrandText::VendorLong.GetText();
    const wxString description = AboutText::Description.Format2(BrandText::Product.GetText(), vendor) + "\n\n" +
                                 AboutText::Copyright.Format1(vendor);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    // The header sits at the bottom left, beside the logo's full height.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* headerColumn = new wxBoxSizer(wxVERTICAL);
    // The spacer takes the spare height of the column and so pushes the header down.
    headerColumn->AddStretchSpacer(1);
    headerColumn->Add(CreateTextSizer(header), 0, wxEXPAND | wxALL, AboutBorder);
    top->Add(headerColumn, 1, wxEXPAND);
    // May add nothing; the header column, with proportion 1, then takes the full width of the row.
    AddBrandLogo(top);
    outer->Add(top, 0, wxEXPAND);
    outer->Add(CreateTextSizer(description), 0, wxALIGN_CENTER | wxALL, AboutBorder);

    // The button reads OK but has the id wxID_CANCEL, so wxDialog's own handling closes the box
    // for it and for Escape, with no handler here.
    auto* close = new wxButton(this, wxID_CANCEL, kqx::StdText::ButtonOk.GetText(), wxDefaultPosition, wxDefaultSize,
                               0, wxDefaultValidator, "button");
    // Key events go to the focused button and do not travel on to the dialog.
    close->Bind(wxEVT_KEY_UP, &AboutDialog::OnKeyUp, this);
    close->SetDefault();
    close->SetFocus();
    outer->Add(close, 0, wxALIGN_CENTER | wxALL, AboutBorder);
    SetSizer(outer);
    // Fits the dialog to its content and makes that its smallest size, so every control must be in
    // the sizer before this call.
    outer->SetSizeHints(this);
    Layout();
    // Made from the same two strings as the controls, so the copied text cannot differ from the
    // shown text.
    m_copyText = header + "\n\n" + description;

    SetTitle(AboutText::Title.Format1(appName));
    kqx::SetFrameIcon(this);
    // Stands after the sizing, when the dialog has its final size.
    kqx::PlaceDialogNearParent(this);
}

wxString AboutDialog::FindBrandLogoFile()
{
    for (const char* name : {"logo.png", "logo.jpg"})
    {
        const wxString path = GetResourcePath(name);
        if (wxFileName::FileExists(path))
            return path;
    }
    return wxString();
}

// Each early return leaves m_brandLogo null and the row without a picture. The pointer handler
// uses m_brandLogo unchecked, which holds because it is bound only to the picture itself.
void AboutDialog::AddBrandLogo(wxSizer* row)
{
    const wxString path = FindBrandLogoFile();
    if (path.empty())
        return;
    wxImage image;
    {
        // A damaged file only means no logo.
        wxLogNull quiet;
        if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
            return;
    }
    // A picture with a window of its own, so that the pointer reaches it.
    m_brandLogo = new wxGenericStaticBitmap(this, wxID_ANY, wxBitmap(image), wxDefaultPosition, wxDefaultSize, 0,
                                            "staticBitmap");
    // Without an address the logo stays a plain picture: no hand cursor, no tool tip, no click.
    if (!BrandText::VendorUrl.GetText().empty())
    {
        m_brandLogo->Bind(wxEVT_ENTER_WINDOW, &AboutDialog::OnBrandLogoMouse, this);
        m_brandLogo->Bind(wxEVT_LEAVE_WINDOW, &AboutDialog::OnBrandLogoMouse, this);
        m_brandLogo->Bind(wxEVT_LEFT_UP, &AboutDialog::OnBrandLogoMouse, this);
    }
    row->Add(m_brandLogo, 0, wxALL, AboutBorder);
}

void AboutDialog::CopyToClipboard()
{
    // Opens the clipboard and closes it again on leaving the function. Opening can fail, for
    // instance while another program holds it; the copy is then dropped silently.
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(m_copyText));
}

void AboutDialog::OnKeyUp(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Control must be the only one of the three modifiers held: Ctrl+Shift+C and Ctrl+Alt+C are
    // passed on like any other key.
    if (IsShownOnScreen() && (key == 'c' || key == 'C') && event.ControlDown() && !event.AltDown() &&
        !event.ShiftDown())
        CopyToClipboard();
    else
        event.Skip();
}

void AboutDialog::OnCopy(wxCommandEvent&)
{
    CopyToClipboard();
}

void AboutDialog::OnContextMenu(wxContextMenuEvent&)
{
    // In place of the system menu's Copy entry, which GTK does not offer.
    wxMenu menu;
    // PopupMenu sends the choice to this dialog, where the event table leads wxID_COPY to OnCopy.
    // The menu can live on the stack because PopupMenu returns only after it has closed.
    menu.Append(wxID_COPY, kqx::StdText::MenuEditCopy.GetText());
    PopupMenu(&menu);
}

void AboutDialog::OnBrandLogoMouse(wxMouseEvent& event)
{
    const wxString url = BrandText::VendorUrl.GetText();
    if (event.Entering())
    {
        SetCursor(wxCursor(wxCURSOR_HAND));
        m_brandLogo->SetToolTip(url);
    }
    else if (event.Leaving())
    {
        // The null cursor takes back the hand that entering had set on the dialog.
        SetCursor(wxNullCursor);
        m_brandLogo->UnsetToolTip();
    }
    // Enter and leave events are skipped so that the control's own handling still sees them; the
    // click ends here.
    if (event.GetEventType() == wxEVT_LEFT_UP)
        wxLaunchDefaultBrowser(url);
    else
        event.Skip();
}
