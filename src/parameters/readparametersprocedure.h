// Reads a list of value ids one by one on a connected document's borrowed
// thread and hands every value read to the document: the read step of "&Read
// everything" for both families. A reply for another id than the current one
// fails the current id (code 8); a first-family answer 40 passes the id over,
// and so does 1 or 30 for an id the document does not know.
#pragma once
#include "parameters/accessparametersprocedure.h"

class MovrixValueWxEvent;
class NubraxoValueWxEvent;

class ReadParametersProcedure : public AccessParametersProcedure
{
public:
    ReadParametersProcedure(Host& host, InverterComThread* thread, InverterDocument* document);

    void OnMovrixValue(MovrixValueWxEvent& event);
    void OnNubraxoValue(NubraxoValueWxEvent& event);

protected:
    const kqx::ParameterObjectVector* GetParameters() const override;
    StepResult TransferNext() override;
    wxString GetTransferText() const override;
    const kqx::ResText& GetErrorText() const override;

private:
    void OnValue(const wxEvent& event, int result, uint32_t id, bool movrix);
};
