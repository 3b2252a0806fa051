// The answer to a write of a first-family drive (parameter, MMI record, name,
// lookup table, I/O stimulation): the option of the write and the answer
// record with the id written, the result and the record as written.
#pragma once
#include "movrix/spfanswerrecord.h"

#include <wx/event.h>

class MovrixParameterSetWxEvent : public wxCommandEvent
{
public:
    // The id of the I/O stimulation's answer.
    static constexpr uint32_t IoStimulationId = 0xD0000;

    // Option 0 and a fresh answer record.
    MovrixParameterSetWxEvent();
    // The answer of the I/O stimulation: option 0, its id and the result.
    explicit MovrixParameterSetWxEvent(int32_t result);

    int32_t GetOption() const { return m_option; }
    void SetOption(int32_t option) { m_option = option; }
    SpfAnswerRecord& GetAnswer() { return m_answer; }
    const SpfAnswerRecord& GetAnswer() const { return m_answer; }
    uint32_t GetValueId() const { return m_answer.id; }
    int32_t GetResult() const { return m_answer.result; }
    wxEvent* Clone() const override;

private:
    int32_t m_option = 0;
    SpfAnswerRecord m_answer;
};

wxDECLARE_EVENT(EVT_MOVRIX_PARAMETER_SET, MovrixParameterSetWxEvent);
