// A bounded array of (x, y) pairs: pushing into a full array drops the oldest
// pair. Curves of the graph controls are kept in it.
#pragma once
#include "common.wx/scope/xypairarrayvisitor.h"

#include <cstdint>
#include <memory>

class XYPairArray
{
public:
    XYPairArray() = default;
    XYPairArray(const XYPairArray& other);
    XYPairArray& operator=(const XYPairArray& other);
    ~XYPairArray() = default;

    // Takes over the other's capacity and, when it has storage, a copy of it.
    void Assign(const XYPairArray& other);
    // Frees the storage; the capacity stays.
    void Clear();
    void SetCapacity(uint32_t capacity);
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetCount() const { return m_count; }

    // Appends; a full array drops its oldest pair first. False for capacity 0.
    bool Push(double x, double y);
    // Inserts at index 0; a full array refuses (refuseWhenFull) or drops its newest pair.
    bool PushFront(double x, double y, bool refuseWhenFull);

    // The pair at i, null beyond the count.
    const XYPair* At(uint32_t i) const;
    bool Get(uint32_t i, double& x, double& y) const;
    double GetX(uint32_t i, double fallback) const;
    double GetY(uint32_t i, double fallback) const;
    // x * factor + offset, or the fallback beyond the count.
    double GetXScaled(uint32_t i, double factor, double offset, double fallback) const;
    double GetYScaled(uint32_t i, double factor, double offset, double fallback) const;
    // i == count appends, i < count overwrites.
    bool Set(uint32_t i, double x, double y);
    bool SetX(uint32_t i, double value);
    bool SetY(uint32_t i, double value);

    double MaxX(double fallback) const;
    double MinX(double fallback) const;
    double MaxY(double fallback) const;
    double MinY(double fallback) const;
    // The mean over the indices start to end (end lowered to count - 1).
    double MeanX(uint32_t start, uint32_t end, double fallback) const;
    double MeanY(uint32_t start, uint32_t end, double fallback) const;

    void Offset(double dx, double dy);
    void Scale(double fx, double fy);
    // Visits every pair; false when there is none or the visitor stopped the walk.
    bool ForEach(XYPairArrayVisitor& visitor) const;
    void SortByX();
    void SortByY();

    void Swap(XYPairArray& other);
    // Swaps, then clears the other.
    void TakeOver(XYPairArray& other);

private:
    bool EnsureStorage();
    template <typename Pick, typename Better>
    double Extreme(Pick pick, Better better, double fallback) const;
    template <typename Pick>
    double Mean(Pick pick, uint32_t start, uint32_t end, double fallback) const;

    std::unique_ptr<XYPair[]> m_pairs;
    uint32_t m_capacity = 256;
    uint32_t m_count = 0;
};
