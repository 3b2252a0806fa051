// Reads the MMI data records of a first-family drive one index after the other
// on an own connection to the document's port, until the drive answers that
// an index holds no valid record (4203); indices 31 and 32 (4204) are passed
// over. Every record read goes to the document.
#pragma once
#include "parameters/accessparametersprocedure.h"

class MovrixValueWxEvent;

class ReadMmiDataProcedure : public AccessParametersProcedure
{
public:
    ReadMmiDataProcedure(Host& host, const wxString& portText, InverterDocument* document);

    void OnValue(MovrixValueWxEvent& event);

protected:
    const kqx::ParameterObjectVector* GetParameters() const override;
    StepResult TransferNext() override;
    wxString GetTransferText() const override;
    const kqx::ResText& GetErrorText() const override;
};
