// The second-family document against the emulator's drives: the series
// chosen at connect, the read to online, the PC setpoint and run/stop, a
// refused write, a drive fault, a file of the other series, and "*VN*" files.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/text/kqxrestext.h"
#include "core/documenttestsupport.h"
#include "core/movrixfileformat.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxoeparametertemplates.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "nubraxo/nubraxovaluewxevent.h"
#include "nubraxodocumenttestsupport.h"
#include "support/manualcontrolids.h"
#include "support/nubraxoline.h"
#include "support/testsupport.h"
#include "support/threadsupport.h"

#include <wx/filename.h>

#include <chrono>
#include <memory>

using namespace kqx::ParamKey;

namespace
{
using kqtest::NubraxoLine;
const int Port = 12;
using namespace kqtest::manualcontrol;

class NubraxoDocumentWithEmulator : public testing::Test
{
protected:
    NubraxoDocumentWithEmulator() { kqx::ResText::GetRuntimeText("Brand", "FileExtension3", "nbe"); }
    void SetUp() override { ASSERT_TRUE(line.Emulator().IsRunning()); }

    // Connects the document to the drive: state connected.
    void Connect(nxtest::TestNubraxoDocument& document, int address)
    {
        ASSERT_TRUE(document.OpenDevicePort(line.PortText(address)));
        ASSERT_EQ(InverterDocument::StateConnecting, document.GetState());
        ASSERT_TRUE(HandleRepliesUntil(document, [&] { return document.GetState() != 5; }));
    }
    // Reads the parameter list and the values as the read dialog does, and
    // ends the read.
    void ReadToOnline(nxtest::TestNubraxoDocument& document, int address)
    {
        nxtest::ReadToOnline(document, line.PortText(address));
    }
    // The emulator's drive reports the words, waiting until it does; its status line.
    std::string WaitForDrive(int address, const std::string& words, nxtest::TestNubraxoDocument& document)
    {
        std::string status;
        HandleRepliesUntil(document, [&] {
            status = line.Emulator().Control("status " + std::to_string(address));
            return status.find(words) != std::string::npos;
        });
        return status;
    }
    // Manual control of the PC setpoint and on/off, after the warning was continued.
    void TakeManualControl(nxtest::TestNubraxoDocument& document)
    {
        fake::ScopedControlWarning warning(WarningContinue);
        ASSERT_EQ(0, document.SetParameterAttribute(NubraxoDocument::PCSetpointId, ManualOverride,
                                                    kq::TypedValue(true), true, nullptr, -1));
        ASSERT_EQ(0, document.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, ManualOverride,
                                                    kq::TypedValue(true), true, nullptr, -1));
        EXPECT_EQ(1, warning.shown);
    }
    // After "all off": the on/off override ticked again sends nothing that
    // starts the drive, and no message is shown.
    void ExpectTheOverrideTickedAgainLeavesTheDriveStopped(nxtest::TestNubraxoDocument& document)
    {
        ASSERT_EQ(0, document.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, ManualOverride,
                                                    kq::TypedValue(true), true, nullptr, -1));
        // Whatever the override sends has reached the drive by now.
        kqtest::HandleQueuedUntil(document, [] { return false; }, 1500, false);
        EXPECT_NE(std::string::npos, line.Emulator().Control("status 1").find("run 0"));
        EXPECT_TRUE(boxes.Boxes().empty());
    }

    kqtest::ExpectMessageBoxes boxes;
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line{ports, Port};
    nxtest::TestNubraxoDocument doc;
};
}

