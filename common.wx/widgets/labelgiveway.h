// A label that gives way to the fields beside it: in a row narrower than
// its parts, the label ends in an ellipsis ("Output fre...") while the value
// beside it keeps its width.
#pragma once

class wxDC;
class wxStaticText;
class wxString;

namespace kqx
{
// Lets the label shrink to the given width; it keeps asking for its whole
// text while there is room for it.
void LetLabelGiveWay(wxStaticText* label, int narrowest);
// How much narrower the label may become than its whole text; 0 for a label
// that does not give way.
int LabelGiveWay(const wxStaticText* label);
// A text drawn by hand in the width given, as the toolkit's labels show it:
// whole, or its start and an ellipsis ("Output fre…").
wxString ShortenToWidth(const wxString& text, const wxDC& dc, int width);
}
