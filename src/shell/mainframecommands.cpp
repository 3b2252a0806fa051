// The main frame as the target of the command texts that other windows post
// to it: the split and the choice live in the command dispatcher, the frame
// only does what it is asked.
#include "shell/mainframe.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/widgets/menuhelpers.h"
#include "core/applicationmenutexts.h"
#include "core/inverterdocument.h"
#include "common.wx/scope/scopedata.h"
#include "monitoring/oscilloscopecontrolpaneloffline.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "monitoring/oscilloscopeframe.h"
#include "monitoring/oscilloscopemenu.h"
#include "shell/inverterview.h"
#include "shell/schematicdialog.h"
#include "shell/taskbarpanel.h"

#include <wx/app.h>
#include <wx/filehistory.h>
#include <wx/weakref.h>

void MainFrame::DispatchCommand(kqxCommandEvent& event)
{
    // Consumed in every case: the text is meant for this frame alone.
    CommandDispatcher::Dispatch(*this, event.GetString());
}

void MainFrame::ShowScopePane()
{
    InverterDocument* document = GetInverterDocument();
    kqx::ScopeData* scope = document ? document->CreateScopeData(InverterDocument::ScopeCapacity, InverterDocument::ScopeChannels) : nullptr;
    if (!scope)
        return;
    // The settings of a recording window go first, so that the pane's panel
    // starts from them.
    if (auto* frame = wxDynamicCast(OnlineScopeWindow(), OscilloscopeFrame))
    {
        frame->SaveScopeSettings();
        CloseOnlineScopeWindow();
    }
    RemoveCentrePane();
    ShowCentrePane(new OscilloscopeDiagramPanel(scope, document, this, "OscilloscopeDiagramPanel"), "Scope");
    AttachScopeControlPanel();
    InsertOscilloscopeMenu();
    UpdateMenusAndTools();
    Refresh();
}

bool MainFrame::IsScopePaneShown() const
{
    return m_centrePanel && wxDynamicCast(m_centrePanel, OscilloscopeDiagramPanel);
}

void MainFrame::LeaveScopePane()
{
    if (!GetInverterDocument() || !IsScopePaneShown())
        return;
    ShowSchematicPane();
    if (m_taskBar)
        m_taskBar->ExpandScopeGroup(false);
}

wxWindow* MainFrame::OnlineScopeWindow() const
{
    InverterDocument* document = GetInverterDocument();
    wxView* view = document ? FindDocumentView(document,
                                               InverterView::GetKindViewName(InverterView::OscilloscopeFrameType))
                            : nullptr;
    return view ? view->GetFrame() : nullptr;
}

bool MainFrame::CloseOnlineScopeWindow()
{
    wxWindow* frame = OnlineScopeWindow();
    return frame && frame->Close(false);
}

void MainFrame::AttachScopeControlPanel()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !m_taskBar || m_taskBar->GetExtraWindow() || !IsScopePaneShown())
        return;
    kqx::ScopeData* scope = document->CreateScopeData(InverterDocument::ScopeCapacity, InverterDocument::ScopeChannels);
    if (!scope)
        return;
    OscilloscopeControlPanel* panel = nullptr;
    if (document->IsConnected())
        panel = new OscilloscopeControlPanelOnline(scope, document, m_taskBar, "OscilloscopeControlPanelOnline");
    else
        panel = new OscilloscopeControlPanelOffline(scope, document, m_taskBar, "OscilloscopeControlPanelOffline");
    // Shown before it joins the task bar: the pane takes its size from what
    // its sizer measures then, and a hidden panel counts for nothing.
    panel->Show();
    m_taskBar->SetExtraWindow(panel);
    m_taskBar->ExpandScopeGroup(true);
    panel->SetFocus();
}

void MainFrame::InsertOscilloscopeMenu()
{
    RemoveOscilloscopeMenu();
    wxMenu* menu = OscilloscopeMenu::CreateMenu(GetInverterDocument());
    if (kqx::ShowMenuBefore(true, this, wxStripMenuCodes(kqx::StdText::MenuExtra.GetText()), menu,
                            MenuText::TasksOscilloscope.GetText()))
        m_oscilloscopeMenu = menu;
    else
        delete menu;
}

void MainFrame::RemoveOscilloscopeMenu()
{
    if (!m_oscilloscopeMenu)
        return;
    delete kqx::ShowMenuBefore(false, this, wxStripMenuCodes(kqx::StdText::MenuExtra.GetText()), m_oscilloscopeMenu,
                               MenuText::TasksOscilloscope.GetText());
    m_oscilloscopeMenu = nullptr;
}

void MainFrame::ShowCentrePane(const wxString& name)
{
    // Of the panes shown by name, the frame builds the empty schematic, the
    // actual values, the error state, the lookup table and the control pane.
    if (name == "Schematic")
        ShowSchematicPane();
    else if (name == "ActualValues")
        ShowActualValuesPane();
    else if (name == "LUT")
        ShowLookupTablePane();
    else if (name == "ErrorState")
        ShowErrorStatePane();
    else if (name == "Control")
        ShowControlPane();
}

void MainFrame::ShowSchematicDialog(const wxString& file)
{
    SchematicDialog dialog(GetInverterDocument(), file, this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                           "frame");
    dialog.ShowModal();
}

void MainFrame::CreateDeviceDocument(const wxString& portText)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    auto* created = wxDynamicCast(manager->CreateDocument(portText, wxDOC_SILENT), InverterDocument);
    // The drive that answered instead of this window's has its window now: the
    // warning lies over it as its child, so that the window manager keeps it
    // above that window whenever it raises it (its read dialog does). It
    // waits for the command's end: this window may go while it is open.
    InverterDocument* document = GetInverterDocument();
    const wxString notice = document ? document->TakeOtherDriveNotice() : wxString();
    if (notice.empty())
        return;
    wxWindow* window = created ? created->GetDocumentWindow() : nullptr;
    wxWeakRef<wxWindow> over(window ? window : this);
    wxTheApp->CallAfter([over, notice] { InverterDocument::ShowOtherDriveNotice(over.get(), notice); });
}

wxFileHistory* MainFrame::GetFileHistory()
{
    wxDocManager* manager = GetDocumentManager();
    return manager ? manager->GetFileHistory() : nullptr;
}
