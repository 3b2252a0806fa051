// drive-emulator: a first-family drive, or second-family drives by bus
// address, on a serial line, speaking the framed protocol of the stand-in
// libraries (platform/README.md). Tests and developers run the program against
// it instead of a real drive.
#include "emulatorline.h"
#include "linetiming.h"
#include "movrixdrive.h"
#include "nubraxobus.h"
#include "platform/spfframereader.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{
// ParseOptions prints this text after a bad option. It also describes the control commands, which
// Control and the two FamilyControl functions parse, so a change of a command there belongs here
// too.
const char Usage[] =
    "usage: drive-emulator [options]\n"
    "  --family NAME        movrix (default): a first-family drive; nubraxo: the\n"
    "                       second-family drives of the drive file, by bus address\n"
    "  --drive FILE         the drive's data file (default: movrix.drive or\n"
    "                       nubraxo.drive beside the program)\n"
    "  --device PATH        answer on this serial device instead of a new pseudo-terminal\n"
    "  --baud N             baud rate of --device (default 38400)\n"
    "  --reboot-ms N        silence after the reboot command (default 1500)\n"
    "  --serial TEXT        another serial number (13 characters)\n"
    "  --silent             answer nothing\n"
    "  --not-online         answer every request with 3 (not online)\n"
    "  --refuse-login       answer every login with 5 (access denied)\n"
    "  --corrupt N          send the next N answers with a wrong checksum\n"
    "  --flash-mismatch     flash pages read back other than written\n"
    "  --fail TABLE:CODE    answer every request for the table with the code\n"
    "  --refuse-record N    refuse the N-th flash record of a firmware update (30)\n"
    "  --silent-after N     fall silent after N flash records of a firmware update\n"
    "  --refuse-baud        answer only while the line runs at 38400 baud\n"
    "  --fail-page-write N  refuse the N-th memory-page write (30), such as one of a\n"
    "                       lookup table's\n"
    "  --manual-clock       the motor model's time passes only by the command \"clock\"\n"
    "  --line-timing        pace the line like a real half-duplex serial line at the\n"
    "                       baud rate the program set (10 bits a byte)\n"
    "The first line on standard output is the device a program opens. Standard input\n"
    "takes control commands, one a line, each answered by a line \"ok ...\" or \"error ...\":\n"
    "  silence on|off, not-online on|off, login accept|refuse, corrupt N,\n"
    "  flash-mismatch on|off, serial TEXT, fail TABLE CODE|off, baud,\n"
    "  refuse-record N|off, silent-after N|off, refuse-baud on|off,\n"
    "  fail-page-write N|off (the N-th memory-page write from now on is refused),\n"
    "  firmware (\"ok VERSION\": the firmware version word of table 89 in hex;\n"
    "  \"ok incomplete\" when an update began programming and did not finish: the\n"
    "  drive runs its loader, which answers table 89 with 0xFFFF and refuses its\n"
    "  other tables and memory pages),\n"
    "  errors (\"ok N\": the number of current errors that no acknowledgement cleared),\n"
    "  inputs (\"ok N\": the digital inputs 1-4 that the PC's I/O stimulation holds\n"
    "  on, as bits 0-3),\n"
    "  lut (\"ok HEX\": the lookup table's memory, the 32 header bytes and then the\n"
    "  448 point bytes, in hexadecimal),\n"
    "  raise N [present|warning] (error N, 1-62: a record with the operating time and\n"
    "  the motor's values, its bit in the error word and its counter; \"present\" keeps\n"
    "  its cause present, so acknowledgements leave it; a warning only marks its bit\n"
    "  in the active word; an error trips the drive: its motor stops, the drive state\n"
    "  is 5 until an acknowledgement clears every error, and the run command ends),\n"
    "  cause-end N (the cause of error N or the warning ends),\n"
    "  words (\"ok E1 A1 E2 A2\": the error and active words in hex, as tables 117,\n"
    "  141, 119 and 118 answer),\n"
    "  parameter N (\"ok VALUE VALUE2\": the parameter's values of data sets 1 and 2),\n"
    "  release on|off (the release input: the drive leaves its demonstration cycle and\n"
    "  stands in state 3 with it, 2 without, under its own sources, not the PC's;\n"
    "  table 121 with 0xAA then measures the motor in state 4 and initialises its\n"
    "  parameters in state 0),\n"
    "  selfcom-fault N (error N ends the running measurement or initialisation:\n"
    "  state 5, the number in table 119, until an acknowledgement),\n"
    "  username N (\"ok TEXT\": the parameter's user name), station-name (\"ok NAME\":\n"
    "  the station name that the label directory and labels in memory hold),\n"
    "  clock MS (with --manual-clock: the motor model runs MS milliseconds on),\n"
    "  scope (QS and QST boards: \"ok state S start N\": the internal oscilloscope's\n"
    "  state and the index of its ring's oldest point), scope-fail CODE (its next data\n"
    "  read is answered with CODE),\n"
    "  stats (\"ok received R sent S answers A payload P\": bytes received and sent on\n"
    "  the line, answers sent and the bytes of their payloads, since the start),\n"
    "  requests (\"ok new N repeated R in-a-row K\": the answered requests whose\n"
    "  operation and content had not been answered before, those that had, and how\n"
    "  many of the latter came since the last new one),\n"
    "  unplug (the emulator ends when the next request has come, without an answer:\n"
    "  the program waits on a line that is gone, as when its cable is pulled),\n"
    "  unplug-after N (as unplug, once N more requests have been answered: the line\n"
    "  goes in the middle of an exchange of known length), quit\n"
    "With --family nubraxo, silence, corrupt, baud, stats, requests, unplug, unplug-after and\n"
    "quit work as above, and:\n"
    "  serial TEXT ADDRESS (the serial text of the drive at the bus address),\n"
    "  fault ADDRESS N (the drive goes to its fault state with error N; 0 as a reset),\n"
    "  fail ADDRESS run|stop CODE|off (the drive answers its run or stop commands with\n"
    "  the status CODE and keeps its state; off takes them again),\n"
    "  state ADDRESS S (a standing drive goes to state 0, 3 (release input open) or\n"
    "  7 (safe torque off)),\n"
    "  status ADDRESS (\"ok state S error E run R speed V reference F\": the drive's\n"
    "  state, error, whether a run command of the PC holds (bit 0 of its further\n"
    "  status word says it too), speed and speed reference),\n"
    "  parameter ADDRESS C1 C2 C3 (\"ok VALUE\": the value at the coordinates of the\n"
    "  drive at the bus address, in its units with its decimals)\n";

