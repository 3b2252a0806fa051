// The variables that a formula of the RPN calculator reads and writes. Callers
// implement it; the base class has no variables.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kq
{
class RPNCalcVar
{
public:
    virtual ~RPNCalcVar() = default;
    // The index under which the calculator refers to the named variable.
    virtual std::int32_t GetVariableIndex(const char* name);
    virtual double GetVariableValue(std::uint32_t index);
    // True when the value was stored.
    virtual bool SetVariableValue(std::uint32_t index, double value);
    // True when the name (terminated, cut to the buffer) was written.
    virtual bool GetVariableName(std::uint32_t index, char* buffer, std::size_t size);
};
}
