// Restores the drive's default parameter set and, when that succeeded, resets
// the drive so that it takes the values. The reply carries the restore's
// result: a failing restore is reported; the reset's result is not.
#pragma once
#include "nubraxo/nubraxocommandprocessor.h"

#include <cstdint>

class NubraxoRestoreDefaultParamSetCommand : public NubraxoCommandProcessor
{
public:
    explicit NubraxoRestoreDefaultParamSetCommand(wxEvtHandler* replyHandler, int32_t parameterSet = 1);

protected:
    int Process(NubraxoComThread& thread) override;

private:
    int32_t m_parameterSet;
};
