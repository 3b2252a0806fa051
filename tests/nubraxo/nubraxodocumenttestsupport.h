// A second-family document whose communication thread the test chooses, whose
// replies the test hands over when it wants, and whose command texts for the
// main window are recorded.
#pragma once
#include "core/communicationtiming.h"
#include "core/replyrecorder.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodevicedocument.h"
#include "support/queuedreplies.h"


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
}