TEST_F(NubraxoDocumentWithEmulator, EachSeriesIsChosenByTheDriveAndADriveOfNeitherIsRefused)
{
    Connect(doc, NubraxoLine::StandardDrive);
    EXPECT_EQ(InverterDocument::StateReading, doc.GetState());
    EXPECT_FALSE(doc.IsESeries());
    EXPECT_TRUE(dynamic_cast<NubraxoParameterTemplates*>(doc.GetTemplates()));
    EXPECT_EQ("0x0302", doc.GetParameterString(0x50032, Value, wxString()));
    EXPECT_EQ("NXS-2024-00017", doc.GetParameterString(0x50006, Value, wxString()));

    nxtest::TestNubraxoDocument eDoc;
    Connect(eDoc, NubraxoLine::EDrive);
    EXPECT_EQ(InverterDocument::StateReading, eDoc.GetState());
    EXPECT_TRUE(eDoc.IsESeries());
    EXPECT_TRUE(eDoc.GetNubraxoParameters()->IsNubraxoESet());
    EXPECT_TRUE(dynamic_cast<NubraxoEParameterTemplates*>(eDoc.GetTemplates()));
    EXPECT_EQ("0x11", eDoc.GetParameterString(0x50032, Value, wxString()));
    EXPECT_TRUE(boxes.Boxes().empty());

    nxtest::TestNubraxoDocument other;
    Connect(other, NubraxoLine::OtherDrive);
    EXPECT_EQ(InverterDocument::StateNotConnected, other.GetState());
    EXPECT_EQ(nullptr, other.GetTemplates());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E414 Invalid device!", boxes.Boxes()[0].message);
}

