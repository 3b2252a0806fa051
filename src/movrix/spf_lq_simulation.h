// The protocol library's binding for the simulator port: every call is
// answered from the drive simulator instead of a serial line, so that the
// link, the communication thread, the commands and the scope run unchanged.
// Like every binding it holds a copy of the library while one is free, but it
// never calls it.
#pragma once
#include "movrix/spf_lq.h"

class MovrixSimulator;

namespace SPF
{
class SPF_LQ_Simulation : public SPF_LQ
{
public:
    // A table read takes as long as a short exchange with a drive.
    static constexpr int ReadPauseMs = 20;

    // The process's simulator.
    SPF_LQ_Simulation();
    // Tests give their own simulator and pause.
    SPF_LQ_Simulation(MovrixSimulator& simulator, int readPauseMs);

    unsigned char SetCOMPort(int port, int baud) override;
    unsigned char SetTCPPort(int port, char** const address) override;
    unsigned char SetContrDataFormat(int format) override;
    unsigned char SetBusAdr(int mode, char** const address) override;
    unsigned char Online() override;
    void Offline() override;
    unsigned char Login(char* name) override;
    unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data) override;
    unsigned char WR_Table(unsigned short table, unsigned char length, unsigned char* data) override;
    unsigned char RD_Page(unsigned char type, unsigned int address, unsigned char length,
                          unsigned char* data) override;
    unsigned char WR_Page(unsigned char type, unsigned int address, unsigned char length,
                          unsigned char* data) override;
    unsigned char WR_RD_Table(unsigned short table, unsigned char direction, unsigned char* length,
                              unsigned char* data) override;

private:
    unsigned char Query(unsigned short table, unsigned char* length, unsigned char* data);

    MovrixSimulator& m_simulator;
    int m_readPauseMs;
};
}
