// Works the drive-internal oscilloscope through the thread: one of the
// document's internal-scope commands that reach the drive (see
// InternalScopeKind: start and pause write the configuration with the run flag
// set, stop and the configuration write with it clear, the status read reads
// the state and configuration words), or the request of one data page. It
// posts no reply: the thread tells the listener, else the document's scope
// notifier, which the command keeps alive until it ran.
#pragma once
#include "core/internalscopekind.h"
#include "movrix/movrixcommandprocessor.h"

#include <cstdint>
#include <memory>

class InverterScopeEventNotifier;

class MovrixInternalScopeCommand : public MovrixCommandProcessor
{
public:
    struct Arguments
    {
        // The configuration's word 1, its value (a rounded word), the sample
        // time and the trigger (word 8).
        uint32_t first = 0;
        double value = 0.0;
        uint32_t second = 0;
        uint32_t trigger = 0;
    };

    // A command of the kind.
    MovrixInternalScopeCommand(InternalScopeKind kind, std::shared_ptr<InverterScopeEventNotifier> listener,
                               const Arguments& arguments)
        : m_kind(kind), m_listener(std::move(listener)), m_arguments(arguments)
    {
    }
    // The request of one data page: page base, phase and block.
    MovrixInternalScopeCommand(uint32_t page, uint8_t phase, uint8_t block)
        : m_dataPage(true), m_page(page), m_phase(phase), m_block(block)
    {
    }

    // Only a command of the same kind (the data requests are one kind): a status read waiting in the list is not
    // joined by another, and the configuration is never dropped for a read.
    bool Replaces(const kqx::ThreadCommandProcessor& queued) const override;

protected:
    int Process(MovrixComThread& thread) override;

private:
    InternalScopeKind m_kind = InternalScopeNone;
    std::shared_ptr<InverterScopeEventNotifier> m_listener;
    Arguments m_arguments;
    bool m_dataPage = false;
    uint32_t m_page = 0;
    uint8_t m_phase = 0;
    uint8_t m_block = 0;
};

// Queues a command of a kind that reaches the drive (start, pause, stop, the
// configuration write, the status read); false for any other kind or when
// nothing was queued. A status read waiting in the list is not joined by
// another.
bool PostMovrixInternalScopeCommand(MovrixComThread* thread, InternalScopeKind kind,
                                    std::shared_ptr<InverterScopeEventNotifier> listener, uint32_t first,
                                    double value, uint32_t second, uint32_t trigger);
// Queues the request of one data page (page base, phase and block).
bool PostMovrixInternalScopeDataRequest(MovrixComThread* thread, uint32_t page, uint8_t phase, uint8_t block);