TEST_F(NubraxoDocumentWithEmulator, BothSeriesReadToOnlineWithEveryValueNamed)
{
    nxtest::TestNubraxoDocument eDoc;
    const std::pair<nxtest::TestNubraxoDocument*, int> drives[] = {{&doc, NubraxoLine::StandardDrive},
                                                                    {&eDoc, NubraxoLine::EDrive}};
    for (const auto& [document, address] : drives)
    {
        SCOPED_TRACE(address);
        ReadToOnline(*document, address);
        const NubraxoParameterObjectVector& set = *document->GetNubraxoParameters();
        size_t values = 0;
        for (size_t i = 0; i < set.Size(); ++i)
        {
            const uint32_t id = set.GetIdAt(i);
            const uint32_t kind = id >> 16;
            if (kind != 2 && kind != 6)
                continue;
            SCOPED_TRACE(wxString::Format("%X", id));
            EXPECT_FALSE(set.GetString(id, Label, wxString()).empty());
            if (kind == 2)
                EXPECT_TRUE(set.HasProperty(id, Group));
            values += set.HasProperty(id, Value) ? 1 : 0;
        }
        EXPECT_GT(values, 3u);
        // The physical quantities the drive serves have their units; choices have none.
        for (const uint32_t id : {0x20001u, 0x20004u, 0x2000Au, 0x6000Fu, 0x20065u, 0x20066u, 0x200CDu})
            if (set.Has(id))
                EXPECT_FALSE(set.GetString(id, Unit, wxString()).empty()) << std::hex << id;
        EXPECT_EQ(0u, set.GetULong(0x70058, Value, 99));
        EXPECT_TRUE(document->GetDocumentPropertyBool("FactorySettings", false));
    }
    EXPECT_DOUBLE_EQ(30.0, doc.GetParameterDouble(0x20004, Value, 0.0));
    EXPECT_EQ("460 V (400 V)/460 V (400 V)", doc.GetParameterString(0x50034, Value, wxString()));
    // A frequency in steps of 1/60 Hz without a rated speed: 1500 steps.
    EXPECT_DOUBLE_EQ(25.0, eDoc.GetParameterDouble(0x200CD, Value, 0.0));
    EXPECT_EQ("Hz", eDoc.GetParameterString(0x200CD, Unit, wxString()));
    EXPECT_EQ(1, eDoc.GetParameterLong(0x6002F, Value, 0));
    // Both series' maximum frequency: 3000 steps of 1/60 Hz, up to 500 Hz.
    for (const auto& [document, id] : {std::make_pair(&doc, 0x20001u), std::make_pair(&eDoc, 0x20065u)})
    {
        EXPECT_DOUBLE_EQ(50.0, document->GetParameterDouble(id, Value, 0.0)) << std::hex << id;
        EXPECT_DOUBLE_EQ(500.0, document->GetParameterDouble(id, LimitHi, 0.0)) << std::hex << id;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoDocumentWithEmulator, ThePCSetpointAndRunStopReachTheDrive)
{
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    TakeManualControl(doc);
    // No rated speed: the setpoint is a frequency in steps of 1/60 Hz.
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::PCSetpointId, Value, kq::TypedValue(5.0), true,
                                           nullptr, -1));
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, Value, kq::TypedValue(true), true,
                                           nullptr, -1));
    EXPECT_NE(std::string::npos, WaitForDrive(1, "state 1 error 0 run 1", doc).find("reference 300"));
    ASSERT_TRUE(HandleRepliesUntil(
        doc, [this] { return !doc.IsParameterPropertyModified(NubraxoDocument::RemoteOnOffId, Value); }));
    // Steps are rounded half up: 1.5 steps are 2, -1.5 steps are -1.
    for (const auto& [steps, words] : {std::make_pair(1.5, "reference 2"), std::make_pair(-1.5, "reference -1")})
    {
        ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::PCSetpointId, Value, kq::TypedValue(steps / 60.0),
                                               true, nullptr, -1));
        EXPECT_NE(std::string::npos, WaitForDrive(1, words, doc).find(words));
    }

    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, Value, kq::TypedValue(false), true,
                                           nullptr, -1));
    EXPECT_NE(std::string::npos, WaitForDrive(1, "state 0 error 0 run 0", doc).find("run 0"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The PC's control values of a document read from a drive of either series
// carry what the series' templates give them: the all-off button's picture,
// the labels and the access levels of the setpoint and the on/off switch.
class NubraxoControlValues : public NubraxoDocumentWithEmulator, public testing::WithParamInterface<int>
{
};

TEST_P(NubraxoControlValues, CarryTheirTemplatesProperties)
{
    ReadToOnline(doc, GetParam());
    ASSERT_TRUE(doc.GetTemplates());
    const kqx::ParameterObjectVector& templates = doc.GetTemplates()->GetTemplateVector();
    for (const uint32_t id : {NubraxoDocument::PCSetpointId, NubraxoDocument::RemoteOnOffId,
                              NubraxoDocument::PushButtonId})
    {
        SCOPED_TRACE(wxString::Format("%X", id));
        ASSERT_TRUE(doc.HasParameter(id));
        const kqx::ParameterObject* source = templates.Find(id);
        ASSERT_TRUE(source);
        const kq::PropertyMap& properties = source->GetProperties();
        for (size_t i = 0; const kq::PropertyMapEntry* entry = properties.GetAt(i); ++i)
        {
            const wxString key = entry->GetKey();
            if (key == Value)
                continue;
            EXPECT_EQ(properties.GetValue(key).ToString(), doc.GetParameterString(id, key, "(none)")) << key;
        }
    }
    const wxString picture = doc.GetParameterString(NubraxoDocument::PushButtonId, BitmapFile, wxString());
    EXPECT_TRUE(picture.EndsWith("controlstop.png")) << picture;
    EXPECT_TRUE(wxFileName::FileExists(picture)) << picture;
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(BothSeries, NubraxoControlValues,
                         testing::Values(NubraxoLine::StandardDrive, NubraxoLine::EDrive));

// The "all off" button's writer hears the drive's answer to the stop it
// causes, so that a refused release of manual control can be shown.
TEST_F(NubraxoDocumentWithEmulator, AllOffStopsTheDriveAndTellsTheButtonsWriter)
{
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    TakeManualControl(doc);
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, Value, kq::TypedValue(true), true,
                                           nullptr, -1));
    WaitForDrive(1, "state 1 error 0 run 1", doc);
    fake::ReplyRecorder button;
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::PushButtonId, Value, kq::TypedValue(true), true,
                                           &button, 12));
    ASSERT_TRUE(HandleRepliesUntil(doc, [&] { return button.Count() > 0; }));
    EXPECT_EQ((std::vector<uint32_t>{NubraxoDocument::RemoteOnOffId}), fake::NotifiedKeys(button));
    EXPECT_EQ(0, button.At(0).GetExtraLong());
    EXPECT_EQ(12, button.At(0).GetId());
    EXPECT_NE(std::string::npos, WaitForDrive(1, "run 0", doc).find("state 0 error 0 run 0"));
    EXPECT_FALSE(doc.GetParameterBool(NubraxoDocument::RemoteOnOffId, ManualOverride, true));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// "All off", then the on/off override ticked again: the drive stays stopped
