// Window helpers shared by the dialogs: placement near the parent, the width
// adjustment, the program icon, the top-level parent, and the geometry that a
// window keeps from one run to the next in its configuration group.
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
// True when a display's work area holds the rectangle's middle three fifths of
// the width and upper four fifths of the height.
bool IsRectOnDisplay(const wxRect& rect);
// Writes "XPosition", "YPosition", "Width" and "Height" when the window lies on
// a display, and for a top-level window its "State".
void SaveWindowGeometry(wxWindow* window);
// Applies the stored rectangle when all four values exist and it lies on a
// display; a top-level window stored as "maximized" is maximised.
void RestoreWindowGeometry(wxWindow* window);
}
