// The dialog that writes a parameter set to a drive: on a connected document's
// borrowed thread when its communication is active, else on an own connection
// to a port (the document's, the given one, or the user's choice). The
// document's transfer runs it through the runner that InstallWriteParametersDialog
// installs.
#pragma once
#include "core/communicationpauseguard.h"
#include "parameters/accessparametersdialog.h"

class InverterDocument;
class InverterParameterObjectVector;

class WriteParametersDialog : public AccessParametersDialog
{
public:
    // On an own connection to the port; the forward target may be null.
    WriteParametersDialog(wxWindow* parent, InverterParameterObjectVector* parameters, const wxString& portText,
                          int accessLevel, int writeMode, InverterDocument* forwardTarget);
    // On the document's borrowed thread.
    WriteParametersDialog(wxWindow* parent, InverterParameterObjectVector* parameters, InverterDocument* document,
                          InverterComThread* thread, int accessLevel, int writeMode);

    // Writes the ids of the set: 5100 when done, 5101 when it failed, was
    // aborted or no port was chosen (no dialog then), 5115 when the abort
    // timer ran out. The ids written go to the list when one is given. The
    // port selection asks the user when neither the document nor the text
    // names a port (none given: no port). The ids refused for values outside
    // the drive's limits, and those of parameters the drive does not have, go
    // to their lists when they are given.
    static int Run(wxWindow* parent, InverterDocument* document, InverterParameterObjectVector* parameters,
                   const kqx::ValueIdList& ids, int accessLevel, int writeMode, kqx::ValueIdList* written,
                   const CommunicationPauseGuard::PortSelection& selectPort, const wxString& portText,
                   kqx::ValueIdList* refused = nullptr, kqx::ValueIdList* missing = nullptr);
};

// Installs the dialog as the runner of the document's transfer; the port
// selection is asked when a file document is written to a drive.
void InstallWriteParametersDialog(CommunicationPauseGuard::PortSelection selectPort);

// The port question of a write over the parent window: the connection text in
// and out, the port type preset (1 the first family, 2 the second); 5100 on OK.
using WritePortQuestion = std::function<int(wxWindow* parent, wxString& portText, int presetType)>;
// The same runner, asking the question with the port type of the written
// document's family (the first family's without a document).
void InstallWriteParametersDialogAsking(WritePortQuestion question);