// until the PC starts it anew.
TEST_F(NubraxoDocumentWithEmulator, AfterAllOffTheOverrideTickedAgainLeavesTheDriveStopped)
{
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    TakeManualControl(doc);
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, Value, kq::TypedValue(true), true,
                                           nullptr, -1));
    WaitForDrive(1, "state 1 error 0 run 1", doc);
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::PushButtonId, Value, kq::TypedValue(true), true,
                                           nullptr, -1));
    EXPECT_NE(std::string::npos, WaitForDrive(1, "run 0", doc).find("run 0"));
    // The on shows until the drive has confirmed the all-off.
    EXPECT_TRUE(kqtest::HandleQueuedUntil(doc, [&] { return doc.IsStopConfirmed(); }, 5000, false));
    EXPECT_FALSE(doc.GetParameterBool(NubraxoDocument::RemoteOnOffId, Value, true));

    ExpectTheOverrideTickedAgainLeavesTheDriveStopped(doc);
}

// The same, with the override ticked again before the all-off's answer is
// handled, while the screen still shows the on the drive is letting go.
TEST_F(NubraxoDocumentWithEmulator, AnOverrideTickedBeforeTheAllOffsAnswerLeavesTheDriveStopped)
{
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    TakeManualControl(doc);
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, Value, kq::TypedValue(true), true,
                                           nullptr, -1));
    WaitForDrive(1, "state 1 error 0 run 1", doc);
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::PushButtonId, Value, kq::TypedValue(true), true,
                                           nullptr, -1));
    ASSERT_TRUE(doc.GetParameterBool(NubraxoDocument::RemoteOnOffId, Value, false)) << "the hold shows";
    ExpectTheOverrideTickedAgainLeavesTheDriveStopped(doc);
}

// A drive left running under the PC's run command, "all off" pressed before
// the status asked at connect was handled: that status tells of the drive
// before the stop, and neither shows it running nor lets a ticked override
// start it again.
TEST_F(NubraxoDocumentWithEmulator, AStatusAnsweredBeforeTheAllOffDoesNotTakeTheStoppedDriveAgain)
{
    ASSERT_NO_FATAL_FAILURE(line.LeaveRunningUnderPCControl(NubraxoLine::StandardDrive, 300));
    ASSERT_NE(std::string::npos, line.Emulator().Control("status 1").find("run 1"));
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    // The status answer waits, unhandled, as behind a busy screen.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kqtest::GenerousTimeoutMs);
    while (doc.Waiting() == 0 && std::chrono::steady_clock::now() < end)
        wxMilliSleep(2);
    ASSERT_GT(doc.Waiting(), 0u) << "the status asked at connect";

    fake::ReplyRecorder button;
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::PushButtonId, Value, kq::TypedValue(true), true,
                                           &button, 12));
    ASSERT_TRUE(HandleRepliesUntil(doc, [&] { return button.Count() > 0; }));
    EXPECT_EQ(0, button.At(0).GetExtraLong());
    EXPECT_NE(std::string::npos, WaitForDrive(1, "run 0", doc).find("state 0 error 0 run 0"));
    EXPECT_FALSE(doc.GetParameterBool(NubraxoDocument::RemoteOnOffId, ManualOverride, true));
    EXPECT_FALSE(doc.GetParameterBool(NubraxoDocument::RemoteOnOffId, Value, true));

    ExpectTheOverrideTickedAgainLeavesTheDriveStopped(doc);
}

