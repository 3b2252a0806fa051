// A number of any kind that compares itself with numbers of any kind by the
// rules of CompareNumbers (tolerance.h). Used to compare typed values of mixed kinds.
#pragma once
#include <cstdint>
#include <memory>

namespace kq
{
class NumberComparator
{
public:
    virtual ~NumberComparator() = default;
    // Sign of the held value minus the argument; NotComparable when NaN takes part.
    virtual int CompareWithFloat(float other) const = 0;
    virtual int CompareWithDouble(double other) const = 0;
    virtual int CompareWithUInt64(uint64_t other) const = 0;
    virtual int CompareWithInt64(int64_t other) const = 0;
};

std::unique_ptr<NumberComparator> NewDoubleComparator(double value);
std::unique_ptr<NumberComparator> NewFloatComparator(float value);
std::unique_ptr<NumberComparator> NewInt64Comparator(int64_t value);
std::unique_ptr<NumberComparator> NewUInt64Comparator(uint64_t value);
}
