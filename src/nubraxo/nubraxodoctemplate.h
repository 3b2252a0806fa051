// The second family's document template: it claims the port texts of its
// kind ("serial.drivesupport") whatever they look like, and files by their
// extension. It creates "NubraxoDeviceDocument" documents. The program makes
// one for each series; the E series' one has the brand's "FileExtension3" as
// its extension.
#pragma once
#include "core/inverterdoctemplate.h"

class NubraxoDocTemplate : public InverterDocTemplate
{
public:
    // The document class, view class and flags given are ignored.
    NubraxoDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                       const wxString& folder, const wxString& extension, const wxString& documentTypeName,
                       const wxString& viewTypeName, wxClassInfo* documentClass = nullptr,
                       wxClassInfo* viewClass = nullptr, long flags = wxTEMPLATE_VISIBLE);

protected:
    bool IsFamilyPort(const DevicePort& port) const override;

private:
    wxDECLARE_CLASS(NubraxoDocTemplate);
};

// The manager's second-family template of the E series (its extension is the
// brand's "FileExtension3"); null without a manager or such a template.
wxDocTemplate* FindNubraxoETemplate(wxDocManager* manager);
