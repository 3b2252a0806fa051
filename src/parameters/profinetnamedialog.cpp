/*
 * Lets the user edit the station name and ties the write button to the verdict on the current
 * text. The base dialog handles reading and writing through the two ProfinetNameText functions;
 * this class adds the check on each text change and its own exit handling.
 */
#include "parameters/profinetnamedialog.h"

#include "common.wx/parameters/parameterkeys.h"
#include "core/inverterdocument.h"
#include "parameters/devicenamerules.h"
#include "parameters/devicenametexts.h"

#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

ProfinetNameDialog::ProfinetNameDialog(InverterDocument* document, wxWindow* parent, wxWindowID,
                                       const wxString& title, const wxPoint&, const wxSize&, long,
                                       const wxString& name)
    : DeviceNameDialog(document, parent, title, name, NameKey, kqx::ParamKey::Value, ProfinetNameText::Read,
                       ProfinetNameText::Write)
{
    // Bound before RequestName, so that a name put into the text field later runs through the same
    // check as typed text.
    Bind(wxEVT_TEXT, &ProfinetNameDialog::OnNameEdited, this, NameTextId);
    Bind(wxEVT_MENU, &ProfinetNameDialog::OnExit, this, wxID_EXIT);
    // Write stays disabled until a check of the text enables it.
    GetWriteButton()->Disable();
    RequestName();
    GetStatusBar()->SetStatusText(wxString());
}

bool ProfinetNameDialog::PrepareWrite(wxString&)
{
    // The text needs no change here, because OnNameEdited has already decided whether it may be
    // written.
    return true;
}

void ProfinetNameDialog::OnNameEdited(wxCommandEvent&)
{
    if (!m_document)
        return;
    const ProfinetNameVerdict verdict =
        CheckProfinetName(GetNameText()->GetValue(),
                          m_document->GetDocumentPropertyBool("FeatureProfiNetNameExtended", false),
                          m_document->GetDocumentPropertyBool("FeatureWriteProfiNetName", false));
    GetStatusBar()->SetStatusText(verdict.message);
    GetWriteButton()->Enable(verdict.writeEnabled);
}

void ProfinetNameDialog::OnExit(wxCommandEvent&)
{
    // The dialog stops listening before it closes, so the document does not notify it while it is
    // going away.
    if (m_document)
        m_document->RemoveListener(this);
    Close();
}
