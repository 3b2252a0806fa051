// The dialog that reads a document's parameter set from its drive on the
// document's borrowed thread: the read step of "&Read everything" for both
// families. After a complete read the document is told that the read ended
// (id 0x10001) and finishes its set; after a failure it keeps what the read
// brought and does not go online.
#pragma once
#include "parameters/accessparametersdialog.h"

class InverterDocument;

class ReadParametersDialog : public AccessParametersDialog
{
public:
    ReadParametersDialog(wxWindow* parent, InverterComThread* thread, InverterDocument* document);

    // The document's reading ids (for the first family 0x20101 first): 5100,
    // 5101, or 5115 (also without a document).
    static int Run(wxWindow* parent, InverterDocument* document);
    // The batch step of the first family: 0x20101 and the identification ids.
    static int RunBatch(wxWindow* parent, InverterDocument* document);
    // The end-of-read event of the document's family, with the document as its object.
    static void PostReadComplete(InverterDocument* document, bool movrixEvent);

private:
    static int RunWith(wxWindow* parent, InverterDocument* document, bool batch);
};
