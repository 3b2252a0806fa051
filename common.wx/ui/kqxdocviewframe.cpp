/*
 * Binds a secondary window to a view and a document and unbinds them when either side closes. The
 * constructor makes itself the view's frame and has the title built through it; activation and the
 * Exit command go back to the view. On the way out, the geometry is saved first, and the
 * destruction then waits for the modal box guard.
 */
#include "common.wx/ui/kqxdocviewframe.h"

#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/ui/modalboxguard.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/weakref.h>

namespace kqx
{
wxIMPLEMENT_CLASS(DocViewFrame, wxFrame);

wxBEGIN_EVENT_TABLE(DocViewFrame, wxFrame)
    EVT_MENU(wxID_EXIT, DocViewFrame::OnExit)
    EVT_ACTIVATE(DocViewFrame::OnActivate)
wxEND_EVENT_TABLE()

DocViewFrame::DocViewFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID, const wxString& title,
                           const wxPoint&, const wxSize&, long style, const wxString& name)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, name),
      m_document(document),
      m_view(view),
      m_titleBase(title)
{
    // Before the frames built on it set their sizes.
    TakeKnownFrame(this);
    if (m_view)
    {
        // The view must know its frame first, because OnChangeFilename sets the title on that
        // frame.
        m_view->SetFrame(this);
        m_view->OnChangeFilename();
    }
}

DocViewFrame::~DocViewFrame()
{
    if (m_view)
        m_view->SetFrame(nullptr);
}

void DocViewFrame::SetLabel(const wxString& label)
{
    wxFrame::SetTitle(label + " - " + m_titleBase + " : " + (wxTheApp ? wxTheApp->GetAppName() : wxString()));
}

void DocViewFrame::SetTitleBase(const wxString& text)
{
    m_titleBase = text;
    if (m_view)
        m_view->OnChangeFilename();
}

void DocViewFrame::OnExit(wxCommandEvent&)
{
    // The view decides on its own closing; without a view the window closes itself, and a close
    // handler may still veto that.
    if (m_view)
        m_view->Close(true);
    else
        Close(false);
}

void DocViewFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (m_view)
        m_view->Activate(event.GetActive());
}

void DocViewFrame::RestoreGeometry()
{
    if (HasFlag(wxRESIZE_BORDER))
        RestoreWindowGeometry(this);
    else
        RestoreWindowPosition(this);
    Layout();
}

void DocViewFrame::SaveGeometry()
{
    if (m_geometrySaved)
        return;
    // The first save wins, so a later call from a destructor cannot overwrite the place stored by
    // Destroy.
    m_geometrySaved = true;
    SaveWindowGeometry(this);
}

bool DocViewFrame::Destroy()
{
    // Hidden, the window loses its frame in the toolkit.
    SaveGeometry();
    // The action may run after the window has been deleted another way; the weak reference is then
    // null.
    wxWeakRef<DocViewFrame> self(this);
    ModalBoxGuard::WhenNoBoxOver([self] { return std::vector<wxWindow*>{self.get()}; },
                                 [self] {
                                     if (self && !self->IsBeingDeleted())
                                         self->wxFrame::Destroy();
                                 });
    return true;
}

bool DocViewFrame::Show(bool show)
{
    if (show)
        PrepareShow(this);
    return wxFrame::Show(show);
}

bool DocViewFrame::CloseFrameOf(wxView* view, bool deleteWindow)
{
    if (!deleteWindow || !view)
        return true;
    // A view shown in another kind of frame, or in none, gives null here, and that frame is left
    // alone.
    DocViewFrame* frame = wxDynamicCast(view->GetFrame(), DocViewFrame);
    if (!frame)
        return true;
    // The links are cut in both directions before Destroy, because the window may live on until a
    // modal box has returned, when the view may be gone. The destructor then finds no view to
    // touch.
    view->SetFrame(nullptr);
    frame->SetView(nullptr);
    frame->SetDocument(nullptr);
    frame->Destroy();
    return true;
}
}
