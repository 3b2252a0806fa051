// The toolkit's own functions, found at run time in the toolkit the program
// already runs on: the program builds without the toolkit's development
// headers. Null when the toolkit has no such function.
#pragma once
#include <dlfcn.h>

namespace kqx
{
template <typename Function>
Function ToolkitFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
}
