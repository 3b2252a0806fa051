// A binding of the first family's protocol library linked to a drive emulator
// of its own on a COM port of a test's ports folder, with the calls a test
// makes in the form of byte vectors.
#pragma once
#include "movrix/spf_lq.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"

#include <string>
#include <vector>

namespace kqtest
{
using SpfBytes = std::vector<unsigned char>;

class SpfDrive
{
public:
    // The default drive file's login word.
    static const char LoginWord[];

    SpfDrive(const ScopedPortsFolder& ports, int port, const std::vector<std::string>& options = {});

    DriveEmulator& Emulator() { return m_emulator; }
    SPF::SPF_LQ& Spf() { return m_spf; }

    // Opens the port, goes online and logs in: the first result that is not 0.
    unsigned char Connect(int baud = 38400, const std::string& login = LoginWord);
    unsigned char Login(const std::string& word);
    unsigned char ReadTable(unsigned short table, SpfBytes& answer, unsigned char preset = 0);
    // WR_RD_Table in direction 1: the request out, the answer back.
    unsigned char Query(unsigned short table, const SpfBytes& request, SpfBytes& answer);
    // WR_RD_Table in direction 0.
    unsigned char WriteChecked(unsigned short table, SpfBytes data);
    unsigned char ReadPage(unsigned char type, unsigned int address, unsigned char length, SpfBytes& answer);
    unsigned char WritePage(unsigned char type, unsigned int address, SpfBytes data);

private:
    DriveEmulator m_emulator;
    SPF::SPF_LQ m_spf;
    int m_port;
};

// What a program that ended while it ran the motor leaves behind: the drive
// on COM<port> under the PC's on/off, running (or stopped), with the PC's setpoint.
void LeaveDriveRunningUnderPCControl(int port, float setpointPercent, bool running = true);

// The request for parameter descriptor or MMI record `number` (tables 9, 90).
SpfBytes SpfRecordRequest(unsigned number);
// Values in answer bytes: a 32-bit float, a 16-bit word, and a text of a fixed
// field cut at its first zero byte.
float SpfFloatAt(const SpfBytes& bytes, size_t offset);
unsigned SpfWordAt(const SpfBytes& bytes, size_t offset);
std::string SpfTextAt(const SpfBytes& bytes, size_t offset, size_t length);
// The serial number of a table-2 identification block.
std::string SpfSerialOf(const SpfBytes& identification);
}
