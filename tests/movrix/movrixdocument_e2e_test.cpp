// The first-family document against the drive emulator on a pseudo-terminal:
// connect, the full read to online, the background read of the MMI data, a
// silent drive and its return, and another drive on the same port.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "core/documenttestsupport.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "core/movrixfileformat.h"
#include "movrixdocumenttestsupport.h"
#include "support/driveemulator.h"
#include "support/manualcontrolids.h"
#include "support/serialsupport.h"
#include "support/spfdrive.h"
#include "support/testsupport.h"
#include "support/threadsupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
const char PortText[] = "serial.spf:COM5";
const uint32_t DriveStateId = 0x70058;
const uint32_t SerialNumberId = 0x50006;
using namespace kqtest::manualcontrol;

class MovrixDocumentWithEmulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        for (uint32_t key : {DriveStateId, InverterDocument::KeyLinkState, MovrixDocument::KeyBackgroundReadEnded})
            doc.AddListener(&listener, 1, key);
    }
    // Handles the document's replies until the condition holds; false on the generous time-out.
    template <typename Condition>
    bool HandleRepliesUntil(Condition condition)
    {
        return HandleRepliesUntil(doc, condition);
    }
    template <typename Condition>
    static bool HandleRepliesUntil(mxtest::TestMovrixDocument& document, Condition condition)
    {
        return kqtest::HandleQueuedUntil(document, condition, kqtest::GenerousTimeoutMs, false);
    }
    size_t CountNotified(uint32_t key)
    {
        const std::vector<uint32_t> keys = fake::NotifiedKeys(listener);
        return static_cast<size_t>(std::count(keys.begin(), keys.end(), key));
    }
    // Reads the parameter set and ends the read as the read dialog does.
    void ReadToOnline() { ReadToOnline(doc, listener); }
    static void ReadToOnline(mxtest::TestMovrixDocument& document, fake::ReplyRecorder& recorder)
    {
        const auto driveStates = [&] {
            const std::vector<uint32_t> keys = fake::NotifiedKeys(recorder);
            return std::count(keys.begin(), keys.end(), DriveStateId);
        };
        document.AddListener(&recorder, 1, DriveStateId);
        ASSERT_TRUE(document.OpenDevicePort(PortText));
        ASSERT_TRUE(HandleRepliesUntil(document, [&] { return document.GetState() != 5; }));
        ASSERT_EQ(7, document.GetState());
        ASSERT_TRUE(document.IsLinkOnline());
        ASSERT_TRUE(document.ReadAllParameters());
        auto* thread = static_cast<MovrixComThread*>(document.GetComThread());
        ASSERT_TRUE(RequestMovrixValue(thread, SerialNumberId));
        // The drive state comes last: the parameters before it have been answered.
        const auto before = driveStates();
        ASSERT_TRUE(RequestMovrixValue(thread, DriveStateId));
        ASSERT_TRUE(HandleRepliesUntil(document, [&] { return driveStates() > before; }));
        document.DeliverValue(InverterDocument::KeyReadComplete, 0);
        ASSERT_EQ(10, document.GetState());
    }

    kqtest::ExpectMessageBoxes boxes;
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    mxtest::TestMovrixDocument doc{[] { return new MovrixComThread; }};
    fake::ReplyRecorder listener;
};
}

