// The second family's document template: it claims the port texts of its
// kind ("serial.drivesupport") whatever they look like, and files by their
// extension. It creates "NubraxoDeviceDocument" documents viewed by
// "InverterViewMain", found by their class names.
#pragma once
#include <wx/docview.h>

class NubraxoDocTemplate : public wxDocTemplate
{
public:
    // The document class, view class and flags given are ignored.
    NubraxoDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                       const wxString& folder, const wxString& extension, const wxString& documentTypeName,
                       const wxString& viewTypeName, wxClassInfo* documentClass = nullptr,
                       wxClassInfo* viewClass = nullptr, long flags = wxTEMPLATE_VISIBLE);

    bool FileMatchesTemplate(const wxString& path) override;

private:
    wxDECLARE_CLASS(NubraxoDocTemplate);
};
