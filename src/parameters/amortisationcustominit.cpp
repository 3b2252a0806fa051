/*
 * Sets the schematic of the opened document and loads the parameter files named in the dialog;
 * without a dialog or document it does nothing.
 */
#include "parameters/amortisationcustominit.h"

#include "movrix/movrixdocument.h"
#include "parameters/tzramortisationdialog.h"

const wchar_t* const AmortisationCustomInit::SchematicFile = L"schematics/amortisation.xml";

void AmortisationCustomInit::Process(MovrixDocument* document)
{
    if (!m_dialog || !document)
        return;
    document->SetSchematicFile(SchematicFile);
    // An empty name is skipped, since RelativeName would turn it into "custom1/", the folder
    // itself.
    for (const wxString* name : {&m_dialog->GetCustomParameterFile(), &m_dialog->GetMachineParameterFile(),
                                 &m_dialog->GetLoadParameterFile()})
        if (!name->empty())
            document->LoadCustomParameterVector(m_dialog, AmortisationChoices::RelativeName(*name));
}
