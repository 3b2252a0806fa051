// Saving through a temporary file: a save that reports success has reached
// the disk, the file's data before the rename and the folder's entry after
// it; a sync that fails makes the save fail.
#include <gtest/gtest.h>

#include "common.wx/files/safefilewriter.h"
#include "support/testsupport.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct SyncCall
{
    std::string path;        // what the synced descriptor names
    std::string targetText;  // the target's content at that moment
};

std::vector<SyncCall> calls;
std::string targetPath;
int failingCall = -1;  // the index of the call that fails, -1 for none

int RecordingSync(int fd)
{
    char link[4096] = {};
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof(link) - 1);
    calls.push_back({length > 0 ? std::string(link, static_cast<size_t>(length)) : std::string(),
                     kqtest::ReadBytes(targetPath)});
    if (static_cast<int>(calls.size()) - 1 == failingCall)
    {
        errno = EIO;
        return -1;
    }
    return 0;
}

class SafeFileWriterSync : public testing::Test
{
protected:
    void SetUp() override
    {
        calls.clear();
        failingCall = -1;
        targetPath = folder.File("saved.txt").ToStdString();
        previous = kq::SafeFileWriter::SetSync(RecordingSync);
    }
    void TearDown() override { kq::SafeFileWriter::SetSync(previous); }

    // Writes the old content directly, then saves the new one through the writer.
    bool Save()
    {
        {
            wxFile old(targetPath, wxFile::write);
            old.Write("old");
        }
        kq::SafeFileWriter writer;
        if (!writer.Create(targetPath))
            return false;
        writer.File().Write("new");
        return writer.Commit();
    }

    // The folder holds nothing but the target: no temporary file is left.
    size_t FilesInFolder() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(folder.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        return files.size();
    }

    kqtest::TempDir folder;
    kq::SafeFileWriter::Sync previous = nullptr;
};
}

TEST_F(SafeFileWriterSync, TheFileIsSyncedBeforeTheRenameAndTheFolderAfterIt)
{
    ASSERT_TRUE(Save());
    ASSERT_EQ(2u, calls.size());
    EXPECT_NE(targetPath, calls[0].path) << "the temporary file";
    EXPECT_EQ(wxFileName(targetPath).GetPath().ToStdString(), wxFileName(calls[0].path).GetPath().ToStdString());
    EXPECT_EQ("old", calls[0].targetText);
    EXPECT_EQ(wxFileName(targetPath).GetPath().ToStdString(), calls[1].path) << "the folder";
    EXPECT_EQ("new", calls[1].targetText);
    EXPECT_EQ("new", kqtest::ReadBytes(targetPath));
    EXPECT_EQ(1u, FilesInFolder());
}

TEST_F(SafeFileWriterSync, ASyncThatFailsFailsTheSave)
{
    const struct
    {
        int failing;
        const char* left;  // the target afterwards
    } cases[] = {
        {0, "old"},  // the data never reached the disk: the previous file stays
        {1, "new"},  // renamed, but the folder's entry may not be on the disk
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.failing);
        calls.clear();
        failingCall = c.failing;
        EXPECT_FALSE(Save());
        EXPECT_EQ(c.left, kqtest::ReadBytes(targetPath));
        EXPECT_EQ(1u, FilesInFolder());
    }
}
