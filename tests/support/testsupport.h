// Helpers shared by all tests: temporary folders, isolated settings and a
// program folder of the test's own.
#pragma once
#include <wx/string.h>
#include <memory>

class wxConfigBase;

namespace kqtest
{
// Called once by the test mains: settings go to a temporary file and serial
// port links to a temporary folder, never to the user's own.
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

// Gives the test a program folder of its own. With copyData the data folders of
// the built program folder are copied into it first.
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

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const wxString& path);
}
