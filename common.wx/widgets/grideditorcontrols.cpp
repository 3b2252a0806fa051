#include "common.wx/widgets/grideditorcontrols.h"

#include "common.wx/ui/modalboxguard.h"

#include <wx/grid.h>
#include <wx/weakref.h>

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

// The grid hides the control before it takes the value, and taking it may
// write to a drive whose refusal shows a box: the box's loop runs while the
// grid and the control are still inside the end of the edit (the control's
// own handler may have ended it). The control goes only once every box
// opened since has closed and the edit's end has returned.
void DropWhenBoxesClosed(const wxWeakRef<wxGrid>& grid, int row, int column, size_t boxesBefore)
{
    if (!grid)
        return;
    if (ModalBoxGuard::CountOpen() > boxesBefore)
    {
        ModalBoxGuard::WhenOpenAtMost(boxesBefore, [grid, row, column, boxesBefore] {
            DropWhenBoxesClosed(grid, row, column, boxesBefore);
        });
        return;
    }
    DropEditorControl(grid.get(), row, column);
}
}

void DropEditorControlsAfterEdits(wxGrid* grid)
{
    if (!grid)
        return;
    ModalBoxGuard::Install();
    grid->Bind(wxEVT_GRID_EDITOR_HIDDEN, [grid](wxGridEvent& event) {
        event.Skip();
        // A pending call dies with the grid.
        const int row = event.GetRow();
        const int column = event.GetCol();
        const size_t boxes = ModalBoxGuard::CountOpen();
        grid->CallAfter([grid, row, column, boxes] { DropWhenBoxesClosed(grid, row, column, boxes); });
    });
}
}
