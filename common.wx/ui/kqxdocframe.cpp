/*
 * Keeps the live main frames in one process-wide list, which the constructors extend and the
 * destructor shortens. SetDocument, FindFrameWithoutDocument and CascadeFrame work from that list,
 * so its length decides whether a frame that loses its document closes itself. The frame passes
 * activation on to its main view and leaves its destruction to the modal box guard.
 */
#include "common.wx/ui/kqxdocframe.h"

#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/ui/modalboxguard.h"

#include <wx/weakref.h>

#include <algorithm>

namespace kqx
{
namespace
{
const int CascadeStep = 30;

// A static inside the function is built at first use, so the list exists whenever the first frame
// is made.
std::vector<DocFrame*>& Frames()
{
    static std::vector<DocFrame*> frames;
    return frames;
}
}

wxIMPLEMENT_DYNAMIC_CLASS(DocFrame, wxFrame);

wxBEGIN_EVENT_TABLE(DocFrame, wxFrame)
    EVT_ACTIVATE(DocFrame::OnActivate)
wxEND_EVENT_TABLE()

DocFrame::DocFrame()
{
    ModalBoxGuard::Install();
    Frames().push_back(this);
}

DocFrame::DocFrame(wxDocManager* manager, wxFrame*, wxWindowID, const wxString& title, const wxPoint&,
                   const wxSize&, long, const wxString& name)
    : wxDocParentFrameAny<wxFrame>(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                                   wxDEFAULT_FRAME_STYLE, name)
{
    ModalBoxGuard::Install();
    Frames().push_back(this);
}

DocFrame::~DocFrame()
{
    // Keeps the view from holding a pointer to a frame that is gone.
    if (m_mainView)
        m_mainView->SetFrame(nullptr);
    std::vector<DocFrame*>& frames = Frames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

void DocFrame::SetDocument(wxDocument* document)
{
    m_document = document;
    if (document)
    {
        if (m_docManager)
            SetTitle(m_docManager->MakeFrameTitle(document));
    }
    else if (Frames().size() >= 2 && !m_closingItself)
    {
        // Set before Close, so that another SetDocument(nullptr) during the closing does not start
        // a second one.
        m_closingItself = true;
        Close(false);
    }
}

bool DocFrame::Destroy()
{
    // The action may run later; if the frame has been deleted by then, the weak reference is null
    // and nothing is done.
    wxWeakRef<DocFrame> self(this);
    ModalBoxGuard::WhenNoBoxOver([self] { return std::vector<wxWindow*>{self.get()}; },
                                 [self] {
                                     if (self && !self->IsBeingDeleted())
                                         self->wxDocParentFrameAny<wxFrame>::Destroy();
                                 });
    return true;
}

bool DocFrame::Show(bool show)
{
    if (show)
        PrepareShow(this);
    return wxDocParentFrameAny<wxFrame>::Show(show);
}

const std::vector<DocFrame*>& DocFrame::GetFrameList()
{
    return Frames();
}

DocFrame* DocFrame::FindFrameWithoutDocument()
{
    for (DocFrame* frame : Frames())
        if (!frame->HasDocument())
            return frame;
    return nullptr;
}

void DocFrame::CascadeFrame()
{
    const int n = static_cast<int>(Frames().size());
    if (n < 2)
        return;
    // The third frame, for example, moves (3 - 1) * 30 = 60 pixels both ways.
    const int offset = (n - 1) * CascadeStep;
    Move(GetPosition() + wxPoint(offset, offset));
}

void DocFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (m_mainView)
        m_mainView->Activate(event.GetActive());
}
}
