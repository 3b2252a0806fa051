/*
 * Gives each open link a library instance of its own by loading numbered copies of one file, since
 * the loader hands out the same instance for the same path. The constructor lists the files found
 * on disk once; LoadNext and Free then set and clear the handles, where null marks a copy as free.
 * OfFile keeps one pool per path under a lock separate from the one guarding a pool's entries.
 */
#include "common.wx/system/dllcopypool.h"

#include "platform/dynamiclibrary.h"

#include <wx/filename.h>

#include <algorithm>

namespace
{
wxString CopyPath(const wxFileName& file, int number)
{
    wxFileName copy(file);
    // The name excludes the extension, so the number lands between the two: "Spf_LQ.so" and 1 give
    // "Spf_LQ.1.so".
    copy.SetName(file.GetName() + wxString::Format(".%d", number));
    return copy.GetFullPath();
}
}

DllCopyPool::DllCopyPool(const wxString& fileName)
{
    if (fileName.empty())
        return;
    const wxFileName file(fileName);
    if (!wxFileName::DirExists(file.GetPath()) || !file.FileExists())
        return;
    m_entries.push_back(Entry{file.GetFullPath(), nullptr});
    for (int number = 1;; ++number)
    {
        const wxString copy = CopyPath(file, number);
        if (!wxFileName::FileExists(copy))
            break;
        m_entries.push_back(Entry{copy, nullptr});
    }
}

DllCopyPool::~DllCopyPool()
{
    for (Entry& entry : m_entries)
    {
        if (entry.handle)
            kqp::FreeDynamicLibrary(entry.handle);
    }
}

DllCopyPool& DllCopyPool::OfFile(const wxString& fileName)
{
    static std::mutex lock;
    static std::map<wxString, std::unique_ptr<DllCopyPool>> pools;
    std::lock_guard<std::mutex> guard(lock);
    // A new path inserts a null pointer, filled below under the same lock, so two threads cannot
    // build two pools for one path.
    std::unique_ptr<DllCopyPool>& pool = pools[fileName];
    if (!pool)
        pool = std::make_unique<DllCopyPool>(fileName);
    return *pool;
}

void* DllCopyPool::LoadNext()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Entry& entry : m_entries)
    {
        if (!entry.handle)
        {
            entry.handle = kqp::LoadDynamicLibrary(std::string(entry.path.fn_str()));
            return entry.handle;
        }
    }
    return nullptr;
}

bool DllCopyPool::Free(void* handle)
{
    // Free entries hold null, so a null handle would otherwise match the first of them.
    if (!handle)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Entry& entry : m_entries)
    {
        if (entry.handle == handle)
        {
            // A copy that fails to unload keeps its handle and still counts as loaded.
            if (!kqp::FreeDynamicLibrary(handle))
                return false;
            entry.handle = nullptr;
            return true;
        }
    }
    return false;
}

int DllCopyPool::CountFree() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const Entry& entry) { return !entry.handle; }));
}

int DllCopyPool::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_entries.size());
}

bool DllCopyPool::IsLoaded(const wxString& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&path](const Entry& entry) { return entry.handle && entry.path == path; });
}
