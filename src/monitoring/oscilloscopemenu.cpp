/*
 * Carries out the trace's file and comment commands for the top-level window around a given
 * window. An object binds its handlers to that window and unbinds them when it goes, while
 * CreateMenu builds the items without an object; the two meet only through the command ids. A
 * trace leaves by two ways: SaveScopeDataAs lets the document write its scope file, and
 * OnExportData has WriteDataFile write a text table. Each way remembers its own last folder, the
 * first under the shared paths, the second in the window's settings.
 */
#include "monitoring/oscilloscopemenu.h"

#include "common.wx/files/csvfilesequential.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "common.wx/widgets/filewildcard.h"
#include "core/inverterdocument.h"
#include "monitoring/oscilloscopetexts.h"
#include "frames/brandtexts.h"

#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textdlg.h>
#include <wx/toplevel.h>

namespace
{
// The scope data of a document, created on demand.
kqx::ScopeData* ScopeDataOf(InverterDocument* document)
{
    return document ? document->CreateScopeData(InverterDocument::ScopeCapacity, InverterDocument::ScopeChannels)
                    : nullptr;
}

// The last folder of the trace files lives under "Paths" at the root of the
// configuration; the configuration's current path stays as it was.
class PathsGroup
{
public:
    PathsGroup() : m_config(wxConfigBase::Get())
    {
        if (!m_config)
            return;
        // Has to be read before the path changes, as the destructor goes back to it.
        m_previous = m_config->GetPath();
        m_config->SetPath("/Paths");
    }
    ~PathsGroup()
    {
        if (m_config)
            m_config->SetPath(m_previous);
    }
    // Null without a configuration, so test the object as a bool before using this.
    wxConfigBase* operator->() const { return m_config; }
    explicit operator bool() const { return m_config != nullptr; }

private:
    wxConfigBase* m_config;
    wxString m_previous;
};
}

OscilloscopeMenu::OscilloscopeMenu(wxWindow* window, InverterDocument* document)
    : m_window(window), m_document(document), m_top(wxGetTopLevelParent(window))
{
    if (!m_top)
        return;
    // Commands from a menu bar arrive at the top-level window and do not travel down to a child,
    // so the handlers are bound there and not to the given window.
    m_top->Bind(wxEVT_MENU, &OscilloscopeMenu::OnSaveScopeData, this, SaveScopeDataId);
    m_top->Bind(wxEVT_MENU, &OscilloscopeMenu::OnExportData, this, ExportDataId);
    m_top->Bind(wxEVT_MENU, &OscilloscopeMenu::OnAddComment, this, AddCommentId);
    m_top->Bind(wxEVT_UPDATE_UI, &OscilloscopeMenu::OnUpdateFileCommand, this, SaveScopeDataId);
    m_top->Bind(wxEVT_UPDATE_UI, &OscilloscopeMenu::OnUpdateFileCommand, this, ExportDataId);
}

OscilloscopeMenu::~OscilloscopeMenu()
{
    if (!m_top)
        return;
    // Unbind finds a handler by the same event, method, object and id as in the constructor, so
    // the two lists have to match. A handler left behind would be called on a deleted object. The
    // top-level window must still exist here.
    m_top->Unbind(wxEVT_MENU, &OscilloscopeMenu::OnSaveScopeData, this, SaveScopeDataId);
    m_top->Unbind(wxEVT_MENU, &OscilloscopeMenu::OnExportData, this, ExportDataId);
    m_top->Unbind(wxEVT_MENU, &OscilloscopeMenu::OnAddComment, this, AddCommentId);
    m_top->Unbind(wxEVT_UPDATE_UI, &OscilloscopeMenu::OnUpdateFileCommand, this, SaveScopeDataId);
    m_top->Unbind(wxEVT_UPDATE_UI, &OscilloscopeMenu::OnUpdateFileCommand, this, ExportDataId);
}

wxMenu* OscilloscopeMenu::CreateMenu(InverterDocument* document, wxMenu* menu)
{
    // A given menu is extended and returned; a new one belongs to the caller until a menu bar or
    // another menu takes it.
    if (!menu)
        menu = new wxMenu;
    if (document && document->IsConnected())
        menu->Append(SaveScopeDataId, kqx::StdText::MenuFileSaveScope.GetText(),
                     kqx::StdText::MenuFileSaveScopeTip.GetText());
    menu->Append(ExportImageId, OscilloscopeText::ExportImage.GetText(), OscilloscopeText::ExportImageHelp.GetText());
    menu->Append(ExportDataId, OscilloscopeText::ExportData.GetText(), OscilloscopeText::ExportDataHelp.GetText());
    menu->Append(AddCommentId, OscilloscopeText::AddComment.GetText(), OscilloscopeText::AddCommentHelp.GetText());
    return menu;
}

// The result tells whether there is scope data at all; whether it is stopped comes back in enable,
// which stays untouched when the result is false. Asking may create the document's scope data.
bool OscilloscopeMenu::HasStoppedTrace(InverterDocument* document, bool& enable)
{
    const kqx::ScopeData* scope = ScopeDataOf(document);
    if (!scope)
        return false;
    enable = scope->GetState() == kqx::ScopeData::StateStopped;
    return true;
}

void OscilloscopeMenu::OnUpdateFileCommand(wxUpdateUIEvent& event)
{
    bool enable = false;
    // Without scope data the event gets no answer, so the item keeps its present state.
    if (HasStoppedTrace(m_document, enable))
        event.Enable(enable);
}

void OscilloscopeMenu::OnSaveScopeData(wxCommandEvent&)
{
    SaveScopeDataAs(m_window, m_document);
}

