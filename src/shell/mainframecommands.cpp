// The main frame as the target of the command texts that other windows post
// to it: the split and the choice live in the command dispatcher, the frame
// only does what it is asked.
#include "shell/mainframe.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/widgets/menuhelpers.h"
#include "core/applicationmenutexts.h"
#include "core/inverterdocument.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "monitoring/oscilloscopemenu.h"
#include "shell/schematicdialog.h"

#include <wx/filehistory.h>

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
    RemoveCentrePane();
    ShowCentrePane(new OscilloscopeDiagramPanel(scope, document, this, "OscilloscopeDiagramPanel"), "Scope");
    InsertOscilloscopeMenu();
    UpdateMenusAndTools();
    Refresh();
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
    // actual values and the control pane; the others ("ErrorState", "LUT")
    // come with their windows.
    if (name == "Schematic")
        ShowSchematicPane();
    else if (name == "ActualValues")
        ShowActualValuesPane();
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
    if (wxDocManager* manager = GetDocumentManager())
        manager->CreateDocument(portText, wxDOC_SILENT);
}

wxFileHistory* MainFrame::GetFileHistory()
{
    wxDocManager* manager = GetDocumentManager();
    return manager ? manager->GetFileHistory() : nullptr;
}
