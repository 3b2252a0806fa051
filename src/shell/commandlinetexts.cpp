/*
 * Defines the words of the command line's usage text and of two refusals, each with a domain, a
 * key and an English default. The objects live at namespace scope, so the static initialisers of
 * other source files must not read them: they may not be constructed yet.
 */
#include "shell/commandlinetexts.h"

namespace CommandLineText
{
kqx::ResText SwitchBatch("CommandLine", "SwitchBatch", "Start batch");
kqx::ResText OptionDownload("CommandLine", "OptionDownload", "Switch to download mode");
kqx::ResText OptionInterface("CommandLine", "OptionInterface", "Set interface for downloads");
kqx::ResText OptionLanguage("CommandLine", "OptionLanguage", "Set program language");
// The key is the quoted string, whose capitals can differ from the C++ name, as here and in
// "OptionEOL".
kqx::ResText OptionMmiLanguage("CommandLine", "OptionMMILanguage", "Download MMI language to device");
kqx::ResText SwitchQuiet("CommandLine", "SwitchQuiet", "No message boxes");
kqx::ResText SwitchReset("CommandLine", "SwitchReset", "Reset error");
kqx::ResText OptionExport("CommandLine", "OptionExport", "Export file with device data");
kqx::ResText OptionUpdate("CommandLine", "OptionUpdate", "Download firmware update");
kqx::ResText OptionEol("CommandLine", "OptionEOL", "Write EOL data to file");
kqx::ResText SwitchHelp("CommandLine", "SwitchHelp", "Show the command line parameter");
kqx::ResText SwitchText("CommandLine", "SwitchText", "Write default texts to file");
// For the option m the default reads: Option 'm' is given more than once: it takes one value.
kqx::ResTextError OptionRepeated("CommandLine", "OptionRepeated",
                                 "Option '$1' is given more than once: it takes one value.");
kqx::ResTextError UnknownLanguage("CommandLine", "UnknownLanguage", "Unknown language '$1'. Languages: $2");
}
