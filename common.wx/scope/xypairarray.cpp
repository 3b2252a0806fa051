/*
 * Keeps pairs in one block that is allocated at the first push and holds exactly m_capacity
 * elements. The count never exceeds the capacity and is 0 while there is no block, so a check
 * against the count also guards the pointer. Index 0 is the end that Push drops from when the
 * array is full, and the remaining pairs move up in memory to stay contiguous. Lookups, extremes
 * and means go through a few shared helpers that return the caller's fallback when there is
 * nothing to read.
 */
#include "common.wx/scope/xypairarray.h"

#include <algorithm>
#include <cstring>
#include <utility>

XYPairArray::XYPairArray(const XYPairArray& other)
{
    Assign(other);
}

XYPairArray& XYPairArray::operator=(const XYPairArray& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

void XYPairArray::Assign(const XYPairArray& other)
{
    if (this == &other)
        return;
    // The storage always matches the capacity, so a smaller one of ours never
    // stays behind a larger capacity taken over.
    m_pairs.reset();
    // Zeroed before the allocation, so that an exception from new leaves a valid empty array.
    m_count = 0;
    m_capacity = other.m_capacity;
    if (!other.m_pairs)
        return;
    m_pairs.reset(new XYPair[m_capacity]());
    std::copy(other.m_pairs.get(), other.m_pairs.get() + other.m_count, m_pairs.get());
    m_count = other.m_count;
}

void XYPairArray::Clear()
{
    m_pairs.reset();
    m_count = 0;
}

// Drops the pairs even when the capacity stays the same. The old block must go because its length
// would no longer match; the next push allocates the new one.
void XYPairArray::SetCapacity(uint32_t capacity)
{
    Clear();
    m_capacity = capacity;
}

// False only for capacity 0. A failed allocation throws instead.
bool XYPairArray::EnsureStorage()
{
    if (m_capacity == 0)
        return false;
    if (!m_pairs)
        m_pairs.reset(new XYPair[m_capacity]());
    return true;
}

bool XYPairArray::Push(double x, double y)
{
    if (!EnsureStorage())
        return false;
    if (m_count >= m_capacity)
    {
        // With capacity 3, pushing d into a, b, c leaves b, c, d. Each push into a full array
        // moves all the remaining pairs, so its cost grows with the capacity.
        std::memmove(m_pairs.get(), m_pairs.get() + 1, (m_count - 1) * sizeof(XYPair));
        --m_count;
    }
    m_pairs[m_count++] = XYPair{x, y};
    return true;
}

bool XYPairArray::PushFront(double x, double y, bool refuseWhenFull)
{
    if (!EnsureStorage())
        return false;
    if (m_count >= m_capacity)
    {
        if (refuseWhenFull)
            return false;
        // Lowering the count gives up the last pair and makes room for the shift: with capacity 3,
        // putting d in front of a, b, c leaves d, a, b.
        --m_count;
    }
    std::memmove(m_pairs.get() + 1, m_pairs.get(), m_count * sizeof(XYPair));
    m_pairs[0] = XYPair{x, y};
    ++m_count;
    return true;
}

// The pointer leads into the block, so it must not be kept across a push, a sort or anything that
// frees the storage.
const XYPair* XYPairArray::At(uint32_t i) const
{
    return i < m_count ? &m_pairs[i] : nullptr;
}

bool XYPairArray::Get(uint32_t i, double& x, double& y) const
{
    const XYPair* pair = At(i);
    if (!pair)
        return false;
    x = pair->x;
    y = pair->y;
    return true;
}

double XYPairArray::GetX(uint32_t i, double fallback) const
{
    const XYPair* pair = At(i);
    return pair ? pair->x : fallback;
}

double XYPairArray::GetY(uint32_t i, double fallback) const
{
    const XYPair* pair = At(i);
    return pair ? pair->y : fallback;
}

double XYPairArray::GetXScaled(uint32_t i, double factor, double offset, double fallback) const
{
    const XYPair* pair = At(i);
    return pair ? pair->x * factor + offset : fallback;
}

double XYPairArray::GetYScaled(uint32_t i, double factor, double offset, double fallback) const
{
    const XYPair* pair = At(i);
    return pair ? pair->y * factor + offset : fallback;
}

bool XYPairArray::Set(uint32_t i, double x, double y)
{
    // On a full array Push drops index 0 first, so the new pair ends up at i - 1: with capacity 3
    // and 3 pairs, Set(3, x, y) fills index 2.
    if (i == m_count)
        return Push(x, y);
    if (i > m_count)
        return false;
    m_pairs[i] = XYPair{x, y};
    return true;
}

bool XYPairArray::SetX(uint32_t i, double value)
{
    if (i >= m_count)
        return false;
    m_pairs[i].x = value;
    return true;
}

bool XYPairArray::SetY(uint32_t i, double value)
{
    if (i >= m_count)
        return false;
    m_pairs[i].y = value;
    return true;
}

// Pick selects the coordinate and better decides whether a value replaces the result so far.
template <typename Pick, typename Better>
double XYPairArray::Extreme(Pick pick, Better better, double fallback) const
{
    if (m_count == 0)
        return fallback;
    // Starting from a real value instead of 0 keeps the result right for curves entirely below or
    // above zero: the maximum of -5 and -2 is -2.
    double result = pick(m_pairs[0]);
    for (uint32_t i = 1; i < m_count; ++i)
    {
        if (better(pick(m_pairs[i]), result))
            result = pick(m_pairs[i]);
    }
    return result;
}

namespace
{
double PickX(const XYPair& pair)
{
    return pair.x;
}

double PickY(const XYPair& pair)
{
    return pair.y;
}

bool Greater(double a, double b)
{
    return a > b;
}

bool Less(double a, double b)
{
    return a < b;
}
}

double XYPairArray::MaxX(double fallback) const
{
    return Extreme(PickX, Greater, fallback);
}

double XYPairArray::MinX(double fallback) const
{
    return Extreme(PickX, Less, fallback);
}

double XYPairArray::MaxY(double fallback) const
{
    return Extreme(PickY, Greater, fallback);
}

double XYPairArray::MinY(double fallback) const
{
    return Extreme(PickY, Less, fallback);
}

template <typename Pick>
double XYPairArray::Mean(Pick pick, uint32_t start, uint32_t end, double fallback) const
{
    // Has to come before the next step, where m_count - 1 would wrap for an empty array.
    if (m_count == 0)
        return fallback;
    // Both ends are included. With 4 pairs, start 1 and end 99, end becomes 3 and three values are
    // averaged; a start of 4 or more gives the fallback.
    end = std::min(end, m_count - 1);
    if (end < start)
        return fallback;
    double sum = 0.0;
    for (uint32_t i = start; i <= end; ++i)
        sum += pick(m_pairs[i]);
    return sum / (end - start + 1);
}

double XYPairArray::MeanX(uint32_t start, uint32_t end, double fallback) const
{
    return Mean(PickX, start, end, fallback);
}

double XYPairArray::MeanY(uint32_t start, uint32_t end, double fallback) const
{
    return Mean(PickY, start, end, fallback);
}

void XYPairArray::Offset(double dx, double dy)
{
    for (uint32_t i = 0; i < m_count; ++i)
    {
        m_pairs[i].x += dx;
        m_pairs[i].y += dy;
    }
}

// Scales about zero, so the order with Offset matters: x = 2 gives 30 after an offset of 1 and a
// factor of 10, but 21 the other way round.
void XYPairArray::Scale(double fx, double fy)
{
    for (uint32_t i = 0; i < m_count; ++i)
    {
        m_pairs[i].x *= fx;
        m_pairs[i].y *= fy;
    }
}

// A visitor that returns false at the last pair also makes the result false, although every pair
// was visited.
bool XYPairArray::ForEach(XYPairArrayVisitor& visitor) const
{
    if (m_count == 0)
        return false;
    for (uint32_t i = 0; i < m_count; ++i)
    {
        if (!visitor.Visit(i, m_count, m_pairs[i]))
            return false;
    }
    return true;
}

// Pairs with equal x may change places, since std::sort is not stable. Afterwards index 0 is the
// smallest x, and that is what a push into a full array drops.
void XYPairArray::SortByX()
{
    std::sort(m_pairs.get(), m_pairs.get() + m_count,
              [](const XYPair& a, const XYPair& b) { return a.x < b.x; });
}

void XYPairArray::SortByY()
{
    std::sort(m_pairs.get(), m_pairs.get() + m_count,
              [](const XYPair& a, const XYPair& b) { return a.y < b.y; });
}

// Exchanges the blocks without copying a pair. The capacity has to travel with its block, whose
// length it states.
void XYPairArray::Swap(XYPairArray& other)
{
    std::swap(m_pairs, other.m_pairs);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_count, other.m_count);
}

// The other array is left empty with this one's former capacity, and the pairs held here before
// are freed.
void XYPairArray::TakeOver(XYPairArray& other)
{
    Swap(other);
    other.Clear();
}
