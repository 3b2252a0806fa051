/*
 * Defines the captions, button labels and messages of the two name dialogs, grouped by dialog
 * name. The placeholders $1 and $2 are filled in by the callers, for instance by the checks in
 * devicenamerules.cpp.
 */
#include "parameters/devicenametexts.h"

namespace BluetoothNameText
{
kqx::ResText Name("BluetoothNameDialog", "Name", "Bluetooth Name");
kqx::ResTextButton Read("BluetoothNameDialog", "&Read");
kqx::ResTextButton Write("BluetoothNameDialog", "&Write");
kqx::ResTextError InvalidChar("BluetoothNameDialog", "invalidChar",
                              "The character '$1' at position $2 cannot be sent to the drive.");
// The 16 is written out here and must change together with BluetoothNameMaxLength. The text also
// says that nothing was written, so show it only in place of a write.
kqx::ResTextError TooLong("BluetoothNameDialog", "tooLong",
                          "The name \"$1\" has $2 characters: the drive takes at most 16. Nothing was written.");
kqx::ResText EmptyName("BluetoothNameDialog", "emptyName",
                       "The name is empty. The drive then announces itself as \"$1\". Write it?");
kqx::ResText NoDrive("BluetoothNameDialog", "noDrive", "Only a drive on a serial port keeps a Bluetooth name.");
}

namespace ProfinetNameText
{
kqx::ResText Name("ProfinetNameDialog", "Name", "PROFINET Name");
kqx::ResTextButton Read("ProfinetNameDialog", "&Read");
kqx::ResTextButton Write("ProfinetNameDialog", "&Write");
kqx::ResTextError TooLong("ProfinetNameDialog", "tooLong", "PROFINET name too long");
kqx::ResTextError InvalidChar("ProfinetNameDialog", "invalidChar", "Invalid character at position $1");
// Serves both a leading separator and a leading digit.
kqx::ResTextError InvalidFirstChar("ProfinetNameDialog", "invalidFirstChar", "Invalid first character");
kqx::ResTextError InvalidLastChar("ProfinetNameDialog", "invalidLastChar", "Invalid last character");
// Shared by three cases: an empty name where none is allowed, a name like a port's, and a fifth
// label.
kqx::ResTextError InvalidName("ProfinetNameDialog", "invalidName", "Invalid PROFINET name");
kqx::ResTextError InvalidSubstring("ProfinetNameDialog", "invalidSubstring", "Invalid substring");
kqx::ResTextError SubTooLong("ProfinetNameDialog", "subTooLong", "Substring too long");
}
