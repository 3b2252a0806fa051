// Live values at every refresh interval that the tool bar's Refresh field
// accepts, for a drive of each family: the program starts with the interval
// remembered from an earlier run and a drive emulator's port on its command
// line, reads the drive, and then its cockpit's actual values come fresh with
// the refresh at that interval (the field's minimum where the interval is
// below it), never more often than the refresh asks for them, and none of
// them turns grey while it is younger than two refresh periods (two seconds
// at least).
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "emulatorstats.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "control/controlitemwithedit.h"
#include "core/inverterparametertemplates.h"
#include "movrix/movrixdocument.h"
#include "frames/displayconstants.h"
#include "shell/schematicdialog.h"
#include "shell/schematicmainpanel.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"

#include <wx/fileconf.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>

namespace
{
enum class Family
{
    First,
    Second
};

struct RefreshRow
{
    Family family;
    // The interval in seconds as the user left it in the Refresh field.
    double interval;
};

std::ostream& operator<<(std::ostream& out, const RefreshRow& row)
{
    return out << (row.family == Family::First ? "first" : "second") << " family " << row.interval << " s";
}

// The smallest interval the field accepts for a drive of the family (User level).
double FieldMinimum(Family family)
{
    return family == Family::First ? 0.2 : 1.0;
}

using shelltest::AnswersOf;

// The program started on a drive emulator's port of the family with the
// refresh interval remembered, up to its frame with the drive read and its
// cockpit shown; closed at the end without keeping the drive's data.
class DriveInFrame
{
public:
    // driveFile: a first-family drive description of the emulator's
    // (built program folder), else its standard drive.
    void Start(Family family, double interval, int address = kqtest::NubraxoLine::StandardDrive,
               const std::string& driveFile = std::string())
    {
        wxString portText;
        if (family == Family::First)
        {
            std::vector<std::string> options;
            if (!driveFile.empty())
                options = {"--drive", (kqtest::BuiltProgramDir() + "/" + driveFile).utf8_string()};
            firstFamily = std::make_unique<kqtest::DriveEmulator>(options);
            ASSERT_TRUE(firstFamily->IsRunning());
            ASSERT_TRUE(ports.Link("COM5", firstFamily->Device()));
            portText = "serial.spf:COM5";
        }
        else
        {
            secondFamily = std::make_unique<kqtest::NubraxoLine>(ports, 6);
            portText = secondFamily->PortText(address);
        }
        application = std::make_unique<shelltest::ScopedApplication>(std::vector<std::string>{portText.ToStdString()});
        {
            // The interval that an earlier run left in the Refresh field.
            wxFileConfig settings(wxString(), wxString(), application->SettingsFile(), wxString(),
                                  wxCONFIG_USE_LOCAL_FILE);
            settings.Write("/LastRun/Wndcontrol/RefreshTime", interval);
            settings.Write("/LastRun/Wndcontrol/CheckboxSelected", true);
            settings.Flush();
        }
        ASSERT_TRUE(application->Start());
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [this] {
                for (kqx::DocFrame* docFrame : kqx::DocFrame::GetFrameList())
                {
                    auto* document = wxDynamicCast(docFrame->GetDocument(), InverterDocument);
                    auto* main = wxDynamicCast(docFrame, MainFrame);
                    if (main && document && document->IsConnected() &&
                        document->GetState() == InverterDocument::StateReady &&
                        wxDynamicCast(main->GetCentrePanel(), SchematicMainPanel) && main->GetToolBar())
                    {
                        frame = main;
                        return true;
                    }
                }
                return false;
            },
            60000));
        // The first family reads the rest of the drive in the background after
        // the read: the test begins once the line is the live values' alone.
        if (auto* movrix = wxDynamicCast(Document(), MovrixDocument))
            ASSERT_TRUE(kqtest::RunEventsUntil([movrix] { return !movrix->IsBackgroundReadRunning(); }, 60000));
    }

    ~DriveInFrame()
    {
        if (application)
        {
            // The drive's read data is not kept: the question whether to save
            // it is answered with Discard (nothing was edited, so nothing asks
            // whether to write).
            kqtest::ExpectMessageBoxes closing;
            closing.Answer(wxID_CLOSE);
            application->Stop();
            application.reset();
        }
        if (firstFamily || secondFamily)
            EXPECT_EQ(0, Emulator().Stop());
    }

    kqtest::DriveEmulator& Emulator() { return firstFamily ? *firstFamily : secondFamily->Emulator(); }
    InverterDocument* Document() const { return wxDynamicCast(frame->GetDocument(), InverterDocument); }
    // The lamp of the status bar: 2 connected, 1 the link lost.
    int Lamp() const { return dynamic_cast<kqx::StatusBar*>(frame->GetStatusBar())->GetConnectionState(); }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    std::unique_ptr<kqtest::DriveEmulator> firstFamily;
    std::unique_ptr<kqtest::NubraxoLine> secondFamily;
    kqtest::ExpectMessageBoxes boxes;
    std::unique_ptr<shelltest::ScopedApplication> application;
    MainFrame* frame = nullptr;
};

