// The main frame's parameter windows: the "Parameter" centre pane with its
// "&Parameter" menu, the parameter dialog that a command opens, and the
// document's separate windows (device information, error state, ...) that
// the view commands open or raise.
#include "shell/mainframe.h"
#include "shell/taskbarpanel.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/widgets/menuhelpers.h"
#include "core/applicationmenutexts.h"
#include "core/inverterdocument.h"
#include "parameters/lookuptablemainpanel.h"
#include "parameters/parameterdialog.h"
#include "parameters/parametermainpanel.h"
#include "parameters/parametermenu.h"
#include "parameters/selfcommissioning.h"
#include "shell/inverterview.h"

#include <wx/menu.h>

namespace
{
const wxString ParameterPaneName = "Parameter";
const wxString LookupTablePaneName = "LUT";
}

// Gives the first view whose name matches exactly, or null when there is none. The document is
// dereferenced at once, so callers check it for null first, as OpenDocumentView does.
wxView* MainFrame::FindDocumentView(wxDocument* document, const wxString& viewName)
{
    for (wxObject* object : document->GetViews())
        if (auto* view = wxDynamicCast(object, wxView); view && view->GetViewName() == viewName)
            return view;
    return nullptr;
}

// The commissioning runner is set for the panel class, not for one panel, and its lambda captures
// nothing, so it does not depend on the lifetime of this frame.
void MainFrame::BindParameterCommands()
{
    Bind(wxEVT_MENU, &MainFrame::OnShowDeviceInfo, this, MainFrameId::DeviceInfo);
    Bind(wxEVT_MENU, &MainFrame::OnSelfCommissioning, this, MainFrameId::SelfCommissioning);
    Bind(wxEVT_MENU, &MainFrame::OnShowLookupTable, this, MainFrameId::LookupTable);
    // The parameter pane's commissioning button runs the same wizard.
    ParameterMainPanel::SetCommissioningRunner(
        [](InverterDocument* document, wxWindow* parent) { SelfCommissioning::Run(document, parent); });
}

void MainFrame::OnSelfCommissioning(wxCommandEvent&)
{
    if (InverterDocument* document = GetInverterDocument())
        SelfCommissioning::Run(document, this);
}

void MainFrame::OnShowLookupTable(wxCommandEvent&)
{
    LeaveScopePane();
    OpenDocumentView(InverterView::GetKindViewName(InverterView::LookupTableFrameType),
                     InverterView::LookupTableFrameType);
}

void MainFrame::ShowLookupTablePane()
{
    RemoveCentrePane();
    ShowCentrePane(new LookupTableMainPanel(GetInverterDocument(), this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            0, "panel"),
                   LookupTablePaneName);
}

void MainFrame::ShowParameterPane(int group)
{
    RemoveCentrePane();
    ShowCentrePane(new ParameterMainPanel(group, GetInverterDocument(), this, wxID_ANY, wxDefaultPosition,
                                          wxDefaultSize, 0, "panel"),
                   ParameterPaneName);
    // The frame chose the pane itself: the task bar only shows it, so no
    // second command follows from there.
    if (TaskBarPanel* taskBar = GetTaskBar())
        taskBar->ExpandParameterGroup();
    // Comes last, so the menu is built anew each time the pane is shown.
    InsertParameterMenu();
}

// Puts a freshly filled menu before the Extra menu of the menu bar. On success the bar holds the
// menu and m_parameterMenu only remembers it for the removal; on failure nobody else has taken it,
// so it is deleted here.
void MainFrame::InsertParameterMenu()
{
    // m_parameterMenu can remember one menu only: without this step an earlier one would stay in
    // the bar with nothing left to remove it by.
    RemoveParameterMenu();
    wxMenu* menu = ParameterMenu::FillPopupMenu(GetInverterDocument(), nullptr);
    // The neighbour menu is looked up by its title without the access key mark, so "&Extra" is
    // passed as "Extra".
    if (kqx::ShowMenuBefore(true, this, wxStripMenuCodes(kqx::StdText::MenuExtra.GetText()), menu,
                            MenuText::TasksParameter.GetText()))
        m_parameterMenu = menu;
    else
        delete menu;
}

void MainFrame::RemoveParameterMenu()
{
    if (!m_parameterMenu)
        return;
    // With false the helper takes the menu out of the bar and hands it back, so it has to be
    // deleted here.
    delete kqx::ShowMenuBefore(false, this, wxStripMenuCodes(kqx::StdText::MenuExtra.GetText()), m_parameterMenu,
                               MenuText::TasksParameter.GetText());
    // Makes a second call return at the check above instead of removing a deleted menu.
    m_parameterMenu = nullptr;
}

// The dialog lives on the stack and ShowModal returns only once it is closed, so the caller waits
// that long. The result is not used.
void MainFrame::ShowParameterDialog(int group)
{
    ParameterDialog dialog(GetInverterDocument(), group, this, wxID_ANY, wxString(), wxDefaultPosition,
                           wxDefaultSize, ParameterDialog::DialogStyle, "frame");
    dialog.ShowModal();
}

// Keeps one window per view name in a document: an open one is brought forward, otherwise one is
// created. Without a document nothing happens, so the command handlers need no check of their own.
void MainFrame::OpenDocumentView(const wxString& viewName, int viewKind)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    if (wxView* view = FindDocumentView(document, viewName))
    {
        // A minimized window is restored first, since activating its view does not bring it back
        // to the screen.
        if (auto* frame = wxDynamicCast(view->GetFrame(), wxTopLevelWindow); frame && frame->IsIconized())
            frame->Iconize(false);
        view->Activate(true);
        // Activate only makes the view the current one for the document manager; Raise puts its
        // window on top.
        if (wxWindow* frame = view->GetFrame())
            frame->Raise();
        return;
    }
    // A later call finds this window only if the new view bears the name that was searched for
    // above.
    CreateInverterView(document, viewKind);
}

void MainFrame::OnShowDeviceInfo(wxCommandEvent&)
{
    OpenDocumentView(InverterView::GetKindViewName(InverterView::DeviceInfoFrameType),
                     InverterView::DeviceInfoFrameType);
}
