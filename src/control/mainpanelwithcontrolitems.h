// A scrolled centre pane of control items (actual values, control values):
// each refresh tick asks the document for every item's value, and a right
// click on an item offers to copy it to the side bar.
#pragma once
#include "frames/mainpanelwithgradient.h"

#include <cstdint>
#include <vector>

class ControlItem;

class MainPanelWithControlItems : public MainPanelWithGradient
{
public:
    static constexpr int AddToSideBarId = 6001;

    MainPanelWithControlItems() = default;
    // Always inside a scrolled wrapper of its own.
    MainPanelWithControlItems(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = 0, const wxString& name = wxASCII_STR(wxPanelNameStr));
    bool Create(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Requests every item's value; for the second family's actual values only once.
    void UpdateItems() override;
    void SetRefreshPeriod(int periodMs) override;

    // Adds the item that shows the value id to the sizer; nothing when no
    // item type fits the value. The added item, or null.
    ControlItem* AddControlItem(wxSizer* sizer, uint32_t id);

    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    // The index of the item under the last right click; -1 for none.
    int GetContextItem() const { return m_contextItem; }
    // The first item whose rectangle holds the point (panel coordinates); -1 for none.
    int HitTest(const wxPoint& point) const;

    // The context menu's command on the item of that index: posts the side
    // bar's add command for its value id to the outermost window.
    void AddItemToSideBar(int index);

protected:
    // True for the actual-value pane, whose second-family values are read once.
    virtual bool RequestsOnce() const { return false; }

    std::vector<ControlItem*> m_items;
    int m_contextItem = -1;
    bool m_firstUpdate = true;

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(MainPanelWithControlItems);
    wxDECLARE_EVENT_TABLE();
};