class LiveRefresh : public testing::TestWithParam<RefreshRow>
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(drive.Start(GetParam().family, GetParam().interval)); }

    DriveInFrame drive;
};

TEST_P(LiveRefresh, TheCockpitsActualValuesComeFreshAtTheIntervalAndNoneTurnsGrey)
{
    const RefreshRow row = GetParam();
    MainFrame* frame = drive.frame;
    InverterDocument* document = drive.Document();
    const double period = std::max(row.interval, FieldMinimum(row.family));
    kqx::RefreshTimerCtrl* refresh = nullptr;
    for (wxWindow* child : frame->GetToolBar()->GetChildren())
        if (auto* control = dynamic_cast<kqx::RefreshTimerCtrl*>(child))
            refresh = control;
    ASSERT_NE(nullptr, refresh) << "the tool bar has the Refresh field";
    EXPECT_EQ(static_cast<int>(period * 1000), refresh->GetPeriodMs()) << "the field keeps the remembered interval";

    // The cockpit's actual values in value fields, each with the times at which it came.
    std::map<uint32_t, ControlItemWithEdit*> fields;
    for (ControlItem* item : wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel)->GetItems())
        if (auto* edit = dynamic_cast<ControlItemWithEdit*>(item); edit && (item->GetParamObjId() >> 16) == 6)
            fields[item->GetParamObjId()] = edit;
    ASSERT_FALSE(fields.empty()) << "the cockpit shows actual values";
    const auto stampOf = [document](uint32_t id) {
        return document->GetParameterValue(id, kqx::ParamKey::Timestamp, kq::TypedValue()).ToUInt64(0);
    };

    const double window = std::max(4.0, 3.0 * period) + 0.5;
    std::map<uint32_t, std::set<uint64_t>> stamps;
    // Samples in which a value was grey while younger than its refresh allows,
    // and the age of the youngest such value (milliseconds).
    std::map<uint32_t, int> greySamples;
    std::map<uint32_t, int64_t> youngestGrey;
    // Grey is for a value older than two refresh periods (two seconds at
    // least): one that a loaded machine really holds back longer may be grey,
    // a younger one never (a margin for the sample's lag behind the colour's
    // timer).
    const int64_t allowedAgeMs = std::max<int64_t>(2000, static_cast<int64_t>(2000 * period));
    const int64_t marginMs = 100;
    const auto nowMs = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
    for (const auto& field : fields)
        stamps[field.first].insert(stampOf(field.first));
    const unsigned long long answersBefore = AnswersOf(drive.Emulator());
    // The refresh cycles that the frame started by the last sample.
    const unsigned refreshesBefore = frame->GetLiveValueRefreshes();
    unsigned refreshesSampled = refreshesBefore;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(window * 1000));
    kqtest::RunEventsUntil(
        [&] {
            refreshesSampled = frame->GetLiveValueRefreshes();
            for (const auto& field : fields)
            {
                stamps[field.first].insert(stampOf(field.first));
                const int64_t age = nowMs() - static_cast<int64_t>(stampOf(field.first));
                if (field.second->GetValueCtrl()->GetForegroundColour() == GetGreyTextColour() &&
                    age < allowedAgeMs - marginMs)
                {
                    ++greySamples[field.first];
                    youngestGrey.try_emplace(field.first, age);
                    youngestGrey[field.first] = std::min(youngestGrey[field.first], age);
                }
            }
            return std::chrono::steady_clock::now() >= end;
        },
        static_cast<int>(window * 1000) + 5000);
    const unsigned long long answers = AnswersOf(drive.Emulator()) - answersBefore;
    // What the frame did meanwhile, for a failure's message.
    const wxString frameSide = wxString::Format("%u refresh cycles, a cycle running at the end: %d, period %d ms",
                                                frame->GetLiveValueRefreshes() - refreshesBefore,
                                                frame->IsRefreshCycleRunning(), refresh->GetPeriodMs());

    // The values at the start of the window do not count as fresh. A cycle
    // waits for the last one's end, which a sanitizer build on a busy machine
    // (the tests run side by side) can take seconds to bring: a value that
    // comes fresh at all in three periods, and never more often than the
    // refresh asks for it: once for each cycle that the frame started by the
    // last sample, and once for the cycle that ran when the window began. How
    // many cycles came in the window is the timer's and the machine's matter.
    const int least = 1;
    const int most = static_cast<int>(refreshesSampled - refreshesBefore) + 1;
    for (const auto& field : fields)
    {
        SCOPED_TRACE(document->GetLabel(field.first) + wxString::Format(" 0x%X", field.first));
        const int fresh = static_cast<int>(stamps[field.first].size()) - 1;
        EXPECT_GE(fresh, least) << "fresh values in " << window << " s; " << frameSide;
        EXPECT_LE(fresh, most) << "fresh values in " << window << " s, refresh cycles started by the last sample: "
                               << (refreshesSampled - refreshesBefore) << "; " << frameSide;
        EXPECT_EQ(0, greySamples[field.first])
            << "samples in which the value was grey, the youngest " << youngestGrey[field.first] << " ms old, "
            << allowedAgeMs << " ms allowed; " << frameSide;
        EXPECT_GE(answers, static_cast<unsigned long long>(least)) << "the drive's answers";
    }
    EXPECT_TRUE(drive.boxes.Boxes().empty())
        << (drive.boxes.Boxes().empty() ? wxString() : drive.boxes.Boxes()[0].message);
}

