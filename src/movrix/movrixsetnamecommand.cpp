/*
 * The upper half of the value id chooses which kind of name is written, the lower bits which
 * entry. Process converts the name to 8-bit text first, then posts one answer whatever the
 * outcome.
 */
#include "movrix/movrixsetnamecommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/spfconnection.h"
#include "movrix/spfpageoperations.h"
#include "movrix/spftableoperations.h"

#include <string>

namespace
{
const int32_t NameOption = 3;
const size_t NameBufferSize = 256;
const uint32_t NumberMask = 0x3FF;

// The name as the drive's 8-bit text, cut to the buffer.
std::string DriveText(const wxString& name)
{
    char buffer[NameBufferSize];
    // At most 255 bytes are offered to the conversion, which leaves the last of the 256 for the
    // terminator set below.
    WxStringToCharBuffer(name, buffer, NameBufferSize - 1);
    buffer[NameBufferSize - 1] = '\0';
    return buffer;
}

int WriteName(SPF::Connection& link, uint32_t id, const std::string& name, SpfAnswerRecord& answer)
{
    // Ten bits are kept, so 0x20144 gives number 0x144, which is 324; the answer still carries the
    // full id.
    const uint16_t number = static_cast<uint16_t>(id & NumberMask);
    switch (id >> 16)
    {
    case 2: {
        SpfParameterRecord written{};
        const int result = SPF::SetParameterName(link, number, name, written);
        answer.Store(written);
        return result;
    }
    case 14: {
        SpfMmiDataRecord written{};
        const int result = SPF::SetMmiName(link, number, name, written);
        answer.Store(written);
        return result;
    }
    case 22:
        // The station name has no record to read back, so the answer's data stays as the event
        // created it.
        return SPF::WriteStationName(link, name);
    default:
        return SPF::NoOperation;
    }
}
}

int MovrixSetNameCommand::Process(MovrixComThread& thread)
{
    MovrixParameterSetWxEvent event;
    event.SetOption(NameOption);
    SpfAnswerRecord& answer = event.GetAnswer();
    const int result = WriteName(thread.GetLink(), m_id, DriveText(m_name), answer);
    answer.id = m_id;
    answer.result = result;
    PostReply(&thread, event);
    return result;
}

WriteTicket PostMovrixSetName(MovrixComThread* thread, uint32_t id, const wxString& name)
{
    return PostMovrixWrite<MovrixSetNameCommand>(thread, id, name);
}
