/*
 * Builds a visible wxDocTemplate whose view class is looked up by name when the template is
 * constructed, and widens file matching so that port texts are claimed as well as file paths.
 */
#include "core/inverterdoctemplate.h"

#include "core/deviceport.h"

InverterDocTemplate::InverterDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                                         const wxString& folder, const wxString& extension,
                                         const wxString& documentTypeName, const wxString& viewTypeName,
                                         wxClassInfo* documentClass)
    : wxDocTemplate(manager, description, filter, folder, extension, documentTypeName, viewTypeName, documentClass,
                    wxClassInfo::FindClass("InverterViewMain"), wxTEMPLATE_VISIBLE)
{
}

bool InverterDocTemplate::FileMatchesTemplate(const wxString& path)
{
    // The port test comes first, so a family port matches without regard to its extension.
    return IsFamilyPort(DevicePort(path)) || wxDocTemplate::FileMatchesTemplate(path);
}
