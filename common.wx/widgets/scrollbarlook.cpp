/*
 * Looks up GTK's functions by name at run time and switches overlay scrolling off for a window
 * whose own widget is a GTK scrolled window.
 */
#include "common.wx/widgets/scrollbarlook.h"

#include "common.wx/widgets/toolkitfunction.h"

#include <wx/window.h>

namespace kqx
{
bool ShowScrollBarsAlways(wxWindow* window)
{
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using SetFlag = void (*)(void*, int);
    const auto scrolledType = ToolkitFunction<TypeOf>("gtk_scrolled_window_get_type");
    const auto isA = ToolkitFunction<IsA>("g_type_check_instance_is_a");
    const auto setOverlay = ToolkitFunction<SetFlag>("gtk_scrolled_window_set_overlay_scrolling");
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    // The null checks come first, because the last test already calls two of the looked-up
    // functions.
    if (!scrolledType || !isA || !setOverlay || !widget || !isA(widget, scrolledType()))
        return false;
    setOverlay(widget, 0);
    return true;
}
}
