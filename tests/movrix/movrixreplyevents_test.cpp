// The reply events of the first family: each has a type of its own, and the
// clone that the toolkit queues carries every payload field.
#include <gtest/gtest.h>

#include "movrix/movrixcommandreplywxevent.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixdeleteerrorhistoryreplywxevent.h"
#include "movrix/movrixdisconnectinfowxevent.h"
#include "movrix/movrixerrorackreplywxevent.h"
#include "movrix/movrixoscilloscopewxevent.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixsendremoteonoffreplywxevent.h"
#include "movrix/movrixsendsetpointreplywxevent.h"
#include "movrix/movrixstartselfcomreplywxevent.h"
#include "movrix/movrixvaluewxevent.h"
#include "movrix/movrixwriteflashrecordreplywxevent.h"

#include <memory>
#include <set>

namespace
{
// Takes ownership of the new object at once and compares the dynamic types before the downcast,
// because a class that inherited Clone from its base would return a base object and the
// static_cast would then be invalid. release() hands the pointer on, so exactly one unique_ptr
// deletes it.
template <typename Event>
std::unique_ptr<Event> CloneOf(const Event& event)
{
    std::unique_ptr<wxEvent> clone(event.Clone());
    EXPECT_EQ(typeid(Event), typeid(*clone));
    return std::unique_ptr<Event>(static_cast<Event*>(clone.release()));
}

void FillAnswer(SpfAnswerRecord& answer)
{
    // The byte pattern wraps modulo 256: index 36 gives 253 and index 37 gives 4. As 7 is odd, no
    // value repeats within 256 bytes, so a shifted or shortened copy shows up in the comparison.
    for (size_t i = 0; i < SpfAnswerRecord::DataSize; ++i)
        answer.data[i] = static_cast<uint8_t>(i * 7 + 1);
    answer.id = 0x90000;
    answer.result = 30;
    answer.variant = 2;
}

void ExpectSameAnswer(const SpfAnswerRecord& expected, const SpfAnswerRecord& actual)
{
    // Compares member by member, so padding between the members, whose content is unspecified,
    // cannot decide the result.
    EXPECT_EQ(0, std::memcmp(expected.data, actual.data, SpfAnswerRecord::DataSize));
    EXPECT_EQ(expected.id, actual.id);
    EXPECT_EQ(expected.result, actual.result);
    EXPECT_EQ(expected.variant, actual.variant);
}
}

TEST(MovrixReplyEvents, EachClassHasATypeOfItsOwnAndStartsWithIdZero)
{
    const MovrixValueWxEvent value;
    const MovrixConnectInfoWxEvent connect(0);
    const MovrixParameterSetWxEvent set;
    const MovrixErrorAckReplyWxEvent ack(0);
    const MovrixDeleteErrorHistoryReplyWxEvent history(0);
    const MovrixCommandReplyWxEvent command(0, 0, 0);
    const MovrixWriteFlashRecordReplyWxEvent flash(0, 0);
    const MovrixDisconnectInfoWxEvent disconnect(0);
    const MovrixStartSelfComReplyWxEvent selfCom(0);
    const MovrixOscilloscopeWxEvent scope(0, 0);
    const MovrixSendSetpointReplyWxEvent setpoint(0);
    const MovrixSendRemoteOnOffReplyWxEvent onOff(0);
    const wxCommandEvent* events[] = {&value, &connect, &set, &ack, &history, &command,
                                      &flash, &disconnect, &selfCom, &scope, &setpoint, &onOff};
    // The set drops duplicates, so its size reaches 12 only if no two of the classes share an
    // event type.
    std::set<wxEventType> types;
    for (const wxCommandEvent* event : events)
    {
        types.insert(event->GetEventType());
        EXPECT_EQ(0, event->GetId());
        EXPECT_TRUE(event->GetString().empty());
        EXPECT_TRUE(event->ShouldPropagate());
    }
    EXPECT_EQ(12u, types.size());
}

