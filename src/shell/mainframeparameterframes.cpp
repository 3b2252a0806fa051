// The main frame's commands that open the document's parameter windows: one
// window per document and kind, raised when it is open already.
#include "shell/mainframe.h"

#include "core/inverterdocument.h"
#include "parameters/parameterframerules.h"
#include "shell/inverterviewparameter.h"

void MainFrame::OpenParameterFrame(const wxString& viewName, int kind)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    for (wxView* view : document->GetViewsVector())
    {
        if (view->GetViewName() != viewName)
            continue;
        if (auto* frame = wxDynamicCast(view->GetFrame(), wxFrame); frame && frame->IsIconized())
            frame->Iconize(false);
        view->Activate(true);
        return;
    }
    // The view joins the document's views as it is created.
    CreateInverterViewParameter(document, kind);
}

void MainFrame::OnShowParameters(wxCommandEvent&)
{
    OpenParameterFrame(InverterViewParameter::GetKindViewName(ParameterFrameParValue), ParameterFrameParValue);
}

void MainFrame::OnParameterAdministration(wxCommandEvent&)
{
    OpenParameterFrame(InverterViewParameter::GetKindViewName(ParameterFrameParAdmin), ParameterFrameParAdmin);
}

void MainFrame::OnMmiAdministration(wxCommandEvent&)
{
    OpenParameterFrame(InverterViewParameter::GetKindViewName(ParameterFrameMMIAdmin), ParameterFrameMMIAdmin);
}
