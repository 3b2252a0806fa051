// One (x, y) pair of an XYPairArray and the visitor that walks the array.
#pragma once
#include <cstdint>

struct XYPair
{
    double x;
    double y;
};

class XYPairArrayVisitor
{
public:
    virtual ~XYPairArrayVisitor() = default;
    // Called for each pair in order; returns true to go on.
    virtual bool Visit(uint32_t index, uint32_t count, const XYPair& pair) = 0;
};
