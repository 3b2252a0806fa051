/*
 * Checks the message box functions without opening a window: which buttons, labels, captions and
 * default answers a style leads to. While a kqtest::ExpectMessageBoxes object lives, it records
 * each request and answers it, from its queue if an answer waits there and otherwise with the
 * default button. Further tests cover quiet mode, which writes to the standard error stream
 * instead, and the failures raised for unexpected boxes and for answers that do not fit or are not
 * used.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/defs.h>

namespace
{
using Buttons = std::vector<std::pair<int, wxString>>;

// Reduces the recorded buttons to pairs of id and label, so that a whole row, its order included,
// is compared in one step.
Buttons ButtonsOf(const kqx::MessageBoxRequest& box)
{
    Buttons buttons;
    for (const kqx::MessageButton& button : box.buttons)
        buttons.emplace_back(button.id, button.label);
    return buttons;
}
}

TEST(MessageBox, ButtonSetsAndDefaultButtons)
{
    struct Case
    {
        const char* name;
        // The call is stored rather than its result, because it may only run while the loop below
        // has its ExpectMessageBoxes object alive.
        std::function<int()> show;
        Buttons buttons;
        int defaultButton;
    };
    // Styles 0x18 and 0x2040018 give the same two buttons, but the second makes No the default.
    // With 0x2000009 there is no No button to take the focus, so the default falls back to the
    // first button, OK. The two and three button functions set the ids of their outer buttons
    // themselves: OK and Abort, or Save and Abort.
    const Case cases[] = {
        {"warning and OK", [] { return kqx::ShowMessageBox(nullptr, "m", "c", 0x10001); }, {{wxID_OK, "&Ok"}},
         wxID_OK},
        {"yes and no", [] { return kqx::ShowMessageBox(nullptr, "m", "c", 0x18); },
         {{wxID_YES, "&Yes"}, {wxID_NO, "&No"}}, wxID_YES},
        {"question, focus on no", [] { return kqx::ShowMessageBox(nullptr, "m", "c", 0x2040018); },
         {{wxID_YES, "&Yes"}, {wxID_NO, "&No"}}, wxID_NO},
        {"error with OK and Cancel", [] { return kqx::ShowMessageBox(nullptr, "m", "c", 0x20003); },
         {{wxID_OK, "&Ok"}, {wxID_CANCEL, "&Cancel"}}, wxID_OK},
        {"abort, retry, ignore", [] { return kqx::ShowMessageBox(nullptr, "m", "c", 0x10380); },
         {{wxID_ABORT, "&Abort"}, {wxID_RETRY, "&Retry"}, {wxID_IGNORE, "&Ignore"}}, wxID_ABORT},
        {"every standard button in row order", [] { return kqx::ShowMessageBox(nullptr, "m", "c", 0x7FB); },
         {{wxID_OK, "&Ok"},
          {wxID_CANCEL, "&Cancel"},
          {wxID_YES, "&Yes"},
          {wxID_NO, "&No"},
          {wxID_YESTOALL, "&Yes to All"},
          {wxID_NOTOALL, "&No to All"},
          {wxID_ABORT, "&Abort"},
          {wxID_RETRY, "&Retry"},
          {wxID_IGNORE, "&Ignore"},
          {wxID_CLOSE, "&Close"}},
         wxID_OK},
        {"focus on no needs a no button", [] { return kqx::ShowMessageBox(nullptr, "m", "c", 0x2000009); },
         {{wxID_OK, "&Ok"}, {wxID_YES, "&Yes"}}, wxID_OK},
        // A box without buttons could not be closed: it gets Close.
        {"no button at all", [] { return kqx::ShowMessageBox(nullptr, "m", "c", 0x10000); }, {{wxID_CLOSE, "&Close"}},
         wxID_CLOSE},
        {"one custom button", [] { return kqx::ShowMessageBoxOneButton(nullptr, "m", "c", 0, 7, "Seven"); },
         {{7, "Seven"}}, 7},
        {"two custom buttons", [] { return kqx::ShowMessageBoxTwoButtons(nullptr, "m", "c", 0x240000, "A", "B"); },
         {{wxID_OK, "A"}, {wxID_ABORT, "B"}}, wxID_OK},
        {"three custom buttons",
         [] { return kqx::ShowMessageBoxThreeButtons(nullptr, "m", "c", 0x440000, "A", 9, "B", "C"); },
         {{wxID_SAVE, "A"}, {9, "B"}, {wxID_ABORT, "C"}}, wxID_SAVE},
        {"four pairs, two of them empty",
         [] {
             // A pair needs both an id and a label: (0, "zero id") and (4, "") are dropped, which
             // leaves No and 5.
             return kqx::ShowMessageBoxFourButtons(nullptr, "m", "c", 0x2000000, 0, "zero id", wxID_NO, "N", 4, "",
                                                   5, "F");
         },
         {{wxID_NO, "N"}, {5, "F"}}, wxID_NO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new recorder for each case keeps the count at one box and the index at 0.
        kqtest::ExpectMessageBoxes boxes;
        // No answer is queued, so the value returned is that of the default button.
        EXPECT_EQ(c.defaultButton, c.show());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(c.buttons, ButtonsOf(boxes.Boxes()[0]));
        EXPECT_EQ(c.defaultButton, boxes.Boxes()[0].DefaultButton());
    }
}

TEST(MessageBox, RecordsTheBoxAndGivesTheQueuedAnswer)
{
    kqtest::ExpectMessageBoxes boxes;
    // Answers are used up in the order they were queued. The third box below finds none left and
    // gets its default, Close.
    boxes.Answer(wxID_NO).Answer(wxID_CLOSE);
    // The pointer is only handed through and compared. It refers to no window, so nothing on the
    // way to the recorder may dereference it.
    wxWindow* const parent = reinterpret_cast<wxWindow*>(0x1);
    EXPECT_EQ(wxID_NO, kqx::ShowMessageBox(parent, "Save?", "Question", 0x2040018));
    wxArrayString details;
    details.Add("line 1");
    details.Add("line 2");
    // The details add 0x10000000 to the style: 0x20400 is recorded as 0x10020400. The next call
    // passes no details and keeps 0x20400.
    EXPECT_EQ(wxID_CLOSE, kqx::ShowErrorMessageBox(nullptr, "Errors in file 'x':\n", &details, 0x20400));
    EXPECT_EQ(wxID_CLOSE, kqx::ShowErrorMessageBox(nullptr, "plain", nullptr, 0x20400));

    ASSERT_EQ(3u, boxes.Boxes().size());
    const kqx::MessageBoxRequest& question = boxes.Boxes()[0];
    EXPECT_EQ(parent, question.parent);
    EXPECT_EQ("Save?", question.message);
    EXPECT_EQ("Question", question.caption);
    EXPECT_EQ(0x2040018u, question.style);
    EXPECT_FALSE(question.hasDetails);

    const kqx::MessageBoxRequest& error = boxes.Boxes()[1];
    EXPECT_EQ("Error - " + wxTheApp->GetAppName(), error.caption);
    EXPECT_EQ(0x10020400u, error.style);
    EXPECT_TRUE(error.hasDetails);
    EXPECT_EQ(details, error.details);

    EXPECT_EQ(0x20400u, boxes.Boxes()[2].style);
    EXPECT_FALSE(boxes.Boxes()[2].hasDetails);
}

TEST(MessageBox, LabelsFollowTheLanguage)
{
    kqx::StdText::ButtonYes.SetTranslation("&Ja");
    kqtest::ExpectMessageBoxes boxes;
    kqx::ShowMessageBox(nullptr, "m", "c", 0x18);
    // The label is shared by the whole program, so the translation is removed before the assertion
    // below could leave the test early.
    kqx::StdText::ButtonYes.SetTranslation(wxString());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ((Buttons{{wxID_YES, "&Ja"}, {wxID_NO, "&No"}}), ButtonsOf(boxes.Boxes()[0]));
}

TEST(MessageBox, SoftwareFaultReports)
{
    kqtest::ExpectMessageBoxes boxes;
    // The folder is cut off: the message names only 'thing.cpp', although the full path is passed.
    kqx::ReportDefaultCase(-7, "/src/core/thing.cpp", 120);
    kqx::ReportInternalError("thing.cpp", 9);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ("E99998 Software: Unexpected default case encountered, \nvalue=-7 in file \n'thing.cpp' \nat line 120",
              boxes.Boxes()[0].message);
    EXPECT_EQ("E99999 Software: Internal error encountered, \nin file \n'thing.cpp' \nat line 9",
              boxes.Boxes()[1].message);
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
    {
        EXPECT_EQ(0x20400u, box.style);
        EXPECT_EQ(kqx::GetErrorCaption(), box.caption);
    }
}

TEST(MessageBox, QuietModeWritesToTheConsoleAndAnswersWithTheDefault)
{
    kqtest::ExpectMessageBoxes boxes;
    // Quiet mode is global as well and has to be switched off again below, or later tests would
    // record no boxes.
    kqx::SetMessageBoxesQuiet(true);
    testing::internal::CaptureStderr();
    wxArrayString details;
    details.Add("E10103 Format error in line 4");
    const int error = kqx::ShowErrorMessageBox(nullptr, "Errors in file 'a.csv':", &details, 0x20400);
    const int question = kqx::ShowMessageBox(nullptr, "Overwrite?", "Question", 0x2040018);
    const int custom = kqx::ShowMessageBoxTwoButtons(nullptr, "Go on?", "Caption", 0x240000, "Go", "Stop");
    const std::string console = testing::internal::GetCapturedStderr();
    kqx::SetMessageBoxesQuiet(false);

    EXPECT_EQ(wxID_CLOSE, error);
    // Each answer is the default of its box: 0x2040018 puts it on No, and the two custom buttons
    // put it on the first, whose id is wxID_OK.
    EXPECT_EQ(wxID_NO, question);
    EXPECT_EQ(wxID_OK, custom);
    // Quiet mode comes before the recorder, which sees none of the three boxes even though it is
    // active.
    EXPECT_TRUE(boxes.Boxes().empty());
    const std::string caption = kqx::GetErrorCaption().ToStdString();
    // Each detail follows the message on a line of its own, indented by four spaces.
    EXPECT_NE(std::string::npos, console.find(caption + ": Errors in file 'a.csv':\n    E10103 Format error in line 4\n"))
        << console;
    // A question is an error line, and so is the answer taken in its place.
    EXPECT_NE(std::string::npos, console.find("Error: Question: Overwrite?\n")) << console;
    // The label is written without its mnemonic sign: "&No" becomes "No".
    EXPECT_NE(std::string::npos, console.find("Error: Nobody answers in batch mode: the answer \"No\" was taken.\n"))
        << console;
    EXPECT_NE(std::string::npos, console.find("Error: Caption: Go on?\n")) << console;
    EXPECT_NE(std::string::npos, console.find("Error: Nobody answers in batch mode: the answer \"Go\" was taken.\n"))
        << console;
}

TEST(MessageBox, AnUnexpectedBoxFailsTheTestWithItsText)
{
    // No recorder is alive here. The macro passes only if the statement raises exactly one
    // non-fatal failure that contains the given text.
    EXPECT_NONFATAL_FAILURE(kqx::ShowMessageBox(nullptr, "E10200 File 'x' not found!", "c", 0x20400),
                            "E10200 File 'x' not found!");
}

TEST(MessageBox, AnswersMustFitTheirBoxAndBeUsed)
{
    // Style 0x10001 offers only OK, so the queued Yes matches no button.
    EXPECT_NONFATAL_FAILURE(
        {
            kqtest::ExpectMessageBoxes boxes;
            boxes.Answer(wxID_YES);
            kqx::ShowMessageBox(nullptr, "m", "c", 0x10001);
        },
        "is no button of the message box");
    // The unused answer is noticed when the recorder is destroyed, so its scope has to end inside
    // the macro's statement.
    EXPECT_NONFATAL_FAILURE(
        {
            kqtest::ExpectMessageBoxes boxes;
            boxes.Answer(wxID_OK);
        },
        "never came");
}
