// The main window's "Parameter" centre pane: a head with the picture and the
// name of one parameter group (and, for the connected drive's group 33, the
// button that starts the self-commissioning), above a parameter grid of the
// group's values. It follows the document's group list and group names, and
// offers the parameter menu (export, data sets, compare) as its context menu.
#pragma once
#include "frames/mainpanelwithgradient.h"

#include <functional>
#include <memory>

class ParameterGrid;
class ParameterMenu;
class wxBitmap;
class wxStaticText;

class ParameterMainPanel : public MainPanelWithGradient
{
public:
    // The listener id of the document notifications and the commissioning button.
    static constexpr int NotifyId = 6048;
    static constexpr int CommissioningId = 6047;
    // The group whose pane offers the self-commissioning of a connected drive.
    static constexpr int CommissioningGroup = 33;
    // Document keys followed: the group list and the group names.
    static constexpr uint32_t KeyGroupList = 0x10009;
    static constexpr uint32_t KeyGroupNames = 0x1000A;

    // The main frame passes the group, its document, itself and the name "panel".
    ParameterMainPanel(int group, InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0, const wxString& name = "panel");
    ~ParameterMainPanel() override;

    // The grid follows the document itself: nothing to request.
    void UpdateItems() override {}
    // The grid and the parameter menu follow the panel to the new document (null allowed).
    void SetDocument(InverterDocument* document) override;
    // The grid's columns through its value columns beside the room around
    // the grid at the page's narrowest margins, and all of them beside the
    // room around the grid at its widest.
    void GetWantedWidths(int& essential, int& whole) const override;

    // The picture of the resource folder; an invalid one is reported (E1102),
    // a missing one only with the report flag (E1101). Null when not loaded.
    std::unique_ptr<wxBitmap> LoadGroupImage(const wxString& fileName, bool reportMissing);

    int GetGroup() const { return m_group; }
    ParameterGrid* GetGrid() const { return m_grid; }
    wxStaticText* GetTitleText() const { return m_title; }
    ParameterMenu* GetParameterMenu() const { return m_menu.get(); }

    // What the commissioning button runs (the self-commissioning wizard for
    // the document, the panel as parent). Without one the button is disabled.
    using CommissioningRunner = std::function<void(InverterDocument* document, wxWindow* parent)>;
    static CommissioningRunner SetCommissioningRunner(CommissioningRunner runner);

private:
    void CreateContents();
    // The right edges of the grid's columns through its last value column
    // (the name at the width it gives way to) and through its last column at
    // the user's widths; 0 without columns.
    void GetColumnsWidths(int& values, int& all) const;
    // The room beside the grid's columns inside the grid: its row labels,
    // its border and its scroll bar.
    int GetRoomInsideGrid() const;
    // The page's and the card's side margins for the panel's width: whole
    // where the grid's columns fit inside them, narrower down to a least
    // where that shows more of the columns.
    void FitMargins();
    void OnSize(wxSizeEvent& event);

    void OnCommissioning(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);

    std::unique_ptr<ParameterMenu> m_menu;
    int m_group;
    ParameterGrid* m_grid = nullptr;
    wxStaticText* m_title = nullptr;
    // The title row, the card and the grid inside it, whose side margins give
    // way in a narrow panel.
    wxSizerItem* m_headItem = nullptr;
    wxSizerItem* m_cardItem = nullptr;
    wxSizerItem* m_gridItem = nullptr;

    wxDECLARE_CLASS(ParameterMainPanel);
    wxDECLARE_EVENT_TABLE();
};
