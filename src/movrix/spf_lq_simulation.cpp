/*
 * Answers the protocol library's calls from a drive simulator, with no port involved. Port setup,
 * login and page writes simply succeed, while table reads, table writes and queries are sorted by
 * table number and handed to the simulator the object refers to. Answers return through the
 * caller's data pointer and length byte. The result code matters to the link above: "no answer"
 * makes it close, "unknown table" leaves it open.
 */
#include "movrix/spf_lq_simulation.h"

#include "common.wx/threads/thread.h"
#include "movrix/movrixsimulator.h"
#include "platform/spfframe.h"

#include <algorithm>
#include <cstring>

namespace SPF
{
namespace
{
const unsigned char Answered = kqp::SpfOk;
const unsigned short ScopeTable = 1;
const unsigned short SetpointTable = 108;
const unsigned short ErrorRecordTable = 116;
const unsigned short StimulationFlagsTable = 153;
const unsigned short StimulationValuesTable = 154;
const unsigned short StimulationSettingsTable = 155;
const unsigned short OperatingDataTable = 85;
const size_t OperatingDataLength = 28;
// These two must agree with the direction codes that Connection passes to WR_RD_Table.
const unsigned char SimDirectionWrite = 0;
const unsigned char SimDirectionQuery = 1;

// Tables that the simulated drive has but keeps at zero.
bool IsZeroTable(unsigned short table)
{
    return table == 117 || table == 118 || table == 119 || table == 141;
}

// Queries that the program sends on the simulator port although the drive
// does not simulate them (parameter descriptors, MMI records, the internal
// scope's state). They answer "unknown table": "no answer" would drop the link
// and show the document as disconnected for a moment.
bool IsUnsimulatedQuery(unsigned short table)
{
    return table == 9 || table == 90 || table == 197;
}

// The data pointer must have room for the whole answer, and an answer may have at most 255 bytes,
// since the length byte can tell no more.
unsigned char Fill(unsigned char* length, unsigned char* data, const std::vector<uint8_t>& answer)
{
    std::copy(answer.begin(), answer.end(), data);
    *length = static_cast<unsigned char>(answer.size());
    return Answered;
}
}

SPF_LQ_Simulation::SPF_LQ_Simulation() : SPF_LQ_Simulation(GetMovrixSimulator(), ReadPauseMs)
{
}

// Keeps only a reference, so the simulator must outlive this object.
SPF_LQ_Simulation::SPF_LQ_Simulation(MovrixSimulator& simulator, int readPauseMs)
    : m_simulator(simulator), m_readPauseMs(readPauseMs)
{
}

unsigned char SPF_LQ_Simulation::SetCOMPort(int, int)
{
    return Answered;
}

unsigned char SPF_LQ_Simulation::SetTCPPort(int, char** const)
{
    return Answered;
}

unsigned char SPF_LQ_Simulation::SetContrDataFormat(int)
{
    return Answered;
}

unsigned char SPF_LQ_Simulation::SetBusAdr(int, char** const)
{
    return Answered;
}

unsigned char SPF_LQ_Simulation::Online()
{
    return Answered;
}

void SPF_LQ_Simulation::Offline()
{
}

unsigned char SPF_LQ_Simulation::Login(char*)
{
    return Answered;
}

unsigned char SPF_LQ_Simulation::RD_Table(unsigned short table, unsigned char* length, unsigned char* data)
{
    // The wait comes before the table is looked up, so a refused table takes as long as an
    // answered one; a pause of 0 skips it.
    if (m_readPauseMs > 0)
        kqx::Thread::SleepMs(m_readPauseMs);
    std::vector<uint8_t> answer;
    if (m_simulator.ReadTable(table, answer))
        return Fill(length, data, answer);
    // Reached only for tables the simulator declines; assign replaces anything it may have left in
    // the answer.
    if (IsZeroTable(table))
        answer.assign(4, 0);
    else if (table == OperatingDataTable)
        answer.assign(OperatingDataLength, 0);
    else
        return kqp::SpfUnknownTable;
    return Fill(length, data, answer);
}

unsigned char SPF_LQ_Simulation::WR_Table(unsigned short table, unsigned char length, unsigned char* data)
{
    // A setpoint shorter than a float's four bytes changes nothing, but is answered as done, like
    // a write to a table not named here.
    if (table == SetpointTable && length >= sizeof(float))
    {
        float percent;
        std::memcpy(&percent, data, sizeof(percent));
        m_simulator.SetSetpoint(percent);
    }
    else if (table == StimulationValuesTable)
        m_simulator.SetStimulationA(data, length);
    else if (table == StimulationSettingsTable)
        m_simulator.SetStimulationB(data, length);
    return Answered;
}

// Refuses without dropping the link. A flash write with verify thus ends with this code: WR_Page
// succeeds, then the read back fails.
unsigned char SPF_LQ_Simulation::RD_Page(unsigned char, unsigned int, unsigned char, unsigned char*)
{
    return kqp::SpfUnknownTable;
}

unsigned char SPF_LQ_Simulation::WR_Page(unsigned char, unsigned int, unsigned char, unsigned char*)
{
    return Answered;
}

unsigned char SPF_LQ_Simulation::WR_RD_Table(unsigned short table, unsigned char direction, unsigned char* length,
                                             unsigned char* data)
{
    // Here the length byte is an output; in a write it is an input, the number of bytes in data.
    if (direction == SimDirectionQuery)
        return Query(table, length, data);
    if (direction != SimDirectionWrite)
        return kqp::SpfNoAnswer;
    if (table == ScopeTable)
        m_simulator.SetScopeCodes(data, *length);
    else if (table == StimulationFlagsTable && *length >= 4)
    {
        uint32_t flags;
        std::memcpy(&flags, data, sizeof(flags));
        m_simulator.SetStimulationFlags(flags);
    }
    return Answered;
}

unsigned char SPF_LQ_Simulation::Query(unsigned short table, unsigned char* length, unsigned char* data)
{
    if (table == ScopeTable)
    {
        const std::vector<uint8_t> answer = m_simulator.GetScopeAnswer();
        return Fill(length, data, answer);
    }
    // Leaves data and length untouched, so a buffer the caller has cleared comes back with length
    // 0.
    if (table == ErrorRecordTable)
        return Answered;
    return IsUnsimulatedQuery(table) ? kqp::SpfUnknownTable : kqp::SpfNoAnswer;
}
}
