// InverterDocument: factory settings, customer parameters and the schematic.
#include "core/inverterdocument.h"

#include "common.wx/files/combinefilename.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/files/safefilewriter.h"
#include "common.wx/formulas/rpncalc.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/communicationtiming.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "common.wx/ui/errorlog.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "core/parametertexts.h"

#include <wx/filename.h>

using namespace kqx::ParamKey;

namespace
{
// The same id supplies the SOFTWARE line of the device report.
const uint32_t SoftwareVersionTextId = 0xC0001;

// Marks a text of the right length whose digits cannot be read. SetFactorySettingsFile treats it
// like 0, as an unknown version.
const uint32_t NoVersion = 0xFFFFFFFF;
const wchar_t* const FactorySettingsKey = L"FactorySettings";
const wchar_t* const CustomParameterRoot = L"CustomParameterVector";
const wchar_t* const StandardSchematic = L"schematics/standard.xml";
const wchar_t* const MovrixSchematic = L"schematics/cockpit.xml";
const wchar_t* const NubraxoASchematic = L"schematics/cockpit2.xml";
const wchar_t* const NubraxoBSchematic = L"schematics/cockpit3.xml";
bool IsFactoryDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Holds only for a character that IsFactoryDigit has accepted; anything below '0' would wrap round
// to a huge unsigned number.
uint32_t DigitOf(wxUniChar c)
{
    return c.GetValue() - '0';
}

wxString ProgramFilePath(const wxString& relativeName)
{
    return kq::CombineFileName(kq::ProgramFolder::Get() + wxFILE_SEP_PATH, relativeName);
}

// The empty name is turned down first, because joined to the program folder it would name no file
// of its own. SelectSchematic relies on this for a choice it has not made.
bool ExistsBesideProgram(const wxString& relativeName)
{
    return !relativeName.empty() && wxFileName::FileExists(ProgramFilePath(relativeName));
}
}

// Packs the major version into the upper 16 bits and the minor into the lower 16: "12.34" gives
// 0x000C0022. A text that is not five characters long leaves m_deviceVersion as it was.
void InverterDocument::DeriveDeviceVersion()
{
    const wxString text = GetParameterString(SoftwareVersionTextId, Value, wxString());
    if (text.length() != 5)
        return;
    // Two digits of the major version, a separator, two of the minor version.
    uint32_t version = IsFactoryDigit(text[0]) ? DigitOf(text[0]) * 10 * 0x10000 : 0;
    // A first character that is no digit counts as zero, so " 1.05" gives 0x00010005. The other
    // three digits are required, and the separator is not tested.
    if (IsFactoryDigit(text[1]) && IsFactoryDigit(text[3]) && IsFactoryDigit(text[4]))
        version += DigitOf(text[1]) * 0x10000 + DigitOf(text[3]) * 10 + DigitOf(text[4]);
    else
        version = NoVersion;
    m_deviceVersion = version;
}

// Works from m_deviceVersion, so DeriveDeviceVersion has to run first. 0x00010005 becomes
// "01.05.default".
void InverterDocument::SetFactorySettingsFile()
{
    const bool known = m_deviceVersion != 0 && m_deviceVersion != NoVersion;
    m_factorySettingsFile.clear();
    if (known)
    {
        const wxString name =
            wxString::Format("%02u.%02u.default", unsigned(m_deviceVersion >> 16), unsigned(m_deviceVersion & 0xFFFF));
        m_factorySettingsFile = kq::ProgramFolder::File("files", name);
    }
    // The property is written in both cases and says whether the version is known, not whether the
    // settings file exists.
    SetDocumentProperty(FactorySettingsKey, kq::TypedValue(known));
}

// A missing file is passed over in silence, while one that cannot be parsed is reported with its
// line and column.
void InverterDocument::LoadCustomParameterVector(wxWindow* parent, const wxString& relativeName)
{
    if (!parent && GetFirstView())
        parent = GetDocumentWindow();
    const wxString path = ProgramFilePath(relativeName);
    if (!m_parameters || !wxFileName::FileExists(path))
        return;
    XmlParseResult result;
    const XmlNode root = XmlNode::ParseFile(path, CustomParameterRoot, &result);
    // An unmatched end tag is tolerated as long as the parser still delivered a root element.
    if (root.IsEmpty() || (result.code != XmlNoError && result.code != XmlUnmatchedEndTagWarning))
    {
        const wxString message = ParameterText::ErrorXmlFile.Format4(
            path, wxString::Format("%d", result.line), wxString::Format("%d", result.column), XmlErrorText(result.code));
        kqx::ShowErrorMessageBox(parent, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
        return;
    }
    m_parameters->LoadFromXml(root);
    // Runs after the load, so that values taken from the file do not stay marked as modified.
    m_parameters->ClearModifiedInList(nullptr);
    JoinTextParameter();
}

void InverterDocument::SelectSchematic()
{
    wxString chosen;
    if (IsConnected())
    {
        // The three tests are independent, so the last one that matches decides.
        if (IsMovrixDocument())
            chosen = MovrixSchematic;
        if (IsNubraxoVariantA())
            chosen = NubraxoASchematic;
        if (IsNubraxoVariantB())
            chosen = NubraxoBSchematic;
    }
    // Covers both an unset choice and a special schematic that is not installed.
    if (!ExistsBesideProgram(chosen))
        chosen = StandardSchematic;
    // The stored name stays relative to the program folder. It is empty when even the standard
    // schematic is missing.
    m_schematicFile = ExistsBesideProgram(chosen) ? wxFileName(chosen) : wxFileName();
}

// Unlike SelectSchematic this has no fallback: a name without a file keeps the current schematic.
void InverterDocument::SetSchematicFile(const wxString& relativeName)
{
    if (ExistsBesideProgram(relativeName))
        m_schematicFile = wxFileName(relativeName);
}
