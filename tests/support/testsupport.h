// Helpers shared by all tests: temporary folders, isolated settings and a
// program folder of the test's own.
#pragma once
#include "common.wx/ui/kqxmessagebox.h"

#include <wx/string.h>

#include <deque>
#include <memory>
#include <vector>

class wxConfigBase;

namespace kqtest
{
// Called once by the test mains: each test's settings go to a temporary file
// and its serial port links to a temporary folder of its own, never to the
// user's, and a message box that no test expects fails the running test with
// its text instead of waiting for a user.
void InstallIsolation();

// The source tree (for test data) and the built program folder.
wxString SourceDir();
wxString BuiltProgramDir();

// A fresh temporary folder, removed with everything in it at the end of its life.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const;
    // Writes raw bytes to a file in the folder and returns its full path.
    wxString Write(const wxString& name, const std::string& bytes) const;

private:
    wxString m_path;
};

// Points the toolkit's configuration at a temporary file for its lifetime.
class ScopedConfig
{
public:
    ScopedConfig();
    ~ScopedConfig();
    wxConfigBase& Config() { return *m_config; }
    wxString FilePath() const { return m_dir.File("settings.ini"); }

private:
    TempDir m_dir;
    wxConfigBase* m_config;
    wxConfigBase* m_previous;
};

// Gives the test a program folder of its own. With copyData the data folders (but
// the manuals) and the protocol libraries of the built program folder are copied
// into it first.
class ScopedProgramFolder
{
public:
    explicit ScopedProgramFolder(bool copyData = false);
    ~ScopedProgramFolder();
    const wxString& Path() const { return m_dir.Path(); }
    wxString File(const wxString& folder, const wxString& name) const;
    // Writes a file beside the program ("resources", "text.csv").
    wxString Write(const wxString& folder, const wxString& name, const std::string& bytes) const;

private:
    TempDir m_dir;
};

// Expects message boxes for its lifetime: each box is recorded and answered
// with the next queued answer, else with its default button. An answer that is
// not a button of its box, or one left unused at the end, fails the test.
class ExpectMessageBoxes
{
public:
    ExpectMessageBoxes();
    ~ExpectMessageBoxes();
    ExpectMessageBoxes(const ExpectMessageBoxes&) = delete;
    ExpectMessageBoxes& operator=(const ExpectMessageBoxes&) = delete;
    // Queues the answer (a button id) for the next box.
    ExpectMessageBoxes& Answer(int id);
    const std::vector<kqx::MessageBoxRequest>& Boxes() const { return m_boxes; }

private:
    int Respond(const kqx::MessageBoxRequest& box);

    std::vector<kqx::MessageBoxRequest> m_boxes;
    std::deque<int> m_answers;
    kqx::MessageBoxResponder m_previous;
};

// Holds the X clipboard for one test: the test processes that CTest runs side
// by side share one display and so one clipboard, and a test that writes it
// and reads it back takes this lock first. Other processes wait for it.
class ClipboardLock
{
public:
    ClipboardLock();
    ~ClipboardLock();
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;

private:
    int m_fd;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const wxString& path);
}
