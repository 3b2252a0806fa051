// One property of one device parameter as a number or text with its unit,
// which the user may type anew: an optional manual-override check box, the
// parameter's number, its label, an optional data-set mark and the value
// field. It follows the document's notifications and greys a connected
// drive's value that has not come again within 2000 ms, or within two of its
// refresh periods where its window refreshes less often than once a second.
#pragma once
#include "control/controlitem.h"
#include "control/stalevaluerule.h"

#include <wx/bitmap.h>
#include <wx/timer.h>

class wxStaticBitmap;
class wxStaticText;

namespace kqx
{
class CheckBox;
class TextWithUnitCtrl;
}

class ControlItemWithEdit : public ControlItem
{
public:
    static constexpr int ValueNotifyId = 6047;
    static constexpr int DataSetNotifyId = 6048;
    static constexpr int ValueCtrlId = 6049;
    static constexpr int WriteResultId = 6050;
    static constexpr int ManualOverrideId = 6051;

    ControlItemWithEdit(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                        const wxString& name);

    kq::TypedValue GetValue() override;
    void SetValue(const kq::TypedValue& value) override;
    void UpdateFromDocument();
    // Notes the time of the request: the refresh period decides when the value is stale.
    void RequestValue() override;
    // A value keeps black for as long as the refresh in force allows.
    void SetRefreshPeriod(int periodMs) override;

    kqx::TextWithUnitCtrl* GetValueCtrl() const { return m_valueCtrl; }
    kqx::CheckBox* GetManualOverrideBox() const { return m_manualOverride; }
    wxStaticText* GetNumberText() const { return m_numberText; }
    wxStaticText* GetLabelTextCtrl() const { return m_labelText; }
    const wxString& GetLabelText() const { return m_label; }
    bool IsReadOnly() const { return m_readOnly; }
    wxTimer& GetStaleTimer() { return m_staleTimer; }
    // Writes the shown value, as Return in the value field does.
    void EnterValue();
    // A row scaled with its schematic scales its texts and spacing too, so a
    // row made lower than its natural height cuts no text.
    void Place(double scale, int originX, int originY) override;
    bool FitValueFieldToText() override;

protected:
    wxSize DoGetBestSize() const override;

private:
    // The unit's font in its size for the item's scale.
    void SetUnitFont(wxFont font);
    void OnNotified(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnDataSetChanged(wxCommandEvent& event);
    void OnValueEntered(wxCommandEvent& event);
    void OnManualOverride(wxCommandEvent& event);
    void OnStaleTimer(wxTimerEvent& event);
    // The schematic's "readonly" (a boolean, or a text meaning yes) and the
    // access level's write right.
    bool MayWrite() const;

    kqx::TextWithUnitCtrl* m_valueCtrl = nullptr;
    wxString m_label;
    wxStaticText* m_numberText = nullptr;
    wxStaticText* m_labelText = nullptr;
    wxStaticBitmap* m_dataSetBitmap = nullptr;
    kqx::CheckBox* m_manualOverride = nullptr;
    wxBitmap m_dataSetImageActive;
    wxBitmap m_dataSetImageInactive;
    wxString m_displayedProperty = "value";
    int m_activeDataSet = 0;
    wxTimer m_staleTimer;
    StaleValueRule m_staleRule;
    bool m_readOnly = false;
    int m_baseFontSize = 0;
    // The unit's font size while the item is scaled, else 0.
    int m_unitFontSize = 0;
    // The value field's width at the item's own font size.
    int m_baseValueWidth = 0;

    wxDECLARE_ABSTRACT_CLASS(ControlItemWithEdit);
};
