// The main frame's monitoring and control windows: the actual-values, the
// error-state and the control windows and panes, opened by the view commands
// and by the command words of other windows.
#include "shell/mainframe.h"

#include "control/controlmainpanel.h"
#include "monitoring/actualvaluesmainpanel.h"
#include "monitoring/errorstatemainpanel.h"
#include "shell/inverterview.h"
#include "shell/schematicmainpanel.h"

namespace
{
const wxString ActualValuesPaneName = "ActualValues";
const wxString ErrorStatePaneName = "ErrorState";
const wxString ControlPaneName = "Control";
}

void MainFrame::BindMonitoringCommands()
{
    Bind(wxEVT_MENU, &MainFrame::OnShowActualValues, this, MainFrameId::ActualValues);
    Bind(wxEVT_MENU, &MainFrame::OnShowErrorState, this, MainFrameId::ErrorState);
    Bind(wxEVT_MENU, &MainFrame::OnShowControl, this, MainFrameId::Control);
    Bind(wxEVT_MENU, &MainFrame::OnShowOscilloscope, this, MainFrameId::Oscilloscope);
}

void MainFrame::OnShowOscilloscope(wxCommandEvent&)
{
    // Asked before LeaveScopePane, because afterwards it could no longer be told whether the
    // diagram came from the pane. Only in that case is there an empty place to fill later.
    const bool scopePane = GetInverterDocument() && IsScopePaneShown();
    LeaveScopePane();
    OpenDocumentView(InverterView::GetKindViewName(InverterView::OscilloscopeFrameType),
                     InverterView::OscilloscopeFrameType);
    // OpenDocumentView returns nothing, so the window is looked up afterwards; it is null when
    // none was opened, for example without a document.
    wxWindow* window = OnlineScopeWindow();
    if (!scopePane || !window)
        return;
    // The diagram went into the window: its empty place is filled again when
    // the window goes.
    m_scopeWindowLeftBlank = true;
    window->Bind(wxEVT_DESTROY, &MainFrame::OnScopeWindowGone, this);
}

// Fills the centre again after the oscilloscope window has gone. The work is deferred with
// CallAfter so that no pane is exchanged in the middle of the window's destruction, and all
// conditions are tested when it runs, since the centre, the document or the frame may have changed
// by then.
void MainFrame::OnScopeWindowGone(wxWindowDestroyEvent& event)
{
    event.Skip();
    CallAfter([this] {
        auto* schematic = dynamic_cast<SchematicMainPanel*>(GetCentrePanel());
        const bool blank = m_scopeWindowLeftBlank && schematic && !schematic->GetResolvedFile().IsOk();
        // Cleared whatever the outcome, so a second destroy event, as after several bindings,
        // finds nothing left to do.
        m_scopeWindowLeftBlank = false;
        if (blank && GetInverterDocument() && !IsBeingDeleted() && !m_replaced)
            ShowCockpitPane();
    });
}

void MainFrame::OnShowControl(wxCommandEvent&)
{
    OpenDocumentView(InverterView::GetKindViewName(InverterView::ControlFrameType), InverterView::ControlFrameType);
}

// The old centre pane goes before the new panel is created. The panel is a child of the frame, so
// it is deleted with the frame at the latest.
void MainFrame::ShowControlPane()
{
    RemoveCentrePane();
    ShowCentrePane(new ControlMainPanel(GetInverterDocument(), this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                        "panel"),
                   ControlPaneName);
}

void MainFrame::OnShowActualValues(wxCommandEvent&)
{
    // The name finds a window that is already open, the kind creates a new one. Both must belong
    // to the same window type, or the command would raise the wrong window.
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

void MainFrame::OnShowErrorState(wxCommandEvent&)
{
    OpenDocumentView(InverterView::GetKindViewName(InverterView::ErrorStateFrameType),
                     InverterView::ErrorStateFrameType);
}

void MainFrame::ShowErrorStatePane()
{
    RemoveCentrePane();
    ShowCentrePane(new ErrorStateMainPanel(GetInverterDocument(), this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                           "panel"),
                   ErrorStatePaneName);
}
