/*
 * Drives one format writer per selected parameter between Begin and End, passing the id text
 * before the properties. A failure ends the loop, yet End still runs and the result stays false.
 */
#include "common.wx/parameters/parameterobjectvectorwriter.h"

#include "common.wx/text/clocaleguard.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/parameters/parameterobjectwriter.h"

namespace kqx
{
namespace
{
// "#%08lx" without the formatting machinery: a list writes one per parameter.
wxString IdText(uint32_t id)
{
    // Digits are filled from the right, four bits at a time, so 0x700C2 gives "#000700c2". The
    // explicit length 8 makes a terminator unnecessary.
    wchar_t text[9];
    for (int i = 7; i >= 0; --i, id >>= 4)
        text[i] = L"0123456789abcdef"[id & 0xF];
    return wxString(L'#') + wxString(text, 8);
}
}

bool ParameterObjectVectorWriter::Write(const ParameterObjectVector& set, const ValueIdList* list)
{
    const kq::CLocaleGuard numbers(LC_NUMERIC);
    if (!Begin())
        return false;
    bool written = true;
    for (size_t i = 0; written && i < set.Size(); ++i)
    {
        const ParameterObject* parameter = set.GetAt(i);
        if (!parameter || !IdListContains(list, parameter->GetId()))
            continue;
        ParameterObjectWriter* writer = CreateWriter();
        written = WriteParameter(parameter, writer);
        // Released after a failed write too, and possibly null, as when CreateWriter supplies
        // none.
        ReleaseWriter(writer);
    }
    return End() && written;
}

bool ParameterObjectVectorWriter::WriteParameter(const ParameterObject* parameter, ParameterObjectWriter* writer)
{
    if (!writer || !parameter || !writer->Begin())
        return false;
    const bool written =
        writer->WriteId(IdText(parameter->GetId())) && writer->WriteProperties(parameter->GetProperties());
    // End comes first in the condition so that it runs even when writing failed.
    return writer->End() && written;
}
}