TEST(MovrixReplyEvents, AFreshAnswerRecordSaysNothingWasDone)
{
    const MovrixValueWxEvent value;
    // A fresh result is 1, not the 0 that a successful call returns, so an event whose answer was
    // not filled in cannot pass for a success.
    EXPECT_EQ(1, value.GetResult());
    EXPECT_EQ(0u, value.GetValueId());
    EXPECT_EQ(0, value.GetAnswer().variant);
    const MovrixParameterSetWxEvent set;
    EXPECT_EQ(0, set.GetOption());
    EXPECT_EQ(1, set.GetResult());
    // This constructor presets the id as well as the result, unlike the default constructor, which
    // leaves result 1.
    const MovrixParameterSetWxEvent stimulation(49);
    EXPECT_EQ(0xD0000u, stimulation.GetValueId());
    EXPECT_EQ(49, stimulation.GetResult());
    EXPECT_EQ(0, stimulation.GetOption());
}

TEST(MovrixReplyEvents, CloneOfARecordEventCarriesTheWholeAnswer)
{
    MovrixValueWxEvent value;
    FillAnswer(value.GetAnswer());
    // The temporary clone lives until the end of the full expression, so the reference to its
    // answer stays valid during the comparison.
    ExpectSameAnswer(value.GetAnswer(), CloneOf(value)->GetAnswer());

    MovrixParameterSetWxEvent set;
    FillAnswer(set.GetAnswer());
    // The option lies outside the answer record, so copying the record alone would lose it.
    set.SetOption(3);
    const auto setClone = CloneOf(set);
    ExpectSameAnswer(set.GetAnswer(), setClone->GetAnswer());
    EXPECT_EQ(3, setClone->GetOption());
}

TEST(MovrixReplyEvents, CloneCarriesThePayloadAndTheToolkitFields)
{
    // The tag is above 0x7FFF and the code above 127, so storing either in a signed 16-bit or
    // 8-bit field would change the value read back.
    MovrixCommandReplyWxEvent command(7, 0xCAFE, 128);
    // Any wxObject address serves here; the clone must carry the same pointer, which shows that
    // the base class part is copied too.
    command.SetEventObject(&command);
    const auto commandClone = CloneOf(command);
    EXPECT_EQ(7, commandClone->GetResult());
    EXPECT_EQ(0xCAFEu, commandClone->GetTag());
    EXPECT_EQ(128u, commandClone->GetCode());
    EXPECT_EQ(command.GetEventType(), commandClone->GetEventType());
    EXPECT_EQ(&command, commandClone->GetEventObject());

    // The source event is a temporary that is gone after this statement, so the checks below read
    // only what the clone itself holds.
    const auto flash = CloneOf(MovrixWriteFlashRecordReplyWxEvent(9, 0x8000));
    EXPECT_EQ(9, flash->GetResult());
    EXPECT_EQ(0x8000u, flash->GetAddress());
    const auto scope = CloneOf(MovrixOscilloscopeWxEvent(0, MovrixOscilloscopeWxEvent::Stopped));
    EXPECT_EQ(2, scope->GetAction());
    EXPECT_EQ(3, CloneOf(MovrixConnectInfoWxEvent(3))->GetLinkState());
    EXPECT_EQ(4, CloneOf(MovrixErrorAckReplyWxEvent(4))->GetResult());
    EXPECT_EQ(5, CloneOf(MovrixDeleteErrorHistoryReplyWxEvent(5))->GetResult());
    EXPECT_EQ(6, CloneOf(MovrixDisconnectInfoWxEvent(6))->GetResult());
    EXPECT_EQ(7, CloneOf(MovrixStartSelfComReplyWxEvent(7))->GetResult());
    EXPECT_EQ(8, CloneOf(MovrixSendSetpointReplyWxEvent(8))->GetResult());
    EXPECT_EQ(9, CloneOf(MovrixSendRemoteOnOffReplyWxEvent(9))->GetResult());
}

TEST(MovrixReplyEvents, OnlyTheConnectInfoHasAClassInformationOfItsOwn)
{
    const MovrixConnectInfoWxEvent connect(0);
    EXPECT_EQ(wxString("MovrixConnectInfoWxEvent"), connect.GetClassInfo()->GetClassName());
    EXPECT_TRUE(connect.IsKindOf(wxCLASSINFO(wxCommandEvent)));
    // The class is registered by name but offers no default construction, so wxWidgets cannot
    // create one from its name and returns null.
    EXPECT_EQ(nullptr, wxCreateDynamicObject("MovrixConnectInfoWxEvent"));
    // This class inherits the class information of wxCommandEvent, so run-time class checks cannot
    // tell it from its base; its event type can.
    EXPECT_EQ(wxCLASSINFO(wxCommandEvent), MovrixErrorAckReplyWxEvent(0).GetClassInfo());
}