// The rate at which every drive of the first family answers after a reset.
const int BaseBaudRate = 38400;

// This type may be written by a signal handler while Run reads it, and volatile makes the loop
// read it anew on each pass.
volatile std::sig_atomic_t stopRequested = 0;

// Just sets the flag, since little else is allowed inside a signal handler. Run sees it when the
// signal interrupts its poll, or at the latest after the poll's 50 ms time-out, and then leaves
// through its normal end.
void OnStopSignal(int)
{
    stopRequested = 1;
}

// The command line after parsing. ParseOptions fills it over these defaults, main picks the family
// and the data file from it, and Serve takes the line settings and the faults.
struct Options
{
    bool nubraxo = false;
    std::string driveFile;
    std::string device;
    int baud = 38400;
    // Within the 2 s that the firmware update waits after its reset.
    long rebootMs = 1500;
    // Empty keeps the serial number of the data file.
    std::string serial;
    bool manualClock = false;
    bool lineTiming = false;
    // The faults to start with; Serve copies them into the drive, and control commands change the
    // drive's copy from then on.
    DriveFaults faults;
};

// What crossed the line since the start.
struct LineStats
{
    // Counts the bytes as they are read, so those of requests that get no answer are included.
    unsigned long long received = 0;
    // Send adds the full length before it writes, so the bytes of an answer whose writing fails
    // are counted as well.
    unsigned long long sent = 0;
    // Answers with a spoiled checksum count like the others.
    unsigned long long answers = 0;
    unsigned long long payload = 0;
    // The answered requests by their operation and content: a program that
    // has read the drive asks the same questions again.
    std::set<std::vector<uint8_t>> asked;
    // With the requests A, B, A, B these three counters stand at 2 new, 2 repeated and 2 in a row;
    // a following C makes them 3, 2 and 0.
    unsigned long long newRequests = 0;
    unsigned long long repeatedRequests = 0;
    unsigned long long repeatsInARow = 0;
};

// The line as the drive uses it: paced like a real serial line or not, and counted.
struct DriveLine
{
    // Refers to the line that Serve owns, which must outlive this struct.
    EmulatorLine& line;
    bool paced;
    // Requests read and answers sent take their time from this one object. That makes the line
    // half-duplex: an answer cannot start before the bytes of its request have crossed.
    LineTiming timing;
    LineStats stats;
    // The emulator ends once the next request has come in, unanswered.
    bool unplugAtNextRequest = false;
    // Answers still to send before the line goes (unplug-after); 0: none counted.
    unsigned answersBeforeUnplug = 0;
};

// Takes a whole decimal number from 0 to max. The end pointer must have reached the end of the
// text, so "12x" is refused, and errno catches numbers too large for a long. The value is
// overwritten even when the result is false, so callers must check the result before they use it.
bool ParseNumber(const std::string& text, long max, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno == 0 && value >= 0 && value <= max;
}

