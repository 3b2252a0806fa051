// The stand-in for the first family's protocol library. Every loaded copy of
// the file has a connection of its own (hidden symbols, -Bsymbolic, no
// SONAME); the functions forward to it.
#include "platform/spf/spf_lq.h"

#include "platform/spf/spfclient.h"

// Marks a function as visible to whoever loads the library, even when everything else is built
// with hidden symbols.
#define SPF_EXPORT __attribute__((visibility("default")))

namespace
{
// The single state behind all exported functions: the port that SetCOMPort opens and the session
// that Online starts are the ones the table and page calls use.
kqp::SpfClient client;
}

SPF_EXPORT unsigned char SetCOMPort(int port, int baud)
{
    return client.SetComPort(port, baud);
}

SPF_EXPORT unsigned char SetTCPPort(int, char** const)
{
    // Leaves a serial port that is already open, and its session, as they are.
    return kqp::SpfPortNotOpened;
}

SPF_EXPORT unsigned char SetContrDataFormat(int)
{
    // Success whatever the format, so a caller that checks each set-up result carries on.
    return kqp::SpfOk;
}

SPF_EXPORT unsigned char SetBusAdr(int, char** const)
{
    return kqp::SpfOk;
}

SPF_EXPORT unsigned char Online(void)
{
    return client.Online();
}

SPF_EXPORT void Offline(void)
{
    client.Offline();
}

SPF_EXPORT unsigned char Login(char* name)
{
    return client.Login(name);
}

SPF_EXPORT unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data)
{
    return client.ReadTable(table, length, data);
}

SPF_EXPORT unsigned char WR_Table(unsigned short table, unsigned char length, unsigned char* data)
{
    return client.WriteTable(table, length, data);
}

SPF_EXPORT unsigned char WR_RD_Table(unsigned short table, unsigned char direction, unsigned char* length,
                                     unsigned char* data)
{
    // A successful call with direction 1 replaces *length by the answer's size, so a caller must
    // set it again before the next call.
    return client.WriteReadTable(table, direction, length, data);
}

SPF_EXPORT unsigned char RD_Page(unsigned char type, unsigned int address, unsigned char length, unsigned char* data)
{
    return client.ReadPage(type, address, length, data);
}

SPF_EXPORT unsigned char WR_Page(unsigned char type, unsigned int address, unsigned char length, unsigned char* data)
{
    return client.WritePage(type, address, length, data);
}
