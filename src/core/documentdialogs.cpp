/*
 * Keeps the two dialog callbacks in function-local statics, built on first use so that a setter
 * also works during another unit's static initialisation, and answers wxID_CANCEL while a slot is
 * empty.
 */
#include "core/documentdialogs.h"

#include <wx/defs.h>

namespace DocumentDialogs
{
namespace
{
WriteParametersRunner& WriteRunner()
{
    static WriteParametersRunner runner;
    return runner;
}

ControlWarningRunner& WarningRunner()
{
    static ControlWarningRunner runner;
    return runner;
}
}

WriteParametersRunner SetWriteParametersRunner(WriteParametersRunner runner)
{
    // A moved-from std::function has no defined content, so the assignment below must follow
    // before the slot is run again.
    WriteParametersRunner previous = std::move(WriteRunner());
    WriteRunner() = std::move(runner);
    return previous;
}

ControlWarningRunner SetControlWarningRunner(ControlWarningRunner runner)
{
    ControlWarningRunner previous = std::move(WarningRunner());
    WarningRunner() = std::move(runner);
    return previous;
}

int32_t RunWriteParameters(const WriteParametersRequest& request)
{
    return WriteRunner() ? WriteRunner()(request) : wxID_CANCEL;
}

int RunControlWarning(wxWindow* parent)
{
    return WarningRunner() ? WarningRunner()(parent) : wxID_CANCEL;
}
}
