#include "common.wx/widgets/tooltipclicks.h"

#include <wx/defs.h>

#ifdef __WXGTK__
#include <dlfcn.h>

#include <cstring>
#endif

namespace kqx
{
#ifdef __WXGTK__
namespace
{
// The few functions of the toolkit's own libraries that this needs, found in
// the process as the toolkit loaded them: their headers are not the program's.
using GType = unsigned long;
using TypeName = const char* (*)(GType);
using WidgetType = GType (*)();
using SignalLookup = unsigned (*)(const char*, GType);
using EmissionHook = int (*)(void* hint, unsigned count, const void* values, void* data);
using AddEmissionHook = unsigned long (*)(unsigned, unsigned, EmissionHook, void*, void (*)(void*));
using ValueGetObject = void* (*)(const void*);
using RegionCreate = void* (*)();
using RegionDestroy = void (*)(void*);
using InputShape = void (*)(void*, void*);

template <typename Function>
Function Find(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

struct Toolkit
{
    TypeName typeName = Find<TypeName>("g_type_name");
    ValueGetObject valueGetObject = Find<ValueGetObject>("g_value_get_object");
    RegionCreate regionCreate = Find<RegionCreate>("cairo_region_create");
    RegionDestroy regionDestroy = Find<RegionDestroy>("cairo_region_destroy");
    InputShape inputShape = Find<InputShape>("gtk_widget_input_shape_combine_region");

    bool IsComplete() const { return typeName && valueGetObject && regionCreate && regionDestroy && inputShape; }
};

const Toolkit& GetToolkit()
{
    static const Toolkit toolkit;
    return toolkit;
}

// The type of an object instance: its class comes first, and the class's type first in it.
GType TypeOf(void* instance)
{
    return **static_cast<GType**>(instance);
}

// Every widget that is mapped passes here; a tool tip's window gets an empty
// input shape: the pointer's events go to the window under it.
int OnMapped(void*, unsigned count, const void* values, void*)
{
    const Toolkit& toolkit = GetToolkit();
    void* widget = count > 0 ? toolkit.valueGetObject(values) : nullptr;
    const char* name = widget ? toolkit.typeName(TypeOf(widget)) : nullptr;
    if (name && std::strcmp(name, "GtkTooltipWindow") == 0)
    {
        void* nothing = toolkit.regionCreate();
        toolkit.inputShape(widget, nothing);
        toolkit.regionDestroy(nothing);
    }
    // The hook stays for every later map.
    return 1;
}
}

bool LetClicksPassToolTips()
{
    static const bool installed = [] {
        const auto widgetType = Find<WidgetType>("gtk_widget_get_type");
        const auto lookup = Find<SignalLookup>("g_signal_lookup");
        const auto addHook = Find<AddEmissionHook>("g_signal_add_emission_hook");
        if (!widgetType || !lookup || !addHook || !GetToolkit().IsComplete())
            return false;
        const unsigned mapped = lookup("map", widgetType());
        return mapped != 0 && addHook(mapped, 0, &OnMapped, nullptr, nullptr) != 0;
    }();
    return installed;
}
#else
bool LetClicksPassToolTips()
{
    return false;
}
#endif
}
