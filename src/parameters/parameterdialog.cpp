/*
 * Builds a dialog from the parameters of one group: the document lists the ids, and the factory
 * makes a control item for each, stacked in a panel. A context menu remembers the index of the
 * item under the mouse, and the menu command then hands that index on to add the item to the side
 * bar. The window's name ties the saved position to the group.
 */
#include "parameters/parameterdialog.h"

#include "common.wx/parameters/valueidlist.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "control/controlitem.h"
#include "control/controlitemfactory.h"
#include "core/inverterdocument.h"
#include "control/controlitemsidebarmenu.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(ParameterDialog, wxDialog);

wxBEGIN_EVENT_TABLE(ParameterDialog, wxDialog)
    EVT_CONTEXT_MENU(ParameterDialog::OnContextMenu)
    EVT_MENU(ParameterDialog::AddToSideBarId, ParameterDialog::OnAddToSideBar)
    // The items' own commands end here.
    EVT_MENU(6047, ParameterDialog::OnItemCommand)
    EVT_MENU(6048, ParameterDialog::OnItemCommand)
wxEND_EVENT_TABLE()

namespace
{
// The group's list in its display order (by group and group index).
constexpr int32_t ParameterDialogOrder = 0;
}

ParameterDialog::ParameterDialog(InverterDocument* document, int group, wxWindow* parent, wxWindowID,
                                 const wxString& title, const wxPoint&, const wxSize&, long, const wxString& name)
    : m_document(document), m_group(group)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, DialogStyle, name);
    kqx::SetFrameIcon(this);
    CreateContents();
    // The name has to be final before the title is made, as the title contains it, and before the
    // position is restored.
    if (name == "frame" && m_document)
        SetName(m_document->GetGroupName(m_group));
    if (title.empty())
    {
        const wxString documentName = m_document ? m_document->GetUserReadableName() : wxString();
        SetTitle(documentName + " - " + GetName() + " : " + wxTheApp->GetAppName());
    }
    kqx::RestoreWindowPosition(this);
}

ParameterDialog::~ParameterDialog()
{
    kqx::SaveWindowGeometry(this);
}

void ParameterDialog::CreateContents()
{
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_panel->SetFocus();
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_panel, 1, wxEXPAND | wxALL, 10);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    AddItems(inner);
    m_panel->SetSizer(inner);
    // Fits the dialog to its contents, so the items must already be in the inner sizer.
    outer->SetSizeHints(this);
    Layout();
}

void ParameterDialog::AddItems(wxSizer* sizer)
{
    if (!m_document)
        return;
    kqx::ValueIdList ids;
    // Fills the list with the ids of the group; m_ids keeps them all, including those for which no
    // item can be made.
    m_document->CollectParameterIds(ids, m_group, false, ParameterDialogOrder);
    m_ids.assign(ids.begin(), ids.end());
    for (const uint32_t id : m_ids)
        AddItem(sizer, id);
}

void ParameterDialog::AddItem(wxSizer* sizer, uint32_t id)
{
    kq::PropertyMap attributes;
    attributes.SetString("layout", "sidebar");
    ControlItem* item = CreateControlItemForParameter(id, m_document, attributes, m_panel, wxID_ANY,
                                                      wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    // An id without an item is passed over, so an index into m_items need not match the same index
    // in m_ids.
    if (!item)
        return;
    sizer->Add(item, 0, wxEXPAND, 0);
    m_items.push_back(item);
}

int ParameterDialog::FindItemAt(const wxPoint& point) const
{
    return ControlItemSideBarMenu::FindItemAt(m_items, point);
}

bool ParameterDialog::ShowContextMenu(const wxPoint& screenPosition)
{
    // A context menu opened from the keyboard carries wxDefaultPosition, so the mouse position
    // stands in for it.
    const wxPoint screen = screenPosition == wxDefaultPosition ? wxGetMousePosition() : screenPosition;
    // The index is kept for OnAddToSideBar, which runs after a menu command. It is set to -1 when
    // the click misses the items, and then no menu opens.
    m_contextItem = FindItemAt(m_panel->ScreenToClient(screen));
    if (m_contextItem < 0)
        return false;
    ControlItemSideBarMenu::Popup(this, AddToSideBarId, nullptr);
    return true;
}

void ParameterDialog::OnContextMenu(wxContextMenuEvent& event)
{
    ShowContextMenu(event.GetPosition());
}

void ParameterDialog::OnAddToSideBar(wxCommandEvent&)
{
    ControlItemSideBarMenu::PostAddToSideBar(this, m_items, m_contextItem);
}

void ParameterDialog::OnItemCommand(wxCommandEvent&)
{
}
