/*
 * Holds a number in its own type behind a virtual interface. The factory function fixes the held
 * kind and the called method fixes the argument's kind, so both types are known at compile time
 * where CompareNumbers is called.
 */
#include "common.wx/values/numbercomparator.h"

#include "common.wx/values/tolerance.h"

namespace kq
{
namespace
{
// One class serves the four kinds: the held kind picks the row of CompareNumbers.
template <typename T>
class HeldNumberComparator final : public NumberComparator
{
public:
    explicit HeldNumberComparator(T value) : m_value(value) {}
    // The held value goes first in all four methods; swapping the arguments would turn the sign of
    // the result.
    int CompareWithFloat(float other) const override { return CompareNumbers(m_value, other); }
    int CompareWithDouble(double other) const override { return CompareNumbers(m_value, other); }
    int CompareWithUInt64(uint64_t other) const override { return CompareNumbers(m_value, other); }
    int CompareWithInt64(int64_t other) const override { return CompareNumbers(m_value, other); }

private:
    // Kept as T, so an int64_t such as 9007199254740993 is not rounded by being stored as a
    // double.
    T m_value;
};

using DoubleComparator = HeldNumberComparator<double>;
using FloatComparator = HeldNumberComparator<float>;
using Int64Comparator = HeldNumberComparator<int64_t>;
using UInt64Comparator = HeldNumberComparator<uint64_t>;
}

// The caller owns the result.
std::unique_ptr<NumberComparator> NewDoubleComparator(double value)
{
    return std::make_unique<DoubleComparator>(value);
}

std::unique_ptr<NumberComparator> NewFloatComparator(float value)
{
    return std::make_unique<FloatComparator>(value);
}

std::unique_ptr<NumberComparator> NewInt64Comparator(int64_t value)
{
    return std::make_unique<Int64Comparator>(value);
}

std::unique_ptr<NumberComparator> NewUInt64Comparator(uint64_t value)
{
    return std::make_unique<UInt64Comparator>(value);
}
}
