// The application's numbered error texts that are raised outside the
// document core: the main frame and its batch job, the error-state commands,
// the side bar, the parameter frame's input and import, the schematics and
// control items, the tool list and tool images, and the task bar. They live
// here, below every window library, so each user reaches the one text of its
// number. The key is "E" and the number; the text begins with the same and a
// blank. Placeholders are filled with Format1 to Format4; one left unfilled
// stays in the text.
//
// The numbers kept with their users elsewhere: the link's E102 to E109
// (movrix/spferrorreport), E100, E1301, E1302 and E1401 (core/documenttexts),
// E121 (parameters/firmwareupdatetexts), the result codes' texts
// (core/parametererrortexts), E1001 and E1501 (core/parametertexts), E1003
// and E8005 (core/coretexts), E541 and E8001 to E8004
// (movrix/movrixtemplatetexts), E1402 and E1403 (movrix/movrixdocumentethercat),
// the control items' E1004 to E1008 and E1102 (control/controltexts).
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace AppError
{
// The main frame and the batch job.
extern kqx::ResTextError CannotLoadData;          // E122, the active document's connection failed
extern kqx::ResTextError InterfaceMissing;        // E130, batch job without "/i"
extern kqx::ResTextError NothingToDo;             // E131, batch job without a task
extern kqx::ResTextError InvalidDownloadFileType; // E132, $1 the file
extern kqx::ResTextError InvalidVersion;          // E133, $1 the version text

// The error-state commands' replies.
extern kqx::ResTextError AcknowledgeFailed;       // E260
extern kqx::ResTextError DeleteHistoryFailed;     // E261

// The side bar while its value log runs, and an item it cannot take.
extern kqx::ResTextError SidebarAddWhileLogging;    // E300
extern kqx::ResTextError SidebarChangeWhileLogging; // E301
extern kqx::ResTextError SidebarCannotInsert;       // E302
extern kqx::ResTextError SidebarLogNotWritten;      // E303, $1 the log file

// The parameter frame: new entries typed by the user, and imports.
extern kqx::ResTextError InvalidInput;            // E501
extern kqx::ResTextError IndexExists;             // E502
extern kqx::ResTextError InvalidIndex;            // E503
extern kqx::ResTextError DeviceTextError;         // E540, shown by no window
extern kqx::ResTextError InvalidFileFormat;       // E601, $1 the file
extern kqx::ResTextError InvalidIndexInRow;       // E602, $1 the index, $2 the row
extern kqx::ResTextError NoStartOfData;           // E603, $1 the file
extern kqx::ResTextError ValueNotApplied;         // E604, $1 line, $2 column, $3 index, $4 the result text

// Schematics and the control items that the control library does not build.
extern kqx::ResTextError InvalidControl;          // E1002, $1 file, $2 element type, $3 "unknown type" or the item's error
extern kqx::ResTextError MissingAttribute;        // E1009, $1 the attribute

// The tool list, the tool images and the task bar.
extern kqx::ResTextError InvalidToolListLine;     // E1011, $1 line (from 1), $2 name, $3 type, $4 command
extern kqx::ResTextError ToolNotStarted;          // E1012, $1 the program's path
extern kqx::ResTextError ToolBitmapNotOpened;     // E1101, $1 and $2 the tool, $3 the image path
extern kqx::ResTextError GroupTooHigh;            // E1201, $1 the group number
}
