/*
 * Turns a comma-separated version string into display texts: the version from the first three
 * parts, the build number from what follows the last comma. The two argument-free functions feed
 * the built-in string to these formatters. A string that cannot be parsed gives a German "not
 * available" text.
 */
#include "common.wx/widgets/versiontext.h"

#include "programversion.h"

#include <cwchar>

namespace kqx
{
namespace
{
// The escapes are the UTF-8 bytes of "ü", so both texts have to go through FromUTF8.
const char* const VersionFallback = "Version nicht verf\xC3\xBCgbar!";
const char* const BuildFallback = "Buildnummer nicht verf\xC3\xBCgbar!";

// A whole decimal number, leading blanks allowed.
bool ParseWhole(const wxString& text, long& value)
{
    const wxWCharBuffer wide = text.wc_str();
    const wchar_t* start = wide.data();
    wchar_t* end = nullptr;
    errno = 0;
    value = std::wcstol(start, &end, 10);
    // Refused are a text without digits, trailing characters and overflow. The parser reports
    // overflow through errno but does not reset it, hence the zero beforehand.
    return end != start && *end == L'\0' && errno == 0;
}
}

wxString ReadVersionString(const wxString& name, const wxString& fallback)
{
    if (name == "FileVersion" || name == "ProductVersion")
        return wxString::FromUTF8(KQ_FILE_VERSION);
    return fallback;
}

wxString FormatVersionText(const wxString& fileVersion)
{
    const wxString fallback = wxString::FromUTF8(VersionFallback);
    if (fileVersion.empty())
        return fallback;
    // The zero escape character turns off the backslash escaping of wxSplit.
    const wxArrayString parts = wxSplit(fileVersion, ',', '\0');
    long a = 0;
    long b = 0;
    long c = 0;
    if (parts.size() < 3 || !ParseWhole(parts[0], a) || !ParseWhole(parts[1], b) || !ParseWhole(parts[2], c))
        return fallback;
    wxString text = wxString::Format("%ld.%02ld", a, b);
    // "2, 5, 303" gives 303 % 300 = 3 and so "2.05c"; 107 gives alpha 7. Variants such as 0 or 50
    // add nothing.
    if (c % 300 >= 1 && c % 300 <= 26)
        text += wxUniChar('a' + c % 300 - 1);
    else if (c >= 100 && c <= 199)
        text += wxString(wxUniChar(0x03B1)) + wxString::Format("%ld", c - 100);
    else if (c >= 200 && c <= 299)
        text += wxString(wxUniChar(0x03B2)) + wxString::Format("%ld", c - 200);
    return text;
}

wxString FormatBuildNumberText(const wxString& fileVersion)
{
    long build = 0;
    // Without a comma AfterLast returns the whole string, so "2609" alone is accepted.
    if (fileVersion.empty() || !ParseWhole(fileVersion.AfterLast(','), build))
        return wxString::FromUTF8(BuildFallback);
    return wxString::Format("%ld", build);
}

wxString GetVersionText()
{
    return FormatVersionText(ReadVersionString("FileVersion", wxString::FromUTF8(VersionFallback)));
}

wxString GetBuildNumberText()
{
    return FormatBuildNumberText(ReadVersionString("FileVersion", wxString::FromUTF8(BuildFallback)));
}
}
