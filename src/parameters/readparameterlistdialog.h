// The dialog that reads the whole parameter list of a second-family drive on
// the document's borrowed thread (the first step of "&Read everything").
#pragma once
#include "parameters/accessparametersdialog.h"

class InverterDocument;

class ReadParameterListDialog : public AccessParametersDialog
{
public:
    ReadParameterListDialog(wxWindow* parent, InverterComThread* thread, InverterDocument* document);

    // 5100, 5101, or 5115 (also without a document).
    static int Run(wxWindow* parent, InverterDocument* document);
};
