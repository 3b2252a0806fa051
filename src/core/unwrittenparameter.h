// A parameter that a write left in the drive as it was, and why: the reason
// the user reads beside the parameter's caption. A new reason is one more
// enumerator and its text.
#pragma once
#include "common.wx/parameters/parameterobjectvector.h"

#include <wx/string.h>

#include <cstdint>

struct UnwrittenParameter
{
    enum Reason
    {
        AccessLevel,  // the level written with may not change it
        ReadOnly,     // the drive refused it as not writable
        NotOnDrive,   // the drive has no such parameter
        OutsideLimits,  // the value lies outside the drive's limits
    };

    uint32_t id = 0;
    Reason reason = AccessLevel;

    // A write at the level did not reach the drive with the parameter: its
    // write level is above that level, or else the drive refused it.
    static Reason ReasonOf(const kqx::ParameterObjectVector& set, uint32_t id, int level);
    // "Parameter <number> <label>: <reason>" ("MMI data <index>: ..." for MMI
    // data), the number and label as the set holds them.
    wxString Describe(const kqx::ParameterObjectVector& set) const;
    static wxString ReasonText(Reason reason);
};
