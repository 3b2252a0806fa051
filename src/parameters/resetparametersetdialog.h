// The dialog that restores the default parameter set of a second-family drive
// over an own connection to the document's port while the document's own
// communication is stopped.
#pragma once
#include "parameters/accessparametersdialog.h"

class InverterDocument;

class ResetParameterSetDialog : public AccessParametersDialog
{
public:
    ResetParameterSetDialog(wxWindow* parent, const wxString& portText, InverterDocument* document);

    // 5100 when restored, 5101 when it failed, or for a document that is not
    // bound to a second-family port (after a message); 5115 without a document.
    static int Run(wxWindow* parent, InverterDocument* document);
};
