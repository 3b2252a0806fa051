/*
 * Gives each test settings, port links and dialog rules of its own. A listener makes a numbered
 * folder for every test under one temporary folder of the process, and the scoped classes then
 * replace process-wide state (the configuration, the program folder, the message-box responder)
 * for as long as they live. Their destructors undo this, so objects of one class must end in
 * reverse order of creation. Failures raised here are recorded without stopping the test.
 */
#include "support/testsupport.h"

#include "common.wx/system/programfolder.h"
#include "common.wx/widgets/filedialoghelpers.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

namespace kqtest
{
namespace
{
// A variable that is set but empty counts as unset, so an empty TMPDIR still gives /tmp.
wxString EnvOr(const char* name, const wxString& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? wxString::FromUTF8(value) : fallback;
}

// Recurses into subfolders and gives up at the first entry that fails, leaving what was copied so
// far. A target folder that already exists is filled further.
bool CopyTree(const wxString& from, const wxString& to)
{
    if (!wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxDir dir(from);
    if (!dir.IsOpened())
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
    {
        const wxString source = from + wxFILE_SEP_PATH + name;
        const wxString target = to + wxFILE_SEP_PATH + name;
        if (wxDirExists(source) ? !CopyTree(source, target) : !wxCopyFile(source, target))
            return false;
    }
    return true;
}

wxString Describe(const kqx::MessageBoxRequest& box)
{
    wxString text = wxString::Format("\"%s\" (style 0x%X): %s", box.caption, box.style, box.message);
    for (const wxString& line : box.details)
        text += "\n    " + line;
    return text;
}

int FailUnexpectedBox(const kqx::MessageBoxRequest& box)
{
    ADD_FAILURE() << "unexpected message box " << Describe(box).utf8_str();
    return box.DefaultButton();
}

// A file dialog nobody answers would wait for ever: it is cancelled and fails
// the test instead.
int FailUnexpectedFileDialog(wxFileDialog& dialog, wxString& chosenPath)
{
    ADD_FAILURE() << "unexpected file dialog \"" << dialog.GetMessage().utf8_str() << "\"";
    chosenPath.clear();
    return wxID_CANCEL;
}
}

void InstallIsolation()
{
    // Several tests share a process: each starts with settings, port links and
    // a message-box rule of its own, so none sees what an earlier one left.
    class PerTest : public ::testing::EmptyTestEventListener
    {
    public:
        explicit PerTest(const TempDir& dir)
            : m_dir(dir)
        {
        }

        void OnTestStart(const ::testing::TestInfo&) override
        {
            const wxString folder = m_dir.File(wxString::Format("test%d", ++m_count));
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            setenv("KQ_PORTS_DIR", (folder + "/ports").utf8_str(), 1);
            // Set hands back the configuration that was current, and it is deleted here. A test
            // that sets its own must put this one back before it ends, as ScopedConfig does, or
            // the next start would delete the test's object.
            delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, folder + "/settings.ini",
                                                      wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
            kqx::SetMessageBoxResponder(FailUnexpectedBox);
            kqx::SetFileDialogResponder(FailUnexpectedFileDialog);
        }

    private:
        const TempDir& m_dir;
        int m_count = 0;
    };
    // Removed at exit, before the toolkit's last pieces go (the listener lives
    // until after them).
    static TempDir dir;
    // Without this, a wxConfigBase::Get before the first test would create a configuration in the
    // user's own place.
    wxConfigBase::DontCreateOnDemand();
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTest(dir));
}

wxString SourceDir()
{
    return EnvOr("KQ_SOURCE_DIR", wxString(KQ_TEST_SOURCE_DIR));
}

wxString BuiltProgramDir()
{
    return EnvOr("KQ_PROGRAM_DIR", wxString(KQ_TEST_PROGRAM_DIR));
}

TempDir::TempDir()
{
    wxString base = EnvOr("TMPDIR", "/tmp");
    std::string pattern = (base + "/kqtest-XXXXXX").ToStdString();
    // mkdtemp replaces the X's in the pattern's own buffer, so the string cannot be const. On
    // failure the path stays empty and the destructor removes nothing.
    if (char* made = mkdtemp(pattern.data()))
        m_path = wxString::FromUTF8(made);
}

TempDir::~TempDir()
{
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::File(const wxString& name) const
{
    return m_path + wxFILE_SEP_PATH + name;
}

wxString TempDir::Write(const wxString& name, const std::string& bytes) const
{
    const wxString path = File(name);
    // The name may hold folders, as in resources/text.csv; the stream below creates only the file
    // itself.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream out(path.fn_str(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Members are initialised in the order of their declaration: the folder first, as the file's path
// needs it, then the configuration, then Set, which returns the one to restore.
ScopedConfig::ScopedConfig()
    : m_config(new wxFileConfig(wxEmptyString, wxEmptyString, m_dir.File("settings.ini"), wxEmptyString,
                                wxCONFIG_USE_LOCAL_FILE)),
      m_previous(wxConfigBase::Set(m_config))
{
}

ScopedConfig::~ScopedConfig()
{
    // The earlier configuration is current again before this one goes, so no dangling pointer
    // stays behind. Deleting a wxFileConfig writes its unsaved changes; the folder still exists
    // then, as m_dir is destroyed after this body.
    wxConfigBase::Set(m_previous);
    delete m_config;
}

ScopedProgramFolder::ScopedProgramFolder(bool copyData)
{
    if (copyData)
    {
        // Not the manuals: a test that wants manuals writes its own, so that the
        // windows' Help menus hold what the test expects.
        for (const char* folder : {"resources", "schematics", "developer", "files", "custom1"})
        {
            const wxString source = BuiltProgramDir() + wxFILE_SEP_PATH + folder;
            if (wxDirExists(source))
                CopyTree(source, m_dir.File(folder));
        }
        // The protocol libraries lie beside the program, as installed (linked): a
        // connection in the test fails for its own reason, not for want of them.
        wxArrayString libraries;
        wxDir::GetAllFiles(BuiltProgramDir(), &libraries, "*.so", wxDIR_FILES);
        for (const wxString& library : libraries)
            if (symlink(library.fn_str(), m_dir.File(wxFileName(library).GetFullName()).fn_str()) != 0)
                ADD_FAILURE() << "cannot link " << library;
    }
    kq::ProgramFolder::SetOverride(m_dir.Path());
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    // No earlier override is remembered, so two of these objects must not overlap.
    kq::ProgramFolder::SetOverride(wxEmptyString);
}

wxString ScopedProgramFolder::File(const wxString& folder, const wxString& name) const
{
    return kq::ProgramFolder::File(folder, name);
}

wxString ScopedProgramFolder::Write(const wxString& folder, const wxString& name, const std::string& bytes) const
{
    return m_dir.Write(folder.empty() ? name : folder + wxFILE_SEP_PATH + name, bytes);
}

// The responder captures this object's address, so the object must not be copied or moved while it
// is installed.
ExpectMessageBoxes::ExpectMessageBoxes()
    : m_previous(kqx::SetMessageBoxResponder([this](const kqx::MessageBoxRequest& box) { return Respond(box); }))
{
}

ExpectMessageBoxes::~ExpectMessageBoxes()
{
    kqx::SetMessageBoxResponder(m_previous);
    if (!m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " answer(s) left for message boxes that never came";
}

ExpectMessageBoxes& ExpectMessageBoxes::Answer(int id)
{
    m_answers.push_back(id);
    return *this;
}

// With answers 5 and 6 queued, the first box gets 5, the second 6 and a third its default button.
// An answer that the box does not offer fails the test but is still returned.
int ExpectMessageBoxes::Respond(const kqx::MessageBoxRequest& box)
{
    m_boxes.push_back(box);
    if (m_answers.empty())
        return box.DefaultButton();
    const int answer = m_answers.front();
    m_answers.pop_front();
    const bool offered = std::any_of(box.buttons.begin(), box.buttons.end(),
                                     [answer](const kqx::MessageButton& button) { return button.id == answer; });
    if (!offered)
        ADD_FAILURE() << "answer " << answer << " is no button of the message box " << Describe(box).utf8_str();
    return answer;
}

ClipboardLock::ClipboardLock()
{
    wxString display = EnvOr("DISPLAY", "none");
    display.Replace("/", "_");
    const wxString path = EnvOr("TMPDIR", "/tmp") + "/kqtest-clipboard-" + display + ".lock";
    // An flock lasts until every copy of its descriptor is closed. O_CLOEXEC keeps copies out of
    // programs the test starts, which could otherwise hold the lock after this object ended.
    m_fd = open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0 || flock(m_fd, LOCK_EX) != 0)
        ADD_FAILURE() << "cannot lock " << path.utf8_str();
}

ClipboardLock::~ClipboardLock()
{
    // Closing releases the lock. The file stays: another process may already wait on it, and a new
    // file of that name would be a separate lock.
    if (m_fd >= 0)
        close(m_fd);
}

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}
}
