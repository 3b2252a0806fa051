/*
 * Chooses how a parameter set reaches the drive and runs the write as a modal dialog. A connected
 * document with a communication thread lends that thread; otherwise a port is settled and the
 * procedure opens its own connection. After the dialog closes, Run copies the written, refused and
 * missing ids out of the procedure. The two install functions wrap Run in a runner for the
 * document transfer and differ only in how the port is asked for.
 */
#include "parameters/writeparametersdialog.h"

#include "core/documentdialogs.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "parameters/writeparametersprocedure.h"

namespace
{
// Indexes 9 and 10 here, 109 and 110 below. FilterWriteList keeps all four whatever the drive
// values are, so they stay at the head of the list.
const uint32_t StandardSeriesFirstIds[] = {0x20009, 0x2000A};
const uint32_t ESeriesFirstIds[] = {0x2006D, 0x2006E};
}

WriteParametersDialog::WriteParametersDialog(wxWindow* parent, InverterParameterObjectVector* parameters,
                                             const wxString& portText, int accessLevel, int writeMode,
                                             InverterDocument* forwardTarget)
    : AccessParametersDialog(parent)
{
    SetProcedure(std::make_unique<WriteParametersProcedure>(AsHost(), parameters, portText, accessLevel, writeMode,
                                                            forwardTarget));
}

WriteParametersDialog::WriteParametersDialog(wxWindow* parent, InverterParameterObjectVector* parameters,
                                             InverterDocument* document, InverterComThread* thread,
                                             int accessLevel, int writeMode)
    : AccessParametersDialog(parent)
{
    SetProcedure(
        std::make_unique<WriteParametersProcedure>(AsHost(), parameters, document, thread, accessLevel, writeMode));
}

int WriteParametersDialog::Run(wxWindow* parent, InverterDocument* document, InverterParameterObjectVector* parameters,
                               const kqx::ValueIdList& ids, int accessLevel, int writeMode, kqx::ValueIdList* written,
                               const CommunicationPauseGuard::PortSelection& selectPort, const wxString& portText,
                               kqx::ValueIdList* refused, kqx::ValueIdList* missing)
{
    // Starts without a document, since only the first branch takes a thread from one. It must
    // outlive the dialog, whose procedure works on that thread.
    CommunicationPauseGuard guard(nullptr);
    std::unique_ptr<WriteParametersDialog> dialog;
    kqx::ValueIdList list;
    if (document && document->HasComThread() && document->IsConnected())
    {
        guard.PauseByDetach(document);
        dialog = std::make_unique<WriteParametersDialog>(parent, parameters, document, guard.GetThread(), accessLevel,
                                                         writeMode);
    }
    else
    {
        // A file document's own port text names no device.
        wxString port = DevicePort(portText).IsValid() ? portText : wxString();
        // The given text wins, then the port of a connected document; the user is asked only when
        // both are empty.
        if (port.empty() && document && document->IsConnected())
            port = document->GetDevicePort().ToString();
        if (port.empty())
        {
            const CommunicationPauseGuard::PortSelection noSelection = [](wxString&) { return wxID_CANCEL; };
            port = guard.GetPortText(parent, selectPort ? selectPort : noSelection);
        }
        // Nothing has been created yet, so the three result lists are left untouched here.
        if (port.empty())
            return AccessParametersProcedure::Failed;
        InverterDocument* target = document && document->IsConnected() ? document : nullptr;
        dialog = std::make_unique<WriteParametersDialog>(parent, parameters, port, accessLevel, writeMode, target);
        // The series-specific ids open the drive for the rest: they go first.
        if (target && target->IsNubraxoDocument() && target->GetParameters())
        {
            if (target->GetParameters()->IsNubraxoStandardSet())
                list.assign(std::begin(StandardSeriesFirstIds), std::end(StandardSeriesFirstIds));
            else if (target->GetParameters()->IsNubraxoESet())
                list.assign(std::begin(ESeriesFirstIds), std::end(ESeriesFirstIds));
        }
    }
    // The caller's ids keep their order behind the ids put in front; on a borrowed thread the list
    // holds nothing else.
    list.insert(list.end(), ids.begin(), ids.end());
    dialog->GetProcedure().SetIds(list);
    const int result = dialog->ShowModal();
    // Filled after a failed or aborted run too, so the caller learns which ids were written before
    // it stopped.
    if (written)
        *written = dialog->GetDoneIds();
    // The cast holds because both constructors install a WriteParametersProcedure.
    const auto& procedure = static_cast<WriteParametersProcedure&>(dialog->GetProcedure());
    if (refused)
        *refused = procedure.GetRefusedIds();
    if (missing)
        *missing = procedure.GetMissingIds();
    // The ids have been copied by now, and the dialog has to go before the guard that supplied its
    // thread.
    dialog.reset();
    return result;
}

void InstallWriteParametersDialogAsking(WritePortQuestion question)
{
    // The question is copied into the runner, which outlives this call. The inner function may
    // hold references, because Run is modal and uses it only before returning.
    DocumentDialogs::SetWriteParametersRunner(
        [question](const DocumentDialogs::WriteParametersRequest& request) -> int32_t {
            CommunicationPauseGuard::PortSelection selectPort;
            if (question)
            {
                // A second-family drive is reached only through its own port type.
                const int presetType = request.document && request.document->IsNubraxoDocument() ? 2 : 1;
                selectPort = [&question, &request, presetType](wxString& portText) {
                    return question(request.parent, portText, presetType);
                };
            }
            // The request's passwordLevel travels as the write mode. The refused and missing lists
            // are not asked for and keep their null defaults.
            return WriteParametersDialog::Run(request.parent, request.document, request.parameters, request.ids,
                                              request.accessLevel, request.passwordLevel, request.written,
                                              selectPort, request.portText);
        });
}

void InstallWriteParametersDialog(CommunicationPauseGuard::PortSelection selectPort)
{
    DocumentDialogs::SetWriteParametersRunner(
        [selectPort](const DocumentDialogs::WriteParametersRequest& request) -> int32_t {
            return WriteParametersDialog::Run(request.parent, request.document, request.parameters, request.ids,
                                              request.accessLevel, request.passwordLevel, request.written,
                                              selectPort, request.portText);
        });
}
