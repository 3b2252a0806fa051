// Works the drive-internal oscilloscope through the thread: writes its
// configuration with the run flag set (kind 0) or clear (kinds 1 and 2),
// reads its state (kind 3) or one information block (kind 4). It posts no
// reply: the thread tells the listener, else the document's scope notifier,
// which the command keeps alive until it ran.
#pragma once
#include "movrix/movrixcommandprocessor.h"

#include <cstdint>
#include <memory>

class InverterScopeEventNotifier;

class MovrixInternalScopeCommand : public MovrixCommandProcessor
{
public:
    enum Kind
    {
        Configure = 0,
        ConfigureStopped = 1,
        Release = 2,
        ReadState = 3,
        ReadInfo = 4
    };

    struct Arguments
    {
        // The configuration's first argument (word 1), its value (a rounded
        // word), its second argument (the sample time) and the trigger (word 8).
        uint32_t first = 0;
        double value = 0.0;
        uint32_t second = 0;
        uint32_t trigger = 0;
        // The information block: page base and the two index bytes.
        uint32_t page = 0;
        uint8_t indexB = 0;
        uint8_t indexC = 0;
    };

    MovrixInternalScopeCommand(int32_t kind, std::shared_ptr<InverterScopeEventNotifier> listener,
                               const Arguments& arguments)
        : m_kind(kind), m_listener(std::move(listener)), m_arguments(arguments)
    {
    }

    // Only a command of the same kind: a state read waiting in the list is not
    // joined by another, and the configuration is never dropped for a read.
    bool Replaces(const kqx::ThreadCommandProcessor& queued) const override;

protected:
    int Process(MovrixComThread& thread) override;

private:
    int32_t m_kind;
    std::shared_ptr<InverterScopeEventNotifier> m_listener;
    Arguments m_arguments;
};

// startFlag 1 queues kind 0, anything else kind 1.
bool PostMovrixInternalScopeConfigure(MovrixComThread* thread, std::shared_ptr<InverterScopeEventNotifier> listener,
                                      uint32_t first, double value, uint32_t second, uint32_t trigger,
                                      int startFlag);
bool PostMovrixInternalScopeRelease(MovrixComThread* thread, std::shared_ptr<InverterScopeEventNotifier> listener,
                                    uint32_t first, double value, uint32_t second, uint32_t trigger);
bool PostMovrixInternalScopeReadState(MovrixComThread* thread, std::shared_ptr<InverterScopeEventNotifier> listener,
                                      uint32_t first, double value, uint32_t second);
bool PostMovrixInternalScopeReadPage(MovrixComThread* thread, uint32_t page, uint8_t indexB, uint8_t indexC);
