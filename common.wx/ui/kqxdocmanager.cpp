#include "common.wx/ui/kqxdocmanager.h"

#include "common.wx/ui/kqxdocument.h"
#include "programversion.h"

#include <wx/app.h>
#include <wx/config.h>

namespace kqx
{
namespace
{
const wxChar RecentFilesPath[] = wxT("/LastRun/Files");

wxString ApplicationName()
{
    return wxTheApp ? wxTheApp->GetAppName() : wxString();
}
}

wxIMPLEMENT_DYNAMIC_CLASS(DocManager, wxDocManager);

wxBEGIN_EVENT_TABLE(DocManager, wxDocManager)
    EVT_UPDATE_UI(wxID_SAVE, DocManager::OnUpdateSave)
    EVT_UPDATE_UI(wxID_SAVEAS, DocManager::OnUpdateSaveAs)
wxEND_EVENT_TABLE()

DocManager::DocManager(long, bool) : wxDocManager(0, true)
{
    if (wxConfigBase* config = wxConfigBase::Get())
    {
        config->SetPath(RecentFilesPath);
        FileHistoryLoad(*config);
    }
}

DocManager::~DocManager()
{
    if (wxConfigBase* config = wxConfigBase::Get())
    {
        config->SetPath(RecentFilesPath);
        FileHistorySave(*config);
        config->Flush();
    }
}

wxString DocManager::MakeFrameTitle(wxDocument* document)
{
    const wxString tail = ApplicationName() + " " + GetVersionText();
    return document ? document->GetUserReadableName() + " - " + tail : tail;
}

wxString DocManager::GetVersionText()
{
    return KQ_PROGRAM_VERSION;
}

void DocManager::OnUpdateSave(wxUpdateUIEvent& event)
{
    const Document* document = wxDynamicCast(GetCurrentDocument(), Document);
    if (document && !document->CanSave())
        event.Enable(false);
    else
        event.Skip();
}

void DocManager::OnUpdateSaveAs(wxUpdateUIEvent& event)
{
    const Document* document = wxDynamicCast(GetCurrentDocument(), Document);
    if (document && !document->CanSaveAs())
        event.Enable(false);
    else
        event.Skip();
}
}
