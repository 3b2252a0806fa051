#include "core/drivestatelook.h"

#include <wx/textentry.h>
#include <wx/window.h>

void ShowDriveStateLook(wxWindow* window, const DriveStateLook& look)
{
    if (!window)
        return;
    // The main frame's status field is a text field, whose label is not its text.
    if (auto* field = dynamic_cast<wxTextEntry*>(window))
        field->ChangeValue(look.text);
    else
        window->SetLabel(look.text);
    window->SetBackgroundColour(look.background);
    window->SetForegroundColour(look.foreground);
    if (look.toolTip.empty())
        window->UnsetToolTip();
    else
        window->SetToolTip(look.toolTip);
    window->Refresh();
}
