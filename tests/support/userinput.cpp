#include "support/userinput.h"
#include "support/testsupport.h"
#include "support/windowdescription.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace kqtest
{
namespace
{
// Menus that the toolkit reports open, counted on the frame. The chosen
// entry may close the frame (Device > Close of a document's own frame).
class MenuOpenCounter
{
public:
    explicit MenuOpenCounter(wxFrame* frame) : m_frame(frame)
    {
        m_frame->Bind(wxEVT_MENU_OPEN, &MenuOpenCounter::OnOpen, this);
    }
    ~MenuOpenCounter()
    {
        if (m_frame)
            m_frame->Unbind(wxEVT_MENU_OPEN, &MenuOpenCounter::OnOpen, this);
    }
    int Opened() const { return m_opened; }

private:
    void OnOpen(wxMenuEvent& event)
    {
        ++m_opened;
        event.Skip();
    }

    wxWeakRef<wxFrame> m_frame;
    int m_opened = 0;
};

// The entry of the menu that the label names: the same label without its
// marks, else the only one that begins with it (a recent file's number).
wxMenuItem* FindEntry(wxMenu* menu, const wxString& label)
{
    wxMenuItem* begins = nullptr;
    int beginning = 0;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        const wxString text = item->GetItemLabelText();
        if (text == label)
            return item;
        if (text.StartsWith(label))
        {
            begins = item;
            ++beginning;
        }
    }
    return beginning == 1 ? begins : nullptr;
}

bool IsUniqueMnemonic(wxMenu* menu, int mnemonic)
{
    int count = 0;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator() && Mnemonic(item->GetItemLabel()) == mnemonic)
            ++count;
    return count == 1;
}

void PressMnemonic(int mnemonic, int modifiers = 0)
{
    PressKey(wxTolower(mnemonic), modifiers);
}
}

int Mnemonic(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.size(); ++i)
    {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&')
        {
            ++i;
            continue;
        }
        return static_cast<int>(wxToupper(label[i + 1]));
    }
    return 0;
}

bool ChooseMenu(wxFrame* frame, const std::vector<wxString>& path)
{
    wxMenuBar* menuBar = frame ? frame->GetMenuBar() : nullptr;
    if (!menuBar || path.size() < 2)
    {
        ADD_FAILURE() << "no menu bar, or no command in the path";
        return false;
    }
    const int title = menuBar->FindMenu(path[0]);
    if (title == wxNOT_FOUND)
    {
        ADD_FAILURE() << "no menu " << path[0];
        return false;
    }
    const int titleKey = Mnemonic(menuBar->GetMenuLabel(static_cast<size_t>(title)));
    int sameKey = 0;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        sameKey += Mnemonic(menuBar->GetMenuLabel(i)) == titleKey ? 1 : 0;
    if (titleKey == 0 || sameKey != 1)
    {
        ADD_FAILURE() << "the menu " << path[0] << " has no mnemonic of its own";
        return false;
    }
    // The entries are checked before a key is pressed: a menu left open would
    // hold the keyboard.
    std::vector<int> keys{titleKey};
    wxMenu* menu = menuBar->GetMenu(static_cast<size_t>(title));
    for (size_t step = 1; step < path.size(); ++step)
    {
        // As the menu will be when it opens: its update handlers decide
        // first (the document manager's File > Close follows the document).
        if (menu)
            menu->UpdateUI(frame);
        wxMenuItem* item = menu ? FindEntry(menu, path[step]) : nullptr;
        if (!item || !item->IsEnabled())
        {
            ADD_FAILURE() << "no enabled entry " << path[step] << " in " << path[step - 1];
            return false;
        }
        const int key = Mnemonic(item->GetItemLabel());
        if (key == 0 || !IsUniqueMnemonic(menu, key))
        {
            ADD_FAILURE() << "the entry " << path[step] << " has no mnemonic of its own";
            return false;
        }
        keys.push_back(key);
        menu = item->GetSubMenu();
        if ((step + 1 < path.size()) != (menu != nullptr))
        {
            ADD_FAILURE() << path[step] << (menu ? " is a submenu" : " is not a submenu");
            return false;
        }
    }
    if (!ActivateAndWait(frame))
    {
        ADD_FAILURE() << "the frame could not be activated";
        return false;
    }
    MenuOpenCounter counter(frame);
    PressMnemonic(keys[0], wxMOD_ALT);
    for (size_t i = 1; i < keys.size(); ++i)
    {
        // Each key waits for its menu to be up: a key before that goes elsewhere.
        const int opened = static_cast<int>(i);
        if (!RunEventsUntil([&] { return counter.Opened() >= opened; }, 3000))
        {
            ADD_FAILURE() << "the menu " << path[i - 1] << " did not open";
            PressKey(WXK_ESCAPE);
            PressKey(WXK_ESCAPE);
            return false;
        }
        // GTK shows a menu in steps; a key right on its opening may be lost.
        wxMilliSleep(150);
        FlushEvents();
        PressMnemonic(keys[i]);
    }
    return true;
}