// A value that the drive's word cannot carry is refused with its error before
// anything is sent; the edit stays modified and the drive keeps its value.
TEST_F(NubraxoDocumentWithEmulator, ARefusedWriteShowsItsErrorAndLeavesTheValueModified)
{
    const uint32_t AccelerationId = 0x20004;
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    EXPECT_EQ(NubraxoDocument::ErrorValueOutOfRange,
              doc.SetParameterAttribute(AccelerationId, Value, kq::TypedValue(7000.0), true, nullptr, -1));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("E931 Value is out of range!")) << boxes.Boxes()[0].message;
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("P-04")) << boxes.Boxes()[0].message;
    EXPECT_TRUE(doc.IsParameterPropertyModified(AccelerationId, Value));
    EXPECT_DOUBLE_EQ(7000.0, doc.GetParameterDouble(AccelerationId, Value, 0.0));
    // What the drive holds comes back unchanged.
    ASSERT_TRUE(doc.ReadParameter(AccelerationId));
    ASSERT_TRUE(HandleRepliesUntil(doc, [&] { return !doc.IsParameterPropertyModified(AccelerationId, Value); }));
    EXPECT_DOUBLE_EQ(30.0, doc.GetParameterDouble(AccelerationId, Value, 0.0));

    // A value within the limits is written.
    EXPECT_EQ(0, doc.SetParameterAttribute(AccelerationId, Value, kq::TypedValue(12.5), true, nullptr, -1));
    ASSERT_TRUE(HandleRepliesUntil(doc, [&] { return !doc.IsParameterPropertyModified(AccelerationId, Value); }));
    ASSERT_TRUE(doc.ReadParameter(AccelerationId));
    ASSERT_TRUE(HandleRepliesUntil(doc, [&] { return doc.GetParameterDouble(AccelerationId, Value, 0.0) == 12.5; }));
    EXPECT_EQ(1u, boxes.Boxes().size());
}

// On a drive fault the PC's on/off goes off on screen and the drive is told
// to stop, so that a reset of the fault does not start the motor again:
// whether the PC's setpoint is overridden too or not.
namespace
{
class NubraxoDriveFault : public NubraxoDocumentWithEmulator, public testing::WithParamInterface<bool>
{
};
}

