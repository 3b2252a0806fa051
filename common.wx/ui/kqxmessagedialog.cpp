#include "common.wx/ui/kqxmessagedialog.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>

namespace kqx
{
namespace
{
constexpr unsigned IconBits = MsgIconWarning | MsgIconError | MsgIconQuestion | MsgIconInformation;
constexpr unsigned CloseBits[4] = {MsgCustom1Closes, MsgCustom2Closes, MsgCustom3Closes, MsgCustom4Closes};

// The art of the one icon bit that is set; an empty image for any other mix.
wxBitmap IconBitmap(unsigned icons)
{
    switch (icons)
    {
    case MsgIconWarning:
        return wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX);
    case MsgIconError:
        return wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX);
    case MsgIconQuestion:
        return wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX);
    case MsgIconInformation:
        return wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX);
    default:
        return wxBitmap();
    }
}

bool HasButton(const std::vector<MessageButton>& buttons, int id)
{
    return std::any_of(buttons.begin(), buttons.end(), [id](const MessageButton& button) { return button.id == id; });
}

// The message keeps its own line breaks; a line wider than five eighths of the
// display (where the parent is, else the first one) is broken between words,
// so that a long message is never cut at the display's edge.
int MaxLineWidth(const wxWindow* parent)
{
    const int index = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    return area.width * 5 / 8;
}

// A box without a window of its own (one at start-up, before the main window
// shows) stays above the windows that open after it.
long WindowStyle(const wxWindow* parent, bool closeBox, unsigned style)
{
    long windowStyle = wxCAPTION | wxSYSTEM_MENU;
    if (!parent)
        windowStyle |= wxSTAY_ON_TOP;
    if (closeBox)
        windowStyle |= wxCLOSE_BOX;
    if (style & MsgDetails)
        windowStyle |= wxRESIZE_BORDER;
    return windowStyle;
}
}

wxBEGIN_EVENT_TABLE(MessageDialog, wxDialog)
    EVT_KEY_UP(MessageDialog::OnKeyUp)
    EVT_MENU(wxID_COPY, MessageDialog::OnCopy)
    EVT_CONTEXT_MENU(MessageDialog::OnContextMenu)
    EVT_CLOSE(MessageDialog::OnCloseWindow)
wxEND_EVENT_TABLE()

MessageDialog::MessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style)
    : m_copyText(message), m_style(style), m_standard(true)
{
    const std::vector<MessageButton> buttons = StandardMessageButtons(style);
    const bool closeBox =
        HasButton(buttons, wxID_OK) || HasButton(buttons, wxID_CANCEL) || HasButton(buttons, wxID_CLOSE);
    Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, WindowStyle(parent, closeBox, style), "dialog");
    // Escape ends every box: Cancel or Close where there is one, else the
    // refusing answer (No, Abort), else OK.
    for (const int id : {wxID_CANCEL, wxID_CLOSE, wxID_NO, wxID_ABORT, wxID_OK})
        if (HasButton(buttons, id))
        {
            SetEscapeId(id);
            break;
        }
    Build(message, buttons, DefaultMessageButton(buttons, (style & MsgFocusNo) != 0));
}

MessageDialog::MessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                             int id1, const wxString& label1, int id2, const wxString& label2, int id3,
                             const wxString& label3, int id4, const wxString& label4)
    : m_copyText(message), m_style(style), m_standard(false)
{
    const std::vector<MessageButton> pairs = {{id1, label1}, {id2, label2}, {id3, label3}, {id4, label4}};
    bool closeBox = false;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        m_customIds[i] = pairs[i].id;
        closeBox = closeBox || (style & CloseBits[i]) || pairs[i].id == wxID_CANCEL;
    }
    Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, WindowStyle(parent, closeBox, style), "dialog");
    // The last closing button that is shown answers Escape and the close box.
    for (size_t i = 0; i < pairs.size(); ++i)
        if ((style & CloseBits[i]) && pairs[i].id != 0 && !pairs[i].label.empty())
            SetEscapeId(pairs[i].id);
    const std::vector<MessageButton> buttons = CustomMessageButtons(pairs);
    Build(message, buttons, DefaultMessageButton(buttons, false));
}

