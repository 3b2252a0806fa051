// The checks of the names a user gives the drive, without a window: the
// PROFINET station name rules and the character set of the Bluetooth name.
#pragma once
#include <wx/string.h>

struct ProfinetNameVerdict
{
    wxString message;          // the first rule the name breaks; empty when it passes
    bool writeEnabled = false; // the name passes and the drive accepts name writes
};

// extended: the drive takes an empty name; writable: it takes name writes at all.
ProfinetNameVerdict CheckProfinetName(const wxString& name, bool extended, bool writable);

// The message for a name longer than the drive's 16 characters, else for the
// first character that its Windows-1252 name field cannot hold; empty when the
// name fits.
constexpr size_t BluetoothNameMaxLength = 16;
wxString BluetoothNameProblem(const wxString& name);
