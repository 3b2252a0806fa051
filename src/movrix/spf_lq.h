// The binding of the first family's protocol library "Spf_LQ": each object
// loads a copy of the library of its own from a pool of numbered copies and
// calls its twelve functions. A function that is not bound (no copy free, or
// the copy lacks the export) answers 112; Offline then does nothing.
#pragma once
#include "platform/spf/spf_lq.h"

class DllCopyPool;

namespace SPF
{
class SPF_LQ
{
public:
    // The result of a function that is not bound.
    static constexpr unsigned char NotBound = 0x70;

    // Takes the next free copy of the process-wide pool: "Spf_LQ" and its
    // numbered copies in the program's folder.
    SPF_LQ();
    // Takes the next free copy of the given pool, which outlives the object.
    explicit SPF_LQ(DllCopyPool& pool);
    // Gives the copy back to its pool.
    virtual ~SPF_LQ();
    SPF_LQ(const SPF_LQ&) = delete;
    SPF_LQ& operator=(const SPF_LQ&) = delete;

    virtual unsigned char SetCOMPort(int port, int baud);
    virtual unsigned char SetTCPPort(int port, char** const address);
    virtual unsigned char SetContrDataFormat(int format);
    virtual unsigned char SetBusAdr(int mode, char** const address);
    virtual unsigned char Online();
    virtual void Offline();
    virtual unsigned char Login(char* name);
    virtual unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data);
    virtual unsigned char WR_Table(unsigned short table, unsigned char length, unsigned char* data);
    virtual unsigned char RD_Page(unsigned char type, unsigned int address, unsigned char length,
                                  unsigned char* data);
    virtual unsigned char WR_Page(unsigned char type, unsigned int address, unsigned char length,
                                  unsigned char* data);
    virtual unsigned char WR_RD_Table(unsigned short table, unsigned char direction, unsigned char* length,
                                      unsigned char* data);

    // True while the process-wide pool has a copy that is not loaded.
    static bool IsSpfLibraryAvailable();
    // The library and its copies in the process-wide pool: the links open at once.
    static int CountLibraryCopies();

private:
    void BindAll();

    DllCopyPool& m_pool;
    void* m_module;
    decltype(&::SetCOMPort) m_setCOMPort = nullptr;
    decltype(&::SetTCPPort) m_setTCPPort = nullptr;
    decltype(&::SetContrDataFormat) m_setContrDataFormat = nullptr;
    decltype(&::SetBusAdr) m_setBusAdr = nullptr;
    decltype(&::Online) m_online = nullptr;
    decltype(&::Offline) m_offline = nullptr;
    decltype(&::Login) m_login = nullptr;
    decltype(&::RD_Table) m_rdTable = nullptr;
    decltype(&::WR_Table) m_wrTable = nullptr;
    decltype(&::RD_Page) m_rdPage = nullptr;
    decltype(&::WR_Page) m_wrPage = nullptr;
    decltype(&::WR_RD_Table) m_wrRdTable = nullptr;
};
}
