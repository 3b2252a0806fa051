// The second-family document without a drive: its dependency rules, access
// rules, the drive-state display and the end of a connect that hangs.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "core/documenttestsupport.h"
#include "core/scopedtiming.h"
#include "nubraxo/nubraxoconnectinfowxevent.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoresetdrivereplywxevent.h"
#include "nubraxo/nubraxosendremoteonoffreplywxevent.h"
#include "nubraxo/nubraxosendsetpointreplywxevent.h"
#include "nubraxodocumenttestsupport.h"
#include "support/testsupport.h"

#include <wx/timer.h>

using namespace kqx::ParamKey;

namespace
{
class NubraxoDocumentTest : public ::testing::Test
{
protected:
    // A document of the series that holds the values, read from a drive (not modified).
    void Prepare(bool eSeries, std::initializer_list<std::pair<uint32_t, double>> values)
    {
        doc.SetSeries(eSeries);
        for (const auto& [id, value] : values)
            Store(id, value);
    }
    void Store(uint32_t id, double value)
    {
        NubraxoParameterObjectVector& set = *doc.GetNubraxoParameters();
        set.Create(id, nullptr);
        set.SetProperty(id, Value, kq::TypedValue(value), kq::CreateOrSet, nullptr);
        set.ClearModified(id);
    }
    // The parameter of the group, with the levels of its file.
    void StoreInGroup(uint32_t id, int32_t group)
    {
        NubraxoParameterObjectVector& set = *doc.GetNubraxoParameters();
        set.Create(id, nullptr);
        set.SetProperty(id, Group, kq::TypedValue(group), kq::CreateOrSet, nullptr);
        set.SetProperty(id, PwlRd, kq::TypedValue(5), kq::CreateOrSet, nullptr);
        set.SetProperty(id, PwlWr, kq::TypedValue(5), kq::CreateOrSet, nullptr);
    }
    int32_t Level(uint32_t id) { return doc.GetParameterLong(id, PwlRd, -1); }
    double Get(uint32_t id, const wchar_t* key) { return doc.GetParameterDouble(id, key, -99.0); }

    // Runs the commands queued on the document's thread, which is not
    // started, and keeps the answers they posted; the number run.
    size_t RunQueued()
    {
        auto* thread = static_cast<NubraxoComThread*>(doc.GetComThread());
        thread->ExchangeReplyHandler(&ran);
        size_t count = 0;
        while (thread->ExecuteNextCommand())
            ++count;
        return count;
    }
    // Hands the write answers kept so far to the document.
    void DeliverAnswers()
    {
        for (; delivered < ran.Count(); ++delivered)
        {
            const wxEventType type = ran.At(delivered).GetEventType();
            if (type != EVT_NUBRAXO_SEND_SETPOINT_REPLY && type != EVT_NUBRAXO_SEND_REMOTE_ON_OFF_REPLY)
                continue;
            std::unique_ptr<wxEvent> answer(ran.At(delivered).Clone());
            doc.Deliver(*answer);
        }
    }

    kqtest::ExpectMessageBoxes boxes;
    nxtest::TestNubraxoDocument doc;
    fake::ReplyRecorder ran;
    size_t delivered = 0;
};
}

