/*
 * Defines the side bar's texts as global objects, most built from a domain, a key and the English
 * wording. Each menu entry is paired with a help text whose key adds ".help" to the entry's own.
 */
#include "shell/sidebartexts.h"

namespace SideBarText
{
// The ampersand marks the access key; U, D, T, B and R differ, so one letter picks one entry.
kqx::ResTextMenu Up("SideBar", "Up", "&Up");
kqx::ResTextMenu UpHelp("SideBar", "Up.help", "Move this item up");
kqx::ResTextMenu Down("SideBar", "Down", "&Down");
kqx::ResTextMenu DownHelp("SideBar", "Down.help", "Move this item down");
kqx::ResTextMenu Top("SideBar", "Top", "Move to &Top");
kqx::ResTextMenu TopHelp("SideBar", "Top.help", "Move this item to the top");
kqx::ResTextMenu Bottom("SideBar", "Bottom", "Move to &Bottom");
kqx::ResTextMenu BottomHelp("SideBar", "Bottom.help", "Move this item to the bottom");
kqx::ResTextMenu Remove("SideBar", "Remove", "&Remove");
kqx::ResTextMenu RemoveHelp("SideBar", "Remove.help", "Remove this item from the sidebar");
kqx::ResTextButton StartLog("start log", "Start log");
kqx::ResTextButton StopLog("stop log", "Stop log");
// The leading blank separates the label from the value's name.
kqx::ResText LogLabelValue1("SideBar", "log label value 1", " (Value 1)");
kqx::ResText LogLabelValue2("SideBar", "log label value 2", " (Value 2)");
// The line breaks belong to the text and split it into three short lines.
kqx::ResText Help("SideBar", "help", "Use context menu of items\nor drag and drop\nto add, sort or remove.");
kqx::ResText OpenLogFile("SideBar", "openCSVFile", "Open log file");
kqx::ResText Timestamp("SideBar", "timestamp", "Timestamp");
kqx::ResText Title("SideBar", "Title", "My Controls");
}
