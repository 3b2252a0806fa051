// A read-only, centred, borderless field of a given size in which the
// document shows the drive state (0x70058) with its own text and colours.
#pragma once
#include "control/controlitem.h"

class wxTextCtrl;

class ControlItemStatus : public ControlItem
{
public:
    static constexpr uint32_t DriveStateId = 0x70058;

    ControlItemStatus(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                      const wxPoint& position, const wxSize& size, long style, const wxString& name);

    void Place(double scale, int originX, int originY) override;
    void UpdateFromDocument();
    wxTextCtrl* GetTextCtrl() const { return m_textCtrl; }

private:
    void OnNotified(wxCommandEvent& event);

    wxTextCtrl* m_textCtrl = nullptr;
    int m_baseFontSize = 0;
    int m_baseWidth = 0;
    int m_baseHeight = 0;

    wxDECLARE_ABSTRACT_CLASS(ControlItemStatus);
};
