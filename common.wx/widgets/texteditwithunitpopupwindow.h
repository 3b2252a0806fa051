// The small floating editor of a value with unit: a borderless text field
// exactly where the value was shown, the unit beside it, OK and cancel
// buttons, a red message row when the entry is invalid and an optional help
// text below. It refuses to close with an invalid entry.
#pragma once
#include "common.wx/parameters/propertymap.h"
#include "common.wx/widgets/popupwindow.h"

#include <wx/validate.h>

#include <cstdint>
#include <optional>

class wxBoxSizer;
class wxStaticText;
class wxTextCtrl;

namespace kqx
{
class TextEditWithUnitPopupWindow : public PopupWindow
{
public:
    enum
    {
        IdOk = 6001,
        IdCancel = 6002,
        IdText = 6003,
        IdUnit = 6004
    };

    TextEditWithUnitPopupWindow();
    // The position is where the text field's top-left corner goes (screen),
    // the size that of the field being edited.
    TextEditWithUnitPopupWindow(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id,
                                const wxPoint& position, const wxSize& size, long style,
                                const wxValidator& validator, const wxString& name);

    void MoveTo(const wxPoint& screenPosition) override;
    // F2 selects the whole text; a key with a character replaces the text by it.
    void StartWithKey(wxKeyEvent& event) override;
    // A character goes in at the editor's selection, Backspace and Delete
    // erase; Enter, Tab and Escape end the edit.
    bool TypeKey(wxKeyEvent& event) override;
    // Text that reached the owner while the editor was open (a paste), taken
    // as if typed into the editor: it goes in at the editor's selection.
    void TypeText(const wxString& text);
    // The field gets the keyboard back: with its whole value selected while
    // nothing has been typed, else with the selection it had.
    void TakeBackTheKeyboard() override;

    wxTextCtrl* GetTextCtrl() const { return m_text; }
    bool IsMessageShown() const { return m_messageShown; }
    wxString GetMessage() const;

private:
    bool UpdateValidation();
    void Finish(int leaveCode);
    void Relayout();
    void FocusTextKeepingSelection();
    void KeepSelection(long from, long to);
    // Gives the field the selection kept for it, when one is waiting.
    void RestoreKeptSelection();
    // Enter, Tab and Escape (also Ctrl/Alt+F4) end the edit; true for those.
    bool LeaveWithKey(const wxKeyEvent& event);
    // Backspace and Delete erase the selection, or the character before or
    // after the caret; true for those.
    bool EraseWithKey(int keyCode);
    void OnTextSetFocus(wxFocusEvent& event);

    void OnOkButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnShowEditor(wxShowEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnTextKeyDown(wxKeyEvent& event);
    void OnTextClick(wxMouseEvent& event);
    void OnTextKillFocus(wxFocusEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxTextCtrl* m_text = nullptr;
    wxStaticText* m_unit = nullptr;
    wxStaticText* m_message = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_messageRow = nullptr;
    wxRect m_frameRect;
    wxPoint m_reference;
    bool m_messageShown = false;
    // The selection that the text field gets back after it has taken the focus.
    long m_keepFrom = -1;
    long m_keepTo = -1;
    // When the click or key that opened the editor with its whole value
    // selected was made, or the editor was shown if that was later (the
    // server's time); none when it opened on a typed character or the time
    // is unknown.
    std::optional<uint32_t> m_openedAt;
    // A key has reached the editor since it opened.
    bool m_typed = false;

    wxDECLARE_DYNAMIC_CLASS(TextEditWithUnitPopupWindow);
    wxDECLARE_EVENT_TABLE();
};
}
