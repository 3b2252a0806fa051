// The answer of one read or write of a first-family drive as the reply events
// carry it to the GUI thread: the decoded data, the value id it belongs to, the
// result and which of several layouts the data holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct SpfAnswerRecord
{
    static constexpr size_t DataSize = 448;

    // A fresh record: data zero, id 0, result 1 (nothing done yet), variant 0.
    SpfAnswerRecord();
    void Clear();

    // Copies a record of the drive (or any plain value) to the start of the data.
    template <typename Record>
    void Store(const Record& record)
    {
        static_assert(std::is_trivially_copyable<Record>::value && sizeof(Record) <= DataSize,
                      "a plain record that fits the data block");
        std::memcpy(data, &record, sizeof(record));
    }
    // The plain value at the start of the data.
    template <typename Record>
    Record Load() const
    {
        static_assert(std::is_trivially_copyable<Record>::value && sizeof(Record) <= DataSize,
                      "a plain record that fits the data block");
        Record record;
        std::memcpy(&record, data, sizeof(record));
        return record;
    }

    uint8_t data[DataSize];
    uint32_t id;
    int32_t result;
    // For answers of two sizes: 1 the short form, 2 the full one.
    uint16_t variant;
};
