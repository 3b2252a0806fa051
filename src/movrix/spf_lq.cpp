/*
 * Takes a library module from a pool of copies, looks up its exports by name and forwards each
 * call to the matching entry point. The constructor binds and the destructor hands the module
 * back, so calls are possible only during the object's life. A forwarding call checks its pointer
 * first; if it is null, the library is not called and the answer is NotBound. Codes from the
 * library pass through unchanged.
 */
#include "movrix/spf_lq.h"

#include "common.wx/system/dllcopypool.h"
#include "common.wx/system/programfolder.h"
#include "platform/dynamiclibrary.h"

namespace SPF
{
namespace
{
// The export names in the order of the entry points.
enum Export
{
    // Each value is an index into ExportNames, so a new export needs the same position here and in
    // the name tables of both platforms. A name out of place would bind a function of another
    // signature.
    ExportSetCOMPort,
    ExportSetTCPPort,
    ExportSetContrDataFormat,
    ExportSetBusAdr,
    ExportOnline,
    ExportOffline,
    ExportLogin,
    ExportRD_Table,
    ExportWR_Table,
    ExportRD_Page,
    ExportWR_Page,
    ExportWR_RD_Table,
    ExportCount
};

#ifdef _WIN32
const wchar_t LibraryFile[] = L"Spf_LQ.dll";
// The library exports its functions under their decorated C++ names.
const char* const ExportNames[ExportCount] = {
    "?SetCOMPort@@YAEHH@Z",        "?SetTCPPort@@YAEHQAPAD@Z",     "?SetContrDataFormat@@YAEH@Z",
    "?SetBusAdr@@YAEHQAPAD@Z",     "?Online@@YAEXZ",               "?Offline@@YAXXZ",
    "?Login@@YAEPAD@Z",            "?RD_Table@@YAEGPAEQAPAE@Z",    "?WR_Table@@YAEGEQAE@Z",
    "?RD_Page@@YAEEIEQAPAE@Z",     "?WR_Page@@YAEEIEQAE@Z",        "?WR_RD_Table@@YAEGEPAEQAPAE@Z",
};
#else
const char LibraryFile[] = "Spf_LQ.so";
// ELF reads "@@" in a symbol name as a version, so the library exports plain C names.
const char* const ExportNames[ExportCount] = {
    "SetCOMPort", "SetTCPPort", "SetContrDataFormat", "SetBusAdr", "Online",  "Offline",
    "Login",      "RD_Table",   "WR_Table",           "RD_Page",   "WR_Page", "WR_RD_Table",
};
#endif

// The default constructor and both static queries go through here, so they all speak of the same
// pool.
DllCopyPool& LibraryPool()
{
    return DllCopyPool::OfFile(kq::ProgramFolder::File(wxEmptyString, LibraryFile));
}

// The cast takes the pointer's declared type on trust: neither compiler nor loader compares it
// with the export, so the member's signature and calling convention must match the library's.
template <typename Function>
void Bind(void* module, Export name, Function& function)
{
    function = reinterpret_cast<Function>(kqp::FindDynamicLibrarySymbol(module, ExportNames[name]));
}
}

SPF_LQ::SPF_LQ()
    : SPF_LQ(LibraryPool())
{
}

SPF_LQ::SPF_LQ(DllCopyPool& pool)
    : m_pool(pool), m_module(pool.LoadNext())
{
    // Without a module there is nothing to search, so binding is skipped and the object is still
    // constructed.
    if (m_module)
        BindAll();
}

// The module goes back to the pool it came from, which must therefore outlive this object. The
// bound pointers must not be used after this.
SPF_LQ::~SPF_LQ()
{
    m_pool.Free(m_module);
}

void SPF_LQ::BindAll()
{
    Bind(m_module, ExportSetCOMPort, m_setCOMPort);
    Bind(m_module, ExportSetTCPPort, m_setTCPPort);
    Bind(m_module, ExportSetContrDataFormat, m_setContrDataFormat);
    Bind(m_module, ExportSetBusAdr, m_setBusAdr);
    Bind(m_module, ExportOnline, m_online);
    Bind(m_module, ExportOffline, m_offline);
    Bind(m_module, ExportLogin, m_login);
    Bind(m_module, ExportRD_Table, m_rdTable);
    Bind(m_module, ExportWR_Table, m_wrTable);
    Bind(m_module, ExportRD_Page, m_rdPage);
    Bind(m_module, ExportWR_Page, m_wrPage);
    Bind(m_module, ExportWR_RD_Table, m_wrRdTable);
}

unsigned char SPF_LQ::SetCOMPort(int port, int baud)
{
    return m_setCOMPort ? m_setCOMPort(port, baud) : NotBound;
}

unsigned char SPF_LQ::SetTCPPort(int port, char** const address)
{
    return m_setTCPPort ? m_setTCPPort(port, address) : NotBound;
}

unsigned char SPF_LQ::SetContrDataFormat(int format)
{
    return m_setContrDataFormat ? m_setContrDataFormat(format) : NotBound;
}

unsigned char SPF_LQ::SetBusAdr(int mode, char** const address)
{
    return m_setBusAdr ? m_setBusAdr(mode, address) : NotBound;
}

unsigned char SPF_LQ::Online()
{
    return m_online ? m_online() : NotBound;
}

// Returns nothing, so a missing entry point goes unreported here, unlike in the other calls.
void SPF_LQ::Offline()
{
    if (m_offline)
        m_offline();
}

unsigned char SPF_LQ::Login(char* name)
{
    return m_login ? m_login(name) : NotBound;
}

// The length goes by pointer, so the library can change it; WR_Table and the page calls pass it by
// value.
unsigned char SPF_LQ::RD_Table(unsigned short table, unsigned char* length, unsigned char* data)
{
    return m_rdTable ? m_rdTable(table, length, data) : NotBound;
}

unsigned char SPF_LQ::WR_Table(unsigned short table, unsigned char length, unsigned char* data)
{
    return m_wrTable ? m_wrTable(table, length, data) : NotBound;
}

unsigned char SPF_LQ::RD_Page(unsigned char type, unsigned int address, unsigned char length, unsigned char* data)
{
    return m_rdPage ? m_rdPage(type, address, length, data) : NotBound;
}

unsigned char SPF_LQ::WR_Page(unsigned char type, unsigned int address, unsigned char length, unsigned char* data)
{
    return m_wrPage ? m_wrPage(type, address, length, data) : NotBound;
}

unsigned char SPF_LQ::WR_RD_Table(unsigned short table, unsigned char direction, unsigned char* length,
                                  unsigned char* data)
{
    return m_wrRdTable ? m_wrRdTable(table, direction, length, data) : NotBound;
}

// Asks for free copies, not for existing ones: when every copy is taken this is false, though
// CountLibraryCopies still gives their number.
bool SPF_LQ::IsSpfLibraryAvailable()
{
    return LibraryPool().CountFree() != 0;
}

int SPF_LQ::CountLibraryCopies()
{
    return LibraryPool().GetCount();
}
}