// Sets or clears the fixed code for one table, for the option --fail and the command "fail" alike.
// With the table "117" and the code "5", requests for table 117 get 5; "off" removes the entry
// again, also when there is none. Code 0 is refused, and on a refusal the map stays as it was.
bool ParseFailingTable(const std::string& table, const std::string& code, DriveFaults& faults)
{
    long number = 0;
    long result = 0;
    if (!ParseNumber(table, 0xFFFF, number))
        return false;
    if (code == "off")
        faults.failingTables.erase(static_cast<uint16_t>(number));
    else if (ParseNumber(code, 255, result) && result != 0)
        faults.failingTables[static_cast<uint16_t>(number)] = static_cast<uint8_t>(result);
    else
        return false;
    return true;
}

// The folder of the running program, where the default data files lie. It comes from the link that
// Linux keeps for the process, so the working directory does not matter:
// /opt/emulator/drive-emulator gives /opt/emulator. When the link cannot be read, the current
// folder is used.
std::string ProgramFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return ".";
    // readlink writes no terminating zero, so the length has to be passed along.
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// Goes through the arguments from left to right and stops at the first one that is unknown or has
// a bad value, with a message and the usage text on standard error. Options may then be half
// filled, and main ends the program with status 2. When an option is given twice, the later value
// replaces the earlier one, except that --fail adds up over different tables.
bool ParseOptions(int argc, char** argv, Options& options)
{
    std::string family = "movrix";
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // Takes the argument after the option as its value. It moves the loop's own index on, so
        // the loop does not read the value as an option; an option at the very end has no value
        // and fails.
        auto value = [&](std::string& text) {
            if (i + 1 >= argc)
                return false;
            text = argv[++i];
            return true;
        };
        std::string text;
        long number = 0;
        bool ok = true;
        if (option == "--family")
            ok = value(family) && (family == "movrix" || family == "nubraxo");
        else if (option == "--drive")
            ok = value(options.driveFile);
        else if (option == "--device")
            ok = value(options.device);
        else if (option == "--baud")
        {
            // The limit is just a rough bound. Whether the platform knows the rate is decided in
            // OpenDevice, which refuses the others.
            ok = value(text) && ParseNumber(text, 4000000, number);
            options.baud = static_cast<int>(number);
        }
        else if (option == "--reboot-ms")
            ok = value(text) && ParseNumber(text, 3600000, options.rebootMs);
        else if (option == "--serial")
            ok = value(options.serial);
        else if (option == "--silent")
            options.faults.silent = true;
        else if (option == "--not-online")
            options.faults.notOnline = true;
        else if (option == "--refuse-login")
            options.faults.refuseLogin = true;
        else if (option == "--flash-mismatch")
            options.faults.flashMismatch = true;
        else if (option == "--manual-clock")
            options.manualClock = true;
        else if (option == "--line-timing")
            options.lineTiming = true;
        else if (option == "--refuse-record" || option == "--silent-after")
        {
            // Zero is refused because it stands for "no such fault" in DriveFaults; leaving the
            // option out gives the same.
            ok = value(text) && ParseNumber(text, 1000000, number) && number > 0;
            (option == "--refuse-record" ? options.faults.refuseRecord : options.faults.silentAfterRecords) =
                static_cast<unsigned>(number);
        }
        else if (option == "--refuse-baud")
            options.faults.refuseBaudChange = true;
        else if (option == "--fail-page-write")
        {
            // The count starts with the first page write after the start, as the fault is in place
            // before the line is served.
            ok = value(text) && ParseNumber(text, 1000000, number) && number > 0;
            options.faults.pageWritesToFailure = static_cast<unsigned>(number);
        }
        else if (option == "--corrupt")
        {
            // Zero is allowed here and spoils no answer.
            ok = value(text) && ParseNumber(text, 1000000, number);
            options.faults.corruptAnswers = static_cast<unsigned>(number);
        }
        else if (option == "--fail")
        {
            ok = value(text);
            // The text is split at the first colon, so "117:5" gives table 117 and code 5. Without
            // a value the text is empty, no colon is found and the option fails.
            const size_t colon = text.find(':');
            ok = ok && colon != std::string::npos &&
                 ParseFailingTable(text.substr(0, colon), text.substr(colon + 1), options.faults);
        }
        else
            ok = false;
        if (!ok)
        {
            std::fprintf(stderr, "drive-emulator: bad option or value near \"%s\"\n%s", option.c_str(), Usage);
            return false;
        }
    }
    options.nubraxo = family == "nubraxo";
    // Done after the loop because --family may follow other options on the command line; the name
    // of the file depends on the family that was chosen last.
    if (options.driveFile.empty())
        options.driveFile = ProgramFolder() + "/" + family + ".drive";
    return true;
}

// Reads one of two words into a flag: the first word given by the caller sets it, the second
// clears it. For any other word the flag keeps its value, so a mistyped command does not disturb a
// running fault. "login" passes "refuse" as the first word, since the flag it sets is refuseLogin.
bool ParseSwitch(const std::string& word, const char* on, const char* off, bool& value)
{
    if (word != on && word != off)
        return false;
    value = word == on;
    return true;
}