// False stands for a missing document, a cancelled dialog and a failed save alike; no message is
// shown here.
bool OscilloscopeMenu::SaveScopeDataAs(wxWindow* parent, InverterDocument* document)
{
    if (!document)
        return false;
    kqx::FileWildcard wildcard;
    wildcard.Add(BrandText::ScopeFiles.GetText(), BrandText::ScopeFileExtension.GetText());
    wxString folder;
    {
        // The block ends before the dialog opens, so the configuration is back at its former path
        // while the dialog runs.
        PathsGroup paths;
        if (paths)
            folder = paths->Read("PathScopeData", wxString());
    }
    wxFileDialog dialog(parent, OscilloscopeText::ScopeDataTitle.GetText(), folder, wxString(), wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    wxString path;
    if (kqx::RunFileDialog(dialog, path) != wxID_OK)
        return false;
    {
        // The folder is kept before the file is written, so it is remembered even if saving fails.
        PathsGroup paths;
        if (paths)
            paths->Write("PathScopeData", dialog.GetDirectory());
    }
    if (!document->SaveScopeFile(path))
        return false;
    // A saved trace is opened again as a file of its own: it joins the recent files.
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->AddFileToHistory(path);
    return true;
}

void OscilloscopeMenu::OnExportData(wxCommandEvent&)
{
    const kqx::ScopeData* scope = m_document ? m_document->GetScopeData() : nullptr;
    if (!scope || scope->GetSampleCount() == 0)
        return;
    kqx::FileWildcard wildcard;
    // The order matters: the first filter, index 0, later selects the tab as separator and the
    // others the comma. The index is also stored in the settings, so a new order would change what
    // a stored number means.
    wildcard.AddExcelCsv();
    wildcard.AddCsv();
    wildcard.AddText();
    wxString folder;
    int filter = 0;
    kqx::ReadWindowConfigString(m_window, "PathDataFiles", folder);
    kqx::ReadWindowConfigInt(m_window, "LogFilter", filter);
    wxFileDialog dialog(m_window, OscilloscopeText::SaveDataTitle.GetText(), folder, wxString(), wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    // A stored index may not fit the list: a negative one, or one not below the count, is ignored
    // and the dialog keeps its default filter.
    if (filter >= 0 && filter < wildcard.GetCount())
        dialog.SetFilterIndex(filter);
    wxString path;
    if (kqx::RunFileDialog(dialog, path) != wxID_OK)
        return;
    kqx::WriteWindowConfigString(m_window, "PathDataFiles", dialog.GetDirectory());
    kqx::WriteWindowConfigInt(m_window, "LogFilter", dialog.GetFilterIndex());
    wxString error;
    if (!WriteDataFile(*scope, path, dialog.GetFilterIndex() == 0 ? "\t" : ",", error))
        kqx::ShowErrorMessageBox(m_window, error, nullptr, kqx::MsgIconError | kqx::MsgClose);
}

bool OscilloscopeMenu::WriteDataFile(const kqx::ScopeData& scope, const wxString& path, const wxString& separator,
                                     wxString& error)
{
    kqx::CsvFileSequential file(separator, "\"");
    if (!file.Create(path))
    {
        error = kqx::StdText::WithSystemError(kqx::StdText::ErrorFileCreate.Format1(path), file.GetSystemError());
        return false;
    }
    // The start in ISO 8601 form, year first, the same in every locale: the
    // samples below are written with a point whatever the locale, and a
    // spreadsheet reads this date alike on every computer.
    const wxDateTime start = scope.GetStartTime();
    // An invalid start time still writes an empty field, which keeps the comment in the second
    // column.
    bool written = file.AddField(start.IsValid() ? start.Format("%Y-%m-%d %H:%M:%S") : wxString());
    // The call stands before "&& written" here and below, so each part is attempted even after a
    // failure, and one failure keeps the flag false to the end.
    written = file.AddField(scope.GetComment()) && written;
    written = file.NewLine() && written;
    written = file.AddField(OscilloscopeText::Timestamp.GetText()) && written;
    for (uint32_t channel : scope.GetActiveChannels())
    {
        const kqx::ScopeChannelInfo& info = scope.GetChannelInfo(channel);
        // A channel "Current" with the unit "A" is headed "Current [A]"; without a unit the name
        // stands alone.
        written = file.AddField(info.GetUnit().empty() ? info.GetName()
                                                       : info.GetName() + " [" + info.GetUnit() + "]")
            && written;
    }
    written = file.NewLine() && written;
    // The exported text already holds its separators and quotes, so it goes in raw; as a normal
    // field the whole table would be quoted into one cell. It gets the same separator and quote as
    // the heading lines, or the columns would not line up.
    written = file.AddRawField(scope.ExportCsv(separator, file.GetQuote())) && written;
    // Close is tested first so that it runs even after a failed write; the other way round, the
    // short circuit would skip it. It can also fail by itself, and that counts as a write error
    // too.
    if (!file.Close() || !written)
    {
        error = kqx::StdText::WithSystemError(kqx::StdText::ErrorFileWrite.Format1(path), file.GetSystemError());
        return false;
    }
    return true;
}

void OscilloscopeMenu::OnAddComment(wxCommandEvent&)
{
    kqx::ScopeData* scope = ScopeDataOf(m_document);
    if (!scope)
        return;
    // The dialog starts with the present comment. Cancel leaves it alone, while OK on an emptied
    // field stores an empty comment.
    wxTextEntryDialog dialog(m_window, OscilloscopeText::CommentMessage.GetText(),
                             OscilloscopeText::CommentTitle.GetText(), scope->GetComment(), wxOK | wxCANCEL);
    if (dialog.ShowModal() == wxID_OK)
        scope->SetComment(dialog.GetValue());
}
