/*
 * Defines the error texts that the header declares, each from a shared domain, a key and an
 * English text. The number stands in both key and text, and the two have to be changed together. A
 * new number must differ from these and from those that the header lists as kept elsewhere.
 */
#include "core/applicationerrortexts.h"

namespace AppError
{
namespace
{
const char* const ErrorDomain = "Application";
}

// The texts stand outside the unnamed namespace because the header's extern declarations need
// external linkage.
kqx::ResTextError CannotLoadData(ErrorDomain, "E122", "E122 Cannot load data from Device!");
kqx::ResTextError InterfaceMissing(ErrorDomain, "E130", "E130 Interface argument -i is missing!");
kqx::ResTextError NothingToDo(ErrorDomain, "E131", "E131 Batch mode without anything to do!");
// Has to be filled with the file before it is shown, or the user reads a literal $1.
kqx::ResTextError InvalidDownloadFileType(ErrorDomain, "E132", "E132 Invalid file type. File '$1' not downloaded!");
kqx::ResTextError InvalidVersion(ErrorDomain, "E133", "E133 Invalid version: '$1'!");

// This text and the next have no placeholder and can be shown as they stand.
kqx::ResTextError AcknowledgeFailed(ErrorDomain, "E260", "E260 Sending error acknowledge failed!");
kqx::ResTextError DeleteHistoryFailed(ErrorDomain, "E261", "E261 Sending delete error history failed!");

kqx::ResTextError SidebarAddWhileLogging(ErrorDomain, "E300", "E300 Control can't be added because log is running!");
kqx::ResTextError SidebarChangeWhileLogging(ErrorDomain, "E301",
                                            "E301 Control can't be changed because log is running!");
kqx::ResTextError SidebarCannotInsert(ErrorDomain, "E302", "E302 Can't insert this item into this sidebar!");
kqx::ResTextError SidebarLogNotWritten(ErrorDomain, "E303", "E303 The log file '$1' can't be written!");

kqx::ResTextError InvalidInput(ErrorDomain, "E501", "E501 Invalid input!");
kqx::ResTextError IndexExists(ErrorDomain, "E502", "E502 Index already exists!");
kqx::ResTextError InvalidIndex(ErrorDomain, "E503", "E503 Invalid index!");
kqx::ResTextError DeviceTextError(ErrorDomain, "E540", "E540 Error in device text!");
kqx::ResTextError InvalidFileFormat(ErrorDomain, "E601", "E601 Invalid file format.\nFile '$1'!");
// The index comes before the row: "abc" and 7 give "E602 Invalid index 'abc' in row '7'".
kqx::ResTextError InvalidIndexInRow(ErrorDomain, "E602", "E602 Invalid index '$1' in row '$2'");
kqx::ResTextError NoStartOfData(ErrorDomain, "E603", "E603 Unable to detect start of data.\nFile '$1'!");
// Takes four arguments, the last being a whole result text: 12, 3, 100 and "Too large" give "E604
// Error in line '12', column '3', index '100', 'Too large'".
kqx::ResTextError ValueNotApplied(ErrorDomain, "E604", "E604 Error in line '$1', column '$2', index '$3', '$4'");

// Two blanks before the third line's text.
kqx::ResTextError InvalidControl(ErrorDomain, "E1002", "E1002 Invalid control '$2'\nin XML-File '$1':\n  $3");
kqx::ResTextError MissingAttribute(ErrorDomain, "E1009", "E1009 Missing mandatory attribute '$1'!");

// The tool list's path is written with a slash, the separator here: a
// backslash before "tools.csv" would read back from every language file as a
// tab ("developer<tab>ools.csv").
kqx::ResTextError InvalidToolListLine(ErrorDomain, "E1011",
                                      "E1011 Error in line $1 in developer/tools.csv:\nname = '$2'\ntype = '$3'\n"
                                      "command = '$4'");
kqx::ResTextError ToolNotStarted(ErrorDomain, "E1012", "E1012 Can not start the program '$1'!");
// The tool takes two arguments, so the image path is the third.
kqx::ResTextError ToolBitmapNotOpened(ErrorDomain, "E1101", "E1101 Tool '$1' ('$2') can not open bitmap file '$3'!");
kqx::ResTextError GroupTooHigh(ErrorDomain, "E1201", "E1201 Parameter group $1 too high!");
}
