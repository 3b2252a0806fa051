/*
 * Implements a document template that exists for its filter alone: its class infos are null, it
 * matches no path and it returns no document.
 */
#include "core/movrixpctemplate.h"

wxIMPLEMENT_CLASS(MovrixpcTemplate, wxDocTemplate);

// The visible flag is needed, since wxWidgets leaves invisible templates out of its file dialogs'
// filters.
MovrixpcTemplate::MovrixpcTemplate(wxDocManager* manager, const wxString& description, const wxString& filter)
    : wxDocTemplate(manager, description, filter, wxString(), wxString(), wxString(), wxString(), nullptr, nullptr,
                    wxTEMPLATE_VISIBLE)
{
}

bool MovrixpcTemplate::FileMatchesTemplate(const wxString&)
{
    return false;
}

wxDocument* MovrixpcTemplate::CreateDocument(const wxString&, long)
{
    return nullptr;
}
