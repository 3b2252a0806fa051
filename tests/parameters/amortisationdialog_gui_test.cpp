// The amortisation set-up dialog on customer folders of its own in a
// temporary program folder: the boxes as a user sees them, the messages of a
// malformed choices file and of missing files, and what a confirmed choice
// leaves for the document that it opens.
#include <gtest/gtest.h>

#include "movrix/movrixdocumentprocessor.h"
#include "parameters/tzramortisationdialog.h"
#include "support/guiwait.h"
#include "support/scopedlocale.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/combobox.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace
{
// Builds one choice element. The strings go in unescaped, so a quote, an ampersand or an angle
// bracket in an argument would break the XML. Parameter files that are not given become empty
// attributes.
std::string Choice(const std::string& load, const std::string& type, const std::string& power,
                   const std::string& file, const std::string& machine = "", const std::string& loadFile = "")
{
    return "  <choice load=\"" + load + "\" type=\"" + type + "\" power=\"" + power + "\" file=\"" + file +
           "\" machineparameter=\"" + machine + "\" loadparameter=\"" + loadFile + "\"/>\n";
}

// Expects elements as Choice() returns them, each ending in its own line break, so that several
// can simply be joined with +.
std::string ChoicesFile(const std::string& choices)
{
    return "<?xml version=\"1.0\"?>\n<Amortisation>\n <Choices>\n" + choices + " </Choices>\n</Amortisation>\n";
}

// Keeps the box's order and its duplicates, so a comparison with the result checks both.
std::vector<wxString> Entries(wxComboBox* box)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < box->GetCount(); ++i)
        entries.push_back(box->GetString(i));
    return entries;
}

// Chooses an entry as a user does: the selection and its event.
void Choose(wxComboBox* box, const wxString& entry, int occurrence = 0)
{
    // The occurrence is counted down on equal entries alone, because && stops at the first
    // mismatch. With "4.00 kW" twice and occurrence 1, the first match lowers it to 0 and the
    // second one gives index 1.
    int index = -1;
    for (unsigned i = 0; i < box->GetCount() && index < 0; ++i)
        if (box->GetString(i) == entry && occurrence-- == 0)
            index = static_cast<int>(i);
    // A failed assertion leaves this function but not the calling test, which goes on with the old
    // selection.
    ASSERT_GE(index, 0) << entry;
    box->SetSelection(index);
    // SetSelection() sends no event of its own, so without this one the dialog would not learn of
    // the choice and the dependent boxes would keep their old entries.
    wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
    event.SetInt(index);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

class AmortisationDialogTest : public testing::Test
{
protected:
    void SetUp() override { main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(500, 400)); }
    void TearDown() override
    {
        // Destroy() only schedules the deletion of a top-level window, so the events are flushed
        // afterwards.
        main->Destroy();
        kqtest::FlushEvents();
        // The processor is set through a free function and not held by the fixture, so it is reset
        // here, lest one test leaves its processor to the next.
        SetMovrixDocumentProcessor(nullptr);
    }
    // The dialog run modally by the steps; its result.
    int Run(std::vector<kqtest::DialogDriver<TZRAmortisationDialog>::Step> steps)
    {
        // ShowModal() does not return until the dialog ends, so the driver with its steps has to
        // exist before that call. One of the steps must end the dialog.
        kqtest::DialogDriver<TZRAmortisationDialog> driver(std::move(steps));
        TZRAmortisationDialog dialog(main, 17, "ignored", wxPoint(900, 900), wxSize(10, 10), 0, "frame");
        const int result = dialog.ShowModal();
        EXPECT_TRUE(driver.Finished()) << "steps done: " << driver.StepsDone();
        EXPECT_FALSE(driver.timedOut);
        return result;
    }

    // Constructed with the fixture, before SetUp() and the test body, so a test can write its
    // choices file before it creates the dialog.
    kqtest::ScopedProgramFolder folder;
    wxFrame* main = nullptr;
};
}