void MessageDialog::Build(const wxString& message, const std::vector<MessageButton>& buttons, int focusId)
{
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddIcon(row);
    row->Add(CreateTextSizer(message, MaxLineWidth(GetParent())), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    m_topSizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    for (const MessageButton& spec : buttons)
    {
        auto* button = new wxButton(this, spec.id, spec.label, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
        buttonRow->Add(button, 0, wxALL, 10);
        if (spec.id == wxID_CANCEL)
            Bind(wxEVT_BUTTON, &MessageDialog::OnCloseRequest, this, spec.id);
        else
            Bind(wxEVT_BUTTON, &MessageDialog::OnButton, this, spec.id);
        button->Bind(wxEVT_KEY_UP, &MessageDialog::OnKeyUp, this);
        if (spec.id == focusId)
        {
            button->SetDefault();
            button->SetFocus();
        }
    }
    m_topSizer->Add(buttonRow, 0, wxALL, 10);
    SetSizer(m_topSizer);
    m_topSizer->SetSizeHints(this);

    if (wxTopLevelWindow* top = wxDynamicCast(GetTopLevelParent(this), wxTopLevelWindow); top && top->IsIconized())
        top->Restore();
    AdjustDialogWidth(this);
    PlaceDialogNearParent(this);
    SetFrameIcon(this);
}

int MessageDialog::ShowModal()
{
    WaitUntilOnScreen(GetParentForModalDialog());
    return wxDialog::ShowModal();
}

void MessageDialog::AddIcon(wxBoxSizer* row)
{
    const unsigned icons = m_style & IconBits;
    if (!icons)
        return;
    auto* icon = new wxStaticBitmap(this, wxID_ANY, IconBitmap(icons), wxDefaultPosition, wxDefaultSize, 0,
                                    "staticBitmap");
    // A narrow screen puts the icon above the text.
    const int screenWidth = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    if (screenWidth >= 10 && screenWidth < 640)
        m_topSizer->Add(icon, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    else
        row->Add(icon, 0, wxALIGN_TOP);
}

void MessageDialog::SetDetails(const wxArrayString* lines)
{
    if (!lines)
        return;
    m_copyText += "\n\n";
    auto* list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(500, 300), wxLC_REPORT,
                                wxDefaultValidator, "listCtrl");
    list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 1024);
    for (size_t i = 0; i < lines->size(); ++i)
    {
        list->InsertItem(static_cast<long>(i), (*lines)[i]);
        m_copyText += (*lines)[i] + "\n";
    }
    if (wxSizer* sizer = GetSizer())
    {
        // Just above the button row, also when a narrow screen put the icon on a row of its own.
        sizer->Insert(sizer->GetItemCount() - 1, list, 1, wxEXPAND | wxALL, 10);
        sizer->Layout();
        sizer->SetSizeHints(this);
    }
}

void MessageDialog::CopyToClipboard()
{
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    wxTheClipboard->SetData(new wxTextDataObject(m_copyText));
}

void MessageDialog::OnButton(wxCommandEvent& event)
{
    EndModal(event.GetId());
}

void MessageDialog::OnCloseRequest(wxCommandEvent& event)
{
    if (m_style & MsgCancel)
    {
        EndModal(wxID_CANCEL);
        return;
    }
    for (size_t i = 0; i < 4; ++i)
    {
        if (m_style & CloseBits[i])
        {
            EndModal(m_customIds[i]);
            return;
        }
    }
    // A custom button with the Cancel id in a dialog without a closing button:
    // it ends the dialog like any other button instead of doing nothing.
    EndModal(event.GetId());
}

void MessageDialog::OnKeyUp(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (IsEnabled() && (key == 'c' || key == 'C') && event.ControlDown() && !event.AltDown() && !event.ShiftDown())
        CopyToClipboard();
    else
        event.Skip();
}

void MessageDialog::OnCopy(wxCommandEvent&)
{
    CopyToClipboard();
}

void MessageDialog::OnContextMenu(wxContextMenuEvent& event)
{
    // GTK gives dialogs no system menu: the copy command of a standard dialog
    // lives in its context menu instead.
    if (!m_standard)
    {
        event.Skip();
        return;
    }
    wxMenu menu;
    menu.Append(wxID_COPY, StdText::MenuEditCopy.GetText());
    PopupMenu(&menu);
}

void MessageDialog::OnCloseWindow(wxCloseEvent& event)
{
    // Without a close box the user has to choose a button, also when the window
    // manager offers a way to close the window anyway.
    if (!HasFlag(wxCLOSE_BOX) && event.CanVeto())
        event.Veto();
    else
        event.Skip();
}
}
