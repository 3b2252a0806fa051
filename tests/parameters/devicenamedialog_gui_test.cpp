// The Bluetooth and PROFINET name dialogs on the simulator: the PROFINET rules
// in the status bar and on the Write button as the name changes, and the
// Bluetooth name that the drive's code page cannot hold refused before it is
// written, an empty one written as the drive's "unused" name.
#include <gtest/gtest.h>

#include "core/inverterdocument.h"
#include "parameters/bluetoothnamedialog.h"
#include "parameters/profinetnamedialog.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace
{
class DeviceNameDialogTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenSimulator(document));
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(400, 300));
    }
    void TearDown() override
    {
        // The dialogs are local to the tests and already gone here. The main window follows, and
        // the document goes last because the dialogs were given a plain pointer to it.
        main->Destroy();
        kqtest::FlushEvents();
        document.reset();
    }
    std::unique_ptr<MovrixDeviceDocument> document;
    wxFrame* main = nullptr;
};

TEST_F(DeviceNameDialogTest, ProfinetNameRulesShowWhileTheNameChanges)
{
    // Without this feature the Write button stays disabled even for a valid name, as the end of
    // the test shows.
    document->SetDocumentProperty("FeatureWriteProfiNetName", kq::TypedValue(true));
    ProfinetNameDialog dialog(document.get(), main, wxID_ANY, "PROFINET Name : test", wxDefaultPosition,
                              wxDefaultSize, 0, "frame");
    ASSERT_TRUE(kqtest::ShowAndWait(&dialog));
    // The feature alone does not enable the button on opening; a valid name has to be entered
    // first.
    EXPECT_FALSE(dialog.GetWriteButton()->IsEnabled());
    const struct
    {
        const char* name;
        const char* status;
    } cases[] = {{"drive-1", ""}, {"Drive-1", "Invalid character at position 1"}, {"", "Invalid PROFINET name"},
                 {"port-123-a", "Invalid PROFINET name"}};
    for (const auto& c : cases)
    {
        // SetValue() sends a text event as typing does, so the dialog has checked the name when
        // the call returns. ChangeValue() would send none.
        dialog.GetNameText()->SetValue(c.name);
        EXPECT_EQ(c.status, dialog.GetStatusBar()->GetStatusText().ToStdString()) << c.name;
        // The button follows the status text: "drive-1" gives no text and enables it, the other
        // three give a text and disable it.
        EXPECT_EQ(std::string(c.status).empty(), dialog.GetWriteButton()->IsEnabled()) << c.name;
    }
    dialog.GetNameText()->SetValue("Drive-1");
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(&dialog, "profinetnamedialog");
    document->SetDocumentProperty("FeatureWriteProfiNetName", kq::TypedValue(false));
    // A valid name again, but the feature is now off. The dialog has to ask for it at each change
    // and not just once on opening.
    dialog.GetNameText()->SetValue("drive-1");
    EXPECT_FALSE(dialog.GetWriteButton()->IsEnabled());
}

TEST_F(DeviceNameDialogTest, BluetoothNameOutsideTheCodePageIsRefusedBeforeWriting)
{
    ASSERT_TRUE(document->HasParameter(BluetoothNameDialog::NameKey));
    BluetoothNameDialog dialog(document.get(), main, wxID_ANY, "Bluetooth Name : test", wxDefaultPosition,
                               wxDefaultSize, 0, "frame");
    ASSERT_TRUE(kqtest::ShowAndWait(&dialog));
    // Kept to show after each refusal that the parameter still has its old value.
    const wxString before = document->GetParameterString(BluetoothNameDialog::NameKey, "usr_name", "");
    {
        kqtest::ExpectMessageBoxes boxes;
        // The two UTF-8 bytes at the end are one Greek letter. It follows the six characters of
        // "Halle " and its space, hence position 7, counted from 1.
        dialog.GetNameText()->SetValue(wxString::FromUTF8("Halle \xce\xa9"));
        // The event goes straight to the dialog under the button's id, so the refusal is tested
        // whatever state the button is in.
        wxCommandEvent click(wxEVT_BUTTON, BluetoothNameDialog::WriteId);
        dialog.GetEventHandler()->ProcessEvent(click);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_TRUE(boxes.Boxes()[0].message.Contains("position 7"));
    }
    EXPECT_EQ(before, document->GetParameterString(BluetoothNameDialog::NameKey, "usr_name", ""));

    // Longer than the drive's 16 characters: refused whole, not cut.
    {
        kqtest::ExpectMessageBoxes boxes;
        dialog.GetNameText()->SetValue("Pump P3 Hall 2 North");
        // The field itself must take all 20 characters. If it cut them to 16, a shortened name
        // could be written without a message.
        EXPECT_EQ("Pump P3 Hall 2 North", dialog.GetNameText()->GetValue());
        wxCommandEvent click(wxEVT_BUTTON, BluetoothNameDialog::WriteId);
        dialog.GetEventHandler()->ProcessEvent(click);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_TRUE(boxes.Boxes()[0].message.Contains("at most 16")) << boxes.Boxes()[0].message;
    }
    EXPECT_EQ(before, document->GetParameterString(BluetoothNameDialog::NameKey, "usr_name", ""));

    // Empty: asked about; No leaves everything as it was, Yes writes the drive's unused name.
    kqtest::ExpectMessageBoxes boxes;
    // Queued before the clicks, because the question is asked and answered while the click is
    // being processed. The answers are used in this order.
    boxes.Answer(wxID_NO).Answer(wxID_YES);
    dialog.GetNameText()->SetValue("");
    wxCommandEvent click(wxEVT_BUTTON, BluetoothNameDialog::WriteId);
    dialog.GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(before, document->GetParameterString(BluetoothNameDialog::NameKey, "usr_name", ""));
    EXPECT_EQ("", dialog.GetNameText()->GetValue());
    // The same event again is the second click, which gets the Yes. The box count runs on from the
    // first click, so 2 means one question per click.
    dialog.GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(2u, boxes.Boxes().size());
    // The name that was written also appears in the field, in place of the empty text.
    EXPECT_EQ("nicht verwendet", dialog.GetNameText()->GetValue());
    EXPECT_EQ("nicht verwendet", document->GetParameterString(BluetoothNameDialog::NameKey, "usr_name", ""));
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(&dialog, "bluetoothnamedialog");
}
}
