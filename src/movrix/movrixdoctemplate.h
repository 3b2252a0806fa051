// The first family's document template: it claims the port texts of its
// kinds ("serial.auto", "serial.spf") whatever they look like, and files by
// their extension. It creates "MovrixDeviceDocument" documents.
#pragma once
#include "core/inverterdoctemplate.h"

class MovrixDocTemplate : public InverterDocTemplate
{
public:
    // The document class, view class and flags given are ignored.
    MovrixDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                      const wxString& folder, const wxString& extension, const wxString& documentTypeName,
                      const wxString& viewTypeName, wxClassInfo* documentClass = nullptr,
                      wxClassInfo* viewClass = nullptr, long flags = wxTEMPLATE_VISIBLE);

protected:
    bool IsFamilyPort(const DevicePort& port) const override;

private:
    wxDECLARE_CLASS(MovrixDocTemplate);
};
