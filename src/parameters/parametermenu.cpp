/*
 * Builds the shared parameter menu items and carries out the compare commands behind them. The
 * handlers bound on the top-level window only pass the current owner and document to static
 * functions, so a document changed by SetDocument counts from the next command on. A chosen file
 * goes from the dialog to CompareWithChosenFile, which finds its kind by its tag and checks it
 * against the document, and then to LoadCompareFile; the factory settings enter directly at that
 * last step. There the file is read into a temporary parameter set, and the document is touched
 * only once everything has succeeded.
 */
#include "parameters/parametermenu.h"

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "common.wx/widgets/filewildcard.h"
#include "core/applicationmenutexts.h"
#include "core/documenttexts.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixparametertemplates.h"
#include "nubraxo/nubraxodoctemplate.h"
#include "nubraxo/nubraxoeparametertemplates.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "parameters/parametergrid.h"
#include "parameters/parameterframetexts.h"
#include "frames/applicationtexts.h"
#include "frames/brandtexts.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <memory>

// Dynamic creation needs a default constructor, which is why the class has one that binds nothing.
wxIMPLEMENT_DYNAMIC_CLASS(ParameterMenu, wxEvtHandler);

namespace
{
const unsigned CompareErrorStyle = kqx::MsgIconError | kqx::MsgClose;
const char* const MenuSourceName = "parametermenu.cpp";

// The container tags a compare file may carry; the index is the tag number.
wxArrayString CompareTags()
{
    wxArrayString tags;
    // The order is tied to the switch in CompareWithChosenFile: the fourth tag, for instance, is
    // its case 3. A new tag belongs at the end, together with a new case there.
    for (const wchar_t* tag : {MovrixMotorFileTag, MovrixParameterFileTag, MovrixUpdateFileTag,
                               NubraxoParameterFileTag})
        tags.Add(tag);
    return tags;
}

// The second family's series whose document template accepts the path: 1
// the standard series, 2 the E series, 0 neither (a first-family file). The
// templates exist only where a document manager made them.
int SecondFamilySeriesOf(const wxString& path)
{
    // Without a document manager each path counts as a first-family file, and MakeCompareSet then
    // builds a Movrix set.
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return 0;
    wxDocTemplate* eSeries = FindNubraxoETemplate(manager);
    for (wxList::compatibility_iterator node = manager->GetTemplates().GetFirst(); node; node = node->GetNext())
    {
        // The cast gives null for templates of other classes. The E template is left out by its
        // pointer, since it would pass the cast too if its class derives from the standard one.
        // The standard series is asked first, so a path that both accept gives 1.
        auto* standard = dynamic_cast<NubraxoDocTemplate*>(static_cast<wxDocTemplate*>(node->GetData()));
        if (standard && standard != eSeries && standard->FileMatchesTemplate(path))
            return 1;
    }
    if (eSeries && eSeries->FileMatchesTemplate(path))
        return 2;
    return 0;
}

// A temporary parameter set of the file's family with its templates; the
// templates live as long as the set.
struct CompareSet
{
    // The set holds only a plain pointer to its templates. Members are destroyed in reverse order,
    // so with the templates declared first the set goes before them; keep this order.
    std::unique_ptr<InverterParameterTemplates> templates;
    std::unique_ptr<InverterParameterObjectVector> set;
};

// The path alone decides the family and the series, without opening the file. Returning the struct
// by value is fine for the pointer given to SetTemplates, because the templates stay at their
// place on the heap.
CompareSet MakeCompareSet(wxWindow* owner, const wxString& path)
{
    CompareSet made;
    switch (SecondFamilySeriesOf(path))
    {
    case 1:
    case 2:
    {
        // Both second-family series share this branch; the flag must agree between the set and the
        // class of its templates.
        const bool eSeries = SecondFamilySeriesOf(path) == 2;
        auto set = std::make_unique<NubraxoParameterObjectVector>();
        set->SetESeries(eSeries);
        if (eSeries)
            made.templates = std::make_unique<NubraxoEParameterTemplates>(owner);
        else
            made.templates = std::make_unique<NubraxoParameterTemplates>(owner);
        made.set = std::move(set);
        break;
    }
    default:
        made.templates = std::make_unique<MovrixParameterTemplates>(owner);
        made.set = std::make_unique<MovrixParameterObjectVector>();
        break;
    }
    made.set->SetTemplates(made.templates.get());
    return made;
}

// The document must not be null, while one without parameters simply counts as not of this series.
// The same holds for IsESeriesDocument.
bool IsStandardSeriesDocument(InverterDocument* document)
{
    return document->GetParameters() && document->GetParameters()->IsNubraxoStandardSet();
}

bool IsESeriesDocument(InverterDocument* document)
{
    return document->GetParameters() && document->GetParameters()->IsNubraxoESet();
}
}

