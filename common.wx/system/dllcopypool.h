// An outside library and its numbered copies in the same folder ("Spf_LQ.so",
// "Spf_LQ.1.so", "Spf_LQ.2.so" ...). Each open link loads a different copy, so
// every link has an instance of the library of its own. Links are made and
// dropped on communication threads, so the pool is guarded by a mutex.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class DllCopyPool
{
public:
    // Holds the file and its copies 1, 2, ... up to the first missing number;
    // empty when the file or its folder does not exist.
    explicit DllCopyPool(const wxString& fileName);
    // Releases every loaded copy.
    ~DllCopyPool();
    // The process-wide pool of the file, made at the first call for that path
    // and kept until the process ends (bindings hold on to their pool). A
    // program folder that changes (the tests give each test one of its own)
    // gets a pool of its own instead of the copies of a folder that is gone.
    static DllCopyPool& OfFile(const wxString& fileName);
    DllCopyPool(const DllCopyPool&) = delete;
    DllCopyPool& operator=(const DllCopyPool&) = delete;

    // Loads the first copy not loaded yet; null when none is left or that copy
    // fails to load (it stays free and is tried first next time).
    void* LoadNext();
    // Releases the copy holding the handle; false for a handle the pool does not hold.
    bool Free(void* handle);
    int CountFree() const;
    int GetCount() const;
    bool IsLoaded(const wxString& path) const;

private:
    struct Entry
    {
        wxString path;
        void* handle;
    };

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};
