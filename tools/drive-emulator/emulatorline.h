// The emulator's end of a serial line: the master side of a new pseudo-terminal
// (a program opens its other end as its serial device), or a serial device given
// by its path. Raw 8N1 in both cases.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class EmulatorLine
{
public:
    EmulatorLine() = default;
    ~EmulatorLine();
    EmulatorLine(const EmulatorLine&) = delete;
    EmulatorLine& operator=(const EmulatorLine&) = delete;

    bool OpenPseudoTerminal(std::string& error);
    bool OpenDevice(const std::string& path, int baud, std::string& error);

    // The device that a program opens to reach the emulator.
    const std::string& Path() const { return m_path; }
    // For poll().
    int Descriptor() const { return m_fd; }
    // The bytes that are there now, without waiting: their number, -1 when the line failed.
    int Read(uint8_t* buffer, size_t size);
    bool Write(const std::vector<uint8_t>& bytes);
    // The baud rate the line is set to; on a pseudo-terminal as the program set it.
    int Baud() const;

private:
    int m_fd = -1;
    // The emulator keeps the terminal end of its pseudo-terminal open, so that
    // the line survives a program closing and opening it again.
    int m_terminal = -1;
    std::string m_path;
};
