/*
 * Builds display rows for a list of parameter ids by reading number, label and both values from
 * the document's parameter set.
 */
#include "core/parvaluelist.h"

#include "common.wx/parameters/parameterkeys.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"

namespace
{
using namespace kqx::ParamKey;

wxString ValueText(const InverterParameterObjectVector& set, uint32_t id, const wxString& key)
{
    // The stored text goes in as the last argument, to stand in where no value table text applies.
    return set.GetValueTableText(id, key, set.GetString(id, key, wxString()));
}
}

std::vector<ParValueRow> BuildParValueRows(const InverterDocument& document, const kqx::ValueIdList& ids)
{
    std::vector<ParValueRow> rows;
    const InverterParameterObjectVector* set = document.GetParameters();
    // A document without parameters gives an empty list.
    if (!set)
        return rows;
    for (uint32_t id : ids)
    {
        // Ids that the set lacks are skipped, so a row's position may differ from the id's
        // position in ids.
        if (!set->Has(id))
            continue;
        rows.push_back({id, set->GetString(id, MovrixId, wxString()), set->GetString(id, Label, wxString()),
                        ValueText(*set, id, Value), ValueText(*set, id, Value2)});
    }
    return rows;
}
