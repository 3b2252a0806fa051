/*
 * Keeps a frame from staying among the listeners of a document it no longer holds. SetDocument and
 * the destructor both take the frame off the list, but neither adds it to one, so registering with
 * a new document is a separate step. Closing goes through the view if there is one, and then drops
 * the document.
 */
#include "frames/inverterdocviewframe.h"

#include "core/inverterdocument.h"

#include <wx/docview.h>

wxIMPLEMENT_CLASS(InverterDocViewFrame, kqx::DocViewFrame);

wxBEGIN_EVENT_TABLE(InverterDocViewFrame, kqx::DocViewFrame)
    EVT_CLOSE(InverterDocViewFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

InverterDocViewFrame::InverterDocViewFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& position, const wxSize& size,
                                           long style, const wxString& name)
    : kqx::DocViewFrame(document, view, parent, id, title, position, size, style, name)
{
}

InverterDocViewFrame::~InverterDocViewFrame()
{
    if (InverterDocument* document = GetInverterDocument())
        document->RemoveListener(this);
}

InverterDocument* InverterDocViewFrame::GetInverterDocument() const
{
    return wxDynamicCast(GetDocument(), InverterDocument);
}

void InverterDocViewFrame::SetDocument(wxDocument* document)
{
    // This has to precede the base call, because GetInverterDocument reads the very pointer that
    // the base call replaces.
    if (InverterDocument* old = GetInverterDocument())
        old->RemoveListener(this);
    kqx::DocViewFrame::SetDocument(document);
}

void InverterDocViewFrame::OnCloseWindow(wxCloseEvent&)
{
    if (wxView* view = GetView())
    {
        if (view->Close(true))
            delete view;
    }
    else
        Destroy();
    SetDocument(nullptr);
}
