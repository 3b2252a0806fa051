#include "common.wx/widgets/grideditorcontrols.h"

#include <wx/grid.h>

namespace kqx
{
namespace
{
void DropEditorControl(wxGrid* grid, int row, int column)
{
    // A new edit may have begun meanwhile: its control is in use.
    if (grid->IsCellEditControlEnabled() || row < 0 || column < 0 || row >= grid->GetNumberRows() ||
        column >= grid->GetNumberCols())
        return;
    wxGridCellEditor* editor = grid->GetCellEditor(row, column);
    if (!editor)
        return;
    if (editor->IsCreated())
        editor->Destroy();
    editor->DecRef();
}
}

void DropEditorControlsAfterEdits(wxGrid* grid)
{
    if (!grid)
        return;
    grid->Bind(wxEVT_GRID_EDITOR_HIDDEN, [grid](wxGridEvent& event) {
        event.Skip();
        // The grid hides the control and takes its value after this event;
        // a pending call dies with the grid.
        const int row = event.GetRow();
        const int column = event.GetCol();
        grid->CallAfter([grid, row, column] { DropEditorControl(grid, row, column); });
    });
}
}
