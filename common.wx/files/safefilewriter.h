// Saving a file through a temporary file in the same folder: the previous file
// is replaced, in one rename, only when the new one was written completely, so
// a failed save never destroys it.
#pragma once
#include <wx/file.h>
#include <wx/string.h>

namespace kq
{
class SafeFileWriter
{
public:
    SafeFileWriter() = default;
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Creates an empty temporary file beside target and opens it for writing;
    // an earlier one is discarded. The file gets the previous file's permissions.
    bool Create(const wxString& target);
    bool IsOpened() const { return m_file.IsOpened(); }
    // The temporary file, for writing and seeking.
    wxFile& File() { return m_file; }
    // Flushes, syncs and closes the temporary file, renames it over the target
    // and syncs the folder. False when any step fails; the temporary file is
    // then removed and, unless only the folder's sync failed, the target is as
    // it was.
    bool Commit();
    // Closes and removes the temporary file; the target is as it was.
    void Discard();
    // The system's error code of the last Create or Commit that failed; 0 when none was told.
    int GetSystemError() const { return m_error; }

    // How a descriptor's data reaches the disk (fsync by default); gives the
    // previous one. Tests put another in its place.
    using Sync = int (*)(int fd);
    static Sync SetSync(Sync sync);

private:
    wxFile m_file;
    wxString m_target;
    wxString m_temp;
    int m_error = 0;
};
}
