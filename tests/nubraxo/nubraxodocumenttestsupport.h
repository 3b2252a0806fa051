// A second-family document whose communication thread the test chooses, whose
// replies the test hands over when it wants, and whose command texts for the
// main window are recorded.
#pragma once
#include "core/communicationtiming.h"
#include "core/replyrecorder.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodevicedocument.h"
#include "nubraxo/nubraxovaluewxevent.h"
#include "support/queuedreplies.h"
#include "support/threadsupport.h"

#include <gtest/gtest.h>

#include <memory>


namespace nxtest
{
class TestNubraxoDocument : public kqtest::QueuedReplies<NubraxoDeviceDocument>
{
public:
    // The thread posts into this object's queue, so it ends before the queue
    // does, not in the base's destructor after it.
    ~TestNubraxoDocument() override
    {
        const CommunicationTiming& timing = CommunicationTiming::Get();
        DeleteComThread(timing.stopTries, timing.stopIntervalMs);
    }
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
    using NubraxoDocument::SetSeries;

    fake::ReplyRecorder commands;

protected:
    // A thread whether or not a copy of the library is free: the link loads
    // its copy when it connects.
    NubraxoComThread* MakeComThread() override { return NubraxoComThread::CreateForSimulation(); }
    wxEvtHandler* GetCommandTarget() const override { return const_cast<fake::ReplyRecorder*>(&commands); }
};

// Handles the document's replies until the condition holds; false on the generous time-out.
template <typename Condition>
bool HandleRepliesUntil(TestNubraxoDocument& document, Condition condition)
{
    return kqtest::HandleQueuedUntil(document, condition, kqtest::GenerousTimeoutMs, false);
}

// Connects the document to the drive of the port text and reads it to the
// ready state as the read dialog does: the parameter list, the values of the
// initial read and the further ids given, then the read's end.
inline void ReadToOnline(TestNubraxoDocument& document, const wxString& portText,
                         const kqx::ValueIdList& further = {})
{
    ASSERT_TRUE(document.OpenDevicePort(portText));
    ASSERT_TRUE(HandleRepliesUntil(document, [&] { return document.GetState() != InverterDocument::StateConnecting; }));
    ASSERT_EQ(InverterDocument::StateReading, document.GetState());
    auto* thread = static_cast<NubraxoComThread*>(document.GetComThread());
    fake::ReplyRecorder list;
    ASSERT_TRUE(PostNubraxoReadParameterList(thread, &list));
    ASSERT_TRUE(list.WaitFor(1));
    std::unique_ptr<wxEvent> listReply(list.At(0).Clone());
    document.Deliver(*listReply);
    kqx::ValueIdList ids;
    document.CollectInitialReadIds(ids);
    ids.insert(ids.end(), further.begin(), further.end());
    // The identification comes last: the values before it have been answered.
    const uint32_t Identification = 0x10002;
    ids.push_back(Identification);
    fake::ReplyRecorder done;
    document.AddListener(&done, 1, Identification);
    ASSERT_TRUE(RequestNubraxoValueList(thread, ids));
    ASSERT_TRUE(HandleRepliesUntil(document, [&] { return done.Count() > 0; }));
    document.RemoveListener(&done);
    NubraxoValueWxEvent end;
    end.SetValueId(InverterDocument::KeyReadComplete);
    end.SetResult(0);
    document.Deliver(end);
    ASSERT_EQ(InverterDocument::StateReady, document.GetState());
}
}

