// A push button beside a label, showing a picture or a caption; a click
// writes true into the parameter's "value" (the "all off" of manual control
// is one). The item follows nothing; of the answers to one click (a write
// each), a failure is said once.
#pragma once
#include "control/controlitem.h"

class wxAnyButton;
class wxStaticText;

class ControlItemPushButton : public ControlItem
{
public:
    static constexpr int ButtonId = 6047;
    static constexpr int WriteResultId = 6048;

    ControlItemPushButton(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                          const wxString& name);

    kq::TypedValue GetValue() override;
    // Writes true, as a click does.
    void Press();

    wxAnyButton* GetButton() const { return m_button; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnButton(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    // What a failed release means for the motor, for its error box.
    wxString StopConsequence() const;

    wxAnyButton* m_button = nullptr;
    wxString m_labelText;
    wxStaticText* m_label = nullptr;
    wxStaticText* m_valueColumn = nullptr;
    // A failure of the last click's writes has been said.
    bool m_failureSaid = false;

    wxDECLARE_ABSTRACT_CLASS(ControlItemPushButton);
};
