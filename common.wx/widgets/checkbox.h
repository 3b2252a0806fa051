// A standard check box wrapped in a borderless control of its own: the
// wrapper takes its parent's background, hands focus, enabled state and tool
// tip on to the check box, and draws a focus rectangle around itself while a
// check box without a label has the focus (which then shows no focus itself).
#pragma once
#include <wx/control.h>

class wxCheckBox;
class wxToolTip;

namespace kqx
{
class CheckBox : public wxControl
{
public:
    CheckBox();
    // The id goes to the check box, whose own events carry it to the owner.
    CheckBox(wxWindow* parent, wxWindowID id, const wxString& label);
    ~CheckBox() override;

    bool GetValue() const;
    void SetValue(bool value);
    // Enables or disables the check box; the wrapper stays enabled. Always true.
    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override;
    virtual void SetItemToolTip(wxToolTip* toolTip);

    wxCheckBox* GetCheckBox() const { return m_checkBox; }
    bool HasCheckFocus() const { return m_hasFocus; }
    bool IsWithoutLabel() const { return m_withoutLabel; }
    // Whether the wrapper draws its focus rectangle now.
    bool DrawsFocusRect() const { return m_withoutLabel && m_hasFocus; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnCheckSetFocus(wxFocusEvent& event);
    void OnCheckKillFocus(wxFocusEvent& event);

    wxWindow* m_parentItem = nullptr;
    wxCheckBox* m_checkBox = nullptr;
    bool m_hasFocus = false;
    bool m_withoutLabel = false;

    wxDECLARE_DYNAMIC_CLASS(CheckBox);
    wxDECLARE_EVENT_TABLE();
};
}
