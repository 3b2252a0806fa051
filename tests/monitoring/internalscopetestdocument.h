// A QS drive's oscilloscope document for the internal mode's tests: it keeps
// the internal oscilloscope's commands and data requests and answers them
// with the results given.
#pragma once
#include "core/internalscopekind.h"
#include "movrix/movrixoscilloscopedocument.h"

#include <cstdint>
#include <memory>
#include <vector>

class InternalScopeTestDocument : public MovrixOscilloscopeDocument
{
public:
    struct Command
    {
        int32_t kind;
        uint32_t paused;
        double threshold;
        uint32_t prescaler;
        uint32_t trigger;
    };
    struct Request
    {
        uint32_t page;
        uint8_t phase, block;
    };

    bool IsVariantQS() override { return qs; }
    int32_t InternalScopeCommand(int32_t kind, std::shared_ptr<InverterScopeEventNotifier>, uint32_t paused,
                                 double threshold, uint32_t prescaler, uint32_t trigger) override
    {
        commands.push_back({ kind, paused, threshold, prescaler, trigger });
        return commandResult;
    }
    int32_t RequestInternalScopeData(uint32_t page, uint8_t phase, uint8_t block) override
    {
        requests.push_back({ page, phase, block });
        return requests.size() == refusedRequest ? InverterDocument::ErrorCommunicationThread : requestResult;
    }
    size_t StatusRequests() const
    {
        size_t count = 0;
        for (const Command& command : commands)
            count += command.kind == InternalScopeReadStatus;
        return count;
    }

    bool qs = true;
    int32_t commandResult = 0;
    // The result of every data request but the refused one.
    int32_t requestResult = 0;
    // The data request (counted from 1) that is refused; 0: none.
    size_t refusedRequest = 0;
    std::vector<Command> commands;
    std::vector<Request> requests;
};
