// The dialog that downloads language texts into a first-family drive over an
// own connection while the document's own communication is paused.
#pragma once
#include "core/communicationpauseguard.h"
#include "parameters/accessparametersdialog.h"

class InverterDocument;

namespace kqx
{
class ParameterObjectVector;
}

class WriteLanguageTextDialog : public AccessParametersDialog
{
public:
    WriteLanguageTextDialog(wxWindow* parent, const wxString& portText, const kqx::ParameterObjectVector* texts,
                            InverterDocument* forwardTarget);

    // Writes the "label" of each id of the text set: 5100, 5101 (also when no
    // port is named or chosen: no dialog then) or 5115. The document (may be
    // null) gives the port when it is bound to one.
    static int Run(wxWindow* parent, InverterDocument* document, const kqx::ParameterObjectVector* texts,
                   const kqx::ValueIdList& ids, const wxString& portText,
                   const CommunicationPauseGuard::PortSelection& selectPort);
};
