/*
 * Forwards to the dl functions but tests for null first, since dlsym with a null handle searches
 * the whole program.
 */
#include "platform/dynamiclibrary.h"

#include <dlfcn.h>

namespace kqp
{
void* LoadDynamicLibrary(const std::string& path)
{
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool FreeDynamicLibrary(void* handle)
{
    return handle && dlclose(handle) == 0;
}

void* FindDynamicLibrarySymbol(void* handle, const std::string& name)
{
    return handle ? dlsym(handle, name.c_str()) : nullptr;
}
}