TEST_F(NubraxoDocumentTest, StandardSeriesRangeRulesFollowValuesFromTheDrive)
{
    Prepare(false, {{0x20002, 5.0}, {0x2001A, 0.0}, {0xD005D, 12.0}});
    Store(0x20001, 50.0);
    // An edit not yet written moves nothing.
    doc.GetNubraxoParameters()->MarkPropertyModified(0x20001, Value);
    doc.OnParameterChanged(0x20001);
    EXPECT_EQ(-99.0, Get(0x2001A, LimitHi));
    EXPECT_EQ(12.0, Get(0xD005D, Value));
    // Back from the drive, the limits follow.
    doc.GetNubraxoParameters()->ClearModified(0x20001);
    doc.OnParameterChanged(0x20001);
    EXPECT_EQ(50.0, Get(0x2001A, LimitHi));
    EXPECT_EQ(50.0, Get(0x20002, LimitHi));
    EXPECT_EQ(-50.0, Get(0x70101, ScaleLo)) << "created by the rule";
    EXPECT_EQ(-50.0, Get(0xD005D, LimitLo));
    EXPECT_EQ(0.0, Get(0xD005D, Value)) << "the setpoint starts again from 0";
    EXPECT_FALSE(doc.HasParameter(0x2001B)) << "limits go only to parameters that exist";

    Store(0xD005D, 3.0);
    doc.OnParameterChanged(0x20002);
    EXPECT_EQ(5.0, Get(0x20001, LimitLo));
    EXPECT_EQ(-5.0, Get(0xD005D, MinValueNeg));
    EXPECT_EQ(0.0, Get(0xD005D, Value));

    Store(0x20007, 10.0);
    doc.OnParameterChanged(0x20007);
    EXPECT_DOUBLE_EQ(12.0, Get(0x60007, ScaleHi));
    Store(0x20008, 400.0);
    doc.OnParameterChanged(0x20008);
    EXPECT_EQ(-800.0, Get(0x70102, ScaleLo));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoDocumentTest, ESeriesRangeRules)
{
    Prepare(true, {{0x20066, 5.0}, {0x200D1, 0.0}, {0x200C9, 0.0}, {0x200D9, 0.0}, {0xD005D, 7.0}});
    Store(0x20065, 60.0);
    doc.OnParameterChanged(0x20065);
    EXPECT_EQ(60.0, Get(0x20066, LimitHi));
    EXPECT_EQ(60.0, Get(0x200D1, LimitHi));
    EXPECT_EQ(-60.0, Get(0x200C9, LimitLo)) << "the speed limits";
    EXPECT_EQ(0.0, Get(0xD005D, Value));
    doc.OnParameterChanged(0x20066);
    EXPECT_EQ(5.0, Get(0x20065, LimitLo));
    EXPECT_EQ(5.0, Get(0xD005D, MinValuePos));
    Store(0x200D8, 20.0);
    doc.OnParameterChanged(0x200D8);
    EXPECT_EQ(20.0, Get(0x200D9, LimitHi));
    Store(0x2006B, 10.0);
    doc.OnParameterChanged(0x2006B);
    EXPECT_DOUBLE_EQ(-12.0, Get(0x6000B, ScaleLo));
    // A trigger without a value counts as 1.
    doc.OnParameterChanged(0x2006C);
    EXPECT_EQ(2.0, Get(0x70102, ScaleHi));
}

