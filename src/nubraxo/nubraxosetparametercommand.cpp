#include "nubraxo/nubraxosetparametercommand.h"

#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "nubraxo/nubraxoreadvaluecommand.h"
#include "nubraxo/nubraxovalueids.h"
#include "core/spferrorcodes.h"
#include "nubraxo/nubraxovaluewxevent.h"

#include <array>

namespace
{
int32_t Int32At(const uint8_t* record, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(record[offset + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

// The drive's record of the value holds its limits (maximum at 4, minimum at
// 8); the raw word counts as signed where the range reaches below zero.
bool IsOutsideLimits(const uint8_t* record, uint16_t raw)
{
    const int32_t maximum = Int32At(record, 4);
    const int32_t minimum = Int32At(record, 8);
    const int32_t value = minimum < 0 ? static_cast<int16_t>(raw) : raw;
    return value < minimum || value > maximum;
}
}

NubraxoSetParameterCommand::NubraxoSetParameterCommand(uint32_t valueId, uint16_t rawValue,
                                                       wxEvtHandler* replyHandler)
    : NubraxoCommandProcessor(replyHandler), m_rawValue(rawValue), m_valueId(valueId)
{
}

int NubraxoSetParameterCommand::Process(NubraxoComThread& thread)
{
    const int32_t driveId = thread.GetDriveId();
    NubraxoCoordinates coordinates;
    int result = 0;
    if (!IsNubraxoStandardDriveId(driveId) && !IsNubraxoEDriveId(driveId))
        result = NubraxoReadValueCommand::UnknownSeries;
    // Only parameters and actual values have coordinates; any other id would
    // land on the drive's value at (0, 0).
    else if (!GetNubraxoCoordinates(driveId, m_valueId, coordinates))
        result = NubraxoReadValueCommand::NoReadRule;
    else
    {
        // A value outside the drive's limits is never sent.
        std::array<uint8_t, NubraxoValueWxEvent::BufferSize> record{};
        Nubraxo::Connection& link = thread.GetLink();
        result = link.ReadParameter(coordinates.c1, coordinates.c2, coordinates.c3, record.data());
        if (result == 0 && IsOutsideLimits(record.data(), m_rawValue))
            result = SPF::OutsideLimits;
        if (result == 0)
            result = link.WriteParameter(coordinates.c1, coordinates.c2, m_rawValue);
    }
    NubraxoParameterSetWxEvent reply;
    reply.SetValueId(m_valueId);
    reply.SetResult(result);
    PostReply(&thread, reply);
    return result;
}
