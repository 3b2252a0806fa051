// The answer to a value read of a first-family drive: the answer record with
// the id it belongs to, the result and the decoded data. The parameter read
// also announces its end with one (id 0x10001).
#pragma once
#include "movrix/spfanswerrecord.h"

#include <wx/event.h>

class MovrixValueWxEvent : public wxCommandEvent
{
public:
    // With a fresh answer record.
    MovrixValueWxEvent();

    SpfAnswerRecord& GetAnswer() { return m_answer; }
    const SpfAnswerRecord& GetAnswer() const { return m_answer; }
    uint32_t GetValueId() const { return m_answer.id; }
    int32_t GetResult() const { return m_answer.result; }
    wxEvent* Clone() const override;

private:
    SpfAnswerRecord m_answer;
};

wxDECLARE_EVENT(EVT_MOVRIX_VALUE, MovrixValueWxEvent);
