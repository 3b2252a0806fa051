/*
 * Gives one button a style sheet of its own without padding or least size, using GTK functions
 * fetched by name. If one of them is missing, or the button has no native widget yet, the button
 * stays as it is, so the call belongs after the button's creation.
 */
#include "common.wx/widgets/picturebutton.h"

#include "common.wx/widgets/toolkitfunction.h"

#include <wx/window.h>

namespace kqx
{
void FitButtonToItsPicture(wxWindow* button)
{
    using NewProvider = void* (*)();
    using LoadData = int (*)(void*, const char*, long, void**);
    using StyleOf = void* (*)(void*);
    using AddProvider = void (*)(void*, void*, unsigned);
    using Release = void (*)(void*);
    const auto newProvider = ToolkitFunction<NewProvider>("gtk_css_provider_new");
    const auto loadData = ToolkitFunction<LoadData>("gtk_css_provider_load_from_data");
    const auto styleOf = ToolkitFunction<StyleOf>("gtk_widget_get_style_context");
    const auto addProvider = ToolkitFunction<AddProvider>("gtk_style_context_add_provider");
    const auto release = ToolkitFunction<Release>("g_object_unref");
    if (button == nullptr || button->GetHandle() == nullptr || !newProvider || !loadData || !styleOf ||
        !addProvider || !release)
        return;
    // The application's priority: above the theme's.
    constexpr unsigned ApplicationPriority = 600;
    void* provider = newProvider();
    if (loadData(provider, "button { padding: 0; min-width: 0; min-height: 0; }", -1, nullptr))
        addProvider(styleOf(button->GetHandle()), provider, ApplicationPriority);
    // The style context holds its own reference to the provider, so this one is given back whether
    // or not the sheet was loaded.
    release(provider);
}
}
