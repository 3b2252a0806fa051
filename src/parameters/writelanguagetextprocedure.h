// Downloads language texts into a first-family drive over an own connection:
// for each parameter or MMI id of the list the id's "label" in the text set
// is written as the drive's text of the id. Answers 1, 40 and 4203 pass a
// text over without error; an empty text is passed over with a message.
#pragma once
#include "parameters/accessparametersprocedure.h"

class MovrixParameterSetWxEvent;

class WriteLanguageTextProcedure : public AccessParametersProcedure
{
public:
    // The text set is not owned; the forward target may be null.
    WriteLanguageTextProcedure(Host& host, const wxString& portText, const kqx::ParameterObjectVector* texts,
                               InverterDocument* forwardTarget);

    void OnMovrixParameterSet(MovrixParameterSetWxEvent& event);

protected:
    const kqx::ParameterObjectVector* GetParameters() const override { return m_texts; }
    StepResult TransferNext() override;
    wxString GetTransferText() const override;
    const kqx::ResText& GetErrorText() const override;

private:
    const kqx::ParameterObjectVector* m_texts;
};
