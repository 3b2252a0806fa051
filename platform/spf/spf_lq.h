// The twelve functions of the first family's protocol library "Spf_LQ", as the
// stand-in exports them (plain C names) and as the program's binding calls
// them. Results are the library's codes (platform/spfframe.h, SpfCode). Data
// arguments point at a plain byte area of 250 bytes.
#pragma once

extern "C" {
// Opens the serial port "COM<port>" at the baud rate. 0: open; 2: not opened.
unsigned char SetCOMPort(int port, int baud);
// No TCP line in the stand-in: always 2.
unsigned char SetTCPPort(int port, char** const address);
// Accepted without effect.
unsigned char SetContrDataFormat(int format);
// Accepted without effect: one drive per serial line.
unsigned char SetBusAdr(int mode, char** const address);
// Starts the session with the drive. 0: online.
unsigned char Online(void);
// Ends the session; the port stays open.
void Offline(void);
// Logs in with a zero-terminated word of up to 63 characters.
unsigned char Login(char* name);
// Reads a table; *length is preset to the most bytes wanted (0: any number)
// and holds the answer's byte count on success.
unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data);
unsigned char WR_Table(unsigned short table, unsigned char length, unsigned char* data);
// Direction 1: sends *length request bytes and reads the answer back into
// data and *length. Direction 0: writes *length bytes and takes the drive's
// acknowledgement; *length is left as it was.
unsigned char WR_RD_Table(unsigned short table, unsigned char direction, unsigned char* length,
                          unsigned char* data);
// Reads exactly length bytes of a memory page.
unsigned char RD_Page(unsigned char type, unsigned int address, unsigned char length, unsigned char* data);
unsigned char WR_Page(unsigned char type, unsigned int address, unsigned char length, unsigned char* data);
}
