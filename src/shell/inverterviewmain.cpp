/*
 * Ties a document to a main frame: creation takes over a free frame or a new one, and closing cuts
 * the links on both sides, after which the frame updates itself without a document.
 */
#include "shell/inverterviewmain.h"

#include "shell/mainframe.h"

wxIMPLEMENT_DYNAMIC_CLASS(InverterViewMain, wxView);

void InverterViewMain::OnUpdate(wxView*, wxObject*)
{
    if (MainFrame* frame = wxDynamicCast(GetFrame(), MainFrame))
        frame->UpdateFromDocument();
}

void InverterViewMain::OnChangeFilename()
{
    MainFrame* frame = wxDynamicCast(GetFrame(), MainFrame);
    wxDocument* document = GetDocument();
    if (frame && document && document->GetDocumentManager())
        frame->SetTitle(document->GetDocumentManager()->MakeFrameTitle(document));
}

bool InverterViewMain::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    SetViewName("InverterViewMain");
    // The document must not be null, because its manager is asked for here.
    MainFrame* frame = GetOrCreateMainFrame(document->GetDocumentManager());
    SetFrame(frame);
    // A new frame stays hidden until the document has opened (the document
    // manager shows it then); a free frame is on screen already.
    Activate(true);
    frame->SetDocument(document);
    frame->SetMainView(this);
    return true;
}

bool InverterViewMain::Close(bool deleteWindow)
{
    // Nothing is unbound until the base class has agreed, so a refused close leaves the frame
    // fully working.
    if (!wxView::Close(deleteWindow))
        return false;
    if (MainFrame* frame = wxDynamicCast(GetFrame(), MainFrame))
    {
        frame->SetMainView(nullptr);
        frame->SetDocument(nullptr);
        frame->UpdateFromDocument();
    }
    return true;
}
