// Binds the RPN calculator's variables to a parameter set: a variable name is
// a value id (decimal, "0x" hexadecimal or "0" octal), optionally followed by
// a colon and a property key ("value" without one); the calculator reads and
// writes that property through the set. Must not outlive its set; its
// variable list only grows.
#pragma once
#include "common.wx/formulas/rpncalcvar.h"

#include <wx/string.h>

#include <vector>

namespace kqx
{
class ParameterObjectVector;

class ParameterObjectRPNCalcVar : public kq::RPNCalcVar
{
public:
    explicit ParameterObjectRPNCalcVar(ParameterObjectVector& vector);

    // Adds (id, key) under a new index, also for a name added before; -1,
    // adding nothing, when the id part is not a complete number. The name is UTF-8.
    int32_t GetVariableIndex(const char* name) override;
    // 0.0 past the end or for an absent parameter.
    double GetVariableValue(uint32_t index) override;
    // Stores a "double" with mode CreateOrSet; false past the end or for an
    // absent parameter (nothing is created).
    bool SetVariableValue(uint32_t index, double value) override;
    // The variable's id, 0 past the end.
    uint32_t GetParameterIdAt(uint32_t index) const;

private:
    struct Variable
    {
        uint32_t id;
        wxString key;
    };

    ParameterObjectVector& m_vector;
    std::vector<Variable> m_variables;
};
}