ParameterMenu::ParameterMenu() = default;

ParameterMenu::ParameterMenu(wxWindow* owner, InverterDocument* document) : m_owner(owner), m_document(document)
{
    BindHandlers();
}

ParameterMenu::~ParameterMenu()
{
    UnbindHandlers();
}

void ParameterMenu::BindHandlers()
{
    // The window is remembered rather than looked up again, because unbinding has to happen on the
    // very window that was bound, even if the owner has since moved to another parent or gone.
    m_boundWindow = m_owner ? kqx::GetTopLevelParent(m_owner) : nullptr;
    if (!m_boundWindow)
        return;
    m_boundWindow->Bind(wxEVT_MENU, &ParameterMenu::OnCompareWithFile, this, IdCompareWithFile);
    m_boundWindow->Bind(wxEVT_MENU, &ParameterMenu::OnCompareWithFactorySettings, this,
                        IdCompareWithFactorySettings);
    m_boundWindow->Bind(wxEVT_MENU, &ParameterMenu::OnCompareOff, this, IdCompareOff);
    m_boundWindow->Bind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateCompareWithFactorySettings, this,
                        IdCompareWithFactorySettings);
    m_boundWindow->Bind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateCompareOff, this, IdCompareOff);
}

void ParameterMenu::UnbindHandlers()
{
    if (!m_boundWindow)
        return;
    // Unbind finds a handler only by the same event type, method, object and id as in
    // BindHandlers, so a command added there needs its counterpart here.
    m_boundWindow->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareWithFile, this, IdCompareWithFile);
    m_boundWindow->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareWithFactorySettings, this,
                          IdCompareWithFactorySettings);
    m_boundWindow->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareOff, this, IdCompareOff);
    m_boundWindow->Unbind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateCompareWithFactorySettings, this,
                          IdCompareWithFactorySettings);
    m_boundWindow->Unbind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateCompareOff, this, IdCompareOff);
    // Cleared so that a second call does nothing.
    m_boundWindow = nullptr;
}

void ParameterMenu::AppendItems(wxMenu* menu, bool withCompare, bool movrixDocument)
{
    if (!menu)
        return;
    // The export and copy items have no handler in this class; the view that shows the menu must
    // see to them.
    menu->Append(IdExport, MenuText::FileExport.GetText(), MenuText::FileExportHelp.GetText());
    if (movrixDocument)
    {
        // A submenu belongs to the menu it is appended to, so neither this one nor the compare
        // submenu is deleted here.
        auto* dataSets = new wxMenu;
        ParameterGrid::AppendCopyAllValueToValue2(dataSets);
        ParameterGrid::AppendCopyAllValue2ToValue(dataSets);
        menu->Append(IdDataSets, MenuText::ParaDataSets.GetText(), dataSets);
    }
    if (withCompare)
    {
        auto* compare = new wxMenu;
        compare->Append(IdCompareWithFile, MenuText::ParaWithFile.GetText(), MenuText::ParaWithFileHelp.GetText());
        if (movrixDocument)
            compare->Append(IdCompareWithFactorySettings, MenuText::ParaWithFactorySettings.GetText(),
                            MenuText::ParaWithFactorySettingsHelp.GetText());
        compare->Append(IdCompareOff, MenuText::ParaCompareOff.GetText(), MenuText::ParaCompareOffHelp.GetText());
        compare->AppendSeparator();
        ParameterGrid::AppendCopyAllCompareToValue(compare);
        if (movrixDocument)
            ParameterGrid::AppendCopyAllCompare2ToValue2(compare);
        menu->Append(IdCompare, MenuText::ParaCompare.GetText(), compare);
    }
}

