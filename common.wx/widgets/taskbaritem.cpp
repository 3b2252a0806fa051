/*
 * Creates the item's panel at default position and size, with no style flags.
 */
#include "common.wx/widgets/taskbaritem.h"

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TaskBarItem, wxPanel);

TaskBarItem::TaskBarItem(wxWindow* parent, wxWindowID id, const wxString& name)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, 0, name)
{
}
}
