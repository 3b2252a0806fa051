// The firmware update dialog as the user sees it while it writes the records
// into the emulator's drive.
#include <gtest/gtest.h>

#include "parameters/firmwaretestsupport.h"
#include "parameters/firmwareupdatetexts.h"
#include "support/guiwait.h"

#include <wx/button.h>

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