wxMenu* ParameterMenu::FillPopupMenu(InverterDocument* document, wxMenu* menu)
{
    // A menu made here belongs to the caller; one passed in keeps its owner and its earlier items,
    // as the new ones are added at the end.
    if (!menu)
        menu = new wxMenu;
    // A null document counts as not Movrix and gets the menu without the data sets and the factory
    // settings.
    AppendItems(menu, true, document && document->IsMovrixDocument());
    return menu;
}

// Reads the document without a null check, so callers must test it first, as CompareWithFile does.
wxString ParameterMenu::MakeCompareWildcard(InverterDocument* document, int* count)
{
    kqx::FileWildcard wildcard;
    if (IsStandardSeriesDocument(document))
    {
        wildcard.Add(BrandText::Files2.GetText(), BrandText::FileExtension2.GetText());
    }
    else if (IsESeriesDocument(document))
    {
        wildcard.Add(BrandText::Files3.GetText(), BrandText::FileExtension3.GetText());
    }
    else if (document->IsMovrixDocument())
    {
        // The entry that joins all three extensions comes first because wxFileDialog starts with
        // its first filter unless told otherwise.
        wildcard.AddThreePatterns(AppText::AllFiles.Format1(BrandText::Name.GetText()),
                                  BrandText::FileExtension.GetText(), BrandText::MotorFileExtension.GetText(),
                                  BrandText::DownloadFileExtension.GetText());
        wildcard.Add(BrandText::Files.GetText(), BrandText::FileExtension.GetText());
        wildcard.Add(BrandText::MotorFiles.GetText(), BrandText::MotorFileExtension.GetText());
        wildcard.Add(BrandText::DownloadFiles.GetText(), BrandText::DownloadFileExtension.GetText());
    }
    else
    {
        kqx::ReportDefaultCase(0, MenuSourceName, 143);
    }
    if (count)
        *count = wildcard.GetCount();
    return wildcard.GetText();
}

