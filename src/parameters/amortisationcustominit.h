// Hands the amortisation set-up's files to the simulator document that its
// choice opens: the customer's schematic, then the customer, machine and load
// parameter files, after the document's own customer files.
#pragma once
#include "movrix/movrixdocumentprocessor.h"

class TZRAmortisationDialog;

class AmortisationCustomInit : public MovrixDocumentProcessor
{
public:
    static const wchar_t* const SchematicFile;

    explicit AmortisationCustomInit(TZRAmortisationDialog* dialog) : m_dialog(dialog) {}
    void Process(MovrixDocument* document) override;

private:
    TZRAmortisationDialog* m_dialog;
};
