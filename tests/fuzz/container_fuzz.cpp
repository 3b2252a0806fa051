#include "fuzz/fuzztargets.h"

#include <wx/debug.h>

// A failed assertion of the toolkit (a byte taken for a character of the
// locale, say) is a fault like a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { std::abort(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kqfuzz::Container(data, size);
    return 0;
}