// A record count of the update faults: a number, or "off" for 0.
bool ParseRecordCount(const std::string& text, unsigned& count)
{
    // A plain "0" is refused so that "off" is the one way to clear the fault, and a refused text
    // leaves the count as it was.
    long number = 0;
    if (text == "off")
        number = 0;
    else if (!ParseNumber(text, 1000000, number) || number == 0)
        return false;
    count = static_cast<unsigned>(number);
    return true;
}

// The commands of a first-family drive; false for a command it does not know.
bool FamilyControl(MovrixDrive& drive, const std::string& command, const std::string& argument,
                   const std::string& extra, bool& ok, std::string& reply)
{
    // A reference into the drive, so a switch set below acts on the next request. The result of
    // this function tells whether the command was taken here; ok tells whether its values were
    // good, and reply holds what follows "ok" in the answer. A command with words it does not
    // expect may fall through to false, and Control then ends in its error line.
    DriveFaults& faults = drive.Faults();
    long number = 0;
    if (command == "not-online")
        ok = ParseSwitch(argument, "on", "off", faults.notOnline);
    else if (command == "login")
        ok = ParseSwitch(argument, "refuse", "accept", faults.refuseLogin);
    else if (command == "flash-mismatch")
        ok = ParseSwitch(argument, "on", "off", faults.flashMismatch);
    else if (command == "serial")
        ok = extra.empty() && drive.SetSerialNumber(argument);
    else if (command == "fail")
        ok = ParseFailingTable(argument, extra, faults);
    else if (command == "refuse-record")
        ok = ParseRecordCount(argument, faults.refuseRecord);
    else if (command == "silent-after")
        ok = ParseRecordCount(argument, faults.silentAfterRecords);
    else if (command == "refuse-baud")
        ok = ParseSwitch(argument, "on", "off", faults.refuseBaudChange);
    else if (command == "fail-page-write")
        ok = ParseRecordCount(argument, faults.pageWritesToFailure);
    else if (command == "clock")
        ok = ParseNumber(argument, 3600000, number) && drive.AdvanceClock(std::chrono::milliseconds(number));
    else if (command == "release" && extra.empty())
    {
        // The input is switched after the word has been understood; otherwise a typing mistake
        // would act as "off".
        bool on = false;
        if ((ok = ParseSwitch(argument, "on", "off", on)))
            drive.SetReleaseInput(on);
    }
    else if (command == "selfcom-fault" && extra.empty())
        ok = ParseNumber(argument, 62, number) && drive.FailSelfCommissioning(static_cast<unsigned>(number));
    else if (command == "lut" && argument.empty())
    {
        ok = true;
        // Each byte becomes two digits, the high half first, so that 0xA3 is written as "a3" and
        // the text keeps the order of the memory.
        static const char Digits[] = "0123456789abcdef";
        for (const uint8_t byte : drive.LookupTableMemory())
            reply += {Digits[byte >> 4], Digits[byte & 0xF]};
    }
    else if (command == "raise")
    {
        // An unknown third word also ends up as the kind Error in the choice below, but known is
        // then false and stops the line before RaiseError is called.
        const bool known = extra.empty() || extra == "present" || extra == "warning";
        const MovrixDrive::ErrorKind kind = extra == "present"   ? MovrixDrive::ErrorKind::StillPresent
                                            : extra == "warning" ? MovrixDrive::ErrorKind::Warning
                                                                 : MovrixDrive::ErrorKind::Error;
        ok = known && ParseNumber(argument, 62, number) && drive.RaiseError(static_cast<unsigned>(number), kind);
    }
    else if (command == "scope-fail" && extra.empty() && drive.InternalScope())
    {
        // The next data read of the internal oscilloscope is answered with the code.
        if ((ok = ParseNumber(argument, 255, number) && number != 0))
            drive.InternalScope()->FailNextRead(static_cast<uint8_t>(number));
    }
    else if (command == "scope" && argument.empty() && drive.InternalScope())
    {
        ok = true;
        // This branch is reached just for a drive that has an internal oscilloscope, as the
        // condition tests the pointer. On others "scope" is an unknown command.
        reply = "state " + std::to_string(drive.InternalScope()->GetState()) + " start " +
                std::to_string(drive.InternalScope()->GetRingStart());
    }
    else if (command == "cause-end" && extra.empty())
        ok = ParseNumber(argument, 62, number) && drive.EndErrorCause(static_cast<unsigned>(number));
    else if (command == "words" && argument.empty())
    {
        ok = true;
        char text[64];
        std::snprintf(text, sizeof(text), "%X %X %X %X", drive.ErrorWord(117), drive.ErrorWord(141),
                      drive.ErrorWord(119), drive.ErrorWord(118));
        reply = text;
    }
    else if (command == "motor" && argument.empty())
    {
        ok = true;
        // One copy of the motor's state is taken and then printed, so the values of a reply belong
        // together.
        const MovrixDrive::MotorState motor = drive.Motor();
        char text[128];
        std::snprintf(text, sizeof(text), "state %u run %d frequency %.2f setpoint %.9g remote %d",
                      static_cast<unsigned>(motor.state), motor.running ? 1 : 0, motor.frequency,
                      static_cast<double>(motor.setpoint), motor.remote ? 1 : 0);
        reply = text;
    }
    else if (command == "errors" && argument.empty())
    {
        ok = true;
        reply = std::to_string(drive.CurrentErrorCount());
    }
    else if (command == "inputs" && argument.empty())
    {
        ok = true;
        reply = std::to_string(drive.StimulatedInputs());
    }
    else if (command == "username" && extra.empty())
        ok = ParseNumber(argument, 1023, number) && drive.ParameterUserName(static_cast<uint16_t>(number), reply);
    else if (command == "station-name" && argument.empty())
    {
        ok = true;
        reply = drive.StationName();
    }
    else if (command == "parameter" && extra.empty())
    {
        float value = 0.0f;
        float value2 = 0.0f;
        if ((ok = ParseNumber(argument, 1023, number) &&
                  drive.ParameterValues(static_cast<uint16_t>(number), value, value2)))
        {
            // Nine significant digits are enough to read a 32-bit float back unchanged, so a test
            // can compare the value exactly.
            char text[64];
            std::snprintf(text, sizeof(text), "%.9g %.9g", static_cast<double>(value), static_cast<double>(value2));
            reply = text;
        }
    }
    else
        return false;
    return true;
}

