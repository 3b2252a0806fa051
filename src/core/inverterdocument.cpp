/*
 * Ties the parameter set, the templates and the file identity of one drive document together.
 * Queries go to the parameter set and fall back to a neutral result when there is none; access
 * tests then compare the levels stored there with the application's. Closing runs through
 * OnSaveModified, which may call Save, while SaveAs picks a path, has the family's OnSaveDocument
 * write it and only then renames the document. The set works with a plain pointer to the templates
 * that the document owns, so each replacement of them must be passed on to it.
 */
#include "core/inverterdocument.h"

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "core/applicationaccesslevel.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "common.wx/ui/errorlog.h"
#include "core/inverterdocumentinternal.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "core/oszilliscopeeventnotifier.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <algorithm>
#include <cfloat>

wxIMPLEMENT_ABSTRACT_CLASS(InverterDocument, kqx::Document);
using namespace kqx::ParamKey;

using namespace InverterDocumentInternal;

namespace
{
// A value class is the high half of an id, so class 5 covers 0x50000 to 0x5FFFF.
const uint32_t DeviceInfoClass = 5;
// The error state is tested by this one id, not by its whole class 0xB.
const uint32_t ErrorStateId = 0xB0000;
}

InverterDocument::InverterDocument(std::unique_ptr<InverterParameterObjectVector> parameters,
                                   std::unique_ptr<InverterParameterTemplates> templates)
    : m_parameters(std::move(parameters)), m_templates(std::move(templates))
{
    // The set gets a borrowed pointer; ownership of the templates stays with the document.
    if (m_parameters)
        m_parameters->SetTemplates(m_templates.get());
    // The scope notifier reports through events, so a recording thread never calls these handlers
    // directly. All six share one event type and are told apart by id alone.
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeStarted, this, OszilliscopeEventNotifier::StartedId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeStopped, this, OszilliscopeEventNotifier::StoppedId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeError, this, OszilliscopeEventNotifier::ErrorId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeLinkState, this, OszilliscopeEventNotifier::LinkStateId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeStateRead, this,
         OszilliscopeEventNotifier::InternalStateId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeInfoRead, this, OszilliscopeEventNotifier::InternalInfoId);
}

InverterDocument::~InverterDocument()
{
    // A communication thread that has not ended yet may still hold the notifier.
    if (m_scopeNotifier)
        m_scopeNotifier->DetachTarget();
    // The parameter set goes before the templates because it still holds a plain pointer to them.
    m_parameters.reset();
    m_templates.reset();
    m_scopeData.reset();
    m_scopeRawData.reset();
    m_scopeNotifier.reset();
}

// The base knows no file format. Returning false makes SaveAs stop before it renames the document,
// unless a family overrides this.
bool InverterDocument::OnSaveDocument(const wxString&)
{
    return false;
}

bool InverterDocument::OnOpenDocument(const wxString&)
{
    return false;
}

bool InverterDocument::OnNewDocument()
{
    // The schematic is chosen and the state set to ready before the views update, so that they
    // draw the finished document.
    SelectSchematic();
    SetReady();
    UpdateAllViews();
    return true;
}

