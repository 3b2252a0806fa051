/*
 * A value id carries its kind in the upper 16 bits and an index in the lower 16, and the kind
 * picks the drive read. Process lends ReadKind the answer record inside the reply event, so the
 * data lands where it is posted from. It then stamps the id and the result on the record and posts
 * it for failed reads too, so a request is not left without an answer.
 */
#include "movrix/movrixreadvaluecommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixvaluewxevent.h"
#include "movrix/spfconnection.h"
#include "movrix/spfpageoperations.h"
#include "movrix/spftableoperations.h"

namespace
{
using SPF::Connection;

const uint32_t DriveStateId = 0x10002;
const uint16_t DriveStateTable = 88;
// From this firmware on the status bits come from table 187.
const uint32_t StatusTableVersion = 0x30046;

// The record starts zeroed and is stored even when the reader fails, so the result has to be
// looked at before the data.
template <typename Record, typename Reader>
int ReadRecord(SpfAnswerRecord& answer, Reader reader)
{
    Record record{};
    const int result = reader(record);
    answer.Store(record);
    return result;
}

// The read of the id's kind into the answer; reported becomes the block id for
// the kinds read as one block.
int ReadKind(Connection& link, uint32_t id, uint32_t version, SpfAnswerRecord& answer, uint32_t& reported)
{
    // For example, 0x70058 splits into kind 7 and index 0x58, so table 88 is read as 4 bytes.
    const uint32_t kind = id >> 16;
    const uint16_t index = static_cast<uint16_t>(id & 0xFFFF);
    const uint32_t blockId = kind << 16;
    switch (kind)
    {
    case 1:
        // Other ids of kind 1 succeed without an exchange and leave the answer's data as the event
        // created it.
        return id == DriveStateId ? SPF::ReadTable4Bytes(link, DriveStateTable, answer) : SPF::Ok;
    case 2:
        return ReadRecord<SpfParameterRecord>(
            answer, [&](SpfParameterRecord& record) { return SPF::ReadParameterDescriptor(link, index, record); });
    case 6:
        return SPF::ReadTableFloat(link, index, answer);
    case 7:
        return SPF::ReadTable4Bytes(link, index, answer);
    case 11:
        return ReadRecord<SpfFloatRecord>(answer, [&](SpfFloatRecord& record) {
            // The upper byte of the index is dropped here: 0x0105 would read record 5.
            return SPF::ReadFloatRecord(link, static_cast<uint8_t>(index & 0xFF), record);
        });
    case 14:
        return ReadRecord<SpfMmiDataRecord>(
            answer, [&](SpfMmiDataRecord& record) { return SPF::ReadMmiRecordChecked(link, index, record); });
    case 19:
        return SPF::ReadPageValues(link, answer);
    case 20:
        return SPF::ReadTableByte(link, index, answer);
    case 22:
        return SPF::ReadStationName(link, answer);
    case 24:
        return SPF::ReadLutHeader(link, answer);
    case 25:
        return SPF::ReadLutBlock(link, index, answer);
    default:
        break;
    }
    // The kinds read as one block.
    switch (kind)
    {
    case 3:
        reported = blockId;
        return SPF::ReadBlock66(link, answer);
    case 4:
        reported = blockId;
        return SPF::ReadBlock85(link, answer);
    case 5:
        reported = blockId;
        return SPF::ReadIdentification(link, answer);
    case 8:
        reported = blockId;
        return SPF::ReadStatusBits(link, version >= StatusTableVersion, answer);
    case 9:
        reported = blockId;
        return SPF::ReadBlock115(link, answer);
    case 10:
        reported = blockId;
        return SPF::ReadBlock84(link, answer);
    case 12:
        reported = blockId;
        return SPF::ReadVersionBlock(link, answer);
    case 21:
        reported = blockId;
        return SPF::ReadBlock188(link, answer);
    default:
        // The reported id is untouched here, so the answer names the id that was asked for.
        return SPF::NoOperation;
    }
}
}

int MovrixReadValueCommand::Process(MovrixComThread& thread)
{
    MovrixValueWxEvent event;
    SpfAnswerRecord& answer = event.GetAnswer();
    uint32_t reported = m_id;
    const int result = ReadKind(thread.GetLink(), m_id, thread.GetFirmwareVersion(), answer, reported);
    answer.id = reported;
    answer.result = result;
    PostReply(&thread, event);
    return result;
}
