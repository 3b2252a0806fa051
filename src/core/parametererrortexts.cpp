/*
 * Maps the document's numeric result codes to error texts. The texts are static objects, and a
 * table pairs a code with the address of its text. FindParameterErrorText searches that table and
 * returns null for a code it does not hold; GetUnknownParameterErrorText supplies the general
 * message for that case. The digits in a text object's name are its result code, while the
 * E-number shown to the user follows a separate numbering. A new code needs both a text object and
 * a table row.
 */
#include "core/parametererrortexts.h"

namespace
{
using kqx::ResTextError;

// Has no row in the table, so a search never returns it. Unlike the texts below it takes two
// arguments, the prefix and the code.
ResTextError UnknownError("Application", "E299", "E299 $1 unknown error $2!");
// Codes 1 to 3 are not in step with their E-numbers: code 1 is E201, code 2 is E200 and code 3 is
// E202. The E-number stands twice in a definition, as the key and at the start of the text, so
// change both together.
ResTextError Error1("Application", "E201", "E201 $1 Invalid value!");
ResTextError Error2("Application", "E200", "E200 $1 Parameter is not writeable!");
ResTextError Error3("Application", "E202", "E202 $1 Unknown parameter!");
// For codes 4 to 6 the E-number is the code plus 207, so code 5 shows E212.
ResTextError Error4("Application", "E211", "E211 $1 Communication thread error!");
ResTextError Error5("Application", "E212", "E212 $1 Communication offline!");
ResTextError Error6("Application", "E213", "E213 $1 Send failed!");
// Breaks the run: code 7 shows E229, while code 8 goes on with E214.
ResTextError Error7("Application", "E229", "E229 $1 Unknown communication error!");
// For codes 8 to 19 the E-number is the code plus 206: code 8 shows E214 and code 19 shows E225.
ResTextError Error8("Application", "E214", "E214 $1 No answer from device!");
ResTextError Error9("Application", "E215", "E215 $1 Undefined error!");
ResTextError Error10("Application", "E216", "E216 $1 Communication port not available!");
ResTextError Error11("Application", "E217", "E217 $1 Invalid command!");
ResTextError Error12("Application", "E218", "E218 $1 Invalid data length!");
ResTextError Error13("Application", "E219", "E219 $1 Invalid parameter!");
ResTextError Error14("Application", "E220", "E220 $1 Invalid frame!");
// Codes 15, 31 and 78 all speak of a checksum but show E221, E241 and E923. They stay separate so
// that the number shown still tells which code was returned.
ResTextError Error15("Application", "E221", "E221 $1 CKS error!");
ResTextError Error16("Application", "E222", "E222 $1 Invalid format/data!");
ResTextError Error17("Application", "E223", "E223 $1 Invalid message length!");
ResTextError Error18("Application", "E224", "E224 $1 Invalid string length!");
ResTextError Error19("Application", "E225", "E225 $1 Port unknown!");
// For codes 20 to 39 the E-number is the code plus 210: code 30 shows E240.
ResTextError Error20("Application", "E230", "E230 $1 Address not accessible!");
ResTextError Error21("Application", "E231", "E231 $1 Command not supported!");
ResTextError Error22("Application", "E232", "E232 $1 Invalid request!");
ResTextError Error23("Application", "E233", "E233 $1 Flash erasing error!");
ResTextError Error24("Application", "E234", "E234 $1 Flash programming error!");
ResTextError Error25("Application", "E235", "E235 $1 Invalid login!");
ResTextError Error26("Application", "E236", "E236 $1 Invalid mode requested!");
ResTextError Error27("Application", "E237", "E237 $1 Can't change to requested mode!");
ResTextError Error28("Application", "E238", "E238 $1 Memory page not supported!");
ResTextError Error29("Application", "E239", "E239 $1 Message can't be processed!");
ResTextError Error30("Application", "E240", "E240 $1 login required!");
ResTextError Error31("Application", "E241", "E241 $1 Checksum error!");
ResTextError Error32("Application", "E242", "E242 $1 Wrong direction!");
ResTextError Error33("Application", "E243", "E243 $1 Bus addressing error!");
ResTextError Error34("Application", "E244", "E244 $1 Command size error!");
ResTextError Error35("Application", "E245", "E245 $1 Response buffer overflow!");
ResTextError Error36("Application", "E246", "E246 $1 Service is busy!");
ResTextError Error37("Application", "E247", "E247 $1 Service is not initialized!");
ResTextError Error38("Application", "E248", "E248 $1 Invalid write data size!");
ResTextError Error39("Application", "E249", "E249 $1 Address is write protected!");
// From here to code 96 the texts have no $1, apart from codes 48 and 49, so a caller's prefix does
// not appear in them. Codes 40 to 45 show E900 to E905.
ResTextError Error40("Application", "E900", "E900 Invalid key!");
ResTextError Error41("Application", "E901", "E901 No files!");
ResTextError Error42("Application", "E902", "E902 Invalid file!");
ResTextError Error43("Application", "E903", "E903 Invalid settings!");
ResTextError Error44("Application", "E904", "E904 Read access failed!");
ResTextError Error45("Application", "E905", "E905 Badge mismatch!");
// Codes 46 to 53 take their E-numbers out of order: 46 is E909, 47 is E906, 50 is E907 and 51 is
// E908. Look the number up here rather than counting on from a neighbour.
ResTextError Error46("Application", "E909", "E909 Get drive status failed!");
ResTextError Error47("Application", "E906", "E906 Control failed!");
// This text and the next one take the prefix, unlike those around them.
ResTextError Error48("Application", "E911", "E911 $1 Set speed reference failed!");
ResTextError Error49("Application", "E912", "E912 $1 Write parameter failed!");
ResTextError Error50("Application", "E907", "E907 Invalid counter!");
ResTextError Error51("Application", "E908", "E908 Set default failed!");
ResTextError Error52("Application", "E913", "E913 Set user default failed!");
ResTextError Error53("Application", "E914", "E914 Drive is running, failed to progress!");
// For codes 54 to 74 the E-number is the code plus 896: code 60 shows E956 and code 74 shows E970.
ResTextError Error54("Application", "E950", "E950 Multiple drives are detected in the same network!");
ResTextError Error55("Application", "E951", "E951 Selected target drive does not support firmware upgrade function!");
ResTextError Error56("Application", "E952",
                    "E952 Drive is not in inhibit mode (Oru drive) or Stop mode (other drive types)!");
ResTextError Error57("Application", "E953",
                    "E953 Drive is in external 24V mode, it is not possible to update drive firmware!");
ResTextError Error58("Application", "E954", "E954 No firmware files are selected, both ioPath and psPath are invalid!");
ResTextError Error59("Application", "E955", "E955 Failed to upgrade selected firmware!");
ResTextError Error60("Application", "E956", "E956 Selected file is invalid!");
ResTextError Error61("Application", "E957", "E957 Incompatible file type or corrupted data in file!");
ResTextError Error62("Application", "E958", "E958 Could not decrypt the firmware file!");
ResTextError Error63("Application", "E959", "E959 No data in selected file!");
ResTextError Error64("Application", "E960", "E960 Firmware upgrade file has invalid content!");
ResTextError Error65("Application", "E961",
                    "E961 No drive information in firmware file or drive information is not in correct format!");
ResTextError Error66("Application", "E962", "E962 Drive type mismatch!");
ResTextError Error67("Application", "E963", "E963 Drive size mismatch!");
ResTextError Error68("Application", "E964",
                    "E964 Drive firmware version is out of range of version number file supports!");
// Worded much like code 45, but under its own number: E965 here, E905 there.
ResTextError Error69("Application", "E965", "E965 Drive badge mismatch!");
ResTextError Error70("Application", "E966", "E966 Hardware mismatch!");
ResTextError Error71("Application", "E967", "E967 Serial number mismatch!");
ResTextError Error72("Application", "E968", "E968 Voltage mismatch!");
ResTextError Error73("Application", "E969", "E969 Power mismatch!");
ResTextError Error74("Application", "E970", "E970 Input phase mismatch!");
// For codes 75 to 80 the E-number is the code plus 845, which takes up E920 to E925.
ResTextError Error75("Application", "E920", "E920 Drive is tripped!");
ResTextError Error76("Application", "E921", "E921 Drive is in standby mode!");
ResTextError Error77("Application", "E922", "E922 Drive is running!");
ResTextError Error78("Application", "E923", "E923 Checksum wrong!");
ResTextError Error79("Application", "E924", "E924 Parameter is locked!");
ResTextError Error80("Application", "E925", "E925 Hardware is not ready (not enabled)!");
// Stands outside the runs on either side: E910 lies between the numbers of codes 46 and 48.
ResTextError Error81("Application", "E910", "E910 Drive is in terminal control mode!");
// For codes 82 to 96 the E-number is the code plus 844: code 87 shows E931 and code 96 shows E940.
ResTextError Error82("Application", "E926", "E926 Parameter index over limit!");
ResTextError Error83("Application", "E927", "E927 Speed reference over limit!");
ResTextError Error84("Application", "E928", "E928 Drive is busy processing parameter!");
ResTextError Error85("Application", "E929", "E929 Drive is in master/slave operation mode!");
ResTextError Error86("Application", "E930", "E930 Parameter list writing function is not completed!");
ResTextError Error87("Application", "E931", "E931 Value is out of range!");
ResTextError Error88("Application", "E932", "E932 Drive is in inhibit mode!");
ResTextError Error89("Application", "E933", "E933 Drive is in under voltage mode!");
ResTextError Error90("Application", "E934", "E934 Power rating mismatch!");
ResTextError Error91("Application", "E935", "E935 Parameter write error!");
ResTextError Error92("Application", "E936", "E936 Parameter read error!");
ResTextError Error93("Application", "E937", "E937 No valid data in internal memory!");
ResTextError Error94("Application", "E938", "E938 Incorrect Password!");
ResTextError Error95("Application", "E939", "E939 Drive is in external 24V mode!");
// Says nearly the same as code 21, which shows E231 and takes a prefix.
ResTextError Error96("Application", "E940", "E940 Command is not supported!");
// The prefix is back from here on. For codes 97 to 99 the E-number is the code plus 193, so code
// 99 shows E292.
ResTextError Error97("Application", "E290", "E290 $1 Received data size error!");
ResTextError Error98("Application", "E291", "E291 $1 No data buffer!");
ResTextError Error99("Application", "E292", "E292 $1 Wrong number of values received! Oscilloscope stopped.");
// The codes jump from 99 to 104 while the E-numbers run on: for codes 104 to 107 the E-number is
// the code plus 189, so code 104 shows E293.
ResTextError Error104("Application", "E293", "E293 $1 Wrong number of bytes received! Oscilloscope stopped.");
ResTextError Error105("Application", "E294", "E294 $1 Unknown drive Id!");
ResTextError Error106("Application", "E295", "E295 $1 Write access rejected!");
// Differs from code 87 (E931) in telling the user that the value was not written.
ResTextError Error107("Application", "E296", "E296 $1 The value is outside the drive's limits: not written!");
// The drive answered with another record than the one asked for: it has no such parameter.
ResTextError Error103("Application", "E297", "E297 $1 Not on this drive: the drive has no such parameter!");

// One table row. It holds just the address of a text, so the table copies no text object and does
// not depend on the texts being constructed first.
struct Entry
{
    // Should be unique in the table: the search stops at the first match, so a second row with the
    // same code would have no effect.
    int code;
    // Not owned; points to one of the static texts above.
    const ResTextError* text;
};

// Codes 100 to 103 have no text of their own.
const Entry Texts[] = {
    {1, &Error1},
    {2, &Error2},
    {3, &Error3},
    {4, &Error4},
    {5, &Error5},
    {6, &Error6},
    {7, &Error7},
    {8, &Error8},
    {9, &Error9},
    {10, &Error10},
    {11, &Error11},
    {12, &Error12},
    {13, &Error13},
    {14, &Error14},
    {15, &Error15},
    {16, &Error16},
    {17, &Error17},
    {18, &Error18},
    {19, &Error19},
    {20, &Error20},
    {21, &Error21},
    {22, &Error22},
    {23, &Error23},
    {24, &Error24},
    {25, &Error25},
    {26, &Error26},
    {27, &Error27},
    {28, &Error28},
    {29, &Error29},
    {30, &Error30},
    {31, &Error31},
    {32, &Error32},
    {33, &Error33},
    {34, &Error34},
    {35, &Error35},
    {36, &Error36},
    {37, &Error37},
    {38, &Error38},
    {39, &Error39},
    {40, &Error40},
    {41, &Error41},
    {42, &Error42},
    {43, &Error43},
    {44, &Error44},
    {45, &Error45},
    {46, &Error46},
    {47, &Error47},
    {48, &Error48},
    {49, &Error49},
    {50, &Error50},
    {51, &Error51},
    {52, &Error52},
    {53, &Error53},
    {54, &Error54},
    {55, &Error55},
    {56, &Error56},
    {57, &Error57},
    {58, &Error58},
    {59, &Error59},
    {60, &Error60},
    {61, &Error61},
    {62, &Error62},
    {63, &Error63},
    {64, &Error64},
    {65, &Error65},
    {66, &Error66},
    {67, &Error67},
    {68, &Error68},
    {69, &Error69},
    {70, &Error70},
    {71, &Error71},
    {72, &Error72},
    {73, &Error73},
    {74, &Error74},
    {75, &Error75},
    {76, &Error76},
    {77, &Error77},
    {78, &Error78},
    {79, &Error79},
    {80, &Error80},
    {81, &Error81},
    {82, &Error82},
    {83, &Error83},
    {84, &Error84},
    {85, &Error85},
    {86, &Error86},
    {87, &Error87},
    {88, &Error88},
    {89, &Error89},
    {90, &Error90},
    {91, &Error91},
    {92, &Error92},
    {93, &Error93},
    {94, &Error94},
    {95, &Error95},
    {96, &Error96},
    {97, &Error97},
    {98, &Error98},
    {99, &Error99},
    {103, &Error103},
    {104, &Error104},
    {105, &Error105},
    {106, &Error106},
    {107, &Error107},
};
}

// The result points to a static object that the caller must not delete. Check it for null before
// formatting.
const kqx::ResTextError* FindParameterErrorText(int code)
{
    // A plain linear search over about a hundred rows, so the rows need not be sorted and gaps in
    // the codes do no harm.
    for (const Entry& entry : Texts)
    {
        if (entry.code == code)
            return entry.text;
    }
    // Reached for 0, for negative codes, for gaps such as 100 and for codes past the last row.
    return nullptr;
}

// Meant for use after a null from FindParameterErrorText: with code 100 as $2 the message ends in
// "unknown error 100!".
const kqx::ResTextError& GetUnknownParameterErrorText()
{
    return UnknownError;
}
