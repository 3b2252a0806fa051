// A label that gives way to the fields beside it: in a row narrower than
// its parts, the label ends in an ellipsis ("Output fre...") while the value
// beside it keeps its width.
#pragma once

class wxStaticText;

namespace kqx
{
// Lets the label shrink to the given width; it keeps asking for its whole
// text while there is room for it.
void LetLabelGiveWay(wxStaticText* label, int narrowest);
// How much narrower the label may become than its whole text; 0 for a label
// that does not give way.
int LabelGiveWay(const wxStaticText* label);
}