TEST_F(AmortisationDialogTest, BoxesFollowTheChoicesAndTheTitleKeepsItsFallback)
{
    // The two equal choices for a.mxp and c.mxp must stay two power entries, while their load and
    // type appear once. The power "x" is no number and is expected to show as 0.00 kW. The two
    // loads are interleaved, so the order of first appearance is tested too.
    folder.Write("custom1", "choices.xml",
                 ChoicesFile(Choice("Heating circuit", "Centrifugal pump", "4", "a.mxp") +
                             Choice("Ventilation", "Radial fan", "7.5", "b.mxp") +
                             Choice("Heating circuit", "Centrifugal pump", "4", "c.mxp") +
                             Choice("Heating circuit", "Inline pump", "x", "d.mxp") +
                             Choice("Ventilation", "Centrifugal pump", "11", "e.mxp")));
    kqtest::ExpectMessageBoxes boxes;
    TZRAmortisationDialog dialog(main, 17, "ignored", wxDefaultPosition, wxDefaultSize, 0, "frame");
    ASSERT_TRUE(kqtest::ShowAndWait(&dialog));
    EXPECT_EQ("Text|AOpenDlg|title", dialog.GetTitle());
    EXPECT_EQ("frame", dialog.GetName());
    // Style 0 was passed in, yet the bits of DialogStyle must be set. The mask lets the window
    // carry further bits.
    EXPECT_EQ(TZRAmortisationDialog::DialogStyle, dialog.GetWindowStyleFlag() & TZRAmortisationDialog::DialogStyle);
    EXPECT_EQ(1000, dialog.GetMaxSize().GetWidth());
    // Equal minimum and maximum heights leave the width as the one size that a user can change.
    EXPECT_EQ(dialog.GetMinSize().GetHeight(), dialog.GetMaxSize().GetHeight());

    const struct
    {
        const char* load;  // chosen first; null: as opened
        const char* type;  // chosen then; null: the first
        std::vector<wxString> types;
        std::vector<wxString> powers;
    } cases[] = {
        {nullptr, nullptr, {"Centrifugal pump", "Inline pump"}, {"4.00 kW", "4.00 kW"}},
        {nullptr, "Inline pump", {"Centrifugal pump", "Inline pump"}, {"0.00 kW"}},
        {"Ventilation", nullptr, {"Radial fan", "Centrifugal pump"}, {"7.50 kW"}},
        {"Ventilation", "Centrifugal pump", {"Radial fan", "Centrifugal pump"}, {"11.00 kW"}},
    };
    // The cases run on one dialog and build on each other: the second one chooses a type under the
    // load that the first one found on opening. Reordering them changes what a null entry stands
    // for.
    for (const auto& c : cases)
    {
        if (c.load)
            Choose(dialog.GetLoadBox(), c.load);
        if (c.type)
            Choose(dialog.GetMachineBox(), c.type);
        EXPECT_EQ((std::vector<wxString>{"Heating circuit", "Ventilation"}), Entries(dialog.GetLoadBox()));
        EXPECT_EQ(c.types, Entries(dialog.GetMachineBox())) << c.load;
        EXPECT_EQ(c.powers, Entries(dialog.GetPowerBox())) << c.load;
        // After a change of load or type the refilled power box has to stand on its first entry
        // again, not on none.
        EXPECT_EQ(0, dialog.GetPowerBox()->GetSelection());
    }
    Choose(dialog.GetLoadBox(), "Heating circuit");
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(&dialog, "amortisationdialog");
    // The unreadable power "x" is accepted without a message.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(AmortisationDialogTest, PowerShowsTheUsersDecimalMark)
{
    // Has to be in force before the dialog is created, as its constructor already fills the boxes:
    // the entries are read here without showing it. The file keeps the point in "7.5" whatever the
    // locale.
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    folder.Write("custom1", "choices.xml", ChoicesFile(Choice("A", "Pump", "7.5", "a.mxp")));
    TZRAmortisationDialog dialog(main, 17, "ignored", wxDefaultPosition, wxDefaultSize, 0, "frame");
    EXPECT_EQ((std::vector<wxString>{"7,50 kW"}), Entries(dialog.GetPowerBox()));
}

TEST_F(AmortisationDialogTest, AMalformedChoicesFileIsReportedAndLeavesTheBoxesEmpty)
{
    // The attribute without a value stands in the third line, which is the line number that the
    // message has to name.
    const wxString path = folder.Write("custom1", "choices.xml", "<Amortisation>\n<Choices>\n<choice load= />\n</Choices></Amortisation>\n");
    // Must exist before the dialog, whose constructor already reports the error.
    kqtest::ExpectMessageBoxes boxes;
    TZRAmortisationDialog dialog(main, 17, "ignored", wxDefaultPosition, wxDefaultSize, 0, "frame");
    ASSERT_EQ(1u, boxes.Boxes().size());
    // The text is compared up to the word "column" and the column itself is left open.
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E1001 Error in line 3, column ")) << boxes.Boxes()[0].message;
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains(path));
    EXPECT_EQ(0x20400u, boxes.Boxes()[0].style);
    ASSERT_TRUE(kqtest::ShowAndWait(&dialog));
    kqtest::SaveScreenshot(&dialog, "amortisationdialog_empty");
    for (wxComboBox* box : {dialog.GetLoadBox(), dialog.GetMachineBox(), dialog.GetPowerBox()})
        EXPECT_EQ(0u, box->GetCount());
}

