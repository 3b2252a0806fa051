#include "movrix/movrixdoctemplate.h"

#include "core/deviceport.h"
#include "movrix/movrixdevicedocument.h"

wxIMPLEMENT_CLASS(MovrixDocTemplate, wxDocTemplate);

MovrixDocTemplate::MovrixDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                                     const wxString& folder, const wxString& extension,
                                     const wxString& documentTypeName, const wxString& viewTypeName, wxClassInfo*,
                                     wxClassInfo*, long)
    : wxDocTemplate(manager, description, filter, folder, extension, documentTypeName, viewTypeName,
                    wxCLASSINFO(MovrixDeviceDocument), wxClassInfo::FindClass("InverterViewMain"),
                    wxTEMPLATE_VISIBLE)
{
}

bool MovrixDocTemplate::FileMatchesTemplate(const wxString& path)
{
    const DevicePort port(path);
    return port.IsSerialAuto() || port.IsSerialSpf() || wxDocTemplate::FileMatchesTemplate(path);
}
