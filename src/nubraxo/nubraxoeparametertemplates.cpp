/*
 * Holds one function-local static set that the E-series template objects share, so clearing its
 * loaded flag in ResetLoaded affects all of them.
 */
#include "nubraxo/nubraxoeparametertemplates.h"

#include "nubraxo/nubraxoactualvaluesfilter.h"

namespace
{
NubraxoSeriesTemplates::SharedSet& ESet()
{
    static NubraxoSeriesTemplates::SharedSet shared(true);
    return shared;
}
}

NubraxoEParameterTemplates::NubraxoEParameterTemplates(wxWindow* parent) : NubraxoSeriesTemplates(ESet(), parent)
{
}

void NubraxoEParameterTemplates::CollectActualValueIds(kqx::ValueIdList& list, int32_t)
{
    // The set may have been reset since construction, so it is loaded before ids are collected.
    Load(nullptr);
    const NubraxoActualValuesFilter filter;
    Shared().templates.CollectIds(list, &filter);
}

void NubraxoEParameterTemplates::ResetLoaded()
{
    ESet().loaded = false;
}