// What OK does with the files that a choice names, each case its own
// customer folder: a missing document keeps the dialog open; missing
// parameter files are reported once each and left out.
TEST_F(AmortisationDialogTest, OkTestsTheChoicesFilesBeforeItEnds)
{
    const struct
    {
        const char* name;
        std::vector<const char*> files;  // in "custom1"
        std::vector<wxString> missing;   // E1003 boxes, in order
        bool ends;
        // This and the next two are the file names that the dialog returns after OK. A missing
        // parameter file gives an empty string, and without the document all three are empty, even
        // though the parameter files are there.
        const char* customParameter;
        const char* machine;
        const char* load;
    } cases[] = {
        {"all there", {"d.mxp", "customparameter.xml", "m.xml", "l.xml"}, {}, true, "customparameter.xml", "m.xml",
         "l.xml"},
        {"no customer file", {"d.mxp", "m.xml", "l.xml"}, {"customparameter.xml"}, true, "", "m.xml", "l.xml"},
        {"no machine and load files", {"d.mxp", "customparameter.xml"}, {"m.xml", "l.xml"}, true,
         "customparameter.xml", "", ""},
        {"no document", {"customparameter.xml", "m.xml", "l.xml"}, {"d.mxp"}, false, "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new folder for each pass, so a file written for one case cannot hide a missing one in
        // the next.
        kqtest::ScopedProgramFolder own;
        own.Write("custom1", "choices.xml", ChoicesFile(Choice("A", "Pump", "4", "d.mxp", "m.xml", "l.xml")));
        // Even the document gets this content, as the cases differ in which files exist and not in
        // what they hold.
        for (const char* file : c.files)
            own.Write("custom1", file, "<CustomParameterVector/>");
        kqtest::ExpectMessageBoxes boxes;
        std::vector<wxString> kept;
        const int result = Run({[&kept](TZRAmortisationDialog& dialog) {
            // Cleared first, so that a wxID_OK found below can come from this click alone.
            dialog.SetReturnCode(0);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog.GetEventHandler()->ProcessEvent(ok);
            // Copied while the dialog lives, since Run() destroys it before it returns.
            kept = {dialog.GetCustomParameterFile(), dialog.GetMachineParameterFile(),
                    dialog.GetLoadParameterFile()};
            // Still open: the user cancels.
            if (dialog.GetReturnCode() != wxID_OK)
                dialog.EndModal(wxID_CANCEL);
            return true;
        }});
        EXPECT_EQ(c.ends ? wxID_OK : wxID_CANCEL, result);
        EXPECT_EQ((std::vector<wxString>{c.customParameter, c.machine, c.load}), kept);
        // Fatal on purpose, because the loop below indexes the boxes by the expected count. For
        // "no machine and load files" that means two boxes, m.xml before l.xml.
        ASSERT_EQ(c.missing.size(), boxes.Boxes().size());
        for (size_t i = 0; i < c.missing.size(); ++i)
        {
            EXPECT_EQ("E1003 Can not open '" + own.File("custom1", c.missing[i]) + "'!", boxes.Boxes()[i].message);
            EXPECT_EQ(0x20400u, boxes.Boxes()[i].style);
        }
    }
}
