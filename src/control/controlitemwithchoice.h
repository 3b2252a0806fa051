// One property of one device parameter as the text of a numbered choice from
// the parameter's value table: the parameter's number, its label, an optional
// data-set mark and the choice, which the user may change. It follows the
// document's notifications.
#pragma once
#include "control/controlitem.h"

#include <wx/bitmap.h>

class wxStaticBitmap;
class wxStaticText;

namespace kqx
{
class ChoiceCtrl;
}

class ControlItemWithChoice : public ControlItem
{
public:
    static constexpr int ValueNotifyId = 6047;
    static constexpr int DataSetNotifyId = 6048;
    static constexpr int ChoiceId = 6049;
    static constexpr int WriteResultId = 6051;

    ControlItemWithChoice(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                          const wxString& name);

    kq::TypedValue GetValue() override;
    void SetValue(const kq::TypedValue& value) override;
    void UpdateFromDocument();
    // Writes the chosen number, as the choice's confirm and change do.
    void WriteChoice();
    bool FitValueFieldToText() override;

    kqx::ChoiceCtrl* GetChoiceCtrl() const { return m_choiceCtrl; }
    wxStaticText* GetNumberText() const { return m_numberText; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnNotified(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnDataSetChanged(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);

    kqx::ChoiceCtrl* m_choiceCtrl = nullptr;
    wxString m_label;
    wxStaticText* m_numberText = nullptr;
    wxStaticText* m_labelText = nullptr;
    wxStaticBitmap* m_dataSetBitmap = nullptr;
    wxBitmap m_dataSetImageActive;
    wxBitmap m_dataSetImageInactive;
    wxString m_displayedProperty = "value";
    int m_activeDataSet = 0;

    wxDECLARE_ABSTRACT_CLASS(ControlItemWithChoice);
};