TEST_F(NubraxoDocumentTest, AccessRulesOpenParameterGroups)
{
    struct Case
    {
        double e;
        double c;
        int32_t group1;
        int32_t group2;
    };
    const Case cases[] = {{7, 7, 2, 3}, {107, 7, 2, 2}, {8, 7, 3, 3}, {-93, 7, 3, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.e << " " << c.c);
        Prepare(false, {{0x20025, c.c}});
        StoreInGroup(0x20010, 1);
        StoreInGroup(0x20040, 2);
        StoreInGroup(0x20003, 0);
        Store(0x2000E, c.e);
        doc.OnParameterChanged(0x2000E);
        EXPECT_EQ(c.group1, Level(0x20010));
        EXPECT_EQ(c.group2, Level(0x20040));
        EXPECT_EQ(5, Level(0x20003)) << "group 0 is not touched";
        EXPECT_FALSE(doc.IsParameterPropertyModified(0x20010, PwlRd));
    }

    struct ECase
    {
        double e;
        int32_t group2;
        int32_t group6;
        int32_t group9;
    };
    const ECase eCases[] = {{1, 2, 2, 2}, {2, 2, 3, 3}, {3, 3, 3, 3}};
    for (const ECase& c : eCases)
    {
        SCOPED_TRACE(c.e);
        Prepare(true, {{0x20276, 1}, {0x200F0, 2}});
        StoreInGroup(0x200C9, 2);
        StoreInGroup(0x20259, 6);
        StoreInGroup(0x20385, 9);
        Store(0x20072, c.e);
        doc.OnParameterChanged(0x20072);
        EXPECT_EQ(c.group2, Level(0x200C9));
        EXPECT_EQ(c.group6, Level(0x20259));
        EXPECT_EQ(c.group9, Level(0x20385));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A state the program does not know is reported once, not with every answer.
TEST_F(NubraxoDocumentTest, AnUnknownDriveStateIsReportedOnce)
{
    Prepare(false, {{0x70058, 9}});
    NubraxoDocument::DriveStateLook look = doc.GetDriveStateLook();
    EXPECT_FALSE(look.known);
    EXPECT_EQ("", look.text);
    EXPECT_EQ(*wxWHITE, look.background);
    EXPECT_EQ(*wxBLACK, look.foreground);
    look = doc.GetDriveStateLook();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("value=9")) << boxes.Boxes()[0].message;
    Store(0x70058, 2);
    look = doc.GetDriveStateLook();
    EXPECT_TRUE(look.known);
    EXPECT_EQ("Fault", look.text);
    EXPECT_EQ(*wxWHITE, look.background) << "no link: the disconnected look";
    Store(0x70058, 9);
    doc.GetDriveStateLook();
    EXPECT_EQ(2u, boxes.Boxes().size()) << "known in between: reported again";
}

// The connect time-out ends the connect as in the first family: the error,
// state 1 and no thread; a connect reply that comes late finds nothing to do.
TEST_F(NubraxoDocumentTest, AConnectThatHangsEndsWithTheFirstFamilysErrorAndALateReplyIsDropped)
{
    doc.Bind("serial.drivesupport:COM9", InverterDocument::StateConnecting);
    InverterComThread* oldThread = doc.GetComThread();
    ASSERT_TRUE(oldThread);
    wxTimerEvent expiry;
    expiry.SetId(NubraxoDocument::ConnectTimerId);
    expiry.SetEventType(wxEVT_TIMER);
    doc.ProcessEvent(expiry);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E100 Communication DLL hanging!", boxes.Boxes()[0].message);
    EXPECT_EQ(InverterDocument::StateNotConnected, doc.GetState());
    EXPECT_FALSE(doc.HasComThread());

    NubraxoConnectInfoWxEvent late(0);
    late.SetEventObject(oldThread);
    doc.ProcessEvent(late);
    EXPECT_EQ(InverterDocument::StateNotConnected, doc.GetState());
    EXPECT_EQ(nullptr, doc.GetTemplates());
    EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST_F(NubraxoDocumentTest, ControlValuesAreSentOnlyUnderManualOverride)
{
    doc.Bind("serial.drivesupport:COM9", InverterDocument::StateReady);
    doc.SetSeries(false);
    doc.ResetControlValues();
    EXPECT_TRUE(doc.HasParameter(0xD005D));
    EXPECT_FALSE(doc.GetParameterBool(0xD005E, ManualOverride, true));
    // Not under manual override: nothing is sent.
    EXPECT_EQ(0, doc.SetParameterAttribute(0xD005D, Value, kq::TypedValue(10.0), true, nullptr, -1));
    EXPECT_FALSE(doc.SendPCSetpoint());
    EXPECT_FALSE(doc.SendControllerSetpoint());
    EXPECT_FALSE(doc.WriteIOStimulation());
    EXPECT_EQ(0u, RunQueued());
    // With auto-write off an edited parameter stays modified and nothing is sent.
    doc.SetAutoWrite(false);
    Store(0x20004, 30.0);
    EXPECT_EQ(0, doc.SetParameterAttribute(0x20004, Value, kq::TypedValue(20.0), true, nullptr, -1));
    EXPECT_TRUE(doc.IsParameterPropertyModified(0x20004, Value));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A box unticked sends nothing, so nobody waits for an answer: the drive's
// next answer of that value goes to the window whose write it answers.
TEST_F(NubraxoDocumentTest, AnOverrideEndedWaitsForNoAnswer)
{
    doc.Bind("serial.drivesupport:COM9", InverterDocument::StateReady);
    doc.SetSeries(false);
    doc.ResetControlValues();
    for (const uint32_t id : {0xD005Du, 0xD005Eu})
    {
        SCOPED_TRACE(testing::Message() << std::hex << id);
        fake::ReplyRecorder unticked;
        fake::ReplyRecorder writer;
        doc.GetNubraxoParameters()->SetProperty(id, ManualOverride, kq::TypedValue(false), kq::CreateOrSet, nullptr);
        EXPECT_EQ(0, doc.WriteParameterValue(id, ManualOverride, &unticked, 1));
        doc.GetNubraxoParameters()->SetProperty(id, ManualOverride, kq::TypedValue(true), kq::CreateOrSet, nullptr);
        EXPECT_EQ(0, doc.WriteParameterValue(id, Value, &writer, 2));
        EXPECT_EQ(1u, RunQueued());
        DeliverAnswers();
        EXPECT_EQ(0u, unticked.Count());
        EXPECT_EQ((std::vector<uint32_t>{id}), fake::NotifiedKeys(writer));
        doc.RemoveListener(&unticked);
        doc.RemoveListener(&writer);
    }
}

// Each answer goes to the windows that wait for the write it answers: the
// setpoint that the PC's on sends along answers no setpoint window, and a
// setpoint that takes the place of one still queued answers both writers.
TEST_F(NubraxoDocumentTest, EachWriteIsAnsweredToTheWindowsThatWaitForIt)
{
    doc.Bind("serial.drivesupport:COM9", InverterDocument::StateReady);
    doc.SetSeries(false);
    doc.ResetControlValues();
    NubraxoParameterObjectVector& set = *doc.GetNubraxoParameters();
    for (const uint32_t id : {0xD005Du, 0xD005Eu})
        set.SetProperty(id, ManualOverride, kq::TypedValue(true), kq::CreateOrSet, nullptr);
    set.SetProperty(0xD005E, Value, kq::TypedValue(true), kq::CreateOrSet, nullptr);

    fake::ReplyRecorder onOff;
    fake::ReplyRecorder setpoint;
    EXPECT_EQ(0, doc.WriteParameterValue(0xD005E, Value, &onOff, 1));
    EXPECT_EQ(2u, RunQueued()) << "the on and its setpoint";
    EXPECT_EQ(0, doc.WriteParameterValue(0xD005D, Value, &setpoint, 2));
    DeliverAnswers();
    EXPECT_EQ((std::vector<uint32_t>{0xD005E}), fake::NotifiedKeys(onOff));
    EXPECT_EQ(0u, setpoint.Count()) << "its own write has not gone out yet";
    EXPECT_EQ(1u, RunQueued());
    DeliverAnswers();
    EXPECT_EQ((std::vector<uint32_t>{0xD005D}), fake::NotifiedKeys(setpoint));

    fake::ReplyRecorder first;
    fake::ReplyRecorder second;
    EXPECT_EQ(0, doc.WriteParameterValue(0xD005D, Value, &first, 3));
    EXPECT_EQ(0, doc.WriteParameterValue(0xD005D, Value, &second, 4));
    EXPECT_EQ(1u, RunQueued()) << "the second setpoint took the first one's place";
    DeliverAnswers();
    EXPECT_EQ((std::vector<uint32_t>{0xD005D}), fake::NotifiedKeys(first));
    EXPECT_EQ((std::vector<uint32_t>{0xD005D}), fake::NotifiedKeys(second));
    EXPECT_EQ(1u, onOff.Count());
    EXPECT_EQ(1u, setpoint.Count());
}

TEST_F(NubraxoDocumentTest, AResetIsAnsweredToTheWindowThatAskedForIt)
{
    doc.Bind("serial.drivesupport:COM9", InverterDocument::StateReady);
    fake::ReplyRecorder first;
    ASSERT_TRUE(doc.AcknowledgeError(&first));
    // The thread goes before its reset ran: nothing answers that one.
    const CommunicationTiming& timing = CommunicationTiming::Get();
    doc.DeleteComThread(timing.stopTries, timing.stopIntervalMs);
    doc.HandleQueued();
    doc.Bind("serial.drivesupport:COM9", InverterDocument::StateReady);
    fake::ReplyRecorder second;
    ASSERT_TRUE(doc.AcknowledgeError(&second));
    ASSERT_EQ(1u, RunQueued());
    std::unique_ptr<wxEvent> answer(ran.At(0).Clone());
    ASSERT_EQ(EVT_NUBRAXO_RESET_DRIVE_REPLY, answer->GetEventType());
    doc.Deliver(*answer);
    EXPECT_EQ(0u, first.Count()) << "the window whose reset never ran hears nothing";
    EXPECT_EQ(1u, second.Count());
    EXPECT_TRUE(boxes.Boxes().empty()) << "the asking window reports the answer itself";
}

TEST_F(NubraxoDocumentTest, AnOnlineDocumentAsksBeforeItClosesWithChangesForTheDrive)
{
    doc.Bind("serial.drivesupport:COM9", InverterDocument::StateReady);
    doc.SetSeries(false);
    Store(0x20004, 30.0);
    // Writable at every level, as a drive's set gives it: the question is
    // only of what a Write would send.
    doc.GetNubraxoParameters()->SetProperty(0x20004, PwlWr, kq::TypedValue(0), kq::CreateOrSet, nullptr);
    doc.GetNubraxoParameters()->ClearModified(0x20004);
    // Nothing modified: no question.
    EXPECT_TRUE(doc.OnSaveModified());
    EXPECT_TRUE(boxes.Boxes().empty());

    doc.SetAutoWrite(false);
    ASSERT_EQ(0, doc.SetParameterAttribute(0x20004, Value, kq::TypedValue(20.0), true, nullptr, -1));
    boxes.Answer(wxID_ABORT);
    EXPECT_FALSE(doc.OnSaveModified()) << "aborted: the document stays open";
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("There are changed parameters. Write changed parameters to device?", boxes.Boxes()[0].message);
}
