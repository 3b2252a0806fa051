// A small self-drawn control that shows a value right-aligned and followed by
// its unit, and lets the user change it in a popup editor instead of in place.
// It tells its parent about edits by posting command events.
#pragma once
#include "common.wx/parameters/propertymap.h"
#include "common.wx/widgets/popupwindowcancelevent.h"
#include "common.wx/widgets/popupwindowokevent.h"
#include "common.wx/widgets/textvalidator.h"

#include <wx/arrstr.h>

#include <wx/control.h>
#include <wx/weakref.h>

#include <cstdint>
#include <optional>

wxDECLARE_EVENT(EVT_TEXTWITHUNIT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TEXTWITHUNIT_ENTER, wxCommandEvent);
wxDECLARE_EVENT(EVT_TEXTWITHUNIT_CANCEL, wxCommandEvent);
wxDECLARE_EVENT(EVT_TEXTWITHUNIT_EDIT, wxCommandEvent);

namespace kqx
{
class TextEditWithUnitPopupWindow;

class TextWithUnitCtrl : public wxControl
{
public:
    TextWithUnitCtrl();
    TextWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxString& unit,
                     const kq::PropertyMap& settings, const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "TextWithUnitCtrl");
    ~TextWithUnitCtrl() override;

    void SetLabel(const wxString& label) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool Enable(bool enable = true) override;

    virtual bool SetSettings(const kq::PropertyMap& settings, int mode);
    virtual bool SetSetting(const wxString& key, const kq::TypedValue& value, int mode);
    virtual TextValidator& GetEditValidator();
    virtual wxString GetHelpText() const;
    virtual wxString GetValueText() const;
    virtual bool SetValueFromText(const wxString& text);

    void SetUnit(const wxString& unit);
    // The units besides its own that the field takes on when one is typed
    // with the value ("0.5 s" in a field of "d/div" that can show "s/div"
    // becomes 0.5 s/div); a typed unit that only converts is converted into
    // the field's unit.
    void SetTakenUnits(const wxArrayString& units) { m_takenUnits = units; }
    void SetLabelAndUnit(const wxString& value, const wxString& unit);
    void SetTextFont(const wxFont& font);
    const wxFont& GetTextFont() const { return m_unitFont; }
    void SetReadOnly();
    bool IsReadOnly() const { return m_readOnly; }
    void SetFillColour(const wxColour& colour);
    void SetUnitBackgroundColour(const wxColour& colour);
    void SetUnitColour(const wxColour& colour);
    void SetDisabledColour(const wxColour& colour);
    void SetDisabledTextColour(const wxColour& colour);

    const kq::PropertyMap& GetSettings() const { return m_settings; }
    const wxString& GetUnit() const { return m_unit; }
    const wxString& GetShownUnit() const { return m_shownUnit; }

    // Opens the editor on the text, the whole of it selected or the caret
    // behind it. While an editor of the field is open none other opens: a
    // text that would start one (a typed character, a paste) goes into the
    // open one, and a double click or F2 that reached the field before the
    // editor covered it leaves the edit as it is.
    bool OpenPopupEditor(const wxString& startText, bool selectAll);
    bool IsEditorOpen() const;
    void PostEvent(wxEventType type);

    // The shown form of a unit: " Hz ", " [1/min] " for a unit that starts with a digit, " " for none.
    static wxString MakeShownUnit(const wxString& unit);

protected:
    wxSize DoGetBestSize() const override;

private:
    void UpdateToolTip();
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
    wxString m_editStartText;
    wxString m_unit;
    wxArrayString m_takenUnits;
    wxString m_shownUnit = " ";
    TextValidator m_editValidator;
    bool m_hasFocus = false;
    wxColour m_fillColour = *wxWHITE;
    wxColour m_unitBackground = *wxWHITE;
    wxColour m_unitColour = *wxBLACK;
    wxColour m_disabledFill = wxColour(212, 208, 200);
    wxColour m_disabledTextColour;
    wxFont m_unitFont;
    bool m_readOnly = false;
    int m_unitX = 0;
    int m_clientHeight = 0;
    int m_originX = 0;
    int m_originY = 0;
    // When the last key the field took was typed (the toolkit's event time),
    // until a double click has been weighed against it.
    std::optional<uint32_t> m_lastKeyTime;
    // The window whose activation moves the focus on after the editor closed.
    wxWindow* m_navigationTarget = nullptr;
    // The editor the field has opened, until it is gone.
    wxWeakRef<TextEditWithUnitPopupWindow> m_editor;
    int m_pendingNavigation = 0;

    wxDECLARE_DYNAMIC_CLASS(TextWithUnitCtrl);
    wxDECLARE_EVENT_TABLE();
};
}
