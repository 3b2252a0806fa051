// What the second family's two template providers share: each series keeps one
// program-wide template set, loaded once from its device-text files (in the
// program's first language, en_US, which every device-text file offers) and
// completed by the family's control values and by the naming pass, which gives
// every parameter and actual value its display name ("P-16", "P1-05",
// "P0-13[2]"), its group, its place in the group and its access levels from
// its number. The providers hold no data of their own: every instance of a
// series works on the series' set.
//
// Loaded and read on the GUI thread only.
#pragma once
#include "core/inverterparametertemplates.h"

#include "common.wx/parameters/parameterobjectvector.h"

class NubraxoSeriesTemplates : public InverterParameterTemplates
{
public:
    // One series' program-wide set and its text lists.
    struct SharedSet
    {
        explicit SharedSet(bool series) : eSeries(series) {}

        const bool eSeries;
        bool loaded = false;
        kqx::ParameterObjectVector templates;
        wxArrayString errorTexts;
        wxArrayString stateTexts;
        KeyedTextList groupTexts;
    };

    // The first number of a drive state that the program does not know.
    static constexpr int32_t StateCount = 9;

    // The group text of the number, from whatever is loaded.
    wxString GetGroupText(int32_t number) override;
    // Nothing to check: the naming pass completes whatever was read.
    void CheckTemplates(wxWindow*, const wxString&, kqx::ParameterObjectVector&) override {}
    void Reload(wxWindow* parent) override;
    kqx::ParameterObjectVector& GetTemplateVector() override;
    // The state texts 0 to 8, else E8001 with the number.
    wxString GetStateText(int32_t number) override;
    // The drive's error text of the number; E8001 beyond the list.
    wxString GetErrorText(int32_t number) override;

    bool IsESeries() const { return m_shared.eSeries; }

    // The family's control values and fixed access levels, the same for both series.
    static void PrepareNubraxoTemplateExtras(kqx::ParameterObjectVector& set);
    // Names, groups, group places and access levels of every template by its number.
    static void NameNubraxoTemplates(kqx::ParameterObjectVector& set, bool eSeries);

protected:
    // Loads the set unless it is loaded.
    NubraxoSeriesTemplates(SharedSet& shared, wxWindow* parent);
    void Load(wxWindow* parent);
    SharedSet& Shared() const { return m_shared; }

private:
    void LoadNow(wxWindow* parent);

    SharedSet& m_shared;
};
