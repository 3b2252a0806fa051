// The access-level dialog: the levels 2 to 5 by name, the current one chosen;
// OK sets and stores the chosen level, Cancel leaves everything as it was.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "shell/accessleveldialog.h"

#include <wx/combobox.h>

namespace
{
// The folder is declared before the application: members are built in that order and destroyed in
// reverse, so the program folder is there before the application and outlasts it.
class AccessLevelDialogTest : public testing::Test
{
protected:
    // A failed assertion here keeps the test body from running on an application that did not
    // start.
    void SetUp() override { ASSERT_TRUE(application.Start()); }

    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application;
};

TEST_F(AccessLevelDialogTest, ListsTheLevelsWithTheCurrentOneChosenAndOkSetsTheChoice)
{
    MOVRIXpc& app = application.App();
    // The list begins at level 2, so level 4 stands at index 4 - 2 = 2, which is the selection
    // expected below.
    app.SetAccessLevel(4);
    AccessLevelDialog dialog(nullptr, wxID_ANY, "Access Level : " + app.GetAppName());
    wxComboBox* list = dialog.GetLevelList();
    ASSERT_EQ(4u, list->GetCount());
    EXPECT_EQ("2 : User", list->GetString(0));
    EXPECT_EQ("3 : OEM", list->GetString(1));
    EXPECT_EQ("4 : Application", list->GetString(2));
    EXPECT_EQ("5 : Developer", list->GetString(3));
    EXPECT_EQ(2, list->GetSelection());
    EXPECT_EQ(AccessLevelDialog::ComboBoxId, list->GetId());
    // ShowModal blocks until the dialog ends, so the steps are queued first and run inside its
    // event loop. The captured locals outlive that call.
    dialog.CallAfter([&] {
        kqtest::FlushEvents();
        kqtest::SaveScreenshot(&dialog, "access_level_dialog");
        list->SetSelection(1);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.GetEventHandler()->ProcessEvent(ok);
    });
    EXPECT_EQ(wxID_OK, dialog.ShowModal());
    // Index 1 is the second entry, "3 : OEM", hence level 3.
    EXPECT_EQ(3, app.GetAccessLevel());
    EXPECT_TRUE(app.GetDocManager()->GetTemplates().Member(app.GetDownloadTemplate()));
    // Starting from 0, which is no listed level, makes a missing entry fail the check.
    long stored = 0;
    wxConfigBase::Get()->Read("/LastRun/App/AccessLevel", &stored);
    EXPECT_EQ(3, stored) << "stored when the dialog closes";
}

TEST_F(AccessLevelDialogTest, CancelLeavesTheLevel)
{
    MOVRIXpc& app = application.App();
    AccessLevelDialog dialog(nullptr, wxID_ANY, "Access Level");
    EXPECT_EQ(0, dialog.GetLevelList()->GetSelection());
    dialog.CallAfter([&] {
        // Index 3 is level 5, unlike the current level 2, so a choice applied in spite of Cancel
        // would show.
        dialog.GetLevelList()->SetSelection(3);
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(dialog.FindWindow(wxID_CANCEL));
        dialog.GetEventHandler()->ProcessEvent(cancel);
    });
    EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
    EXPECT_EQ(2, app.GetAccessLevel());
    EXPECT_FALSE(app.GetDocManager()->GetTemplates().Member(app.GetDownloadTemplate()));
}
}