TEST_P(NubraxoDriveFault, StopsTheDrive)
{
    const bool setpointOverridden = GetParam();
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    {
        fake::ScopedControlWarning warning(WarningContinue);
        if (setpointOverridden)
            ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::PCSetpointId, ManualOverride,
                                                   kq::TypedValue(true), true, nullptr, -1));
        ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, ManualOverride, kq::TypedValue(true),
                                               true, nullptr, -1));
    }
    ASSERT_EQ(0, doc.SetParameterAttribute(NubraxoDocument::RemoteOnOffId, Value, kq::TypedValue(true), true,
                                           nullptr, -1));
    WaitForDrive(1, "state 1 error 0 run 1", doc);
    ASSERT_EQ("ok", line.Emulator().Control("fault 1 9"));
    ASSERT_TRUE(doc.ReadParameter(NubraxoDocument::DriveStateId));
    ASSERT_TRUE(HandleRepliesUntil(doc, [&] { return doc.GetParameterULong(0x70058, Value, 0) == 2; }));
    EXPECT_FALSE(doc.GetParameterBool(NubraxoDocument::RemoteOnOffId, Value, true));
    EXPECT_NE(std::string::npos, WaitForDrive(1, "run 0", doc).find("state 2 error 9 run 0"));
    // The fault's reset leaves the drive standing.
    ASSERT_EQ("ok", line.Emulator().Control("fault 1 0"));
    EXPECT_NE(std::string::npos, line.Emulator().Control("status 1").find("state 0 error 0 run 0"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(NubraxoDocumentWithEmulator, NubraxoDriveFault, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SetpointAndOnOffOverridden" : "OnlyOnOffOverridden";
                         });

TEST_F(NubraxoDocumentWithEmulator, AFileIsSavedAndReopenedWithEveryValueAndProperty)
{
    ReadToOnline(doc, NubraxoLine::EDrive);
    kqtest::TempDir dir;
    const wxString path = dir.File("drive.nbe");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_TRUE(doc.IsModified() == false);

    NubraxoDeviceDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_TRUE(reopened.IsESeries()) << "the extension tells the series";
    EXPECT_EQ(InverterDocument::StateReady, reopened.GetState());
    const NubraxoParameterObjectVector& drive = *doc.GetNubraxoParameters();
    const NubraxoParameterObjectVector& file = *reopened.GetNubraxoParameters();
    size_t compared = 0;
    for (size_t i = 0; i < drive.Size(); ++i)
    {
        const uint32_t id = drive.GetIdAt(i);
        if (id >> 16 == 0xD || id == 0xF0001)
            continue;
        SCOPED_TRACE(wxString::Format("%X", id));
        // The series' access codes (114, 240 and 630) never go into a file.
        if (id == 0x20072 || id == 0x200F0 || id == 0x20276)
        {
            EXPECT_FALSE(file.Has(id));
            continue;
        }
        ASSERT_TRUE(file.Has(id));
        wxArrayString keys;
        drive.GetProperties(id).GetKeys(keys);
        for (const wxString& key : keys)
        {
            // The device name's label is the product's, given at connect; a
            // file's device name has the label of its template.
            if (id == 0x50020 && key == Label)
                continue;
            SCOPED_TRACE(key);
            const kq::TypedValue expected = drive.GetValue(id, key, kq::TypedValue());
            const kq::TypedValue saved = file.GetValue(id, key, kq::TypedValue());
            if ((expected.GetType() & 0xFF) == kq::TvDouble)
                EXPECT_NEAR(expected.ToDouble(0.0), saved.ToDouble(1.0), 1e-9 * std::max(1.0, std::abs(expected.ToDouble(0.0))));
            else
                EXPECT_EQ(expected.ToString(), saved.ToString());
            ++compared;
        }
    }
    EXPECT_GT(compared, 100u);

    // A damaged file leaves the document as it was.
    const wxString damaged = dir.Write("damaged.nbx", std::string("*VN*\x01\x02garbage", 13));
    boxes.Answer(wxID_CLOSE);
    const size_t count = file.Size();
    EXPECT_FALSE(reopened.OnOpenDocument(damaged));
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(path, reopened.GetFilename());
    EXPECT_TRUE(reopened.IsESeries());
    EXPECT_EQ(count, reopened.GetNubraxoParameters()->Size());
    EXPECT_EQ(InverterDocument::StateReady, reopened.GetState());
    EXPECT_TRUE(dynamic_cast<NubraxoEParameterTemplates*>(reopened.GetTemplates()));
}

// A document of one series connected to a drive of the other is not written
// with the wrong rules: the connect is refused and the document keeps its data.
TEST_F(NubraxoDocumentWithEmulator, AFileOfTheOtherSeriesIsNotConnectedToTheDrive)
{
    ReadToOnline(doc, NubraxoLine::EDrive);
    kqtest::TempDir dir;
    const wxString path = dir.File("drive.nbe");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.Disconnect();

    nxtest::TestNubraxoDocument file;
    ASSERT_TRUE(file.OnOpenDocument(path));
    const size_t count = file.GetNubraxoParameters()->Size();
    ASSERT_TRUE(file.Connect(line.PortText(NubraxoLine::StandardDrive)));
    ASSERT_TRUE(HandleRepliesUntil(file, [&] { return !boxes.Boxes().empty(); }));
    EXPECT_EQ("E415 The drive is of another series than the parameters of the document!",
              boxes.Boxes()[0].message);
    EXPECT_TRUE(file.IsESeries());
    EXPECT_FALSE(file.IsLinkOnline());
    EXPECT_EQ(count, file.GetNubraxoParameters()->Size());
    EXPECT_NE("NXS-2024-00017", file.GetParameterString(0x50006, Value, wxString()));
}
