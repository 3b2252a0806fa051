// What the parameter grid keeps of an edit that the document refused, until
// its handler marks the cell and shows the document's error text.
#pragma once
#include <wx/string.h>

#include <cfloat>
#include <cstdint>

struct ParameterChangeReceipt
{
    // The document's result code of the refused change; 1 when the entered text was no number.
    int32_t resultCode = 0;
    // The property key of the edited column.
    wxString key;
    uint32_t parameterId = 0;
    int32_t count = 1;
    double minimum = -DBL_MAX;
    double maximum = DBL_MAX;
    uint32_t flags = 0;

    // Back to the initial values.
    void Clear() { *this = ParameterChangeReceipt(); }
};
