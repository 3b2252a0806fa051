#include "support/guiwait.h"

#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <chrono>

namespace kqtest
{
namespace
{
void DispatchOnce(wxEventLoopBase& loop, int timeoutMs)
{
    loop.DispatchTimeout(timeoutMs);
    while (loop.Pending())
        loop.Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

template <class F>
bool WithLoop(F run)
{
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
        return run(*active);
    wxGUIEventLoop loop;
    wxEventLoopActivator activator(&loop);
    return run(loop);
}
}

bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return WithLoop([&](wxEventLoopBase& loop) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;)
        {
            DispatchOnce(loop, 0);
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // Blocks until the next event arrives (or a short slice passes, for
            // conditions that no event announces).
            DispatchOnce(loop, 20);
        }
    });
}

void FlushEvents()
{
    WithLoop([](wxEventLoopBase& loop) {
        for (int i = 0; i < 3; ++i)
            DispatchOnce(loop, 0);
        return true;
    });
}

bool ActivateAndWait(wxWindow* window)
{
    auto* topLevel = wxDynamicCast(window, wxTopLevelWindow);
    if (topLevel == nullptr)
        return false;
    topLevel->Show();
    topLevel->Raise();
    if (RunEventsUntil([topLevel] { return topLevel->IsActive(); }, 2000))
        return true;
    // A window manager that prevents focus stealing may refuse a program's
    // request (another window appeared later and no user input came yet); a
    // user's click on the title bar always activates.
    ClickAt(topLevel->ClientToScreen(wxPoint(40, 0)) - wxPoint(0, 8));
    return RunEventsUntil([topLevel] { return topLevel->IsActive(); });
}

void ClickAt(const wxPoint& screenPosition)
{
    wxUIActionSimulator simulator;
    simulator.MouseMove(screenPosition);
    FlushEvents();
    simulator.MouseClick();
    FlushEvents();
}

void PressKey(int keyCode, int modifiers)
{
    wxUIActionSimulator simulator;
    simulator.Char(keyCode, modifiers);
    FlushEvents();
}

void TypeText(const wxString& text)
{
    wxUIActionSimulator simulator;
    simulator.Text(text.utf8_str());
    FlushEvents();
}

wxString SaveScreenshot(wxWindow* window, const wxString& name)
{
    if (window == nullptr)
        return {};
    // A window shown moments ago may not have painted yet: the capture would
    // show an empty (black) area instead of what a user sees.
    window->Refresh();
    window->Update();
    return SaveScreenshot(window->GetScreenRect(), name);
}

wxString SaveScreenshot(const wxRect& rect, const wxString& name)
{
    if (rect.IsEmpty())
        return {};
    FlushEvents();
    wxBitmap bitmap(rect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    wxFileName folder(BuiltProgramDir(), "");
    folder.RemoveLastDir();
    folder.AppendDir("screenshots");
    if (!folder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !folder.DirExists())
        return {};
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString path = wxFileName(folder.GetPath(), name + ".png").GetFullPath();
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG) ? path : wxString();
}
}
