// The templates of the second family's E series, read from "devicetexts3.csv"
// and "customdevicetexts3.csv".
#pragma once
#include "nubraxo/nubraxoseriestemplates.h"

class NubraxoEParameterTemplates : public NubraxoSeriesTemplates
{
public:
    // Loads the series' set unless it is loaded; messages go to the parent (may be null).
    explicit NubraxoEParameterTemplates(wxWindow* parent = nullptr);

    // Every actual value (class 6) of the templates; the version word does not matter.
    void CollectActualValueIds(kqx::ValueIdList& list, int32_t version) override;

    // The next use loads again (after the program's language changed).
    static void ResetLoaded();
};
