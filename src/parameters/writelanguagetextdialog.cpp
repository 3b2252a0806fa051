/*
 * Runs one download of language texts as a modal dialog. Run settles the port first, from the
 * given text or through the pause guard, then gives the ids to the procedure that the dialog owns
 * and returns the modal result.
 */
#include "parameters/writelanguagetextdialog.h"

#include "core/inverterdocument.h"
#include "parameters/writelanguagetextprocedure.h"

WriteLanguageTextDialog::WriteLanguageTextDialog(wxWindow* parent, const wxString& portText,
                                                 const kqx::ParameterObjectVector* texts,
                                                 InverterDocument* forwardTarget)
    : AccessParametersDialog(parent)
{
    SetProcedure(std::make_unique<WriteLanguageTextProcedure>(AsHost(), portText, texts, forwardTarget));
}

int WriteLanguageTextDialog::Run(wxWindow* parent, InverterDocument* document,
                                 const kqx::ParameterObjectVector* texts, const kqx::ValueIdList& ids,
                                 const wxString& portText, const CommunicationPauseGuard::PortSelection& selectPort)
{
    // Declared before the dialog, so it is destroyed after it and covers the whole transfer.
    CommunicationPauseGuard guard(document);
    wxString port = portText;
    if (port.empty())
    {
        const CommunicationPauseGuard::PortSelection noSelection = [](wxString&) { return wxID_CANCEL; };
        port = guard.GetPortText(parent, selectPort ? selectPort : noSelection);
    }
    if (port.empty())
        return AccessParametersProcedure::Failed;
    // Only a connected document becomes the forward target; in all other cases it is null.
    InverterDocument* target = document && document->IsConnected() ? document : nullptr;
    WriteLanguageTextDialog dialog(parent, port, texts, target);
    dialog.GetProcedure().SetIds(ids);
    return dialog.ShowModal();
}
