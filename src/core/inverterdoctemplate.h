// What the families' document templates share: each claims the port texts of
// its own kinds whatever they look like, and files by their extension, and
// creates its family's device document viewed by "InverterViewMain" (found by
// its class name, so that the core needs no view). A family names its
// document class directly, so that every program linking the template holds
// the class.
//
// The base has no class information of its own: a family template's class
// information names wxDocTemplate as its base.
#pragma once
#include <wx/docview.h>

class DevicePort;

class InverterDocTemplate : public wxDocTemplate
{
public:
    bool FileMatchesTemplate(const wxString& path) override;

protected:
    InverterDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                        const wxString& folder, const wxString& extension, const wxString& documentTypeName,
                        const wxString& viewTypeName, wxClassInfo* documentClass);

    // The port kinds of the family.
    virtual bool IsFamilyPort(const DevicePort& port) const = 0;
};
