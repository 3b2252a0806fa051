// The templates of the second family's standard series, read from
// "devicetexts2.csv" and "customdevicetexts2.csv".
#pragma once
#include "nubraxo/nubraxoseriestemplates.h"

class NubraxoParameterTemplates : public NubraxoSeriesTemplates
{
public:
    // Loads the series' set unless it is loaded; messages go to the parent (may be null).
    explicit NubraxoParameterTemplates(wxWindow* parent = nullptr);

    // The actual values of the drive's firmware version word, as the first family filters them.
    void CollectActualValueIds(kqx::ValueIdList& list, int32_t version) override;

    // The next use loads again (after the program's language changed).
    static void ResetLoaded();
};
