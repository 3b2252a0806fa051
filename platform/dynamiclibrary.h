// Loading shared objects at run time. Each load binds every symbol at once and
// keeps the library's symbols to itself, so separate files are separate
// instances.
#pragma once
#include <string>

namespace kqp
{
// The handle of the loaded library, null when it cannot be loaded.
void* LoadDynamicLibrary(const std::string& path);
// True when the handle was released.
bool FreeDynamicLibrary(void* handle);
// The address of an exported symbol of a loaded library; null when the handle
// is null or the library does not export the name.
void* FindDynamicLibrarySymbol(void* handle, const std::string& name);
}
