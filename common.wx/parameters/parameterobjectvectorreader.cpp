#include "common.wx/parameters/parameterobjectvectorreader.h"

#include "common.wx/text/clocaleguard.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectreader.h"
#include "common.wx/parameters/parameterobjectvector.h"

#include <cwctype>

namespace kqx
{
namespace
{
// After blanks, a sign (a minus negates modulo 2^32) and "0x", the value of
// the leading hexadecimal digits; 0 without digits or beyond 32 bits.
uint32_t ParseHexId(const wxString& text)
{
    const wchar_t* p = text.wc_str();
    while (std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && std::iswxdigit(static_cast<wint_t>(p[2])))
        p += 2;
    uint64_t value = 0;
    for (; std::iswxdigit(static_cast<wint_t>(*p)); ++p)
    {
        const wchar_t c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*p)));
        value = value * 16 + static_cast<uint64_t>(c <= L'9' ? c - L'0' : c - L'a' + 10);
        if (value > 0xFFFFFFFF)
            return 0;
    }
    const uint32_t id = static_cast<uint32_t>(value);
    return negative ? 0u - id : id;
}

// The value in the type, when converting it there and back gives it again.
// A number never becomes a text: a text entry holds what a converter made of
// a number (an operating time "1:02:05"), which the number's digits are not.
bool ConvertLosslessly(const kq::TypedValue& value, uint32_t type, kq::TypedValue& converted)
{
    kq::TypedValue back;
    if (type == kq::TvString || converted.SetFrom(type, value, true) != kq::StatusOk ||
        back.SetFrom(value.GetType(), converted, true) != kq::StatusOk || back.Compare(value) != 0)
        return false;
    converted.ClearFlags();
    return true;
}
}

bool ParameterObjectVectorReader::Read(ParameterObjectVector& set)
{
    const kq::CLocaleGuard numbers(LC_NUMERIC);
    m_conflicts.clear();
    if (!Begin())
        return false;
    bool read = true;
    while (read)
    {
        ParameterObjectReader* reader = NextReader();
        if (!reader)
            break;
        read = ReadParameter(*reader, set);
        read = ReleaseReader(reader) && read;
    }
    return End() && read;
}

bool ParameterObjectVectorReader::ReadParameter(ParameterObjectReader& reader, ParameterObjectVector& set)
{
    wxString idText;
    if (!reader.Begin() || !reader.ReadId(idText) || idText.empty() || idText[0] != '#')
        return false;
    const uint32_t id = ParseHexId(idText.Mid(1));
    set.Create(id, nullptr);
    ParameterObject* parameter = set.Find(id);
    wxString typeName;
    reader.ReadType(typeName);
    if (!typeName.empty())
    {
        wxString valueText;
        reader.ReadValue(valueText);
        Store(*parameter, ParamKey::Value, kq::TypedValue(typeName, valueText));
    }
    kq::PropertyMap read;
    reader.ReadProperties(read);
    // Into an empty parameter every property is created as read: the map is
    // taken over whole instead of entry by entry.
    if (parameter->GetProperties().IsEmpty())
        parameter->GetProperties() = std::move(read);
    else
        for (size_t i = 0; const kq::PropertyMapEntry* entry = read.GetAt(i); ++i)
            Store(*parameter, entry->GetKey(), entry->GetValue());
    return reader.End();
}

// New keys are created (state Created); existing ones follow the entry rule.
void ParameterObjectVectorReader::Store(ParameterObject& parameter, const wxString& key, const kq::TypedValue& value)
{
    if (parameter.SetProperty(key, value, kq::CreateOrSet, nullptr))
        return;
    const kq::PropertyMapEntry* entry = parameter.GetProperties().Find(key);
    // Only a type the entry keeps is a conflict; a read-only entry refuses by intent.
    if (!entry || entry->HasType(value.GetType()) || entry->GetState() == kq::ReadOnly)
        return;
    kq::TypedValue converted;
    if (ConvertLosslessly(value, entry->GetTypeCode(), converted) &&
        parameter.SetProperty(key, converted, kq::CreateOrSet, nullptr))
        return;
    m_conflicts.push_back({parameter.GetId(), key, value, entry->GetTypeCode()});
}
}
