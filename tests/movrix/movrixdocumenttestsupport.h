// A first-family document whose communication thread talks to a drive of the
// test's own, and whose command texts for the main window are recorded.
#pragma once
#include "core/replyrecorder.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixdocument.h"
#include "movrix/movrixvaluewxevent.h"
#include "support/queuedreplies.h"
#include "support/threadsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace mxtest
{
// Its replies wait in a queue until the test hands them over (HandleQueued).
class TestMovrixDocument : public kqtest::QueuedReplies<MovrixDocument>
{
public:
    using ThreadMaker = std::function<MovrixComThread*()>;

    explicit TestMovrixDocument(ThreadMaker maker) : m_maker(std::move(maker)) {}

    // Binds the document to the port with a thread that is not started, in
    // the state: replies can then be handed to it directly.
    void Bind(const wxString& portText, int32_t state)
    {
        SetDevicePort(DevicePort(portText));
        CreateComThread();
        SetState(state);
    }
    // A reply as the document's thread would post it.
    void Deliver(wxEvent& event)
    {
        event.SetEventObject(GetComThread());
        ProcessEvent(event);
    }
    void DeliverConnectInfo(int32_t linkState)
    {
        MovrixConnectInfoWxEvent event(linkState);
        Deliver(event);
    }
    void DeliverValue(uint32_t id, int32_t result)
    {
        MovrixValueWxEvent event;
        event.GetAnswer().id = id;
        event.GetAnswer().result = result;
        Deliver(event);
    }

    fake::ReplyRecorder commands;

protected:
    MovrixComThread* MakeComThread() override { return m_maker(); }
    wxEvtHandler* GetCommandTarget() const override { return const_cast<fake::ReplyRecorder*>(&commands); }

private:
    ThreadMaker m_maker;
};

// Hands the document its replies and runs the events of the windows until the
// condition holds; false after the time-out. `handled` runs after each round
// that handed replies over.
template <typename Condition>
bool HandleRepliesUntil(TestMovrixDocument& doc, Condition condition, int timeoutMs = kqtest::GenerousTimeoutMs,
                        const std::function<void()>& handled = {})
{
    return kqtest::HandleQueuedUntil(doc, condition, timeoutMs, true, handled);
}

// Connects the document on the port to a drive, reads its parameters and its
// drive state (which the listener, living as long as the document, is told)
// and ends the read: the document is online (state 10).
inline void ConnectOnline(TestMovrixDocument& doc, const wxString& portText, fake::ReplyRecorder& listener)
{
    const uint32_t driveStateId = 0x70058;
    doc.AddListener(&listener, 1, driveStateId);
    ASSERT_TRUE(doc.OpenDevicePort(portText));
    ASSERT_TRUE(HandleRepliesUntil(doc, [&] { return doc.GetState() != 5; }));
    ASSERT_EQ(7, doc.GetState());
    ASSERT_TRUE(doc.ReadAllParameters());
    const size_t before = listener.Count();
    ASSERT_TRUE(RequestMovrixValue(static_cast<MovrixComThread*>(doc.GetComThread()), driveStateId));
    ASSERT_TRUE(HandleRepliesUntil(doc, [&] { return listener.Count() > before; }));
    doc.DeliverValue(InverterDocument::KeyReadComplete, 0);
    ASSERT_EQ(10, doc.GetState());
}
}
