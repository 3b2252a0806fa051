// A number that the user typed into a cell, read with either decimal mark
// whatever the locale, as the entry validators accept it; NaN when the text
// is no number.
#pragma once
#include <wx/string.h>

double ParseEditedNumber(wxString text);
