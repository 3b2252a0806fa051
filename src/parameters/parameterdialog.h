// A modal dialog that lists the parameters of one parameter group as control
// items, a compact editor for a group that schematics and commands open
// ("parameter(<group>)"). An item's context menu copies the item to the main
// window's side bar.
#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class ControlItem;
class InverterDocument;
class wxPanel;
class wxSizer;

class ParameterDialog : public wxDialog
{
public:
    // Menu command of the context menu.
    static constexpr int AddToSideBarId = 6151;
    // Caption, system menu, close box, minimize box, clipped children.
    static constexpr long DialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN;

    // The id, position, size and style are not used: the dialog always has
    // its own style and fits its items. The window name "frame" becomes the
    // group's name, so that each group keeps its own position; an empty title
    // is made from the document, the window name and the application.
    ParameterDialog(InverterDocument* document, int group, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxString& title = wxString(), const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = DialogStyle, const wxString& name = "frame");
    ~ParameterDialog() override;

    InverterDocument* GetDocument() const { return m_document; }
    int GetGroup() const { return m_group; }
    wxPanel* GetItemPanel() const { return m_panel; }
    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    const std::vector<uint32_t>& GetValueIds() const { return m_ids; }
    // The index of the item under the last context menu; -1 for none.
    int GetContextItem() const { return m_contextItem; }
    // The first item whose rectangle holds the point (item panel coordinates); -1 for none.
    int FindItemAt(const wxPoint& point) const;

    // The context menu at a screen position (wxDefaultPosition: the mouse);
    // true when it was shown, over an item.
    bool ShowContextMenu(const wxPoint& screenPosition);

private:
    void CreateContents();
    void AddItems(wxSizer* sizer);
    void AddItem(wxSizer* sizer, uint32_t id);

    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void OnItemCommand(wxCommandEvent& event);

    InverterDocument* m_document;
    int m_group;
    wxPanel* m_panel = nullptr;
    std::vector<ControlItem*> m_items;
    std::vector<uint32_t> m_ids;
    int m_contextItem = -1;

    wxDECLARE_CLASS(ParameterDialog);
    wxDECLARE_EVENT_TABLE();
};