// The commands of the second-family line.
bool FamilyControl(NubraxoBus& bus, const std::string& command, const std::string& argument,
                   const std::string& extra, bool& ok, std::string& reply)
{
    // Most commands here carry the bus address as their argument and their values in extra;
    // "serial" has them the other way round, the text first and the address last.
    long address = 0;
    long number = 0;
    if (command == "serial")
    {
        // An address that is no number up to 255 gives a null pointer, as in the branches below.
        // The pointer is tested before each use, and a null one turns into the error line of
        // Control.
        NubraxoDrive* drive = ParseNumber(extra, 255, address) ? bus.Drive(static_cast<int>(address)) : nullptr;
        if ((ok = drive && !argument.empty()))
            drive->SetSerialNumber(argument);
    }
    else if (command == "fault")
    {
        NubraxoDrive* drive = ParseNumber(argument, 255, address) ? bus.Drive(static_cast<int>(address)) : nullptr;
        // The 0 that resets the drive goes the same way as an error number.
        if ((ok = drive && ParseNumber(extra, 0x7FFFFFFF, number)))
            drive->SetFault(static_cast<int32_t>(number));
    }
    else if (command == "fail")
    {
        // "fail ADDRESS run|stop CODE|off"
        NubraxoDrive* drive = ParseNumber(argument, 255, address) ? bus.Drive(static_cast<int>(address)) : nullptr;
        // Control splits off two words only, so the rest is split here: "fail 3 run 30" arrives
        // with the argument "3" and "run 30" in extra. A further word lands in more and makes the
        // command invalid.
        std::istringstream words(extra);
        std::string which;
        std::string code;
        std::string more;
        words >> which >> code >> more;
        // The order of the tests matters: the code is parsed as a number only when it is not
        // "off", and zero is refused because FailCommand is given 0 for "off".
        ok = drive && (which == "run" || which == "stop") && more.empty() &&
             (code == "off" || (ParseNumber(code, 255, number) && number > 0));
        if (ok)
            drive->FailCommand(which == "run", code == "off" ? 0 : static_cast<uint8_t>(number));
    }
    else if (command == "state")
    {
        NubraxoDrive* drive = ParseNumber(argument, 255, address) ? bus.Drive(static_cast<int>(address)) : nullptr;
        // The limit of 7 is a first check; SetStandingState has the last word on the state, and
        // its result becomes that of the command.
        ok = drive && ParseNumber(extra, 7, number) && drive->SetStandingState(static_cast<int32_t>(number));
    }
    else if (command == "status")
    {
        // With words after the address the pointer stays null, so "status 3 x" is an error and not
        // a status.
        const NubraxoDrive* drive =
            ParseNumber(argument, 255, address) && extra.empty() ? bus.Drive(static_cast<int>(address)) : nullptr;
        if ((ok = drive != nullptr))
            reply = drive->StatusText();
    }
    else if (command == "parameter")
    {
        const NubraxoDrive* drive =
            ParseNumber(argument, 255, address) ? bus.Drive(static_cast<int>(address)) : nullptr;
        std::istringstream words(extra);
        // The fourth text is there to notice a word too many. A missing coordinate stays empty,
        // and ParseNumber refuses an empty text.
        std::string texts[4];
        words >> texts[0] >> texts[1] >> texts[2] >> texts[3];
        long coordinates[3] = {};
        ok = drive && texts[3].empty();
        for (int i = 0; i < 3 && ok; ++i)
            ok = ParseNumber(texts[i], 0x7FFFFFFF, coordinates[i]);
        // Reached with ok still true only when the three coordinates are numbers; otherwise the
        // drive is not asked. For "parameter 2 1 4 7" the drive at address 2 is asked for 1, 4, 7.
        ok = ok && drive->ParameterText(static_cast<int32_t>(coordinates[0]), static_cast<int32_t>(coordinates[1]),
                                        static_cast<int32_t>(coordinates[2]), reply);
    }
    else
        return false;
    return true;
}

