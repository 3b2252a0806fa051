// The descriptions of the command line's switches and options, read when the
// command line is declared, so that the usage text is in the chosen language.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace CommandLineText
{
extern kqx::ResText SwitchBatch;
extern kqx::ResText OptionDownload;
extern kqx::ResText OptionInterface;
extern kqx::ResText OptionLanguage;
extern kqx::ResText OptionMmiLanguage;
extern kqx::ResText SwitchQuiet;
extern kqx::ResText SwitchReset;
extern kqx::ResText OptionExport;
extern kqx::ResText OptionUpdate;
extern kqx::ResText OptionEol;
extern kqx::ResText SwitchHelp;
// Carried by the language files like every text; no switch uses it.
extern kqx::ResText SwitchText;
// An option given twice: $1 its short name.
extern kqx::ResTextError OptionRepeated;
// The language option's refusal: $1 the language asked for, $2 the languages there are.
extern kqx::ResTextError UnknownLanguage;
}
