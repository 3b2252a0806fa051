// The main frame's monitoring windows: the actual-values window and pane,
// opened by the view command and by the command words of other windows.
#include "shell/mainframe.h"

#include "monitoring/actualvaluesmainpanel.h"
#include "shell/inverterview.h"

namespace
{
const wxString ActualValuesPaneName = "ActualValues";
}

void MainFrame::BindMonitoringCommands()
{
    Bind(wxEVT_MENU, &MainFrame::OnShowActualValues, this, MainFrameId::ActualValues);
}

void MainFrame::OnShowActualValues(wxCommandEvent&)
{
    OpenDocumentView(InverterView::GetKindViewName(InverterView::ActualValuesFrameType),
                     InverterView::ActualValuesFrameType);
}

void MainFrame::ShowActualValuesPane()
{
    RemoveCentrePane();
    ShowCentrePane(new ActualValuesMainPanel(GetInverterDocument(), this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             0, "panel"),
                   ActualValuesPaneName);
}
