// The rows of a short list of parameters with their two data-set values, as
// the different-values dialog shows them: number, name, value and second
// value as texts (a value with a value table shows its text).
#pragma once
#include "common.wx/parameters/valueidlist.h"

#include <wx/string.h>

#include <vector>

class InverterDocument;

struct ParValueRow
{
    uint32_t id = 0;
    wxString number;
    wxString name;
    wxString value;
    wxString value2;
};

// One row per listed id that the document holds, in the list's order.
std::vector<ParValueRow> BuildParValueRows(const InverterDocument& document, const kqx::ValueIdList& ids);
