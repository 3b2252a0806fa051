// Reads the whole parameter list of a second-family drive with one command on
// the document's borrowed thread and hands the list to the document. The
// progress follows the drive-support library's (PollLinkProgress).
#pragma once
#include "parameters/accessparametersprocedure.h"

class NubraxoValueListWxEvent;

class ReadParameterListProcedure : public AccessParametersProcedure
{
public:
    // The id list holds one placeholder (0), so that it is not empty.
    ReadParameterListProcedure(Host& host, InverterComThread* thread, InverterDocument* document);

    void OnValueList(NubraxoValueListWxEvent& event);

protected:
    const kqx::ParameterObjectVector* GetParameters() const override;
    StepResult TransferNext() override;
    wxString GetTransferText() const override;
    const kqx::ResText& GetErrorText() const override;
};
