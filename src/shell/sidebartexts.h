// The side bar's words ("My Controls"): its caption and help, its item context
// menu with the help lines, its log button, and the log file's title and
// column headers. The log button's two labels are found under the domains
// "start log" and "stop log", not under "SideBar".
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace SideBarText
{
extern kqx::ResTextMenu Up;          // entry 6900
extern kqx::ResTextMenu UpHelp;
extern kqx::ResTextMenu Down;        // entry 6901
extern kqx::ResTextMenu DownHelp;
extern kqx::ResTextMenu Top;         // entry 6902
extern kqx::ResTextMenu TopHelp;
extern kqx::ResTextMenu Bottom;      // entry 6903
extern kqx::ResTextMenu BottomHelp;
extern kqx::ResTextMenu Remove;      // entry 6904
extern kqx::ResTextMenu RemoveHelp;
extern kqx::ResTextButton StartLog;  // the log button (6906) while no log runs
extern kqx::ResTextButton StopLog;   // the same while a log runs
extern kqx::ResText LogLabelValue1;  // " (Value 1)", after an item's label in the log's header
extern kqx::ResText LogLabelValue2;  // " (Value 2)"
extern kqx::ResText Help;
extern kqx::ResText OpenLogFile;     // the log file dialog's title
extern kqx::ResText Timestamp;       // the log file's first column
extern kqx::ResText Title;           // "My Controls", the pane's caption
}
