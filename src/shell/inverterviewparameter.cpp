#include "shell/inverterviewparameter.h"

#include "shell/inverterdocviewframe.h"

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

void InverterViewParameter::OnActivateView(bool, wxView*, wxView*)
{
    if (wxWindow* frame = GetFrame())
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
    // The parameter window takes this place when it comes; until then an empty
    // document window stands for it.
    wxView* first = document ? document->GetFirstView() : nullptr;
    wxWindow* parent = first ? wxDynamicCast(first->GetFrame(), wxFrame) : nullptr;
    InverterDocViewFrame* frame = new InverterDocViewFrame(document, this, parent, wxID_ANY, wxString(),
                                                           wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                                                           "frame");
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
