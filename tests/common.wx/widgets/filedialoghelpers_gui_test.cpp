/*
 * Runs the file dialog helpers without a user: a responder installed through
 * SetFileDialogResponder records what a dialog would show and supplies the path and the button.
 * FileDialogForm provides two named frames, a scoped configuration and two folders, so that
 * remembered folders can be told apart by window and by key. The folder tests install an answer,
 * call a helper, and then compare the recorded dialog, the returned path and the stored setting.
 * The extension test builds its own wxFileDialog, passes it to RunFileDialog with a responder of
 * its own, and counts the questions about replacing a file.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/frame.h>


namespace
{
// What the dialog showed when it opened.
struct DialogSeen
{
    bool shown = false;
    wxString title;
    wxString directory;
    wxString filename;
    wxString wildcard;
    long style = 0;
};

// Answers the next file dialog in place of a user: with OK on the given
// path, or with cancel when the path is empty.
class FileDialogAnswer
{
public:
    FileDialogAnswer(DialogSeen& seen, const wxString& path) : m_seen(seen), m_path(path)
    {
        // The lambda captures this, so the object must stay where it is until its destructor has
        // put the previous responder back.
        m_previous = kqx::SetFileDialogResponder([this](wxFileDialog& dialog, wxString& chosenPath) {
            m_seen.shown = true;
            m_seen.title = dialog.GetMessage();
            m_seen.directory = dialog.GetDirectory();
            m_seen.filename = dialog.GetFilename();
            m_seen.wildcard = dialog.GetWildcard();
            m_seen.style = dialog.GetWindowStyle();
            // On cancel chosenPath is left as it came in; the dialog's state has been recorded by
            // then, so a cancelled dialog can be checked too.
            if (m_path.empty())
                return int(wxID_CANCEL);
            chosenPath = m_path;
            return int(wxID_OK);
        });
    }
    // Answers nest like a stack. With answer1 to answer3 alive in one scope, the destructors run
    // in reverse order and each puts back the responder its constructor found.
    ~FileDialogAnswer() { kqx::SetFileDialogResponder(m_previous); }

private:
    // Refers to the test's own variable, which must be declared before the answer. Assigning a
    // fresh DialogSeen to that variable clears the record in place, and the answers keep writing
    // to it.
    DialogSeen& m_seen;
    wxString m_path;
    kqx::FileDialogResponder m_previous;
};

// The frame names count, not the titles: the settings path is formed from the name, so
// "DecodeFrame" gives /LastRun/WndDecodeFrame.
struct FileDialogForm
{
    FileDialogForm()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "files", wxPoint(100, 100), wxSize(300, 200), wxDEFAULT_FRAME_STYLE,
                            "DecodeFrame");
        other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(120, 120), wxSize(300, 200), wxDEFAULT_FRAME_STYLE,
                            "OtherFrame");
        folderA = temp.Path() + "/a";
        folderB = temp.Path() + "/b";
        wxMkdir(folderA);
        wxMkdir(folderB);
        temp.Write("a/data.txt", "x");
        temp.Write("b/data.txt", "y");
    }
    ~FileDialogForm()
    {
        // Destroying a frame is deferred to the event loop, so the events are flushed here, while
        // the configuration and the temporary folder still exist; the members go only after this
        // body.
        frame->Destroy();
        other->Destroy();
        kqtest::FlushEvents();
    }
    kqtest::ScopedConfig config;
    kqtest::TempDir temp;
    wxFrame* frame;
    wxFrame* other;
    wxString folderA;
    wxString folderB;
};

TEST(FileDialogHelpers, TheFolderIsRememberedPerWindowAndKey)
{
    FileDialogForm form;
    DialogSeen seen;
    FileDialogAnswer answer1(seen, form.folderA + "/data.txt");
    // The empty title and wildcard bring in the defaults checked below. Nothing is stored under
    // the key yet, so "start.bin" is preset unsplit.
    EXPECT_EQ(form.folderA + "/data.txt",
              kqx::ShowOpenFileDialog(form.frame, wxString(), "start.bin", wxString(), "PathDebugDecodeFileLoad",
                                      "open"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ("Open file", seen.title);
    EXPECT_EQ("All files (*.*)|*.*", seen.wildcard);
    EXPECT_EQ("start.bin", seen.filename) << "without a folder the whole default path is preset";
    wxString stored;
    EXPECT_TRUE(kqx::ReadWindowConfigString(form.frame, "PathDebugDecodeFileLoad", stored));
    // Only the folder of the accepted path is stored, without data.txt.
    EXPECT_EQ(form.folderA, stored);
    EXPECT_EQ("/LastRun/WndDecodeFrame", kqx::GetWindowConfigPath(form.frame));

    // The save-as dialog of the same window has a key of its own.
    seen = DialogSeen();
    FileDialogAnswer answer2(seen, form.folderB + "/out.txt");
    EXPECT_EQ(form.folderB + "/out.txt",
              kqx::ShowSaveAsFileDialog(form.frame, wxString(), "/elsewhere/out.txt", "Text files (*.txt)|*.txt",
                                        "PathDebugDecodeFileSave", "saveas"));
    EXPECT_EQ("Save as", seen.title);
    EXPECT_EQ("Text files (*.txt)|*.txt", seen.wildcard);
    // Nothing is stored under the save key yet, and the folder of the load key must not stand in
    // for it.
    EXPECT_NE(form.folderA, seen.directory);

    // Back to the open dialog: it starts in its own folder with only the name preset.
    wxString folder, fileName;
    // A stored folder wins over the one in the default path: /some/where/start.bin is cut to
    // start.bin, and /some/where is dropped.
    kqx::ReadFileDialogPath(form.frame, "PathDebugDecodeFileLoad", "/some/where/start.bin", folder, fileName);
    EXPECT_EQ(form.folderA, folder);
    EXPECT_EQ("start.bin", fileName);
    kqx::ReadFileDialogPath(form.frame, "PathDebugDecodeFileSave", "/x/out.txt", folder, fileName);
    EXPECT_EQ(form.folderB, folder);
    seen = DialogSeen();
    FileDialogAnswer answer3(seen, wxString());
    EXPECT_EQ("", kqx::ShowOpenFileDialog(form.frame, "Decode", "/some/where/start.bin", wxString(),
                                          "PathDebugDecodeFileLoad", "open"));
    EXPECT_EQ("Decode", seen.title);
    EXPECT_EQ(form.folderA, seen.directory);
    EXPECT_EQ("start.bin", seen.filename);

    // Another window with the same key has a folder of its own.
    kqx::ReadFileDialogPath(form.other, "PathDebugDecodeFileLoad", "start.bin", folder, fileName);
    // The variable still held folderB from the call before, so an empty result also shows that the
    // helper overwrites its outputs.
    EXPECT_EQ("", folder);
    EXPECT_EQ("start.bin", fileName);
}

TEST(FileDialogHelpers, CancellingKeepsTheFolderAndNoWindowOrKeyStoresNothing)
{
    FileDialogForm form;
    // A folder is stored beforehand, so that both a lost and a changed setting would show after
    // the cancel.
    ASSERT_TRUE(kqx::WriteWindowConfigString(form.frame, "Key", form.folderB));
    DialogSeen seen;
    FileDialogAnswer answer4(seen, wxString());
    EXPECT_EQ("", kqx::ShowSaveFileDialog(form.frame, wxString(), "name.txt", wxString(), "Key", "save"));
    EXPECT_EQ("Save file", seen.title);
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
    wxString stored;
    kqx::ReadWindowConfigString(form.frame, "Key", stored);
    EXPECT_EQ(form.folderB, stored);

    // Each round leaves out one half of what a stored folder needs: first the window, with "Key"
    // given, then the key, with the frame given.
    for (const bool withParent : {false, true})
    {
        seen = DialogSeen();
        FileDialogAnswer answer5(seen, form.folderA + "/data.txt");
        wxWindow* parent = withParent ? form.frame : nullptr;
        EXPECT_EQ(form.folderA + "/data.txt",
                  kqx::ShowOpenFileDialog(parent, wxString(), "data.txt", wxString(), withParent ? "" : "Key", "o"));
        EXPECT_EQ("data.txt", seen.filename) << "nothing read";
    }
    kqx::ReadWindowConfigString(form.frame, "Key", stored);
    EXPECT_EQ(form.folderB, stored) << "nothing written";
    wxString folder, fileName;
    // Without a window the default path comes back whole as the file name, here /a/b.txt, and is
    // not split.
    kqx::ReadFileDialogPath(nullptr, "Key", "/a/b.txt", folder, fileName);
    EXPECT_EQ("", folder);
    EXPECT_EQ("/a/b.txt", fileName);
}

TEST(FileDialogHelpers, AnEmptyWildcardGivesTheAllFilesEntry)
{
    EXPECT_EQ("All files (*.*)|*.*", kqx::BuildFileDialogWildcard(wxString()));
    EXPECT_EQ("CSV text files (*.csv)|*.csv", kqx::BuildFileDialogWildcard("CSV text files (*.csv)|*.csv"));
}

// A name typed without an extension in a save dialog gets the extension of
// the chosen file type, so that the file opens again as that type; a name
// with one, the all-files type and an open dialog keep the name as typed. A
// file that the name with the extension would replace is asked about.
TEST(FileDialogHelpers, ASavedNameWithoutExtensionGetsTheChosenTypes)
{
    kqtest::TempDir dir;
    // The one file that exists: "kept" becomes kept.mxs and meets it, while no "trace" name does.
    dir.Write("kept.mxs", "x");
    // The first type has two patterns, and the first of them gives the extension: "trace" becomes
    // trace.mxs, not trace.MXS.
    const wxString wildcard = "Scope files (*.mxs)|*.mxs;*.MXS|CSV text files (*.csv)|*.csv|All files (*.*)|*.*";
    struct Case
    {
        const char* name;
        int filter;
        long style;
        int replaceAnswer;  // the answer to the question, 0: none asked
        int result;
        const char* chosen;  // empty: nothing chosen
    };
    const long save = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    // The last three rows differ in the question: it comes only with wxFD_OVERWRITE_PROMPT, and No
    // turns the OK into a cancel with an empty path. "trace." gets the extension without a second
    // dot.
    const Case cases[] = {
        {"trace", 0, save, 0, wxID_OK, "trace.mxs"},
        {"trace", 1, save, 0, wxID_OK, "trace.csv"},
        {"trace.", 0, save, 0, wxID_OK, "trace.mxs"},
        {"trace.mxs", 0, save, 0, wxID_OK, "trace.mxs"},
        {"trace.txt", 0, save, 0, wxID_OK, "trace.txt"},
        {"trace", 2, save, 0, wxID_OK, "trace"},
        {"trace", 0, wxFD_OPEN, 0, wxID_OK, "trace"},
        {"kept", 0, save, wxID_YES, wxID_OK, "kept.mxs"},
        {"kept", 0, save, wxID_NO, wxID_CANCEL, ""},
        {"kept", 0, wxFD_SAVE, 0, wxID_OK, "kept.mxs"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " type " << c.filter << " style " << c.style);
        // Made anew for each case, so that the number of boxes below belongs to this case alone.
        kqtest::ExpectMessageBoxes boxes;
        if (c.replaceAnswer)
            boxes.Answer(c.replaceAnswer);
        // The responder refers to locals of this round and is put back by hand. No ASSERT may come
        // in between, since it would leave the test with the responder still installed.
        const kqx::FileDialogResponder previous =
            kqx::SetFileDialogResponder([&](wxFileDialog& dialog, wxString& chosenPath) {
                // Set from within the responder, as a user would pick the file type while the
                // dialog is open.
                dialog.SetFilterIndex(c.filter);
                chosenPath = dir.File(c.name);
                return int(wxID_OK);
            });
        wxFileDialog dialog(nullptr, "Save oscilloscope data", dir.Path(), wxString(), wildcard, c.style);
        wxString path;
        const int result = kqx::RunFileDialog(dialog, path);
        kqx::SetFileDialogResponder(previous);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ((c.chosen[0] ? dir.File(c.chosen) : wxString()).ToStdString(), path.ToStdString());
        // An ASSERT, because the next check reads the first box and must not run on an empty list.
        ASSERT_EQ(c.replaceAnswer ? 1u : 0u, boxes.Boxes().size());
        if (c.replaceAnswer)
            EXPECT_TRUE(boxes.Boxes()[0].message.Contains(dir.File("kept.mxs"))) << boxes.Boxes()[0].message;
    }
}
}
