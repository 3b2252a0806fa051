// The firmware update dialog as the user sees it while it writes the records
// into the emulator's drive.
#include <gtest/gtest.h>

#include "parameters/firmwaretestsupport.h"
#include "parameters/firmwareupdatetexts.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "support/guiwait.h"

#include <wx/button.h>
#include <wx/timer.h>

#include <chrono>

TEST(FirmwareUpdateDialog, ShowsTheStatusTheProgressAndADisabledAbortWhileWriting)
{
    fwtest::ScopedFastTiming timing;
    fwtest::Drive drive;
    wxString screenshot;
    wxString status;
    int progress = 0;
    bool abortEnabled = true;
    wxString title;
    auto watch = [&](FirmwareUpdateDialog& dialog) {
        if (screenshot.empty() && dialog.GetProcedure().GetState() == FirmwareUpdateState::Writing &&
            dialog.GetGauge()->GetValue() >= 40)
        {
            status = dialog.GetStatusText();
            progress = dialog.GetGauge()->GetValue();
            abortEnabled = dialog.FindWindow(FirmwareUpdateDialog::AbortButtonId)->IsEnabled();
            title = dialog.GetTitle();
            dialog.Update();
            screenshot = kqtest::SaveScreenshot(&dialog, "firmwareupdatedialog-writing");
        }
    };
    EXPECT_EQ(5100, fwtest::RunUpdate(fwtest::Fixture("firmware-4.05.rec"), watch));
    EXPECT_FALSE(screenshot.empty());
    EXPECT_EQ(FirmwareUpdateText::Programming.GetText(), status);
    EXPECT_GE(progress, 40);
    EXPECT_LE(progress, 100);
    EXPECT_FALSE(abortEnabled);
    EXPECT_EQ("Firmware update", title);
}

// A box shown over the dialog (a report of another window) while the update
// comes to its end: the dialog ends once the box has closed, with the update's
// result, instead of staying hidden in its own loop with nothing on the screen.
TEST(FirmwareUpdateDialog, EndsWithItsResultAfterABoxShownOverItCloses)
{
    fwtest::ScopedFastTiming timing;
    fwtest::Drive drive;
    bool boxShown = false;
    bool endedUnderTheBox = false;
    auto watch = [&](FirmwareUpdateDialog& dialog) {
        if (boxShown || dialog.GetProcedure().GetState() != FirmwareUpdateState::Writing)
            return;
        boxShown = true;
        kqx::MessageDialog box(&dialog, "Another window reports something.", "Report", kqx::MsgOk);
        // The box stays until the update has come to its end under it.
        wxTimer closing;
        const auto opened = std::chrono::steady_clock::now();
        closing.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (dialog.GetProcedure().HasEnded() || std::chrono::steady_clock::now() - opened > std::chrono::seconds(30))
            {
                endedUnderTheBox = dialog.GetProcedure().HasEnded();
                closing.Stop();
                box.EndModal(wxID_OK);
            }
        });
        closing.Start(20);
        box.ShowModal();
    };
    EXPECT_EQ(5100, fwtest::RunUpdate(fwtest::Fixture("firmware-4.05.rec"), watch));
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(endedUnderTheBox) << "the update did not end while the box was open";
}