// Gives the whole reply line with its "ok", unlike FamilyControl, whose reply Control completes.
// Control is a template for both families, and the type of the drive picks this overload or the
// next one.
std::string FirmwareText(MovrixDrive& drive)
{
    if (!drive.HasCompleteFirmware())
        return "ok incomplete";
    char text[16];
    std::snprintf(text, sizeof(text), "ok %04X", drive.FirmwareWord());
    return text;
}

// The line of the second family has no such word to give. The overload must exist all the same,
// because Control calls FirmwareText for either type.
std::string FirmwareText(NubraxoBus&)
{
    return "error: no firmware version";
}

// One control command; the reply line.
template <typename Drive>
std::string Control(const std::string& line, Drive& drive, DriveLine& port, bool& quit)
{
    // The line is cut into a command, one argument and the rest: "raise 5 present" gives "raise",
    // "5" and "present". Missing words stay empty strings, which the branches test for.
    std::istringstream words(line);
    std::string command;
    std::string argument;
    // Everything after the argument: one word for most commands, several for some.
    std::string extra;
    words >> command >> argument;
    std::getline(words >> std::ws, extra);
    // Removes blanks and a carriage return at the end. When nothing else is there,
    // find_last_not_of gives npos, npos + 1 is 0, and the whole text goes.
    extra.erase(extra.find_last_not_of(" \t\r") + 1);
    DriveFaults& faults = drive.Faults();
    long number = 0;
    bool ok = false;
    std::string reply;
    // The family's own commands come first, and the common ones below are tried when it returns
    // false. A name that both used would therefore go to the family.
    if (FamilyControl(drive, command, argument, extra, ok, reply))
    {
        // An empty reply falls through to the last line, which answers a bare "ok", or the error
        // when the values were bad.
        if (ok && !reply.empty())
            return "ok " + reply;
    }
    else if (command == "firmware" && argument.empty())
        return FirmwareText(drive);
    else if (command == "silence")
        ok = ParseSwitch(argument, "on", "off", faults.silent);
    else if (command == "corrupt" && (ok = ParseNumber(argument, 1000000, number)))
        faults.corruptAnswers = static_cast<unsigned>(number);
    else if (command == "baud" && argument.empty())
        return "ok " + std::to_string(port.line.Baud());
    else if (command == "stats" && argument.empty())
        return "ok received " + std::to_string(port.stats.received) + " sent " + std::to_string(port.stats.sent) +
               " answers " + std::to_string(port.stats.answers) + " payload " + std::to_string(port.stats.payload);
    else if (command == "requests" && argument.empty())
        return "ok new " + std::to_string(port.stats.newRequests) + " repeated " +
               std::to_string(port.stats.repeatedRequests) + " in-a-row " + std::to_string(port.stats.repeatsInARow);
    else if (command == "unplug" && argument.empty())
        ok = port.unplugAtNextRequest = true;
    else if (command == "unplug-after" && (ok = ParseNumber(argument, 1000000, number)))
    {
        // With 0 the next request already ends the line. A larger number also takes back an
        // earlier "unplug", since the flag is written in both cases: after "unplug-after 2" two
        // requests are answered and the third one ends the emulator.
        port.answersBeforeUnplug = static_cast<unsigned>(number);
        port.unplugAtNextRequest = number == 0;
    }
    else if (command == "quit")
        ok = quit = argument.empty();
    // Reached by commands without data to report, by unknown ones and by bad values alike. ok
    // starts as false, so a command that no branch has taken ends in the error.
    return ok ? "ok" : "error: unknown command or value \"" + line + "\"";
}