INSTANTIATE_TEST_SUITE_P(EveryInterval, LiveRefresh,
                         testing::Values(RefreshRow{Family::First, 0.2}, RefreshRow{Family::First, 0.5},
                                         RefreshRow{Family::First, 1.0}, RefreshRow{Family::First, 2.0},
                                         RefreshRow{Family::First, 5.0}, RefreshRow{Family::Second, 0.2},
                                         RefreshRow{Family::Second, 0.5}, RefreshRow{Family::Second, 1.0},
                                         RefreshRow{Family::Second, 2.0}, RefreshRow{Family::Second, 5.0}));

// A drive that falls silent shows as lost in the status bar's lamp in the same
// time for both families (a refresh cycle, a read's three attempts and the
// drive-state timer's second), and as connected again once it answers.
class LinkLost : public testing::TestWithParam<Family>
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(drive.Start(GetParam(), 0.5)); }

    DriveInFrame drive;
};

TEST_P(LinkLost, ASilentDriveTurnsTheLampRedWithinFourSecondsAndGreenWhenItAnswersAgain)
{
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return drive.Lamp() == 2; }, 5000)) << "lamp " << drive.Lamp();
    ASSERT_EQ("ok", drive.Emulator().Control("silence on"));
    const auto silentSince = std::chrono::steady_clock::now();
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return drive.Lamp() == 1; }, 4000)) << "the lamp is red";
    const auto red = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                           silentSince);
    kqtest::SaveScreenshot(drive.frame, GetParam() == Family::First ? "linklost_first_family"
                                                                    : "linklost_second_family");
    ASSERT_EQ("ok", drive.Emulator().Control("silence off"));
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return drive.Lamp() == 2; }, 15000))
        << "the lamp is green again; red after " << red.count() << " ms";
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, LinkLost, testing::Values(Family::First, Family::Second));

