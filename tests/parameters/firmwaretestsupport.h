// Helpers of the firmware update tests: the fixtures, shortened waits, the
// emulator's drive on a COM name, and one run of the update dialog.
#pragma once
#include "core/deviceport.h"
#include "movrix/spfconnection.h"
#include "parameters/firmwareupdatedialog.h"
#include "parameters/srecordfile.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fwtest
{
inline wxString Fixture(const char* name)
{
    return kqtest::SourceDir() + "/tests/parameters/data/" + name;
}

// Waits of a few milliseconds instead of seconds; the drive reboots in 100 ms,
// within the wait after the reset.
class ScopedFastTiming
{
public:
    ScopedFastTiming()
    {
        FirmwareUpdateTiming timing;
        timing.resetWaitMs = 400;
        timing.startWaitMs = 20;
        timing.closeWaitMs = 20;
        timing.closeWithoutLinkMs = 10;
        m_previous = FirmwareUpdateTiming::Set(timing);
    }
    ~ScopedFastTiming() { FirmwareUpdateTiming::Set(m_previous); }
    ScopedFastTiming(const ScopedFastTiming&) = delete;
    ScopedFastTiming& operator=(const ScopedFastTiming&) = delete;

private:
    FirmwareUpdateTiming m_previous;
};

// The emulator's drive as COM5, rebooting in 100 ms (quickReboot false: in
// the emulator's own time).
struct Drive
{
    explicit Drive(const std::vector<std::string>& options = {}, bool quickReboot = true)
        : emulator([&] {
              std::vector<std::string> all;
              if (quickReboot)
                  all = {"--reboot-ms", "100"};
              all.insert(all.end(), options.begin(), options.end());
              return all;
          }())
    {
        EXPECT_TRUE(emulator.IsRunning());
        EXPECT_TRUE(ports.Link("COM5", emulator.Device()));
    }
    // The firmware version the drive reports to a new link (0 without an answer).
    uint32_t ReportedVersion()
    {
        SPF::Connection link;
        return link.ReopenWithPort(DevicePort("serial.spf:COM5")) == 0 ? link.GetFirmwareVersion() : 0;
    }

    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    static constexpr const char* PortText = "serial.spf:COM5";
};

// Calls the watch on every tick of the modal loop of a dialog, and ends a
// dialog that runs longer than a minute with -1.
class DialogWatch : public wxEvtHandler
{
public:
    DialogWatch(FirmwareUpdateDialog& dialog, std::function<void(FirmwareUpdateDialog&)> watch)
        : m_dialog(dialog), m_watch(std::move(watch)), m_timer(this)
    {
        m_start = std::chrono::steady_clock::now();
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (std::chrono::steady_clock::now() - m_start > std::chrono::minutes(1))
            {
                ADD_FAILURE() << "the update did not end";
                m_timer.Stop();
                m_dialog.EndModal(-1);
                return;
            }
            if (m_watch)
                m_watch(m_dialog);
        });
        m_timer.Start(5);
    }
    ~DialogWatch() override { m_timer.Stop(); }

private:
    FirmwareUpdateDialog& m_dialog;
    std::function<void(FirmwareUpdateDialog&)> m_watch;
    wxTimer m_timer;
    std::chrono::steady_clock::time_point m_start;
};

// One update of the file through the dialog, as the program's routine runs
// it after the pre-check; the result of the dialog.
inline int RunUpdate(const wxString& file, std::function<void(FirmwareUpdateDialog&)> watch = {},
                     int totalLines = -1, bool verify = true)
{
    unsigned lines = 0;
    EXPECT_TRUE(CheckSRecordFile(file, lines)) << file;
    FirmwareUpdateDialog dialog(nullptr, Drive::PortText, file, verify);
    dialog.SetTotalLines(totalLines >= 0 ? static_cast<unsigned>(totalLines) : lines);
    DialogWatch guard(dialog, std::move(watch));
    const int result = dialog.ShowModal();
    EXPECT_LE(dialog.GetGauge()->GetValue(), 100);
    return result;
}
}
