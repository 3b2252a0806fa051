// The small floating window in which a number is chosen from a list: one row
// of a read-only drop-down list with the choices, an OK and a cancel button,
// and an optional help text below. Built once from a settings map (the number,
// the choices as a CSV line or a value table, the help text); it answers its
// owner once, with the chosen number or a cancel, and then closes itself.
#pragma once
#include "common.wx/parameters/propertymap.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/widgets/popupwindow.h"

class wxBoxSizer;
class wxComboBox;

namespace kqx
{
class ChoicePopupWindow : public PopupWindow
{
public:
    enum
    {
        IdOk = 6001,
        IdCancel = 6002,
        IdList = 6003
    };

    ChoicePopupWindow();
    // The position is where the list's top-left corner goes (screen), the
    // size that of the opener's client area.
    ChoicePopupWindow(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id, const wxPoint& position,
                      const wxSize& size, long style, const wxString& name);

    // Places the list's top-left corner on the point.
    void MoveTo(const wxPoint& screenPosition) override;
    // Selects the first choice that begins with the key's character (case-sensitive).
    void StartWithKey(wxKeyEvent& event) override;
    // A character selects the next choice that begins with it; Enter, Tab and Escape end the choice.
    bool TypeKey(wxKeyEvent& event) override;

    // Answers with the selected number and the way the popup was left.
    void AcceptSelection(int leaveCode);

    wxComboBox* GetList() const { return m_list; }
    // The number that accepting now would answer.
    int GetSelectedNumber() const;
    // Whether the list is to be dropped down once the popup has the keyboard.
    bool IsDropDownPending() const { return m_dropDownPending; }
    bool IsListDropped() const { return m_listDropped; }

private:
    void Reposition();
    void OnOkButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnShowPopup(wxShowEvent& event);
    void OnActivatePopup(wxActivateEvent& event);
    void OnListDropDown(wxCommandEvent& event);
    void OnListCloseUp(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    // Enter and Tab accept, Escape (also Alt+F4) cancels; true for those.
    bool LeaveWithKey(const wxKeyEvent& event);
    // Selects the next choice after the selected one that begins with the
    // character, in any letter case; false for a key without a character.
    bool SelectNextByLetter(wxChar c);
    void OnListKeyDown(wxKeyEvent& event);
    void OnListChar(wxKeyEvent& event);

    wxComboBox* m_list = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    ValueTable m_valueTable;
    bool m_usesValueTable = false;
    bool m_dropDownPending = false;
    // The toolkit's drop-down list is open (and has the keyboard).
    bool m_listDropped = false;
    wxPoint m_anchor;

    wxDECLARE_DYNAMIC_CLASS(ChoicePopupWindow);
    wxDECLARE_EVENT_TABLE();
};

// Creates the popup over an opener (position: the screen position of the
// opener's client area; size: its client size) and shows it.
ChoicePopupWindow* ShowChoicePopup(const kq::PropertyMap& settings, wxWindow* parent, const wxPoint& position,
                                   const wxSize& size);
}
