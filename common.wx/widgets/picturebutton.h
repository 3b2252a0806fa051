// Small square buttons that show only a picture: GTK's button padding leaves
// a picture in a button of a text field's height a sliver of room.
#pragma once

class wxWindow;

namespace kqx
{
// Takes the toolkit's padding out of the button, so that its picture has the
// button's whole inside.
void FitButtonToItsPicture(wxWindow* button);
}
