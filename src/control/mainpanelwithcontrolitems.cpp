/*
 * Keeps the control items of a pane in one list, which serves refreshing, hit testing and the "add
 * to side bar" menu. AddControlItem fills the list, and an item's index in it is what HitTest
 * returns and the menu command uses later. Create must run before items are added, because it
 * empties the list.
 */
#include "control/mainpanelwithcontrolitems.h"

#include "control/controlitem.h"
#include "control/controlitemfactory.h"
#include "core/inverterdocument.h"
#include "control/controlitemsidebarmenu.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(MainPanelWithControlItems, MainPanelWithGradient);

wxBEGIN_EVENT_TABLE(MainPanelWithControlItems, MainPanelWithGradient)
    EVT_CONTEXT_MENU(MainPanelWithControlItems::OnContextMenu)
    EVT_MENU(MainPanelWithControlItems::AddToSideBarId, MainPanelWithControlItems::OnAddToSideBar)
wxEND_EVENT_TABLE()

MainPanelWithControlItems::MainPanelWithControlItems(InverterDocument* document, wxWindow* parent, wxWindowID id,
                                                     const wxPoint& position, const wxSize& size, long style,
                                                     const wxString& name)
{
    Create(document, parent, id, position, size, style, name);
}

// Only the document, the parent and the name are used; the base class always gets the id 1, and
// position, size and style are ignored.
bool MainPanelWithControlItems::Create(InverterDocument* document, wxWindow* parent, wxWindowID, const wxPoint&,
                                       const wxSize&, long, const wxString& name)
{
    m_items.clear();
    m_contextItem = -1;
    m_firstUpdate = true;
    return MainPanelWithGradient::Create(document, parent, 1, name);
}

void MainPanelWithControlItems::UpdateItems()
{
    if (!m_document)
        return;
    // When values are to be requested once, a Nubraxo document gets requests on the first call and
    // none on later ones, until Create sets the flag again.
    if (m_document->IsNubraxoDocument() && RequestsOnce() && !m_firstUpdate)
        return;
    m_firstUpdate = false;
    for (ControlItem* item : m_items)
        item->RequestValue();
}

void MainPanelWithControlItems::SetRefreshPeriod(int periodMs)
{
    for (ControlItem* item : m_items)
        item->SetRefreshPeriod(periodMs);
}

ControlItem* MainPanelWithControlItems::AddControlItem(wxSizer* sizer, uint32_t id)
{
    // The pane is the item's parent and therefore destroys it; the list only refers to it.
    ControlItem* item = CreateControlItemForParameter(id, m_document, kq::PropertyMap(), this, wxID_ANY,
                                                      wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    if (!item)
        return nullptr;
    // Without a sizer the item is still listed and refreshed, but the caller has to place it.
    if (sizer)
        sizer->Add(item, 0, wxEXPAND, 0);
    m_items.push_back(item);
    return item;
}

int MainPanelWithControlItems::HitTest(const wxPoint& point) const
{
    return ControlItemSideBarMenu::FindItemAt(m_items, point);
}

void MainPanelWithControlItems::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    // A menu opened by the keyboard carries no position, so the mouse pointer decides which item
    // is meant.
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    // The index is stored because the later menu command does not tell which item was clicked. A
    // negative index means that no item was hit, and no menu opens.
    m_contextItem = HitTest(ScreenToClient(screen));
    if (m_contextItem < 0)
        return;
    ControlItemSideBarMenu::Popup(this, AddToSideBarId, m_items[static_cast<size_t>(m_contextItem)]);
}

void MainPanelWithControlItems::OnAddToSideBar(wxCommandEvent&)
{
    AddItemToSideBar(m_contextItem);
}

void MainPanelWithControlItems::AddItemToSideBar(int index)
{
    ControlItemSideBarMenu::PostAddToSideBar(this, m_items, index);
}