TEST_F(MovrixDocumentWithEmulator, ReadsToOnlineAndRunsTheBackgroundReadToItsEnd)
{
    ReadToOnline();
    EXPECT_TRUE(doc.HasParameter(0x20000));
    EXPECT_TRUE(doc.HasParameter(0xD005C));
    EXPECT_EQ("2331700042318", doc.GetParameterString(SerialNumberId, kqx::ParamKey::Value, wxString()));
    EXPECT_TRUE(doc.IsBackgroundReadRunning());
    ASSERT_TRUE(HandleRepliesUntil([this] { return CountNotified(MovrixDocument::KeyBackgroundReadEnded) > 0; }));
    EXPECT_FALSE(doc.IsBackgroundReadRunning());
    EXPECT_TRUE(doc.HasParameter(0xE0000));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDocumentWithEmulator, AnEditIsWrittenToTheDriveSavedAndReopenedAsTheDriveHoldsIt)
{
    const uint32_t AccelerationTimeId = 0x2000A;
    ReadToOnline();
    ASSERT_TRUE(HandleRepliesUntil([this] { return !doc.IsBackgroundReadRunning(); }));
    ASSERT_NE(7.5, doc.GetParameterDouble(AccelerationTimeId, kqx::ParamKey::Value, 0.0));
    ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationTimeId, kqx::ParamKey::Value, kq::TypedValue(7.5), true,
                                           nullptr, -1));
    ASSERT_TRUE(doc.IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value));
    // The drive's answer to the write clears the edit's mark.
    ASSERT_TRUE(
        HandleRepliesUntil([this] { return !doc.IsParameterPropertyModified(AccelerationTimeId, kqx::ParamKey::Value); }));
    kqtest::TempDir dir;
    const wxString path = dir.File("drive.mxp");
    ASSERT_TRUE(doc.SaveDeviceParameterFile(path, MakeMovrixParameterFileDescription()));
    doc.Disconnect();

    // The drive holds the value: another document reads it from there.
    mxtest::TestMovrixDocument fresh{[] { return new MovrixComThread; }};
    fake::ReplyRecorder freshListener;
    ReadToOnline(fresh, freshListener);
    EXPECT_DOUBLE_EQ(7.5, fresh.GetParameterDouble(AccelerationTimeId, kqx::ParamKey::Value, 0.0));

    // The file holds what the drive holds.
    MovrixDeviceDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_DOUBLE_EQ(7.5, reopened.GetParameterDouble(AccelerationTimeId, kqx::ParamKey::Value, 0.0));
    // Every parameter as the drive holds it.
    const InverterParameterObjectVector& drive = *fresh.GetParameters();
    size_t compared = 0;
    for (size_t i = 0; i < drive.Size(); ++i)
    {
        const uint32_t id = drive.GetIdAt(i);
        if (id < 0x20000 || id > 0x2FFFF)
            continue;
        ++compared;
        for (const wchar_t* key : {kqx::ParamKey::Value, kqx::ParamKey::Value2})
        {
            SCOPED_TRACE(wxString::Format("%x %ls", id, key));
            const kq::TypedValue expected = fresh.GetParameterValue(id, key, kq::TypedValue());
            const kq::TypedValue saved = reopened.GetParameterValue(id, key, kq::TypedValue());
            ASSERT_EQ(expected.GetType(), saved.GetType());
            if (expected.GetType() == kq::TvDouble)
            {
                EXPECT_NEAR(expected.ToDouble(0.0), saved.ToDouble(0.0), 1e-12 * std::abs(expected.ToDouble(0.0)));
            }
            else
            {
                EXPECT_TRUE(expected == saved);
            }
        }
    }
    EXPECT_EQ(481u, compared);

    // Compared with the drive, the reopened file lists no parameter as
    // different: a saved double reads back with the drive's bits.
    reopened.SetCompareValues(drive);
    wxArrayString different;
    for (size_t i = 0; i < drive.Size(); ++i)
    {
        const uint32_t id = drive.GetIdAt(i);
        if (!reopened.HasParameterProperty(id, kqx::ParamKey::CompareValue))
            continue;
        if (!reopened.ArePropertiesEqual(id, kqx::ParamKey::Value, kqx::ParamKey::CompareValue))
            different.Add(wxString::Format("%x value", id));
        if (reopened.HasParameterProperty(id, kqx::ParamKey::Value2)
            && !reopened.ArePropertiesEqual(id, kqx::ParamKey::Value2, kqx::ParamKey::CompareValue2))
            different.Add(wxString::Format("%x value_2", id));
    }
    EXPECT_TRUE(different.empty()) << wxJoin(different, ' ').utf8_str();
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDocumentWithEmulator, SilentDriveIsLostAndComesBack)
{
    ReadToOnline();
    ASSERT_TRUE(HandleRepliesUntil([this] { return !doc.IsBackgroundReadRunning(); }));
    ASSERT_EQ("ok", emulator.Control("silence on"));
    ASSERT_TRUE(doc.ReadParameter(DriveStateId));
    ASSERT_TRUE(HandleRepliesUntil([this] { return !doc.IsLinkOnline(); }));
    EXPECT_EQ(10, doc.GetState());

    ASSERT_EQ("ok", emulator.Control("silence off"));
    ASSERT_TRUE(HandleRepliesUntil([this] {
        doc.ReadParameter(DriveStateId);
        return doc.IsLinkOnline();
    }));
    EXPECT_EQ(10, doc.GetState());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The drive's on/off state asked at connect can be answered before an all off
// and handled after it: the drive, stopped and given back by then, is not
// taken as running under the PC again, and a new override does not start it.
TEST_F(MovrixDocumentWithEmulator, AStateAnsweredBeforeTheAllOffDoesNotTakeTheStoppedDriveAgain)
{
    ASSERT_NO_FATAL_FAILURE(kqtest::LeaveDriveRunningUnderPCControl(5, 60.0f));
    ASSERT_EQ(1, kqtest::MotorAt(emulator).run);
    ReadToOnline();
    // The state answer waits, unhandled, as behind a busy screen; the
    // background read asked after it answers next.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kqtest::GenerousTimeoutMs);
    while (doc.Waiting() < 2 && std::chrono::steady_clock::now() < end)
        wxMilliSleep(2);
    ASSERT_GE(doc.Waiting(), 2u) << "the state asked at connect";

    fake::ReplyRecorder button;
    ASSERT_EQ(0, doc.SetParameterAttribute(MovrixDocument::PushButtonId, kqx::ParamKey::Value, kq::TypedValue(true),
                                           true, &button, 12));
    ASSERT_TRUE(HandleRepliesUntil([&] { return button.Count() > 0 && kqtest::MotorAt(emulator).remote == 0; }));
    EXPECT_EQ(0, button.At(0).GetExtraLong());
    EXPECT_EQ(0, kqtest::MotorAt(emulator).run);
    EXPECT_FALSE(doc.GetParameterBool(MovrixDocument::RemoteOnOffId, kqx::ParamKey::ManualOverride, true));
    EXPECT_FALSE(doc.GetParameterBool(MovrixDocument::RemoteOnOffId, kqx::ParamKey::Value, true));

    {
        fake::ScopedControlWarning warning(WarningContinue);
        ASSERT_EQ(0, doc.SetParameterAttribute(MovrixDocument::RemoteOnOffId, kqx::ParamKey::ManualOverride,
                                               kq::TypedValue(true), true, nullptr, -1));
    }
    // Whatever the override sends has reached the drive by now.
    kqtest::HandleQueuedUntil(doc, [] { return false; }, 1500, false);
    const kqtest::EmulatedMotor motor = kqtest::MotorAt(emulator);
    EXPECT_EQ(0, motor.run);
    EXPECT_EQ(1, motor.remote);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MovrixDocumentWithEmulator, AnotherDriveOnThePortGoesToANewDocument)
{
    ReadToOnline();
    doc.Disconnect();
    ASSERT_EQ("ok", emulator.Control("serial 9999900000001"));
    ASSERT_TRUE(doc.Connect(PortText));
    EXPECT_EQ(6, doc.GetState());
    ASSERT_TRUE(HandleRepliesUntil([this] { return doc.commands.Count() > 0; }));
    EXPECT_EQ(wxString("deviceconnect(") + PortText + ")", doc.commands.At(0).GetString());
    EXPECT_EQ(6, doc.GetState());
    EXPECT_FALSE(doc.IsConnected());
    EXPECT_FALSE(doc.HasComThread());
}
