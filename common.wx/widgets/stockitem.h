// Labels, menu help strings and accelerators of the toolkit's standard command
// ids (OK, Cancel, Open, Save, ...). OK, Cancel, Apply, Yes, No, Close, Save,
// Undo, Next and Back are the program's language texts and follow the language
// the user chose; the others are English texts passed through the toolkit's
// translation. The program's own dialogs and menus take their stock labels
// from here: the shared toolkit library keeps its own functions on Linux.
#pragma once
#include <wx/accel.h>
#include <wx/stockitem.h>
#include <wx/string.h>

namespace kqx
{
// True exactly for the ids that have a label here.
bool IsStockID(int id);
// The label; flags as the toolkit's: wxSTOCK_WITH_MNEMONIC keeps the "&"
// markers, wxSTOCK_WITH_ACCELERATOR appends a tab and the accelerator. Empty
// (and an assertion) for an id without a label.
wxString GetStockLabel(int id, long flags = wxSTOCK_WITH_MNEMONIC);
// Menu help strings; empty for other clients and ids.
wxString GetStockHelpString(int id, wxStockHelpStringClient client = wxSTOCK_MENU);
// Ctrl with a letter for the ids that have one; an empty (not valid) entry otherwise.
wxAcceleratorEntry GetStockAccelerator(int id);
// True when the label is empty or the id's stock label, with or without "&".
bool IsStockLabel(int id, const wxString& label);
}
