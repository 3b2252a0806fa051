/*
 * Checks the console log's trimming, the text written to standard error and the way errors reach
 * the log and the message box. The log, the quiet switch, the responder and the translated texts
 * are shared by the whole process. The tests therefore look only at the newest lines and put back
 * what they change.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/errorlog.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxstandardtexts.h"

#include <wx/app.h>

namespace
{
// The text of a line is its original index, so after a trim the first line tells how many were
// dropped.
wxArrayString NumberedLines(size_t count)
{
    wxArrayString lines;
    for (size_t i = 0; i < count; ++i)
        lines.Add(wxString::Format("line %zu", i));
    return lines;
}

// Gives an empty string for an empty log, since Last needs at least one line.
wxString LastLogLine()
{
    const wxArrayString& log = kqx::GetConsoleLog();
    return log.empty() ? wxString() : log.Last();
}
}

TEST(ConsoleLog, TrimRule)
{
    const struct
    {
        size_t before;
        size_t after;
        const char* first;
    } cases[] = {
        {0, 1, "line 0"},
        {10000, 10001, "line 0"},
        {10001, 9902, "line 100"},  // the oldest 100 go
        {9902, 9903, "line 0"},
    };
    for (const auto& c : cases)
    {
        wxArrayString log = NumberedLines(c.before);
        kqx::AppendConsoleLogLine(log, wxString::Format("line %zu", c.before));
        EXPECT_EQ(c.after, log.size()) << c.before;
        EXPECT_EQ(c.first, log[0]) << c.before;
        EXPECT_EQ(wxString::Format("line %zu", c.before), log.Last());
    }
}

TEST(ConsoleLog, TheProgramsLogKeepsAtMost10001Lines)
{
    testing::internal::CaptureStderr();
    // Starts from whatever earlier tests have left in the log. The comparison for equality relies
    // on each call adding one line.
    while (kqx::GetConsoleLog().size() != kqx::ConsoleLogMaxLines)
        kqx::ConsoleWriteLine(wxString::Format("fill %zu", kqx::GetConsoleLog().size()));
    // A copy, because the next line removes the 100 oldest entries and moves this one from index
    // 100 to 0.
    const wxString hundredth = kqx::GetConsoleLog()[100];
    kqx::ConsoleWriteLine("one more");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(9902u, kqx::GetConsoleLog().size());
    EXPECT_EQ(hundredth, kqx::GetConsoleLog()[0]);
    EXPECT_EQ("one more", LastLogLine());
}

TEST(ConsoleLog, LinesWithoutAConsoleGoToStandardErrorMarked)
{
    // Before the program attaches to its console (the test never does).
    testing::internal::CaptureStderr();
    kqx::ConsoleWriteLine("abc");
    // The text must not be taken as a format, so the %d has to come out unchanged.
    kqx::ConsoleWriteLine("100%d done");
    kqx::ConsoleWriteError("x");
    EXPECT_EQ("Console: abc\nConsole: 100%d done\nConsole: Error: x\n", testing::internal::GetCapturedStderr());
    const wxArrayString& log = kqx::GetConsoleLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ("abc", log[log.size() - 3]);
    EXPECT_EQ("100%d done", log[log.size() - 2]);
    // The prefix ends in a blank itself: no second one before the text.
    EXPECT_EQ("Error: x", log.Last());
    EXPECT_TRUE(log.Last().StartsWith(kqx::GetConsoleErrorPrefix()));
}

TEST(ConsoleLog, TheErrorPrefixIsALanguageText)
{
    EXPECT_EQ("Error: ", kqx::GetConsoleErrorPrefix());
    // The translation has no blank at its end, yet the line expected below has one before the y.
    kqx::StdText::CommandLineError.SetTranslation("Fehler:");
    testing::internal::CaptureStderr();
    kqx::ConsoleWriteError("y");
    testing::internal::GetCapturedStderr();
    kqx::StdText::CommandLineError.SetTranslation("");
    EXPECT_EQ("Fehler: y", LastLogLine());
}

TEST(ErrorLog, QuietErrorsReachOnlyTheConsoleAndTheLog)
{
    kqx::SetMessageBoxesQuiet(true);
    testing::internal::CaptureStderr();
    LogError(nullptr, "E130 Interface argument /i=? is missing!");
    const std::string written = testing::internal::GetCapturedStderr();
    // Switched back before the checks, because the setting would otherwise silence the boxes of
    // later tests.
    kqx::SetMessageBoxesQuiet(false);
    // One line, not a second one from a quiet box.
    EXPECT_EQ("Console: Error: E130 Interface argument /i=? is missing!\n", written);
    EXPECT_EQ("Error: E130 Interface argument /i=? is missing!", LastLogLine());
}

TEST(ErrorLog, AnErrorIsShownInAnErrorBox)
{
    std::vector<kqx::MessageBoxRequest> boxes;
    // Answers in place of a real box, which would wait for a user. The lambda refers to the local
    // vector, so the previous responder must be back before the test ends.
    kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& request) {
        boxes.push_back(request);
        return wxID_CLOSE;
    });
    testing::internal::CaptureStderr();
    LogError(nullptr, "E121 File a.rec is not a valid SREC file!");
    testing::internal::GetCapturedStderr();
    kqx::SetMessageBoxResponder(previous);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("E121 File a.rec is not a valid SREC file!", boxes[0].message);
    // The style combines several flags, so only the error bit is tested.
    EXPECT_TRUE(boxes[0].style & kqx::MsgIconError);
    EXPECT_EQ("Error: E121 File a.rec is not a valid SREC file!", LastLogLine());
}
