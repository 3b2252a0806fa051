/*
 * Ties the second family's templates to one document class and lets them claim drive support
 * ports. A free function searches a manager's templates for the E series' one, which a document
 * takes over when an E series drive answers its first connect.
 */
#include "nubraxo/nubraxodoctemplate.h"

#include "common.wx/text/kqxrestext.h"
#include "core/deviceport.h"
#include "nubraxo/nubraxodevicedocument.h"

wxIMPLEMENT_CLASS(NubraxoDocTemplate, wxDocTemplate);

NubraxoDocTemplate::NubraxoDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                                       const wxString& folder, const wxString& extension,
                                       const wxString& documentTypeName, const wxString& viewTypeName, wxClassInfo*,
                                       wxClassInfo*, long)
    : InverterDocTemplate(manager, description, filter, folder, extension, documentTypeName, viewTypeName,
                          wxCLASSINFO(NubraxoDeviceDocument))
{
}

bool NubraxoDocTemplate::IsFamilyPort(const DevicePort& port) const
{
    return port.IsDriveSupport();
}

wxDocTemplate* FindNubraxoETemplate(wxDocManager* manager)
{
    if (!manager)
        return nullptr;
    const wxString extension = kqx::ResText::Lookup("Text", "Brand", "FileExtension3");
    for (wxList::compatibility_iterator node = manager->GetTemplates().GetFirst(); node; node = node->GetNext())
    {
        // The list hands out plain wxObject pointers and may hold templates of other families. The
        // dynamic_cast turns those into null, and the first template with the right extension
        // wins.
        auto* candidate = dynamic_cast<NubraxoDocTemplate*>(static_cast<wxDocTemplate*>(node->GetData()));
        if (candidate && candidate->GetDefaultExtension() == extension)
            return candidate;
    }
    return nullptr;
}