// Writes the bytes; on a paced line each piece goes once its last byte has crossed the line.
bool Send(DriveLine& port, const std::vector<uint8_t>& bytes)
{
    port.stats.sent += bytes.size();
    if (!port.paced)
        return port.line.Write(bytes);
    // Asked for at each answer, because the program may change the rate between two requests. When
    // the rate is unknown it is 0: the byte time is then zero as well, and the pieces below go out
    // without waiting.
    const int baud = port.line.Baud();
    const LineTiming::Clock::duration byteTime = LineTiming::ByteTime(baud);
    // Occupy gives the end of the transmission, and taking off the time of the bytes leads back to
    // its start. If the line is busy for another 10 ms, 96 bytes at 38400 baud start in 10 ms and
    // end in about 35 ms.
    const auto start =
        port.timing.Occupy(bytes.size(), baud, LineTiming::Clock::now()) - byteTime * static_cast<long>(bytes.size());
    // About a millisecond of the line a piece.
    const size_t piece = std::max<size_t>(1, static_cast<size_t>(baud) / 10000);
    // At 38400 baud a piece is 38400 / 10000 = 3 bytes, or about 0.78 ms. The lower limit of 1
    // keeps the loop moving at rates below 10000 baud, where the division gives 0.
    for (size_t sent = 0; sent < bytes.size();)
    {
        const size_t count = std::min(piece, bytes.size() - sent);
        // Each wait aims at a moment counted from the start, not at a length of time, so the
        // delays of single sleeps do not add up over a long answer.
        std::this_thread::sleep_until(start + byteTime * static_cast<long>(sent + count));
        if (!port.line.Write(std::vector<uint8_t>(bytes.begin() + sent, bytes.begin() + sent + count)))
            return false;
        sent += count;
    }
    return true;
}

// Serves the requests that came; false when the line is to go at a request.
template <typename Drive>
bool ServeRequests(DriveLine& port, kqp::SpfFrameReader& reader, Drive& drive)
{
    // Takes one complete request after another until the reader has no more. For each one the
    // order is fixed: the unplug check, the baud rate check, the drive's answer, the spoiled
    // checksum, the counters, and the sending at the end.
    kqp::SpfFrame request;
    kqp::SpfFrame answer;
    while (reader.Next(request))
    {
        // Tested before the drive sees the request, so the request that ends the line changes
        // nothing in the drive.
        if (port.unplugAtNextRequest)
            return false;
        // A drive that cannot change its baud rate hears nothing but noise at another one.
        if (drive.Faults().refuseBaudChange && port.line.Baud() != BaseBaudRate)
            continue;
        // A request without an answer is left out of the counters below, and it does not count
        // towards unplug-after either.
        if (!drive.Answer(request, answer))
            continue;
        std::vector<uint8_t> bytes = answer.Encode();
        unsigned& corrupt = drive.Faults().corruptAnswers;
        if (corrupt > 0)
        {
            // Counted down for each answer, so "corrupt 2" spoils the next two and the third goes
            // out intact. Inverting the last byte of the encoded frame makes it differ from the
            // right value in every case.
            --corrupt;
            bytes.back() = static_cast<uint8_t>(~bytes.back());
        }
        ++port.stats.answers;
        port.stats.payload += answer.payload.size();
        // The operation is one byte and stands first, so two requests have the same key just when
        // their operation and payload are the same.
        std::vector<uint8_t> asked{request.operation};
        asked.insert(asked.end(), request.payload.begin(), request.payload.end());
        // insert tells in second whether the key was new, so one lookup both tests and remembers
        // it.
        if (port.stats.asked.insert(std::move(asked)).second)
        {
            ++port.stats.newRequests;
            port.stats.repeatsInARow = 0;
        }
        else
        {
            ++port.stats.repeatedRequests;
            ++port.stats.repeatsInARow;
        }
        Send(port, bytes);
        // The first test keeps a count of 0, which means that nothing is counted, from wrapping
        // round. The flag is set after the last answer has been sent and takes effect at the
        // request after it.
        if (port.answersBeforeUnplug > 0 && --port.answersBeforeUnplug == 0)
            port.unplugAtNextRequest = true;
    }
    return true;
}

