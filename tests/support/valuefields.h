// Checks on texts that window tests share: value fields of control item rows,
// and every text a window shows.
#pragma once
#include <string>
#include <vector>

class ControlItem;
class wxWindow;
class wxString;

namespace kqx
{
class CircularGaugeControl;
}

namespace kqtest
{
// A value field worked by a user who types ahead: a click on it, then the
// text and Enter all typed before the program has handled any key (the first
// opens the field's editor). True once the field has the focus after the
// click and no editor is open any more.
bool TypeAheadInto(wxWindow* field, const wxString& text);
// The same after two clicks on the field in a row, the field having the
// keyboard already: a double click (gap 0), or two single clicks the given
// milliseconds apart with the program busy between them. The clicks and the
// keys go to the X server at once; true once no editor is open any more and
// none opens after a moment.
bool TypeAheadAfterTwoClicksInto(wxWindow* field, const wxString& text, int gapMs);

// The texts (UTF-8) of the row items among the items whose value field is
// narrower than its text and unit, so that the field cuts them; empty when
// all show whole.
std::vector<std::string> CutValueTexts(const std::vector<ControlItem*>& items);

// The texts (UTF-8, each after the kind of window that shows it) that the
// shown windows under `root` (itself included) do not show whole: measured
// with each window's own font against the room it has, not against the
// toolkit's idea of its best size. A text counts as cut when it is wider or
// higher than its window's client area (static texts, a schematic's own
// texts, buttons, check boxes, radio buttons, text fields, value fields,
// choice fields), than its column
// (list and grid columns, with their captions) or than its status bar field,
// and when its window lies partly outside an ancestor's client area: sideways
// (hidden until scrolled, or crossing the frame) or below an ancestor that
// cannot scroll down; and the texts of a dial that something on it crosses
// (CrossedDialTexts). Empty when every text shows whole.
std::vector<std::string> CutTexts(wxWindow* root);

// The unit, the label lines and the value text of the dial, as it draws them,
// that a scale number covers, that the pointer crosses anywhere between the
// ends of the dial and the 2 % beyond, that the centre disc covers or that run
// off the disc; each named with what it meets.
std::vector<std::string> CrossedDialTexts(kqx::CircularGaugeControl& meter);
}
