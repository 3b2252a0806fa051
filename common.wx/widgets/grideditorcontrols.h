// A grid keeps the control of each editor it opened, hidden, inside the
// window that scrolls its cells. GTK moves every child of a scrolled window,
// hidden ones too, and complains of each hidden one at every scroll
// ("gtk_widget_set_allocation: assertion ... failed"). The controls are let go
// once their edit has ended; the grid creates them anew for the next edit.
#pragma once

class wxGrid;

namespace kqx
{
// From now on, the editor's control of a cell whose edit ended is destroyed
// once the grid has taken its value.
void DropEditorControlsAfterEdits(wxGrid* grid);
}
