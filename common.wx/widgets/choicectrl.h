// A small self-drawn control that shows the text of one number chosen from a
// list: the choices come from its settings as a CSV line ("choice_list", the
// number is the position) or a value table ("value_table", the number is the
// table's). It never shows a list itself: a key, F2, F4 or a double click
// opens the choice popup over it. It tells its parent about every action that
// matters by posting one of four command events.
#pragma once
#include "common.wx/parameters/propertymap.h"
#include "common.wx/widgets/popupwindowcancelevent.h"
#include "common.wx/widgets/popupwindowokevent.h"

#include <wx/control.h>

#include <cstdint>
#include <optional>

// Return or keypad Enter on a control that is not read-only, or the popup was
// accepted without a change of the number.
wxDECLARE_EVENT(kqxEVT_CHOICECTRL_ENTER, wxCommandEvent);
wxDECLARE_EVENT(kqxEVT_CHOICECTRL_POPUP_CANCEL, wxCommandEvent);
// The popup is about to be opened.
wxDECLARE_EVENT(kqxEVT_CHOICECTRL_POPUP_OPEN, wxCommandEvent);
// The popup was accepted and the number changed.
wxDECLARE_EVENT(kqxEVT_CHOICECTRL_CHANGED, wxCommandEvent);

namespace kqx
{
class ChoiceCtrl : public wxControl
{
public:
    ChoiceCtrl();
    ChoiceCtrl(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id);
    ChoiceCtrl(const wxArrayString& choices, wxWindow* parent, const wxSize& size);
    // The form of the control items: id 6049, and Tab and Return reach the control.
    explicit ChoiceCtrl(wxWindow* parent);
    ~ChoiceCtrl() override;

    bool Enable(bool enable = true) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    virtual bool SetSettings(const kq::PropertyMap& settings, int mode);

    int GetValue() const;
    // Posts nothing; whether the number changed.
    bool SetValue(int value);
    // The choices as the list; the number becomes 0.
    void SetChoices(const wxArrayString& choices);
    // Neither the text shown nor the window is updated.
    void AppendChoice(const wxString& text);
    // One way: read-only is never switched off.
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const { return m_readOnly; }
    void SetAccentColour(const wxColour& colour);

    // False on a read-only control.
    bool OpenPopup(bool dropDown, const wxString& startKey);
    void UpdateText();
    void PostEvent(wxEventType type);

    const kq::PropertyMap& GetSettings() const { return m_settings; }
    const wxString& GetText() const { return m_text; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void Init(const wxSize& size);
    void NavigateWhenActive(int flags);
    void OnTopLevelActivate(wxActivateEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPopupCancel(PopupWindowCancelEvent& event);
    void OnPopupOK(PopupWindowOKEvent& event);

    kq::PropertyMap m_settings;
    wxString m_text;
    bool m_hasFocus = false;
    bool m_readOnly = false;
    wxColour m_enabledBackground = *wxWHITE;
    wxColour m_disabledBackground = wxColour(212, 208, 200);
    wxColour m_accentColour;
    int m_textAlignment = wxALIGN_CENTER_VERTICAL;
    // When the last key the control took was typed (the toolkit's event
    // time), until a double click has been weighed against it.
    std::optional<uint32_t> m_lastKeyTime;
    // The window whose activation moves the focus on after the popup closed.
    wxWindow* m_navigationTarget = nullptr;
    int m_pendingNavigation = 0;

    wxDECLARE_DYNAMIC_CLASS(ChoiceCtrl);
    wxDECLARE_EVENT_TABLE();
};
}
