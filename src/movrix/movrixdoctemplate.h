// The first family's document template: it claims the port texts of its
// kinds ("serial.auto", "serial.spf") whatever they look like, and files by
// their extension. It creates "MovrixDeviceDocument" documents, whose class
// information it names directly so that every program linking the template
// holds the class, viewed by "InverterViewMain", found by its class name.
#pragma once
#include <wx/docview.h>

class MovrixDocTemplate : public wxDocTemplate
{
public:
    // The document class, view class and flags given are ignored.
    MovrixDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                      const wxString& folder, const wxString& extension, const wxString& documentTypeName,
                      const wxString& viewTypeName, wxClassInfo* documentClass = nullptr,
                      wxClassInfo* viewClass = nullptr, long flags = wxTEMPLATE_VISIBLE);

    bool FileMatchesTemplate(const wxString& path) override;

private:
    wxDECLARE_CLASS(MovrixDocTemplate);
};
