// Window helpers shared by the dialogs: placement near the parent, the width
// adjustment, the program icon and the top-level parent.
#pragma once
#include <wx/gdicmn.h>

class wxDialog;
class wxTopLevelWindow;
class wxWindow;

namespace kqx
{
// The first top-level window of the parent chain, the window itself included; null when none.
wxWindow* GetTopLevelParent(wxWindow* window);
// Where a dialog of this parent goes: near the parent's centre, inside its
// display; wxDefaultPosition for a null parent or one on no display.
wxPoint GetDialogPositionNearParent(wxWindow* parent);
// Moves the dialog near its parent, at least 50 pixels inside the right and
// bottom edges of the display; a null dialog is ignored.
void PlaceDialogNearParent(wxDialog* dialog);
// Widens a dialog that is narrower than 1.5 times its height.
void AdjustDialogWidth(wxDialog* dialog);
// Sets "app.ico" of the resource folder as the window's icon when it loads.
void SetFrameIcon(wxTopLevelWindow* window);
}