void Click(wxWindow* window)
{
    ClickAt(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
}

wxRect SettledScreenRect(wxWindow* window)
{
    wxRect rect;
    RunEventsUntil([window, &rect] {
        const wxRect before = window->GetScreenRect();
        RunEventsUntil([] { return false; }, 150);
        rect = window->GetScreenRect();
        return rect == before;
    });
    return rect;
}

void ClickSettled(wxWindow* window)
{
    const wxRect rect = SettledScreenRect(window);
    ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

bool ClickRow(wxListBox* list, const wxString& row)
{
    const int index = list->FindString(row, true);
    if (index == wxNOT_FOUND)
        return false;
    const wxSize size = list->GetClientSize();
    int first = -1;
    int last = -1;
    for (int y = 0; y < size.y; ++y)
        if (list->HitTest(wxPoint(size.x / 4, y)) == index)
        {
            if (first < 0)
                first = y;
            last = y;
        }
    if (first < 0)
        return false;
    ClickAt(list->ClientToScreen(wxPoint(size.x / 4, (first + last) / 2)));
    return true;
}

long RowWithText(wxListCtrl* list, int column, const wxString& text)
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, column) == text)
            return row;
    return -1;
}

void WaitUntilPlaced(wxWindow* window)
{
    // The window manager maps, places and sizes a new window in steps, and the
    // toolkit hears of each a moment later: the place counts once it has held
    // for a few slices.
    wxTopLevelWindow* topLevel = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
    if (!topLevel)
        return;
    wxRect last;
    int steady = 0;
    RunEventsUntil(
        [&] {
            const wxRect now = topLevel->GetScreenRect();
            steady = now == last ? steady + 1 : 0;
            last = now;
            wxMilliSleep(50);
            return steady >= 6;
        },
        4000);
}

