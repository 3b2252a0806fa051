/*
 * Walks a parameter set between one Begin and End pair, giving each selected parameter its own
 * writer from CreateWriter, which goes back through ReleaseWriter even when writing fails.
 */
#include "common.wx/parameterobjectvectorwriter.h"

#include "common.wx/clocaleguard.h"
#include "common.wx/parameterobjectvector.h"
#include "common.wx/parameterobjectwriter.h"

namespace kqx
{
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
        ReleaseWriter(writer);
    }
    // End stands first so that it runs even after a failed parameter; swapping the operands would
    // skip it.
    return End() && written;
}

bool ParameterObjectVectorWriter::WriteParameter(const ParameterObject* parameter, ParameterObjectWriter* writer)
{
    if (!writer || !parameter || !writer->Begin())
        return false;
    // The id is padded to eight lower-case hex digits: 255 gives "#000000ff".
    const bool written = writer->WriteId(wxString::Format("#%08lx", static_cast<unsigned long>(parameter->GetId()))) &&
                         writer->WriteProperties(parameter->GetProperties());
    return writer->End() && written;
}
}
