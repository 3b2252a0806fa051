/*
 * Checks that reply events keep their class, type and payload through Clone, which wxWidgets calls
 * when wxPostEvent queues a copy for later handling. CloneOf makes the copy and verifies its
 * class, and the tests then compare what the copy carries with what was put into the original. The
 * last test sets the reply classes side by side, because wxWidgets picks handlers by event type
 * and two classes sharing one would reach each other's handlers.
 */
#include <gtest/gtest.h>

#include "nubraxo/nubraxoconnectinfowxevent.h"
#include "nubraxo/nubraxodisconnectinfowxevent.h"
#include "nubraxo/nubraxooscilloscopewxevent.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "nubraxo/nubraxoresetdrivereplywxevent.h"
#include "nubraxo/nubraxorestoredefaultparamsetreplywxevent.h"
#include "nubraxo/nubraxosendremoteonoffreplywxevent.h"
#include "nubraxo/nubraxosendsetpointreplywxevent.h"
#include "nubraxo/nubraxovaluelistwxevent.h"
#include "nubraxo/nubraxovaluewxevent.h"

#include <memory>
#include <set>

namespace
{
template <typename Event>
std::unique_ptr<Event> CloneOf(const Event& event)
{
    std::unique_ptr<wxEvent> copy(event.Clone());
    // A class that inherits Clone from its base would be copied as that base, and the cast would
    // give null.
    Event* typed = dynamic_cast<Event*>(copy.get());
    EXPECT_NE(nullptr, typed) << "the clone has the class of the original";
    // On success the typed pointer takes over ownership, so the first holder must let go or the
    // event would be deleted twice. After a failed cast it keeps the copy and deletes it.
    if (typed)
        copy.release();
    return std::unique_ptr<Event>(typed);
}

TEST(NubraxoReplyEvents, AClonedValueEventCarriesTheBufferIdAndResult)
{
    NubraxoValueWxEvent event;
    EXPECT_EQ(1, event.GetResult()) << "not run yet";
    // The cast wraps at 256, so byte 36 is 253 and byte 37 is 4. Neighbouring bytes differ, which
    // exposes a shifted or partly copied buffer.
    for (size_t i = 0; i < NubraxoValueWxEvent::BufferSize; ++i)
        event.GetBuffer()[i] = static_cast<uint8_t>(i * 7 + 1);
    event.SetValueId(0x70058);
    // 515 does not fit into one byte and differs from the initial 1, so a truncated or forgotten
    // result would show.
    event.SetResult(515);
    const std::unique_ptr<NubraxoValueWxEvent> copy = CloneOf(event);
    // A wrong class is only reported inside CloneOf, so the test must stop here before it uses a
    // null pointer.
    ASSERT_TRUE(copy);
    EXPECT_EQ(event.GetBuffer(), copy->GetBuffer());
    EXPECT_EQ(0x70058u, copy->GetValueId());
    EXPECT_EQ(515, copy->GetResult());
    EXPECT_EQ(EVT_NUBRAXO_VALUE, copy->GetEventType());
}

TEST(NubraxoReplyEvents, AClonedValueListOwnsItsValues)
{
    auto event = std::make_unique<NubraxoValueListWxEvent>();
    event->GetValues() = {5, -7, 1 << 20};
    event->SetResult(0);
    const std::unique_ptr<NubraxoValueListWxEvent> copy = CloneOf(*event);
    ASSERT_TRUE(copy);
    // The original goes before the comparison, so the values read below have to belong to the
    // copy.
    event.reset();
    EXPECT_EQ((std::vector<int32_t>{5, -7, 1 << 20}), copy->GetValues());
    EXPECT_EQ(0, copy->GetResult());
}

TEST(NubraxoReplyEvents, EveryReplyHasATypeOfItsOwnAndWindowIdZero)
{
    const NubraxoConnectInfoWxEvent online(0);
    const NubraxoConnectInfoWxEvent lost(3);
    // Both codes travel under one event type; a handler has to ask GetCode to tell them apart.
    EXPECT_EQ(online.GetEventType(), lost.GetEventType());
    EXPECT_EQ(3, CloneOf(lost)->GetCode());
    EXPECT_EQ(0, CloneOf(online)->GetCode());
    EXPECT_EQ(0, lost.GetId());
    const NubraxoOscilloscopeWxEvent scope(NubraxoOscilloscopeWxEvent::Stopped, 4201);
    EXPECT_EQ(NubraxoOscilloscopeWxEvent::Stopped, CloneOf(scope)->GetAction());
    EXPECT_EQ(4201, CloneOf(scope)->GetCode());

    const std::unique_ptr<wxCommandEvent> replies[] = {
        std::make_unique<NubraxoValueWxEvent>(),
        std::make_unique<NubraxoValueListWxEvent>(),
        std::make_unique<NubraxoConnectInfoWxEvent>(3),
        std::make_unique<NubraxoParameterSetWxEvent>(),
        std::make_unique<NubraxoDisconnectInfoWxEvent>(0),
        std::make_unique<NubraxoSendSetpointReplyWxEvent>(0),
        std::make_unique<NubraxoSendRemoteOnOffReplyWxEvent>(0),
        std::make_unique<NubraxoRestoreDefaultParamSetReplyWxEvent>(0),
        std::make_unique<NubraxoResetDriveReplyWxEvent>(0),
        std::make_unique<NubraxoOscilloscopeWxEvent>(1, 0),
    };
    std::set<wxEventType> types;
    for (const auto& reply : replies)
    {
        types.insert(reply->GetEventType());
        EXPECT_EQ(0, reply->GetId());
    }
    // The set drops repeats, so two classes with the same type would leave fewer entries than
    // replies.
    EXPECT_EQ(std::size(replies), types.size());
    // The lookup by name succeeds only for a class registered with the wxWidgets run-time type
    // information.
    EXPECT_NE(nullptr, wxClassInfo::FindClass("NubraxoConnectInfoWxEvent"));
}
}
