/*
 * Ties the toolkit's document manager to the program's configuration, titles and save permissions.
 * The recent-files list is loaded on construction and written back on destruction. In between,
 * document creation reveals the hidden windows of the new views, and the update handlers ask the
 * current document whether Save and Save As are allowed.
 */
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
        // The file history uses entries relative to the configuration's current path, so the path
        // is set before loading, and again before saving.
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
        // Writes the list out at once instead of leaving it to the configuration object's own end.
        config->Flush();
    }
}

wxDocument* DocManager::CreateDocument(const wxString& path, long flags)
{
    wxDocument* document = wxDocManager::CreateDocument(path, flags);
    // A window made for the document appears once the document has opened: a
    // file that cannot be read shows its error over the window the user works
    // in, and leaves no empty window behind.
    for (wxList::compatibility_iterator node = document ? document->GetViews().GetFirst() : nullptr; node;
         node = node->GetNext())
        if (wxWindow* frame = static_cast<wxView*>(node->GetData())->GetFrame(); frame && !frame->IsShown())
            frame->Show();
    return document;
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
    // The cast gives null both without a current document and for a document of another class; the
    // toolkit's own handler then decides.
    const Document* document = wxDynamicCast(GetCurrentDocument(), Document);
    // Without Skip the event ends here, so the toolkit's handler cannot enable the command again.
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
