// A template that creates nothing: it only lends its combined filter to the
// file dialogs, and never claims a path.
#pragma once
#include <wx/docview.h>

class MovrixpcTemplate : public wxDocTemplate
{
public:
    MovrixpcTemplate(wxDocManager* manager, const wxString& description, const wxString& filter);

    bool FileMatchesTemplate(const wxString& path) override;
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

private:
    wxDECLARE_CLASS(MovrixpcTemplate);
};
