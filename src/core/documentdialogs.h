// The two modal dialogs that the document runs but that belong to the windows
// built on top of it: the write-parameters dialog of a transfer and the
// manual-control warning of an edit. The application installs the real dialogs
// at start-up; until then, and in programs without them, a transfer writes
// nothing (5101) and the warning answers Cancel (5101). Tests install their own
// to see what would be written or to answer the warning.
#pragma once
#include "common.wx/parameters/valueidlist.h"

#include <wx/string.h>

#include <functional>

class InverterDocument;
class InverterParameterObjectVector;
class wxWindow;

namespace DocumentDialogs
{
// What the write-parameters dialog gets from a transfer.
struct WriteParametersRequest
{
    wxWindow* parent = nullptr;
    InverterDocument* document = nullptr;
    InverterParameterObjectVector* parameters = nullptr;
    kqx::ValueIdList ids;  // the dialog's own copy
    int32_t accessLevel = 0;
    int32_t passwordLevel = 0;
    // Receives the ids written, when the caller wants them.
    kqx::ValueIdList* written = nullptr;
    wxString portText;
};

// 5100 when the list was written, 5101 when it failed or was cancelled.
using WriteParametersRunner = std::function<int32_t(const WriteParametersRequest&)>;
// 5106 to continue with manual control, 5101 to cancel.
using ControlWarningRunner = std::function<int(wxWindow* parent)>;

// Each installs its dialog and returns the one before; an empty one restores the default.
WriteParametersRunner SetWriteParametersRunner(WriteParametersRunner runner);
ControlWarningRunner SetControlWarningRunner(ControlWarningRunner runner);

int32_t RunWriteParameters(const WriteParametersRequest& request);
int RunControlWarning(wxWindow* parent);
}
