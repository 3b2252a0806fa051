#include "shell/inverterviewparameter.h"

#include "parameters/parameterframe.h"

#include <wx/frame.h>

wxIMPLEMENT_DYNAMIC_CLASS(InverterViewParameter, wxView);

wxString InverterViewParameter::GetKindViewName(int kind)
{
    switch (kind)
    {
    case 0: return "para";
    case 1: return "paraAdmin";
    case 3: return "MMIAdmin";
    default: return "InverterViewParameter";
    }
}

void InverterViewParameter::OnActivateView(bool activate, wxView*, wxView*)
{
    // Only the window being activated takes the focus: a window that took it
    // back while being deactivated would activate itself again, and two such
    // windows would take it from each other without end.
    if (wxWindow* frame = GetFrame(); frame && activate)
        frame->SetFocus();
}

void InverterViewParameter::OnUpdate(wxView*, wxObject*)
{
    if (kqx::DocViewFrame* frame = wxDynamicCast(GetFrame(), kqx::DocViewFrame))
        frame->UpdateContents();
}

bool InverterViewParameter::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    SetViewName(GetKindViewName(m_kind));
    // The parameter window of the view's kind, a child of the document's main window.
    wxView* first = document ? document->GetFirstView() : nullptr;
    wxWindow* parent = first ? wxDynamicCast(first->GetFrame(), wxFrame) : nullptr;
    auto* frame = new ParameterFrame(m_kind, m_second, document, this, parent, wxString(), wxDefaultPosition,
                                     wxDefaultSize, "frame");
    frame->Show();
    Activate(true);
    return true;
}

bool InverterViewParameter::OnClose(bool deleteWindow)
{
    return kqx::DocViewFrame::CloseFrameOf(this, deleteWindow);
}

InverterViewParameter* CreateInverterViewParameter(wxDocument* document, int kind)
{
    InverterViewParameter* view = new InverterViewParameter(kind, -1);
    view->OnCreate(document, 0);
    return view;
}
