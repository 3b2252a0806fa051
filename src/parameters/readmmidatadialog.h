// The dialog that reads the MMI data of a first-family drive on an own
// connection to the document's port while the document's own communication
// is stopped.
#pragma once
#include "parameters/accessparametersdialog.h"

class InverterDocument;

class ReadMMIDataDialog : public AccessParametersDialog
{
public:
    ReadMMIDataDialog(wxWindow* parent, const wxString& portText, InverterDocument* document);

    // 5100, 5101, or 5115 (also without a document).
    static int Run(wxWindow* parent, InverterDocument* document);
};
