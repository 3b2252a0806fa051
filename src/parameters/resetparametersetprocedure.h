// Restores the default parameter set of a second-family drive with one
// command over an own connection to the document's port, then the drive is
// reset; the progress follows the drive-support library's (PollLinkProgress).
#pragma once
#include "parameters/accessparametersprocedure.h"

class NubraxoRestoreDefaultParamSetReplyWxEvent;

class ResetParameterSetProcedure : public AccessParametersProcedure
{
public:
    // The id list holds one placeholder (0), so that it is not empty.
    ResetParameterSetProcedure(Host& host, const wxString& portText, InverterDocument* document);

    void OnRestoreReply(NubraxoRestoreDefaultParamSetReplyWxEvent& event);
    // The reply has come: the progress stays where it was.
    bool HasReply() const { return m_replied; }
    void PollLinkProgress() override;

protected:
    const kqx::ParameterObjectVector* GetParameters() const override;
    StepResult TransferNext() override;
    wxString GetTransferText() const override;
    const kqx::ResText& GetErrorText() const override;

private:
    bool m_replied = false;
};
