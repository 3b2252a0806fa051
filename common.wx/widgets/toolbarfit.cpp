/*
 * Reaches the GTK tool bar beneath a wxToolBar through functions looked up by name at run time,
 * and adapts the bar to its labels and to the room it has. The two functions that use GTK directly
 * do nothing, or return 0, when a function or the expected widget is not there. The width that
 * ToolBarNaturalWidth returns can serve as the labelled width for FitToolLabelsToWidth, provided
 * it is taken while the labels are shown.
 */
#include "common.wx/widgets/toolbarfit.h"

#include "common.wx/widgets/toolkitfunction.h"

#include <wx/toolbar.h>

namespace kqx
{
void FitToolsToTheirLabels(wxToolBar* toolBar)
{
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using ChildOf = void* (*)(void*);
    using CountOf = int (*)(void*);
    using NthOf = void* (*)(void*, int);
    using SetFlag = void (*)(void*, int);
    using Touch = void (*)(void*);
    // Nothing checks these hand-written signatures against the toolkit, so each must match the C
    // function it is looked up for.
    const auto toolbarType = ToolkitFunction<TypeOf>("gtk_toolbar_get_type");
    const auto binType = ToolkitFunction<TypeOf>("gtk_bin_get_type");
    const auto isA = ToolkitFunction<IsA>("g_type_check_instance_is_a");
    const auto binChild = ToolkitFunction<ChildOf>("gtk_bin_get_child");
    const auto count = ToolkitFunction<CountOf>("gtk_toolbar_get_n_items");
    const auto nth = ToolkitFunction<NthOf>("gtk_toolbar_get_nth_item");
    const auto setHomogeneous = ToolkitFunction<SetFlag>("gtk_tool_item_set_homogeneous");
    const auto queueResize = ToolkitFunction<Touch>("gtk_widget_queue_resize");
    if (toolBar == nullptr || !toolbarType || !binType || !isA || !binChild || !count || !nth || !setHomogeneous ||
        !queueResize)
        return;
    void* widget = toolBar->GetHandle();
    // The toolkit may wrap the bar in a box of its own.
    if (widget != nullptr && isA(widget, binType()))
        widget = binChild(widget);
    if (widget == nullptr || !isA(widget, toolbarType()))
        return;
    // Homogeneous items share the width of the widest one; clearing the flag on each frees it from
    // that.
    for (int i = 0; i < count(widget); ++i)
        setHomogeneous(nth(widget, i), 0);
    queueResize(widget);
}

int ToolBarNaturalWidth(wxToolBar* toolBar)
{
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using ChildOf = void* (*)(void*);
    using CountOf = int (*)(void*);
    using NthOf = void* (*)(void*, int);
    using PreferredWidth = void (*)(void*, int*, int*);
    const auto toolbarType = ToolkitFunction<TypeOf>("gtk_toolbar_get_type");
    const auto binType = ToolkitFunction<TypeOf>("gtk_bin_get_type");
    const auto isA = ToolkitFunction<IsA>("g_type_check_instance_is_a");
    const auto binChild = ToolkitFunction<ChildOf>("gtk_bin_get_child");
    const auto count = ToolkitFunction<CountOf>("gtk_toolbar_get_n_items");
    const auto nth = ToolkitFunction<NthOf>("gtk_toolbar_get_nth_item");
    const auto preferredWidth = ToolkitFunction<PreferredWidth>("gtk_widget_get_preferred_width");
    if (toolBar == nullptr || !toolbarType || !binType || !isA || !binChild || !count || !nth || !preferredWidth)
        return 0;
    void* widget = toolBar->GetHandle();
    // GTK's tool bar is not itself a bin, so a bin here can only be a box around it, and the bar
    // is its child.
    if (widget != nullptr && isA(widget, binType()))
        widget = binChild(widget);
    if (widget == nullptr || !isA(widget, toolbarType()))
        return 0;
    int width = 0;
    // Adds up the natural widths, not the minimum ones: items of 60, 90 and 45 pixels give 195.
    // The bar's own frame is not included.
    for (int i = 0; i < count(widget); ++i)
    {
        int minimum = 0;
        int natural = 0;
        preferredWidth(nth(widget, i), &minimum, &natural);
        width += natural;
    }
    return width;
}

bool FitToolLabelsToWidth(wxToolBar* toolBar, int labelledWidth, int width)
{
    // A labelled width of 0 is what ToolBarNaturalWidth returns when it cannot measure; the bar
    // then stays as it is.
    if (toolBar == nullptr || labelledWidth <= 0)
        return false;
    // The bar's own frame and padding take a few pixels beside its items.
    const int margin = 16;
    // A labelled width of 400 needs 416 pixels: at 416 the labels show, at 415 only the pictures.
    const bool labels = labelledWidth + margin <= width;
    const long style = toolBar->GetWindowStyleFlag();
    // The style flag itself records the current state, so repeated calls with the same outcome
    // leave the bar untouched.
    if (labels == ((style & wxTB_TEXT) != 0))
        return false;
    toolBar->SetWindowStyleFlag(labels ? style | wxTB_TEXT : style & ~wxTB_TEXT);
    return true;
}
}
