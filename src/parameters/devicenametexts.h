// Language texts of the dialogs that set the drive's Bluetooth and PROFINET names.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace BluetoothNameText
{
extern kqx::ResText Name;
extern kqx::ResTextButton Read;
extern kqx::ResTextButton Write;
extern kqx::ResTextError InvalidChar; // $1 the character, $2 its 1-based position
extern kqx::ResTextError TooLong;     // $1 the name, $2 its length
extern kqx::ResText EmptyName;        // $1 what the drive shows instead
extern kqx::ResText NoDrive;
}

namespace ProfinetNameText
{
extern kqx::ResText Name;
extern kqx::ResTextButton Read;
extern kqx::ResTextButton Write;
extern kqx::ResTextError TooLong;
extern kqx::ResTextError InvalidChar; // $1 the 1-based position
extern kqx::ResTextError InvalidFirstChar;
extern kqx::ResTextError InvalidLastChar;
extern kqx::ResTextError InvalidName;
extern kqx::ResTextError InvalidSubstring;
extern kqx::ResTextError SubTooLong;
}
