/*
 * Reads the customer's choices from an XML file into one flat list and narrows that list step by
 * step: Loads gives the loads, MachineTypes the types of one load, and Powers the entries for a
 * load and type. Powers returns positions in the list it was given, so they hold only as long as
 * that list stays unchanged. The remaining functions build file names in the customer folder and
 * pick the help page.
 */
#include "parameters/amortisationchoice.h"

#include "common.wx/files/combinefilename.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/text/clocaleguard.h"
#include "common.wx/text/kqxrestext.h"
#include "core/parametertexts.h"

#include <wx/filename.h>

#include <algorithm>

namespace AmortisationChoices
{
const wchar_t* const Folder = L"custom1";

namespace
{
// An absent attribute and an empty one look the same to the caller.
wxString Attribute(const XmlNode& node, const wchar_t* name)
{
    const wxString* value = node.FindAttribute(name);
    return value ? *value : wxString();
}

// The whole text must be a number with a decimal point: "7.5" gives 7.5, while "7,5" or an empty
// text gives 0.
double ReadPower(const wxString& text)
{
    double power = 0.0;
    return text.ToCDouble(&power) ? power : 0.0;
}
}

std::vector<AmortisationChoice> Load(const wxString& path, wxString* error)
{
    std::vector<AmortisationChoice> choices;
    // *error is left as it was here and on success, so a caller that tests it must clear it first.
    if (!wxFileName::FileExists(path))
        return choices;
    XmlParseResult result;
    const XmlNode root = XmlNode::ParseFile(path, L"Amortisation", &result);
    // An unmatched end tag is only a warning, and the entries are still used if the root was
    // found. Any other code, or an empty root, discards the file as a whole.
    if (root.IsEmpty() || (result.code != XmlNoError && result.code != XmlUnmatchedEndTagWarning))
    {
        if (error)
            *error = ParameterText::ErrorXmlFile.Format4(path, wxString::Format("%d", result.line),
                                                         wxString::Format("%d", result.column),
                                                         XmlErrorText(result.code));
        return choices;
    }
    const XmlNode list = root.FindChild(L"Choices");
    if (list.IsEmpty())
        return choices;
    {
        // The C number format applies only inside this block. The guard must end before the powers
        // are formatted below, otherwise they would lose the user's decimal separator.
        kq::CLocaleGuard cNumbers(LC_NUMERIC);
        int position = 0;
        // position carries the search from one call to the next; without it each call would find
        // the first choice again.
        for (XmlNode node = list.FindChild(L"choice", &position); !node.IsEmpty();
             node = list.FindChild(L"choice", &position))
        {
            AmortisationChoice choice;
            choice.load = kqx::ResText::ResolveReference(Attribute(node, L"load"));
            choice.machineType = kqx::ResText::ResolveReference(Attribute(node, L"type"));
            choice.power = ReadPower(Attribute(node, L"power"));
            choice.file = Attribute(node, L"file");
            choice.machineParameterFile = Attribute(node, L"machineparameter");
            choice.loadParameterFile = Attribute(node, L"loadparameter");
            choices.push_back(choice);
        }
    }
    // Runs outside the guard's block: 7.5 becomes "7.50 kW" or "7,50 kW", depending on the current
    // locale.
    for (AmortisationChoice& choice : choices)
        choice.powerText = FormatPower(choice.power);
    return choices;
}

wxString FormatPower(double kilowatts)
{
    return wxString::Format("%.2f kW", kilowatts);
}

std::vector<wxString> Loads(const std::vector<AmortisationChoice>& choices)
{
    // The first spelling is kept: "Pump" followed by "pump" gives the single entry "Pump".
    std::vector<wxString> loads;
    for (const AmortisationChoice& choice : choices)
        if (std::none_of(loads.begin(), loads.end(),
                         [&](const wxString& load) { return load.IsSameAs(choice.load, false); }))
            loads.push_back(choice.load);
    return loads;
}

std::vector<wxString> MachineTypes(const std::vector<AmortisationChoice>& choices, const wxString& load)
{
    std::vector<wxString> types;
    for (const AmortisationChoice& choice : choices)
        if (choice.load == load && std::find(types.begin(), types.end(), choice.machineType) == types.end())
            types.push_back(choice.machineType);
    return types;
}

std::vector<size_t> Powers(const std::vector<AmortisationChoice>& choices, const wxString& load,
                           const wxString& machineType)
{
    // Returns positions rather than texts, so that the caller can reach the file names of the
    // chosen entry. If entries 0 and 2 match, the result is {0, 2}, even when both have the same
    // power.
    std::vector<size_t> indices;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].load == load && choices[i].machineType == machineType)
            indices.push_back(i);
    return indices;
}

wxString RelativeName(const wxString& name)
{
    return wxString(Folder) + "/" + name;
}

wxString CustomerFile(const wxString& name)
{
    return kq::CombineFileName(kq::ProgramFolder::Get() + wxFILE_SEP_PATH, RelativeName(name));
}

wxString HelpPage(const wxString& languageId)
{
    // For "de" the German page is tried first, then the English one. The caller has to handle the
    // empty result when neither exists.
    for (const wxString& id : {languageId, wxString("en")})
    {
        const wxString page = CustomerFile("help/amortisation." + id + ".html");
        if (wxFileName::FileExists(page))
            return page;
    }
    return wxString();
}
}