// The main loop: it waits for the line or the control input, moves the drive's time on, serves the
// requests and then the commands. Everything runs in this one thread, so the drive needs no locks,
// but a paced answer also delays commands and the motor model while it sleeps. The result is the
// exit status: 0 after quit, a signal or an unplugged line, 1 when the line or poll failed.
template <typename Drive>
int Run(DriveLine& port, Drive& drive)
{
    EmulatorLine& line = port.line;
    // Lives outside the loop because a request may arrive in several reads; the same holds for the
    // control text.
    kqp::SpfFrameReader reader;
    std::string control;
    bool controlOpen = true;
    bool quit = false;
    while (!quit && !stopRequested)
    {
        // poll passes over an entry with the descriptor -1. Without that, a closed standard input
        // would be reported on every pass and the loop would run without a pause.
        pollfd entries[2] = {{line.Descriptor(), POLLIN, 0}, {controlOpen ? STDIN_FILENO : -1, POLLIN, 0}};
        // The poll's time-out is the motor model's step.
        if (poll(entries, 2, 50) < 0 && errno != EINTR)
            return 1;
        // Called on every pass, also when bytes woke the loop early, so the drive's time has moved
        // on before a request is answered.
        drive.Tick();
        if (entries[0].revents & (POLLIN | POLLERR | POLLHUP))
        {
            uint8_t buffer[512];
            const int got = line.Read(buffer, sizeof(buffer));
            // A device that hung up reads as empty for ever.
            if (got < 0 || (got == 0 && (entries[0].revents & (POLLERR | POLLHUP))))
            {
                std::fprintf(stderr, "drive-emulator: %s failed\n", line.Path().c_str());
                return 1;
            }
            port.stats.received += static_cast<unsigned>(got);
            // On a paced line a request is there once its last byte has crossed the line.
            if (port.paced && got > 0)
                std::this_thread::sleep_until(
                    port.timing.Occupy(static_cast<size_t>(got), line.Baud(), LineTiming::Clock::now()));
            // Adding 0 bytes is harmless and happens when the read was interrupted or found
            // nothing.
            reader.Add(buffer, static_cast<size_t>(got));
            // Unplugged, the emulator ends with its line while the program waits for an answer.
            if (!ServeRequests(port, reader, drive))
                return 0;
        }
        if (entries[1].revents & (POLLIN | POLLHUP))
        {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof(buffer));
            // The end of the control input leaves the drive running.
            controlOpen = got > 0;
            // A read may end in the middle of a command; that part waits here until its line end
            // arrives. At the end of the input nothing is added.
            control.append(buffer, got > 0 ? static_cast<size_t>(got) : 0);
            // Several commands that came in one read are answered in their order. After "quit" the
            // rest is left undone.
            for (size_t end; !quit && (end = control.find('\n')) != std::string::npos;)
            {
                std::printf("%s\n", Control(control.substr(0, end), drive, port, quit).c_str());
                // Standard output is buffered when it is a pipe, so without this the waiting
                // program, such as EmulatorProcess, would not get its reply.
                std::fflush(stdout);
                control.erase(0, end + 1);
            }
        }
    }
    return 0;
}

// Opens the line, tells its device and serves the drive until told to stop.
template <typename Drive>
int Serve(const Options& options, Drive& drive)
{
    // Set before the line is opened, so the faults of the command line already hold for the very
    // first request.
    drive.Faults() = options.faults;
    std::string error;
    EmulatorLine line;
    // The baud rate is used for a real device alone. A pseudo-terminal starts at 38400 baud, and
    // the program that opens it sets its own rate.
    if (!(options.device.empty() ? line.OpenPseudoTerminal(error)
                                 : line.OpenDevice(options.device, options.baud, error)))
    {
        std::fprintf(stderr, "drive-emulator: %s\n", error.c_str());
        return 1;
    }
    // The handlers are in place before the path is printed, so whoever waits for that line can
    // stop the emulator in the regular way from then on. SIGTERM is also what EmulatorProcess
    // arranges for the case that its own process ends.
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Printed once the line is open and in raw mode, so a program may open the device as soon as
    // it has read this. EmulatorProcess takes this first line as its device, and nothing else may
    // be written to standard output before it.
    std::printf("%s\n", line.Path().c_str());
    std::fflush(stdout);
    // The line is declared earlier in this function and so outlives the reference to it in port.
    DriveLine port{line, options.lineTiming, LineTiming(), LineStats()};
    return Run(port, drive);
}

// The second family's way from the data file to the line: one bus object holds the drives of the
// file and takes the place of a single drive in Serve. A file that cannot be read ends with 2, as
// in main; the other results are those of Serve.
int ServeNubraxo(const Options& options)
{
    std::vector<NubraxoDriveDescription> drives;
    std::string error;
    if (!LoadNubraxoDrives(options.driveFile, drives, error))
    {
        std::fprintf(stderr, "drive-emulator: %s\n", error.c_str());
        return 2;
    }
    NubraxoBus bus(drives);
    // The serial text of the command line is that of the first drive.
    if (!options.serial.empty())
        bus.Drive(drives.front().address)->SetSerialNumber(options.serial);
    // The bus offers the same calls as a single drive, Faults, Tick and Answer, which is what the
    // templates need.
    return Serve(options, bus);
}
}

// Checks the options, then the data file, then the serial number, and opens the line last, so a
// wrong setting shows up before a device has been printed. The exit status is 2 for such a
// setting, 1 when the line fails and 0 after a regular end.
int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    if (options.nubraxo)
        return ServeNubraxo(options);
    DriveDescription description;
    std::string error;
    if (!LoadDriveDescription(options.driveFile, description, error))
    {
        std::fprintf(stderr, "drive-emulator: %s\n", error.c_str());
        return 2;
    }
    // The number goes into the description before the drive is built from it. An empty option is
    // skipped, as the length check would refuse it.
    if (!options.serial.empty() && !description.SetSerialNumber(options.serial))
    {
        std::fprintf(stderr, "drive-emulator: the serial number \"%s\" is not 13 characters long\n",
                     options.serial.c_str());
        return 2;
    }
    // With the manual clock the drive's motor model waits for the command "clock" and does not
    // follow real time, which lets a test step through it in fixed amounts.
    MovrixDrive drive(description, std::chrono::milliseconds(options.rebootMs), options.manualClock);
    return Serve(options, drive);
}