void ParameterMenu::CompareWithFile(wxWindow* owner, InverterDocument* document)
{
    if (!document)
        return;
    const wxString wildcard = MakeCompareWildcard(document);
    wxString folder;
    // The folder is kept under the owner's window configuration, so the dialog opens where the
    // last file was chosen.
    kqx::ReadWindowConfigString(owner, "PathCompareParameter", folder);
    wxFileDialog dialog(owner, ParameterFrameText::CompareDialogTitle.GetText(), folder, wxString(), wildcard,
                        wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    wxString path;
    if (kqx::RunFileDialog(dialog, path) != wxID_OK || path.empty())
        return;
    // Stored only after a confirmed choice, so cancelling keeps the old folder. It is stored
    // before the file is examined, so a file refused afterwards still moves the folder.
    kqx::WriteWindowConfigString(owner, "PathCompareParameter", wxFileName(path).GetPath());
    CompareWithChosenFile(owner, document, path);
}

// The dialog's filter is no guarantee of the file's kind, since a user can type another name, so
// the kind is taken from the tag found in the file.
void ParameterMenu::CompareWithChosenFile(wxWindow* owner, InverterDocument* document, const wxString& path)
{
    if (!document)
        return;
    // Starts outside the range of the cases, so a tag left unset would end in the default branch.
    int tag = -1;
    const EncodedFileResult result = kqxEncodedFile::DetectTag(path, CompareTags(), tag);
    if (EncodedFileResultCode(result) != EncodedFileOk)
    {
        kqx::ShowErrorMessageBox(owner, kqxEncodedFile::GetErrorText(path, result), nullptr, CompareErrorStyle);
        return;
    }
    kqxEncodedFile description;
    bool suitable = false;
    switch (tag)
    {
    // The first three kinds suit only a Movrix document and the fourth only a Nubraxo one. The
    // description has to match the tag, because LoadCompareFile reads the file with it.
    case 0:
        description = MakeMovrixMotorFileDescription();
        suitable = document->IsMovrixDocument();
        break;
    case 1:
        description = MakeMovrixParameterFileDescription();
        suitable = document->IsMovrixDocument();
        break;
    case 2:
        description = MakeMovrixUpdateFileDescription();
        suitable = document->IsMovrixDocument();
        break;
    case 3:
        description = MakeNubraxoFileDescription();
        suitable = document->IsNubraxoDocument();
        break;
    default:
        kqx::ReportDefaultCase(tag, MenuSourceName, 211);
        return;
    }
    // Refused before loading, so an unsuitable file leaves earlier compare values in place.
    if (!suitable)
    {
        kqx::ShowErrorMessageBox(owner, kqx::StdText::ErrorFileType.Format1(path), nullptr, CompareErrorStyle);
        return;
    }
    LoadCompareFile(owner, document, path, description);
}

void ParameterMenu::CompareWithFactorySettings(wxWindow* owner, InverterDocument* document)
{
    if (!document)
        return;
    // No tag is detected here: the file is taken to be a Movrix parameter file, in line with the
    // menu, which offers this item only for Movrix documents. The given text replaces the file's
    // name as the source.
    LoadCompareFile(owner, document, document->GetFactorySettingsFile(), MakeMovrixParameterFileDescription(),
                    ParameterFrameText::CompareFactorySettings.GetText());
}

void ParameterMenu::LoadCompareFile(wxWindow* owner, InverterDocument* document, const wxString& path,
                                    const kqxEncodedFile& description, const wxString& source)
{
    // An empty path ends silently, without an error box.
    if (path.empty() || !document)
        return;
    // The busy cursor lasts until the function returns, on the error paths too.
    wxBusyCursor busy;
    // The set is chosen by the path and the reader by the description, so a caller must pass a
    // pair of the same family. The struct has to live to the end of the function, because the last
    // call still uses the set.
    CompareSet compare = MakeCompareSet(owner, path);
    kqxEncodedXMLFile file(description);
    const EncodedFileResult result = file.Read(path);
    if (EncodedFileResultCode(result) != EncodedFileOk)
    {
        kqx::ShowErrorMessageBox(owner, kqxEncodedXMLFile::GetErrorText(path, result), nullptr, CompareErrorStyle);
        return;
    }
    // Reading checks the file itself; this step can still fail on its content. What was loaded so
    // far is then dropped with the temporary set.
    if (!compare.set->LoadFromXml(file.GetRoot()))
    {
        kqx::ShowErrorMessageBox(owner, DocumentText::ErrorAddParameters.GetText(), nullptr, CompareErrorStyle);
        return;
    }
    // The only change to the document, made last so that each earlier return leaves its compare
    // values alone. The set is destroyed on return, so no reference to it may be kept. With an
    // empty source, a path such as /data/left.xml is named left.xml.
    document->SetCompareValues(*compare.set, source.empty() ? wxFileName(path).GetFullName() : source);
}

void ParameterMenu::OnCompareWithFile(wxCommandEvent&)
{
    CompareWithFile(m_owner, m_document);
}

void ParameterMenu::OnCompareWithFactorySettings(wxCommandEvent&)
{
    CompareWithFactorySettings(m_owner, m_document);
}

void ParameterMenu::OnCompareOff(wxCommandEvent&)
{
    if (m_document)
        m_document->ClearCompareValues();
}

void ParameterMenu::OnUpdateCompareWithFactorySettings(wxUpdateUIEvent& event)
{
    // The file is looked for at each update event, so the item follows a file that appears or
    // vanishes while the program runs. The document is tested first because the path comes from
    // it.
    event.Enable(m_document && wxFileName::FileExists(m_document->GetFactorySettingsFile()));
}

void ParameterMenu::OnUpdateCompareOff(wxUpdateUIEvent& event)
{
    // Enabled only while there is something to clear; OnCompareOff itself checks just for a
    // document.
    event.Enable(m_document && m_document->HasCompareValues());
}
