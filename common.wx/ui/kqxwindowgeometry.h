// Window helpers shared by the frames, dialogs and popups: placement near the
// parent, keeping a popup on a display, the width adjustments, the program
// icon, the top-level parents, text extents, navigation keys, and the geometry
// that a window keeps from one run to the next in its configuration group.
#pragma once
#include <wx/gdicmn.h>

#include <vector>

class wxDialog;
class wxKeyEvent;
class wxTopLevelWindow;
class wxWindow;

namespace kqx
{
// The first top-level window of the parent chain, the window itself included; null when none.
wxWindow* GetTopLevelParent(wxWindow* window);
// The outermost top-level window above the window; null when the chain has none.
wxWindow* GetRootTopLevelWindow(wxWindow* window);
// Where a dialog of this parent goes: near the parent's centre, inside its
// display; wxDefaultPosition for a null parent or one on no display.
wxPoint GetDialogPositionNearParent(wxWindow* parent);
// Moves the dialog near its parent, at least 50 pixels inside the right and
// bottom edges of the display, and gives it its size in the toolkit before its
// first show (SizeBeforeFirstShow); the dialog's client area then never
// stays smaller than its sizer's least size. A null dialog is ignored.
void PlaceDialogNearParent(wxDialog* dialog);
// Moves the window onto a display, preferring the display that holds the
// reference window (which may be null).
void KeepOnDisplay(wxTopLevelWindow* window, const wxWindow* reference);
// Widens the window to its title's width plus 150 pixels.
void FitWidthToTitle(wxTopLevelWindow* window);
// Widens a dialog that is narrower than 1.5 times its height.
void AdjustDialogWidth(wxDialog* dialog);
// Up, Down, Return, keypad Enter and Tab become a focus move, posted to the
// window's parent; false for any other key (and a null window).
bool HandleNavigationKey(wxWindow* window, const wxKeyEvent& event);
// Gives a top-level window that was never shown its size in the toolkit before
// its first show. Otherwise the toolkit creates it 2 x 1 pixels wide while it
// waits for the window manager's frame sizes, and lays its menu bar out in that
// width when it appears (a critical on standard error at every start).
void SizeBeforeFirstShow(wxTopLevelWindow* window);
// Gives a top-level window that was never shown the window manager's frame
// of a shown window framed as it is (its parent first; not a maximised or
// full-screen one, which lacks the borders), else the frame last seen around
// such a window, when the toolkit starts it without one: the toolkit forgets
// the frame of every window that is hidden (the window manager takes the
// frame away), and a window created after that would take its outer size
// for its client size, losing the frame at each opening from a kept size.
// Called before the window's size and its least size are set. Only a window owned by another takes it: a main frame
// built anew in the place of another (a level change) keeps the rectangle of
// the one it replaces, which the toolkit's own frame cache gives it.
void TakeKnownFrame(wxWindow* window);
// Brings a top-level window, with the window manager's frame as far as the
// toolkit knows it, wholly onto the work area of its display: cut to the
// area's size, then moved into it. A maximised or full-screen window is left
// alone, and so is a null one.
void FitOntoWorkArea(wxTopLevelWindow* window);
// What a top-level window needs before it is shown: its size in the toolkit
// (SizeBeforeFirstShow) and its place on the work area (FitOntoWorkArea), taken
// once its contents have given it its size.
void PrepareShow(wxTopLevelWindow* window);
// Runs the events (at most a few seconds) until the window manager has the
// shown top-level window of the window on the screen. A box shown before the
// window it belongs to would otherwise end up below it, where the user sees a
// window that does not answer.
void WaitUntilOnScreen(wxWindow* window);
// Where a top-level window's frame from the window manager stands on the
// screen, as the windowing system reports it; the window's own idea of its
// rectangle when it is not on the screen.
wxRect GetShownFrameRect(wxTopLevelWindow* window);
// Sets "app.ico" of the resource folder as the window's icon when it loads.
void SetFrameIcon(wxTopLevelWindow* window);
// The text's width and height in the window's current font.
wxSize GetTextExtent(const wxWindow* window, const wxString& text);
// True when a display's work area holds the rectangle's middle three fifths of
// the width and upper four fifths of the height.
bool IsRectOnDisplay(const wxRect& rect);
// Writes "XPosition", "YPosition", "Width" and "Height" when the window lies on
// a display, and for a top-level window its "State". The size of a top-level
// window is its outer size, the frame it had on the screen included also once
// it is hidden.
void SaveWindowGeometry(wxWindow* window);
// Applies the stored rectangle (a top-level window first takes its known
// frame, TakeKnownFrame) when all four values exist and it lies on a
// display; a top-level window stored as "maximized" is maximised. A top-level
// window is brought wholly onto that display's work area; one without a stored
// rectangle opens there too, cascaded from the windows of its kind.
void RestoreWindowGeometry(wxWindow* window);
// Applies only the stored position (when it keeps the window on a display),
// then the maximised state; a top-level window stays wholly on the work area.
void RestoreWindowPosition(wxWindow* window);

// The arithmetic behind the helpers above, on plain rectangles, so that it can
// be checked against any arrangement of displays.
namespace geometry
{
// The part of a window that must lie on a display: the middle three fifths of
// its width and the upper four fifths of its height.
wxRect DisplayTestRect(const wxRect& rect);
// The corner for a dialog of a parent with this rectangle on a display with
// this work area; wxDefaultPosition when the area is below 100 pixels either way.
wxPoint PositionNearParent(const wxRect& parent, const wxRect& area);
// The corner moved back so that a dialog of this size ends at least 50 pixels
// inside the right and bottom edges of the area.
wxPoint KeepDialogInsideArea(wxPoint position, const wxSize& size, const wxRect& area);
// The rectangle moved into the area: right and bottom edges first, then left
// and top, which win for a rectangle larger than the area.
wxRect PullIntoArea(wxRect rect, const wxRect& area);
// Where a window goes to stay on one of the displays' work areas (in display
// order), preferring the last area that holds the reference rectangle (null:
// none); its own rectangle when it needs no move.
wxRect KeepOnAreas(const wxRect& window, const wxRect* reference, const std::vector<wxRect>& areas);
// The rectangle cut to the area's size, then pulled into it.
wxRect FitIntoArea(const wxRect& rect, const wxRect& area);
// A stored rectangle brought onto the work area that holds its display test
// part (the first such area) as FitIntoArea does; its own rectangle when no
// area holds that part.
wxRect FitOntoAreas(const wxRect& rect, const std::vector<wxRect>& areas);
// Where a window of this size opens on the work area without a stored
// rectangle: cut to the area, centred, and moved down and right by a step for
// each window of its kind already open, staying wholly inside.
wxRect OpeningRect(const wxSize& size, const wxRect& area, int opened);
// The size a dialog gets from AdjustDialogWidth.
wxSize AdjustedDialogSize(const wxSize& size);
}
}