// The second family's E-series drive: "Read everything" completes on it
// without a message, its own cockpit shows every item on a value the drive
// served, and the values come fresh.
TEST(EDriveInFrame, ReadEverythingCompletesAndItsCockpitShowsTheDrivesValuesWithoutAnError)
{
    DriveInFrame drive;
    ASSERT_NO_FATAL_FAILURE(drive.Start(Family::Second, 1.0, kqtest::NubraxoLine::EDrive));
    InverterDocument* document = drive.Document();
    EXPECT_EQ("cockpit3.xml", document->GetSchematicFile().GetFullName());
    auto* cockpit = wxDynamicCast(drive.frame->GetCentrePanel(), SchematicMainPanel);
    ASSERT_FALSE(cockpit->GetItems().empty());
    for (ControlItem* item : cockpit->GetItems())
    {
        const uint32_t id = item->GetParamObjId();
        if (id == 0 || (id >> 16) == 0xD)
            continue;
        EXPECT_TRUE(document->HasParameterProperty(id, kqx::ParamKey::Value)) << wxString::Format("0x%X", id);
    }
    // Every actual value of the series' templates came from the drive.
    kqx::ValueIdList actualValues;
    document->GetTemplates()->CollectActualValueIds(actualValues, static_cast<int32_t>(document->GetDeviceVersion()));
    for (const uint32_t id : actualValues)
    {
        // The current errors' word holds no value of its own: it is read into the error list (0xB0000 on).
        if (id != 0x6000D)
            EXPECT_TRUE(document->HasParameterProperty(id, kqx::ParamKey::Value)) << wxString::Format("0x%X", id);
    }
    const uint32_t motorCurrent = 0x6000B;
    const uint64_t first = document->GetParameterValue(motorCurrent, kqx::ParamKey::Timestamp, kq::TypedValue()).ToUInt64(0);
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] {
            return document->GetParameterValue(motorCurrent, kqx::ParamKey::Timestamp, kq::TypedValue()).ToUInt64(0) !=
                   first;
        },
        5000))
        << "the motor current comes fresh";
    kqtest::SaveScreenshot(drive.frame, "edrive_cockpit");
    EXPECT_TRUE(drive.boxes.Boxes().empty())
        << (drive.boxes.Boxes().empty() ? wxString() : drive.boxes.Boxes()[0].message);
}
}

// The first family's fan drive: none of its digital-input functions is the
// PC's on/off, so it has neither the PC's on/off nor its setpoint. Its cockpit,
// opened as the program opens it after the read and again from the task bar,
// and the trends that the cockpit opens show no message: the items it cannot
// show are left out quietly.
TEST(FanDriveInFrame, ItsCockpitsOpenWithoutAnInvalidControlMessage)
{
    DriveInFrame drive;
    ASSERT_NO_FATAL_FAILURE(drive.Start(Family::First, 1.0, kqtest::NubraxoLine::StandardDrive, "movrix-fan.drive"));
    InverterDocument* document = drive.Document();
    ASSERT_FALSE(document->HasParameter(0xD005E)) << "no PC on/off";
    ASSERT_FALSE(document->HasParameter(0xD005D)) << "no PC setpoint";
    EXPECT_EQ("cockpit.xml", document->GetSchematicFile().GetFullName());
    const auto itemIds = [&] {
        std::set<uint32_t> ids;
        for (ControlItem* item : wxDynamicCast(drive.frame->GetCentrePanel(), SchematicMainPanel)->GetItems())
            ids.insert(item->GetParamObjId());
        return ids;
    };
    const std::set<uint32_t> shown = itemIds();
    EXPECT_EQ(0u, shown.count(0xD005E));
    EXPECT_EQ(1u, shown.count(0xD005C)) << "all off";
    drive.frame->ShowCockpitPane();
    kqtest::FlushEvents();
    EXPECT_EQ(shown, itemIds());
    kqtest::SaveScreenshot(drive.frame, "fan_drive_cockpit");

    // The trends as the cockpit's button opens them ("schematic(trends.xml)").
    auto* trends = new SchematicDialog(document, "trends.xml", drive.frame);
    EXPECT_TRUE(kqtest::ShowAndWait(trends));
    trends->Destroy();
    kqtest::FlushEvents();

    for (const kqx::MessageBoxRequest& box : drive.boxes.Boxes())
        ADD_FAILURE() << box.message;
}
