#include "common.wx/files/safefilewriter.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kq
{
namespace
{
// A name of its own for every attempt: the process id and a counter.
wxString TempName(const wxString& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const wxFileName name(target);
    return wxFileName(name.GetPath(), wxString::Format(".%s.%ld-%u-%u.tmp", name.GetFullName(),
                                                       static_cast<long>(getpid()), counter++, attempt))
        .GetFullPath();
}

SafeFileWriter::Sync TheSync = ::fsync;
}

SafeFileWriter::Sync SafeFileWriter::SetSync(Sync sync)
{
    std::swap(TheSync, sync);
    return sync;
}

SafeFileWriter::~SafeFileWriter()
{
    Discard();
}

bool SafeFileWriter::Create(const wxString& target)
{
    Discard();
    m_error = 0;
    struct stat previous;
    const bool hasPrevious = ::stat(target.fn_str(), &previous) == 0;
    if (hasPrevious && !S_ISREG(previous.st_mode))
        return false;
    for (unsigned attempt = 0; attempt < 100; ++attempt)
    {
        const wxString temp = TempName(target, attempt);
        // 0666 lets the umask decide, as for any new file.
        const int fd = ::open(temp.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            m_error = errno;
            return false;
        }
        if (hasPrevious)
            (void)::fchmod(fd, previous.st_mode & 07777);
        m_file.Attach(fd);
        m_target = target;
        m_temp = temp;
        return true;
    }
    return false;
}

bool SafeFileWriter::Commit()
{
    if (!m_file.IsOpened())
        return false;
    bool ok;
    m_error = 0;
    const auto noteError = [this](bool done, int code) {
        if (!done && m_error == 0)
            m_error = code;
        return done;
    };
    {
        wxLogNull quiet;
        ok = noteError(m_file.Flush(), m_file.GetLastError());
        // The data is on the disk before the name points to it.
        ok = ok && noteError(TheSync(m_file.fd()) == 0, errno);
        ok = noteError(m_file.Close(), m_file.GetLastError()) && ok;
    }
    ok = ok && noteError(std::rename(m_temp.fn_str(), m_target.fn_str()) == 0, errno);
    if (!ok)
    {
        Discard();
        return false;
    }
    m_temp.clear();
    // The folder's new entry reaches the disk too: a save that reports success survives a power failure.
    // A name without a folder names a file in the current one.
    wxString folderPath = wxFileName(m_target).GetPath();
    if (folderPath.empty())
        folderPath = ".";
    const int folder = ::open(folderPath.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = noteError(folder >= 0 && TheSync(folder) == 0, errno);
    if (folder >= 0)
        ::close(folder);
    return ok;
}

void SafeFileWriter::Discard()
{
    if (m_file.IsOpened())
    {
        wxLogNull quiet;
        m_file.Close();
    }
    if (!m_temp.empty())
        std::remove(m_temp.fn_str());
    m_temp.clear();
}
}
