// A family's template provider for the core tests: a template set and the
// three text lists, filled by the test or by the device text reader.
#pragma once
#include "common.wx/parameters/parameterobjectvector.h"
#include "core/inverterparametertemplates.h"

class TestTemplates : public InverterParameterTemplates
{
public:
    wxString GetGroupText(int32_t number) override
    {
        for (const KeyedText& entry : keyedTexts)
            if (entry.number == number)
                return entry.text;
        return wxString();
    }
    void CheckTemplates(wxWindow*, const wxString& path, kqx::ParameterObjectVector&) override
    {
        checkedPaths.Add(path);
    }
    void Reload(wxWindow*) override {}
    kqx::ParameterObjectVector& GetTemplateVector() override { return templates; }
    wxString GetStateText(int32_t number) override { return GetTextAt(stateTexts, number, "?"); }
    void CollectActualValueIds(kqx::ValueIdList&, int32_t) override {}
    wxString GetErrorText(int32_t number) override { return GetTextAt(errorTexts, number, "?"); }

    kqx::ParameterObjectVector templates;
    wxArrayString errorTexts;
    wxArrayString stateTexts;
    KeyedTextList keyedTexts;
    wxArrayString checkedPaths;
};
