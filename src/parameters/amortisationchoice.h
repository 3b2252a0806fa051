// The customer's amortisation configurations as "custom1/choices.xml" lists
// them, and what the set-up dialog's three boxes offer of them, without any
// window: the loads, the machine types of a load and the powers of a load and
// machine type.
#pragma once
#include <wx/string.h>

#include <vector>

struct AmortisationChoice
{
    wxString load;         // resolved language-text reference
    wxString machineType;  // resolved language-text reference
    double power = 0.0;    // kW; 0 when absent or not a number
    wxString powerText;    // "%.2f kW" in the current number format
    wxString file;         // the document in "custom1"
    wxString machineParameterFile;
    wxString loadParameterFile;
};

namespace AmortisationChoices
{
// The folder beside the program that holds the customer's files.
extern const wchar_t* const Folder;

// The choices of a choices file in file order. A missing file gives none and
// no error; a malformed one gives none and the E1001 message in *error.
std::vector<AmortisationChoice> Load(const wxString& path, wxString* error);
// The power as the power box shows it.
wxString FormatPower(double kilowatts);

// Every distinct load (without regard to case) in order of first appearance.
std::vector<wxString> Loads(const std::vector<AmortisationChoice>& choices);
// The distinct machine types of the choices with exactly that load.
std::vector<wxString> MachineTypes(const std::vector<AmortisationChoice>& choices, const wxString& load);
// The indices of the choices with exactly that load and machine type, in list
// order: one power box entry each, repeats kept.
std::vector<size_t> Powers(const std::vector<AmortisationChoice>& choices, const wxString& load,
                           const wxString& machineType);

// A file of the customer folder named relative to the program's folder.
wxString RelativeName(const wxString& name);
// The full name of a file in the customer folder beside the program.
wxString CustomerFile(const wxString& name);
// The help page for a language id: "help/amortisation.<id>.html", else
// "help/amortisation.en.html", whichever exists first; empty when neither.
wxString HelpPage(const wxString& languageId);
}
