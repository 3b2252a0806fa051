// Small formulas in reverse Polish notation: "push 1|push 2|+". A program text
// is compiled once into steps; each evaluation runs them on a fresh stack of
// doubles against the caller's variables and spline tables. 32 registers keep
// their values between evaluations; register 0 is the input value.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class SplineTableSet;

namespace kq
{
class RPNCalcVar;
}

// One compiled step: the operation, its register, table or variable number,
// and its constant ("push", "errorvalue").
struct RPNStep
{
    std::uint32_t code = 0;
    std::uint32_t argument = 0;
    double constant = 0.0;
};

class RPNCalc
{
public:
    static constexpr std::uint32_t RegisterCount = 32;
    // Variable names of up to this many characters.
    static constexpr std::size_t MaxNameLength = 255;

    // Compiles a program text (segments separated by "|") and appends its steps;
    // numbers are read in the thread's locale (callers hold a C-locale guard).
    // The variables are needed for "pushvar" and "popvar". On a syntax error the
    // steps before it stay, the result is false and GetErrorToken and
    // GetErrorOffset tell where.
    bool Parse(const char* text, kq::RPNCalcVar* variables);
    // Runs the program: the top of the stack, or the program's error value when
    // a step fails or the stack ends empty.
    double Evaluate(kq::RPNCalcVar* variables, const SplineTableSet* splines);

    bool SetInputValue(double value);
    double GetRegister(std::uint32_t n, double defaultValue) const;
    bool IsEmpty() const { return m_program.empty(); }
    // Removes all steps; the registers keep their values.
    void Clear() { m_program.clear(); }
    // 1-based number of the segment and 1-based character offset within it of
    // the last syntax error; 0 before the first one.
    std::int32_t GetErrorToken() const { return m_errorToken; }
    std::int32_t GetErrorOffset() const { return m_errorOffset; }

    // Append the variable of every "pushvar" (read) or "popvar" (written) step
    // that the list lacks, in program order; return how many were appended.
    std::size_t GetReadVariables(std::vector<std::uint32_t>& list) const;
    std::size_t GetWrittenVariables(std::vector<std::uint32_t>& list) const;

    // Writes the program back as text, each step followed by the separator.
    // False for a null buffer, size 0 or a null separator, and when the text
    // had to be cut to fit the buffer.
    bool ToString(char* buffer, std::size_t size, kq::RPNCalcVar* variables, const char* separator) const;

private:
    bool Fail(std::int32_t token, const char* segment, const char* position);
    std::size_t CollectVariables(std::uint32_t code, std::vector<std::uint32_t>& list) const;

    std::int32_t m_errorOffset = 0;
    std::int32_t m_errorToken = 0;
    std::vector<RPNStep> m_program;
    std::array<double, RegisterCount> m_registers{};
};
