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
    // Flushes and closes the temporary file and renames it over the target.
    // False when any step fails; the temporary file is then removed and the
    // target is as it was.
    bool Commit();
    // Closes and removes the temporary file; the target is as it was.
    void Discard();

private:
    wxFile m_file;
    wxString m_target;
    wxString m_temp;
};
}
