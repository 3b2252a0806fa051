#include "nubraxo/nubraxodoctemplate.h"

#include "core/deviceport.h"

wxIMPLEMENT_CLASS(NubraxoDocTemplate, wxDocTemplate);

NubraxoDocTemplate::NubraxoDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                                       const wxString& folder, const wxString& extension,
                                       const wxString& documentTypeName, const wxString& viewTypeName, wxClassInfo*,
                                       wxClassInfo*, long)
    : wxDocTemplate(manager, description, filter, folder, extension, documentTypeName, viewTypeName,
                    wxClassInfo::FindClass("NubraxoDeviceDocument"), wxClassInfo::FindClass("InverterViewMain"),
                    wxTEMPLATE_VISIBLE)
{
}

bool NubraxoDocTemplate::FileMatchesTemplate(const wxString& path)
{
    const DevicePort port(path);
    return port.IsDriveSupport() || wxDocTemplate::FileMatchesTemplate(path);
}
