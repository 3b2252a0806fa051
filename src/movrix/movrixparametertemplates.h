// The first family's templates: one template set for the whole program, shared
// by every instance and loaded once from the CSV files beside the program (the
// value information, the developer's actual values at access level 4 and up,
// the device texts in the program's language with the customer's overrides,
// the EtherCAT process-data types), then completed by built-in templates of
// the control values. A language change makes the next use load again.
//
// Loaded and read on the GUI thread only.
#pragma once
#include "core/inverterparametertemplates.h"

class MovrixParameterTemplates : public InverterParameterTemplates
{
public:
    // Loads the set unless it is loaded; messages go to the parent (may be null).
    explicit MovrixParameterTemplates(wxWindow* parent = nullptr);

    // The group text of the number, from whatever is loaded.
    wxString GetGroupText(int32_t number) override;
    // Checks a set after its device text file was read: every fixed value of
    // the status blocks and control values must exist, and every actual value
    // and block value must have a label (the default label stands in, with a
    // message). One error box lists what is missing.
    void CheckTemplates(wxWindow* parent, const wxString& path, kqx::ParameterObjectVector& set) override;
    void Reload(wxWindow* parent) override;
    kqx::ParameterObjectVector& GetTemplateVector() override;
    // The drive state text of 0-6, else E8001 with the number.
    wxString GetStateText(int32_t number) override;
    // Appends the actual values that a drive of the firmware version word has
    // (0xFFFFFFFF, read as -1 here: every one).
    void CollectActualValueIds(kqx::ValueIdList& list, int32_t version) override;
    // The drive's error text of the number; E8001 for 0 and numbers beyond
    // the list. Some errors tell only the service staff what went wrong: below
    // their access level they read as error 5.
    wxString GetErrorText(int32_t number) override;

    // Loads the set unless it is loaded; the flag is set first, so a load that
    // met errors is not repeated on every use.
    void Load(wxWindow* parent);
    // The next use loads again (after the program's language changed).
    static void ResetLoaded();
    // Reads just the labels of the device texts in another language into the
    // set and checks it; false when no device text file offers the language.
    bool LoadDeviceTextsFrom(wxWindow* parent, kqx::ParameterObjectVector& set, const wxString& languageId);
    static wxArrayString ListDeviceTextLanguages();

private:
    void LoadNow(wxWindow* parent);
};