// Returns false on a cancelled dialog or a failed save, and in both cases the document keeps its
// title, file name and history.
bool InverterDocument::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    wxDocManager* manager = GetDocumentManager();
    if (!docTemplate || !manager)
        return false;
    const wxString filter = docTemplate->GetFileFilter();
    // A description "Drive data" with the filter "*.abc" gives "Drive data (*.abc)|*.abc". An
    // empty filter gives an empty wildcard.
    const wxString wildcard = filter.empty() ? wxString() : docTemplate->GetDescription() + " (" + filter + ")|" + filter;
    // A drive's document without a file of its own is named after the drive
    // (the port it answers on): the name is proposed in the folder of the last
    // file. The drive's data written from a file are not the file's: of that
    // file only its folder is offered.
    wxFileName proposed(GetFilename());
    // Only the name is cleared, so the folder survives and the block below proposes a new name in
    // it.
    if (HoldsDriveDataOfOtherFile())
        proposed.SetFullName(wxString());
    if (proposed.GetFullName().empty())
    {
        // A valid port shown as "COM3" with the default extension "abc" proposes "COM3.abc"; a
        // document without a port uses its title.
        const wxString drive = GetDevicePort().IsValid() ? GetDevicePort().GetDisplayName() : GetTitle();
        proposed.SetName(drive);
        proposed.SetExt(docTemplate->GetDefaultExtension());
    }
    if (proposed.GetPath().empty())
        proposed.SetPath(manager->GetLastDirectory());
    // With a manager of another class the cast gives null, and the dialog gets an empty title.
    auto* kqManager = wxDynamicCast(manager, kqx::DocManager);
    wxString path = kqx::ShowSaveAsFileDialog(GetDocumentWindow(), kqManager ? kqManager->GetSaveAsDialogTitle() : wxString(),
                                              proposed.GetFullPath(), wildcard, wxString(), "filedlg");
    if (path.empty())
        return false;
    // The extension is settled before the path is used, so the file written, the title and the
    // history entry all agree.
    if (!docTemplate->GetDefaultExtension().empty())
        path = kqx::WithTypeExtension(path, "*." + docTemplate->GetDefaultExtension());
    const wxFileName chosen(path);
    // Saving comes before the renaming: after a failure the document must not carry the name of a
    // file that was not written.
    if (!OnSaveDocument(path))
        return false;
    SetTitle(chosen.GetFullName());
    SetFilename(path, true);
    manager->SetLastDirectory(chosen.GetPath());
    // The history takes only paths that this template would open again.
    if (docTemplate->FileMatchesTemplate(path))
        manager->AddFileToHistory(path);
    return true;
}

// Decides whether edits are worth a question. In a state such as StateReading the data are
// incomplete, so the document closes without asking.
bool InverterDocument::AsksToSave() const
{
    if (m_state == StateReady)
        return true;
    // A document whose reconnect failed keeps its data and its edits.
    return m_readyBeforeConnect && (m_state == StateNotConnected || m_state == StateOtherFamily);
}

// All four conditions must hold. Once one fails, for example because the document has been saved,
// its file name counts as its own again.
bool InverterDocument::HoldsDriveDataOfOtherFile() const
{
    return IsConnected() && m_state == StateReady && !GetDocumentSaved() && !GetFilename().empty();
}

// Returning true lets the close go on. A document that AsksToSave rules out returns early and
// keeps its modified mark.
bool InverterDocument::OnSaveModified()
{
    if (!AsksToSave())
        return true;
    if (IsModified())
    {
        using namespace DocumentText;
        const wxString action = ActionClose.GetText();
        const wxString caption = SaveTitle.Format2(action, wxTheApp ? wxTheApp->GetAppName() : wxString());
        const wxString name = wxFileName(GetFilename()).GetFullName();
        // The drive's name counts only while it is still the file name; after SaveAs the two
        // differ and the question names the file.
        const bool drive = !m_driveName.empty() && GetFilename() == m_driveName;
        // The drive question has precedence. A nameless document, or one whose file holds other
        // values than the drive's, is asked about as new, and the rest are asked about by file
        // name.
        const wxString message = drive ? SaveQuestionDrive.Format1(m_driveName)
                                 : name.empty() || HoldsDriveDataOfOtherFile() ? SaveQuestionNew.GetText()
                                                                               : SaveQuestion.Format1(name);
        const int answer = kqx::ShowMessageBoxThreeButtons(
            GetDocumentWindow(), message, caption, kqx::MsgIconQuestion | kqx::MsgCustom3Closes,
            SaveAnd.Format1(action), wxID_CLOSE, DiscardAnd.Format1(action), kqx::StdText::ButtonAbort.GetText());
        if (answer == wxID_SAVE)
        {
            // A failed or cancelled save vetoes the close, so the edits are not lost.
            if (!Save())
                return false;
        }
        else if (answer != wxID_CLOSE)
            return false;
    }
    // Reached after a save, after a discard and when nothing was modified. Clearing the mark here
    // keeps discarded edits from raising the question again.
    ClearModifiedAndNotify();
    return true;
}

void InverterDocument::NameAfterDrive(const wxString& name)
{
    // Both must be set to the same text, because OnSaveModified recognises a drive's document by
    // comparing them.
    m_driveName = name;
    SetFilename(name, true);
}

