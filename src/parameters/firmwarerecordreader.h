// Reads the data records of a firmware file in S-record form one at a time,
// as the firmware update writes them, and turns each into a flash record.
//
// Every line read is checked again with the pre-check's rules, so that a file
// changed since its pre-check cannot bring anything unchecked to the flash.
// The first end record ends the records: lines behind it are not read.
#pragma once
#include "movrix/spfdatabuffer.h"

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// One flash write: the address of the record's first byte and the record,
// whose length byte tells how many of its bytes are written.
struct FlashRecord
{
    uint32_t address = 0;
    SpfDataBuffer data{0xFF};
};

class FirmwareRecordReader
{
public:
    enum Result
    {
        RecordRead,   // the next record is in the argument
        EndOfRecords, // the end record was reached
        SyntaxError   // a line failed the check, or the file ended before its end record
    };

    FirmwareRecordReader() = default;
    ~FirmwareRecordReader();
    FirmwareRecordReader(const FirmwareRecordReader&) = delete;
    FirmwareRecordReader& operator=(const FirmwareRecordReader&) = delete;

    // Opens the file for reading from its start; false when it cannot be opened.
    bool Open(const wxString& path);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    // Lines read since the file was opened.
    unsigned GetLinesRead() const { return m_linesRead; }

    // Reads on to the next data line and converts it; after every line read
    // the counter advances and onLine is called. After the end record, or
    // after a syntax error, the same result comes again.
    Result Next(FlashRecord& record, const std::function<void()>& onLine = {});

    // The flash record of a valid data line (S1, S2, S3): the address of its
    // 2, 3 or 4 address bytes, the data bytes at the front of a record of 0xFF
    // bytes, the length the number of data bytes rounded up to a multiple of
    // 16. False for any other line.
    static bool Convert(const std::string& line, FlashRecord& record);

    // The version word of the image's firmware information block: "MVXF" at
    // 0x100 and the word behind it (low byte first), as the drive's flash
    // holds them once every record up to the end record is written (a later
    // record overwrites an earlier one, its padding included). False when the
    // file cannot be read to its end record or the block is not there.
    static bool ReadInformationWord(const wxString& path, uint16_t& word);

private:
    std::FILE* m_file = nullptr;
    unsigned m_linesRead = 0;
    int m_ended = -1;
};