void Shot(wxWindow* window, const wxString& name, const wxString& docsName)
{
    WaitUntilPlaced(window);
    const wxString saved = SaveScreenshot(window, name);
    EXPECT_FALSE(saved.empty()) << "screenshot " << name;
    if (saved.empty() || docsName.empty())
        return;
    // The window the README's picture shows, with its record of it.
    const wxWindow* top = wxGetTopLevelParent(window);
    PictureRecord record;
    record.description = DescribeWindow(const_cast<wxWindow*>(top ? top : window));
    wxString docs;
    if (!wxGetEnv("KQ_DOCS_SCREENSHOTS", &docs) || docs.empty())
    {
        // Without making pictures, the walk checks that the picture still
        // shows the window of the day: a picture of an older window fails.
        const wxString path = SourceDir() + "/docs/walk/" + docsName + ".txt";
        PictureRecord made;
        if (!ReadPictureRecord(path, made))
        {
            ADD_FAILURE() << "docs/" << docsName << ".png has no record " << path
                          << ": make the pictures again with scripts/screenshots";
            return;
        }
        for (size_t i = 0; i < std::max(made.description.size(), record.description.size()); ++i)
        {
            const wxString then = i < made.description.size() ? made.description[i] : wxString("(nothing)");
            const wxString now = i < record.description.size() ? record.description[i] : wxString("(nothing)");
            if (then == now)
                continue;
            ADD_FAILURE() << "docs/" << docsName << ".png shows an older window than the walk's: line " << i + 1
                          << " of " << path << " reads '" << then << "', the window now shows '" << now
                          << "': make the pictures again with scripts/screenshots";
            break;
        }
        return;
    }
    if (!wxFileName::Mkdir(docs + "/walk", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !wxDirExists(docs + "/walk"))
        ADD_FAILURE() << "cannot make " << docs << "/walk";
    const wxString picture = wxFileName(docs, docsName + ".png").GetFullPath();
    EXPECT_TRUE(wxCopyFile(saved, picture)) << docs;
    record.pictureHash = ContentHash(FileBytes(picture));
    EXPECT_TRUE(WritePictureRecord(docs + "/walk/" + docsName + ".txt", record)) << docs;
}

FileDialogAnswer::FileDialogAnswer(const wxString& path)
    : m_previous(kqx::SetFileDialogResponder([this, path](wxFileDialog& dialog, wxString& chosen) {
          captions.push_back(dialog.GetMessage());
          chosen = path;
          return path.empty() ? wxID_CANCEL : wxID_OK;
      }))
{
}

FileDialogAnswer::~FileDialogAnswer()
{
    kqx::SetFileDialogResponder(m_previous);
}

PopupMenuChooser::PopupMenuChooser(const wxString& label, std::function<void()> highlighted)
    : m_label(label), m_highlighted(std::move(highlighted))
{
    wxEvtHandler::AddFilter(this);
    Start(100);
}

PopupMenuChooser::~PopupMenuChooser()
{
    Stop();
    wxEvtHandler::RemoveFilter(this);
}

int PopupMenuChooser::FilterEvent(wxEvent& event)
{
    // Only watched: the menu's own handlers (the status bar's help) still run.
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU_OPEN && !m_menu && !Done())
    {
        m_menu = static_cast<wxMenuEvent&>(event).GetMenu();
        if (m_menu)
            for (wxMenuItem* item : m_menu->GetMenuItems())
                if (!item->IsSeparator())
                {
                    m_entries.push_back(item->GetItemLabelText());
                    if (item->GetItemLabelText() == m_label && item->IsEnabled())
                        m_wanted = item->GetId();
                }
    }
    else if (type == wxEVT_MENU_HIGHLIGHT && m_menu)
        m_current = static_cast<wxMenuEvent&>(event).GetMenuId();
    else if (type == wxEVT_MENU_CLOSE && m_menu && static_cast<wxMenuEvent&>(event).GetMenu() == m_menu)
    {
        m_menu = nullptr;
        if (!m_chosen)
            m_gaveUp = true;
    }
    return Event_Skip;
}

void PopupMenuChooser::Notify()
{
    if (m_busy || Done() || !m_menu)
        return;
    m_busy = true;
    ++m_ticksOpen;
    if (m_wanted == wxID_NONE || m_ticksOpen > 80)
    {
        // Not there, or the keys go elsewhere: the menu is closed as a user would.
        m_gaveUp = true;
        PressKey(WXK_ESCAPE);
    }
    else if (m_current == m_wanted)
    {
        if (m_highlighted)
            m_highlighted();
        m_chosen = true;
        PressKey(WXK_RETURN);
    }
    // GTK shows a menu in steps: the first key waits a moment after the
    // opening, and each further one for the highlight of the one before.
    else if (m_ticksOpen >= 3 && m_ticksOpen % 3 == 0)
        PressKey(WXK_DOWN);
    m_busy = false;
}
}