// Port "COM3" and file "a.abc" give "COM3|a.abc"; the port alone gives "COM3", the file alone
// "a.abc".
wxString InverterDocument::GetUserReadableName() const
{
    const wxString fileName = wxFileName(GetFilename()).GetFullName();
    // A port without a name (the simulator's) adds no separator in front of the file name.
    const wxString portName = IsConnected() ? m_port.GetDisplayName() : wxString();
    if (!portName.empty())
        return fileName.empty() ? portName : portName + "|" + fileName;
    return fileName.empty() ? DocumentText::NewFile.GetText() : fileName;
}

wxWindow* InverterDocument::GetDocumentWindow() const
{
    // The first view's frame serves as parent for dialogs, so callers must accept null when no
    // view is open.
    const wxView* view = GetFirstView();
    return view ? view->GetFrame() : nullptr;
}

int32_t InverterDocument::GetDocumentAccessLevel() const
{
    return GetApplicationAccessLevel();
}

bool InverterDocument::HasParameter(uint32_t id) const
{
    return m_parameters && m_parameters->Has(id);
}

bool InverterDocument::HasParameterProperty(uint32_t id, const wxString& key) const
{
    return m_parameters && m_parameters->HasProperty(id, key);
}

bool InverterDocument::IsParameterPropertyModified(uint32_t id, const wxString& key) const
{
    return m_parameters && m_parameters->IsPropertyModified(id, key);
}

kq::TypedValue InverterDocument::GetParameterValue(uint32_t id, const wxString& key, const kq::TypedValue& def) const
{
    return m_parameters ? m_parameters->GetValue(id, key, def) : def;
}

bool InverterDocument::GetParameterBool(uint32_t id, const wxString& key, bool def) const
{
    return m_parameters ? m_parameters->GetBool(id, key, def) : def;
}

int32_t InverterDocument::GetParameterLong(uint32_t id, const wxString& key, int32_t def) const
{
    return m_parameters ? m_parameters->GetLong(id, key, def) : def;
}

uint32_t InverterDocument::GetParameterULong(uint32_t id, const wxString& key, uint32_t def) const
{
    return m_parameters ? m_parameters->GetULong(id, key, def) : def;
}

double InverterDocument::GetParameterDouble(uint32_t id, const wxString& key, double def) const
{
    return m_parameters ? m_parameters->GetDouble(id, key, def) : def;
}

wxString InverterDocument::GetParameterString(uint32_t id, const wxString& key, const wxString& def) const
{
    return m_parameters ? m_parameters->GetString(id, key, def) : def;
}

bool InverterDocument::IsParameterPropertyTypeName(uint32_t id, const wxString& key, const wxString& typeName) const
{
    return m_parameters && m_parameters->HasTypeName(id, key, typeName);
}

bool InverterDocument::HasParameterPropertyOfType(uint32_t id, const wxString& key, uint32_t type) const
{
    return m_parameters && m_parameters->HasType(id, key, type);
}

bool InverterDocument::ArePropertiesEqual(uint32_t id, const wxString& key1, const wxString& key2) const
{
    const kqx::ParameterObject* parameter = m_parameters ? m_parameters->Find(id) : nullptr;
    // A missing parameter counts as unequal, even when both keys are the same.
    return parameter && parameter->ArePropertiesEqual(key1, key2, 0.0, FLT_MIN);
}

// Without a parameter set this reports success and leaves the map untouched, unlike the presence
// tests, which answer false.
bool InverterDocument::CopyPropertyToMap(uint32_t id, const wxString& sourceKey, kq::PropertyMap& map,
                                         const wxString& key) const
{
    return !m_parameters || m_parameters->CopyPropertyToMap(map, key, id, sourceKey);
}

bool InverterDocument::CopySamePropertyToMap(uint32_t id, const wxString& key, kq::PropertyMap& map) const
{
    return !m_parameters || m_parameters->CopyPropertyToMap(map, key, id);
}

wxString InverterDocument::GetLabel(uint32_t id) const
{
    return GetParameterString(id, Label, wxString());
}

wxString InverterDocument::GetUnit(uint32_t id) const
{
    return GetParameterString(id, Unit, wxString());
}

int32_t InverterDocument::GetPrecision(uint32_t id) const
{
    return GetParameterLong(id, Prec, 0);
}

kqx::ParameterObjectRPNCalcVar& InverterDocument::GetCalcVariables() const
{
    return m_parameters->GetCalcVariables();
}

