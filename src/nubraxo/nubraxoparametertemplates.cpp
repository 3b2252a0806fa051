/*
 * Ties the standard series to one set that is built on first use and shared by all instances. Ids
 * are collected from it after a load that shows no messages to a parent.
 */
#include "nubraxo/nubraxoparametertemplates.h"

#include "core/movrixactualvaluesfilter.h"

namespace
{
NubraxoSeriesTemplates::SharedSet& StandardSet()
{
    static NubraxoSeriesTemplates::SharedSet shared(false);
    return shared;
}
}

NubraxoParameterTemplates::NubraxoParameterTemplates(wxWindow* parent) : NubraxoSeriesTemplates(StandardSet(), parent)
{
}

void NubraxoParameterTemplates::CollectActualValueIds(kqx::ValueIdList& list, int32_t version)
{
    Load(nullptr);
    const MovrixActualValuesFilter filter(static_cast<uint32_t>(version));
    Shared().templates.CollectIds(list, &filter);
}

void NubraxoParameterTemplates::ResetLoaded()
{
    // Only the flag changes: the old templates stay readable until the next Load empties the set.
    StandardSet().loaded = false;
}
