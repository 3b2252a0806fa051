/*
 * Ties the first family's ports and files to one document class, leaving the rest to the base
 * template.
 */
#include "movrix/movrixdoctemplate.h"

#include "core/deviceport.h"
#include "movrix/movrixdevicedocument.h"

wxIMPLEMENT_CLASS(MovrixDocTemplate, wxDocTemplate);

MovrixDocTemplate::MovrixDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                                     const wxString& folder, const wxString& extension,
                                     const wxString& documentTypeName, const wxString& viewTypeName, wxClassInfo*,
                                     wxClassInfo*, long)
    : InverterDocTemplate(manager, description, filter, folder, extension, documentTypeName, viewTypeName,
                          wxCLASSINFO(MovrixDeviceDocument))
{
}

bool MovrixDocTemplate::IsFamilyPort(const DevicePort& port) const
{
    // These are the same two kinds that MovrixDeviceDocument::OnOpenDocument opens as ports; keep
    // both tests in step.
    return port.IsSerialAuto() || port.IsSerialSpf();
}