bool InverterDocument::IsValueClassPresent(uint32_t valueClass) const
{
    return m_parameters && m_parameters->HasValueClass(valueClass);
}

bool InverterDocument::HasActualValues() const
{
    return IsValueClassPresent(ActualValueClass);
}

bool InverterDocument::HasParameters() const
{
    return IsValueClassPresent(ParameterClass);
}

bool InverterDocument::HasErrorState() const
{
    return HasParameter(ErrorStateId);
}

bool InverterDocument::HasDeviceInfo() const
{
    return IsValueClassPresent(DeviceInfoClass);
}

bool InverterDocument::HasControlParameters() const
{
    return IsValueClassPresent(ControlValueClass);
}

bool InverterDocument::HasLookupTable() const
{
    // A header without rows, or rows without a header, is not taken for a table.
    return IsValueClassPresent(LookupHeaderClass) && IsValueClassPresent(LookupRowClass);
}

bool InverterDocument::HasParametersOrMmi() const
{
    return IsValueClassPresent(ParameterClass) || IsValueClassPresent(MmiClass);
}

bool InverterDocument::CanShowOscilloscope() const
{
    // A recorded trace can be shown without a drive, so existing scope data are enough.
    return IsConnected() || m_scopeData;
}

void InverterDocument::SetAutoWrite(bool autoWrite)
{
    m_autoWrite = autoWrite;
    UpdateAllViews();
}

int32_t InverterDocument::GetEffectiveAccessLevel() const
{
    // The base document level equals the application's, so the minimum matters only where a family
    // overrides it: application 3 and document 2 give 2.
    return std::min(GetApplicationAccessLevel(), GetDocumentAccessLevel());
}

bool InverterDocument::IsParameterReadable(uint32_t id) const
{
    // A parameter without a read level counts as 0, so it is readable from level 0 on.
    return GetParameterLong(id, PwlRd, 0) <= GetApplicationAccessLevel();
}

bool InverterDocument::IsParameterWritable(uint32_t id) const
{
    const int32_t level = GetApplicationAccessLevel();
    // With application level 3, a document requiring 4 blocks every write; one requiring 2 leaves
    // it to the parameter, where a write level of 3 passes and 4 does not.
    return level >= GetDocumentAccessLevel() && GetParameterLong(id, PwlWr, UnwrittenLevel) <= level;
}

wxString InverterDocument::GetDeviceErrorText(int32_t code) const
{
    return m_templates ? m_templates->GetErrorText(code) : wxString();
}

wxString InverterDocument::GetActualStateText(int32_t code) const
{
    return m_templates ? m_templates->GetStateText(code) : wxString("?");
}

void InverterDocument::SetTemplates(std::unique_ptr<InverterParameterTemplates> templates)
{
    // The assignment destroys the previous templates, so the set must receive the new pointer
    // before anything reads from it. A null argument passes null on.
    m_templates = std::move(templates);
    if (m_parameters)
        m_parameters->SetTemplates(m_templates.get());
}

void InverterDocument::ReloadTemplates()
{
    // The templates reload first, since the refresh below copies from them; the other order would
    // bring back the old texts.
    if (m_templates)
        m_templates->Reload(GetDocumentWindow());
    if (m_parameters)
        m_parameters->RefreshFromTemplates();
}

bool InverterDocument::GetDocumentPropertyBool(const wxString& key, bool def) const
{
    return m_properties.GetBool(key, def);
}

double InverterDocument::GetDocumentPropertyDouble(const wxString& key, double def) const
{
    return m_properties.GetDouble(key, def);
}

void InverterDocument::SetDocumentProperty(const wxString& key, const kq::TypedValue& value)
{
    // Creates the property when it is missing and overwrites it otherwise.
    m_properties.SetValue(key, value, kq::CreateOrSet);
}

void InverterDocument::StampUserLevel()
{
    if (!m_parameters)
        return;
    // The first call may have to create the stamp parameter; the second only sets a property on
    // it, so their order matters.
    m_parameters->CreateAndSetProperty(UserLevelStampId, PwlUser, kq::TypedValue(GetEffectiveAccessLevel()),
                                       kq::CreateOrSet, nullptr);
    m_parameters->SetProperty(UserLevelStampId, Value, kq::TypedValue(0), kq::CreateOrSet, nullptr);
}
