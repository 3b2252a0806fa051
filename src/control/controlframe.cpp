/*
 * Builds the manual control window in its constructor and keeps it matched to its document
 * afterwards. The constructor sets up the status bar and menus, fills the panel's grid with
 * control items, fits the frame to them and binds the handlers. The items collected in m_items are
 * then shared by the document change, the idle-time fitting and the context menu. A context menu
 * remembers the item under the pointer in m_contextItem, from where the side bar command picks it
 * up.
 */
#include "control/controlframe.h"

#include "common.wx/parameters/propertymap.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/statusbar.h"
#include "control/controlitem.h"
#include "control/controlitemfactory.h"
#include "control/controlitemsidebarmenu.h"
#include "control/controllayout.h"
#include "core/inverterdocument.h"
#include "frames/manualsmenu.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// Defines the run-time class information that wxDECLARE_CLASS declares in the header.
wxIMPLEMENT_CLASS(ControlFrame, InverterDocViewFrame);

namespace
{
kqx::ResTextMenu ControlFileMenu("ControlFrame", "File", "&Control");
}

ControlFrame::ControlFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                           const wxPoint& position, const wxSize& size, const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, position, size, FrameStyle, name)
{
    kqx::SetFrameIcon(this);
    // Child windows belong to their wxWidgets parent, which destroys them. The pointers kept here
    // and in m_items must not be deleted by this class.
    m_statusBar = new kqx::StatusBar(this);
    SetStatusBar(m_statusBar);
    m_statusBar->SetConnectionState(0);

    auto* menuBar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(ExitId, kqx::StdText::MenuFileExitWindow.GetText(), kqx::StdText::MenuFileExitWindowTip.GetText());
    menuBar->Append(file, ControlFileMenu.GetText());
    AppendManualsMenu(menuBar, m_manualFiles, ManualsId, FirstManualId);
    // Three manuals take the ids 6004 to 6006. With none, the last id would fall below the first,
    // so nothing is bound.
    if (!m_manualFiles.empty())
        Bind(wxEVT_MENU, &ControlFrame::OnManual, this, FirstManualId,
             FirstManualId + static_cast<int>(m_manualFiles.size()) - 1);
    SetMenuBar(menuBar);

    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    m_panel->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_panel, 0, wxEXPAND);
    InverterDocument* inverter = GetInverterDocument();
    m_panel->SetSizer(ControlLayout::BuildGrid(m_panel, inverter, [this, inverter](wxSizer* column, uint32_t id) {
        ControlItem* item = CreateControlItemForParameter(id, inverter, kq::PropertyMap(), m_panel, wxID_ANY,
                                                          wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
        // A parameter without an item leaves no entry, so m_items holds no null pointers and the
        // loops over it need no check.
        if (!item)
            return;
        column->Add(item, 0, wxEXPAND, 0);
        m_items.push_back(item);
    }));
    // Done before SetSizeHints, so that the frame's size already allows for the widened fields.
    ControlItem::FitValueFieldsToTexts(m_items);
    SetSizer(frameSizer);
    frameSizer->SetSizeHints(this);
    Layout();
    RestoreGeometry();

    Bind(wxEVT_MENU, &ControlFrame::OnExit, this, ExitId);
    Bind(wxEVT_MENU, &ControlFrame::OnAddToSideBar, this, AddToSideBarId);
    Bind(wxEVT_CONTEXT_MENU, &ControlFrame::OnContextMenu, this);
    UpdateContents();
}

ControlFrame::~ControlFrame()
{
    // Must happen here, while the window still exists; the base destructors take it down
    // afterwards.
    SaveGeometry();
}

void ControlFrame::SetDocument(wxDocument* document)
{
    // The base class goes first, because the loop passes on what GetInverterDocument returns after
    // the change.
    InverterDocViewFrame::SetDocument(document);
    for (ControlItem* item : m_items)
        item->SetDocument(GetInverterDocument());
}

void ControlFrame::UpdateContents()
{
    InverterDocument* document = GetInverterDocument();
    // Without a document the status bar keeps what it showed last.
    if (!document)
        return;
    if (document->IsConnected())
        m_statusBar->SetConnectionState(document->IsLinkOnline() ? 2 : 1);
    document->UpdateStatusBar(this);
}

void ControlFrame::OnInternalIdle()
{
    InverterDocViewFrame::OnInternalIdle();
    // Idle time comes often, so the layout is redone only when a field was actually widened.
    if (GetSizer() && ControlItem::FitValueFieldsToTexts(m_items))
    {
        // Drops the cached best size; otherwise SetSizeHints could size the frame by the old,
        // narrower fields.
        m_panel->InvalidateBestSize();
        GetSizer()->SetSizeHints(this);
        Layout();
    }
}

bool ControlFrame::ShowContextMenu(const wxPoint& screenPosition)
{
    // A context menu asked for by keyboard carries no position, so the mouse position stands in
    // for it.
    const wxPoint screen = screenPosition == wxDefaultPosition ? wxGetMousePosition() : screenPosition;
    // The hit test works in the panel's coordinates. The index is stored before the menu opens,
    // because OnAddToSideBar reads it when the command arrives; a miss makes it negative.
    m_contextItem = ControlItemSideBarMenu::FindItemAt(m_items, m_panel->ScreenToClient(screen));
    if (m_contextItem < 0)
        return false;
    ControlItemSideBarMenu::Popup(this, AddToSideBarId, m_items[static_cast<size_t>(m_contextItem)]);
    return true;
}

void ControlFrame::AddItemToSideBar(int index)
{
    ControlItemSideBarMenu::PostAddToSideBar(this, m_items, index);
}

void ControlFrame::OnContextMenu(wxContextMenuEvent& event)
{
    ShowContextMenu(event.GetPosition());
}

void ControlFrame::OnAddToSideBar(wxCommandEvent&)
{
    AddItemToSideBar(m_contextItem);
}

void ControlFrame::OnExit(wxCommandEvent&)
{
    // Without force, so a close handler may still veto it.
    Close(false);
}

void ControlFrame::OnManual(wxCommandEvent& event)
{
    // Turns the menu id back into a position in the list: 6005 is the second file, index 1.
    const int index = event.GetId() - FirstManualId;
    if (index < 0 || index >= static_cast<int>(m_manualFiles.size()))
        return;
    wxLaunchDefaultBrowser(m_manualFiles[static_cast<size_t>(index)]);
}
