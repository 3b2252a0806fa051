/*
 * Compiles reverse Polish text into numbered steps and interprets them on a stack of doubles.
 * Parse matches each segment against one keyword table and appends a step; Evaluate feeds the
 * steps in order to a fresh Machine and stops at the first that returns false. Stack and error
 * value last for one evaluation, while the registers belong to the calculator and carry over.
 * Variables are resolved to indices while parsing, so evaluation needs an object that numbers them
 * the same way.
 */
#include "common.wx/formulas/rpncalc.h"

#include "common.wx/values/floatingpoint.h"
#include "common.wx/values/numberparse.h"
#include "common.wx/text/narrowtext.h"
#include "common.wx/formulas/rpncalcvar.h"
#include "common.wx/formulas/splinetableset.h"
#include "common.wx/values/tolerance.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
// RPNStep::code holds these numbers, and parsing, running and printing meet only through them. A
// new operation needs a value here, a row in Keywords and a case in Machine::Run.
enum Code : std::uint32_t
{
    ClearStack = 0,
    Abs = 1,
    Add = 2,
    Call = 3,
    Cos = 4,
    Divide = 5,
    ErrorValue = 6,
    Exp = 7,
    Invert = 8,
    Log = 9,
    Ln = 10,
    Multiply = 11,
    Pop = 12,
    PopReg = 13,
    PopVar = 14,
    Pow = 15,
    Push = 16,
    PushVar = 17,
    PushReg = 18,
    Pi = 19,
    E = 20,
    Ret = 21,
    Subtract = 22,
    Sin = 23,
    Square = 24,
    Sqrt = 25,
    Swap = 26,
    Tan = 27,
    Spline = 28
};

enum class Argument
{
    None,
    Number,
    Unsigned,
    Variable
};

struct Keyword
{
    const char* text;
    Code code;
    Argument argument;
};

// In matching order: the first keyword that begins the segment wins, so the
// longer of two keywords with the same start comes first.
const Keyword Keywords[] = {
    { "clearstack", ClearStack, Argument::None },
    { "abs", Abs, Argument::None },
    { "+", Add, Argument::None },
    { "call", Call, Argument::Unsigned },
    { "cos", Cos, Argument::None },
    { "/", Divide, Argument::None },
    { "errorvalue", ErrorValue, Argument::Number },
    { "exp", Exp, Argument::None },
    { "inv", Invert, Argument::None },
    { "log", Log, Argument::None },
    { "ln", Ln, Argument::None },
    { "*", Multiply, Argument::None },
    { "popreg", PopReg, Argument::Unsigned },
    { "popvar", PopVar, Argument::Variable },
    { "pop", Pop, Argument::None },
    { "pow", Pow, Argument::None },
    { "pushvar", PushVar, Argument::Variable },
    { "pushreg", PushReg, Argument::Unsigned },
    { "push", Push, Argument::Number },
    { "pi", Pi, Argument::None },
    { "e", E, Argument::None },
    { "ret", Ret, Argument::None },
    { "-", Subtract, Argument::None },
    { "sin", Sin, Argument::None },
    { "sqrt", Sqrt, Argument::None },
    { "sqr", Square, Argument::None },
    { "swap", Swap, Argument::None },
    { "tan", Tan, Argument::None },
    { "spline", Spline, Argument::Unsigned },
};
constexpr int KeywordCount = int(sizeof Keywords / sizeof Keywords[0]);

// The plain array that kq::KeywordIndex takes, built on first use. It keeps the order of Keywords,
// so the index found selects the matching row.
const char* const* KeywordTexts()
{
    static const std::array<const char*, KeywordCount> texts = [] {
        std::array<const char*, KeywordCount> list{};
        for (int i = 0; i < KeywordCount; ++i)
            list[i] = Keywords[i].text;
        return list;
    }();
    return texts.data();
}

const Keyword* KeywordOf(std::uint32_t code)
{
    for (const Keyword& keyword : Keywords)
    {
        if (keyword.code == code)
            return &keyword;
    }
    return nullptr;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A runtime-library function whose domain, pole or range error gives NaN.
double Checked(double (*function)(double), double x)
{
    // Library functions set errno but never clear it, so an old error would turn a good result
    // into NaN.
    errno = 0;
    const double result = function(x);
    return errno ? NaN : result;
}

double CheckedPow(double a, double b)
{
    errno = 0;
    const double result = std::pow(a, b);
    return errno ? NaN : result;
}

// A divisor within the float tolerance of zero counts as zero, so "/" and "inv" give NaN there and
// not a huge quotient.
bool IsNearlyZeroFloat(double x)
{
    return kq::IsNearlyZero(x, kq::FloatTolerance.relative, kq::FloatTolerance.absolute);
}

// A number with "." as the decimal point whatever the thread's locale; 0 and
// no characters read when there is none.
double ReadNumber(const char*& p)
{
    return kq::ParseCDouble(p, p);
}

// A decimal number, saturated at the 32-bit maximum.
std::uint32_t ReadUnsigned(const char*& p)
{
    char* end = nullptr;
    // Without digits the value is 0 and p stays where it was. Saturating keeps an oversized number
    // out of range: 4294967296 cut to 32 bits would become register 0, but as 4294967295 it fails
    // the check in Machine::Run.
    const unsigned long long value = std::strtoull(p, &end, 10);
    p = end;
    return std::uint32_t(std::min<unsigned long long>(value, UINT32_MAX));
}

// Runs one step on the stack; false when the step fails or ends the run.
class Machine
{
public:
    Machine(std::size_t depth, double* registers, kq::RPNCalcVar* variables, const SplineTableSet* splines)
        : m_registers(registers), m_variables(variables), m_splines(splines)
    {
        // A step pushes at most one value, so the number of steps bounds the depth and the stack
        // does not reallocate during a run.
        m_stack.reserve(depth);
    }

    bool Run(const RPNStep& step);
    double Result() const { return m_stack.empty() ? m_errorValue : m_stack.back(); }
    double GetErrorValue() const { return m_errorValue; }

private:
    bool Unary(double (*operation)(double));
    bool Binary(double (*operation)(double, double));
    bool PushValue(double value)
    {
        m_stack.push_back(value);
        return true;
    }

    std::vector<double> m_stack;
    // Starts at 0 for each run, so a failure before the first "errorvalue" step yields 0.
    double m_errorValue = 0.0;
    // Points at the calculator's own registers, so what a run stored stays even when a later step
    // fails.
    double* m_registers;
    kq::RPNCalcVar* m_variables;
    const SplineTableSet* m_splines;
};

bool Machine::Unary(double (*operation)(double))
{
    if (m_stack.empty())
        return false;
    m_stack.back() = operation(m_stack.back());
    return true;
}

// The top is the right operand and the value below it the left: "push 6|push 2|-" computes 6 - 2
// and leaves 4. With fewer than two values the stack is left untouched.
bool Machine::Binary(double (*operation)(double, double))
{
    if (m_stack.size() < 2)
        return false;
    const double b = m_stack.back();
    m_stack.pop_back();
    m_stack.back() = operation(m_stack.back(), b);
    return true;
}

// False makes Evaluate return the error value at once, so "push 1|ret" yields the error value and
// not 1. A zero divisor or a domain error is no failure in this sense: it leaves NaN on the stack
// and the run goes on.
bool Machine::Run(const RPNStep& step)
{
    const std::uint32_t n = step.argument;
    switch (step.code)
    {
    case ClearStack:
        m_stack.clear();
        return true;
    case Abs:
        return Unary([](double b) { return kq::AbsBits(b); });
    case Add:
        return Binary([](double a, double b) { return a + b; });
    case Cos:
        return Unary([](double b) { return Checked(std::cos, b); });
    case Divide:
        return Binary([](double a, double b) { return IsNearlyZeroFloat(b) ? NaN : a / b; });
    case ErrorValue:
        m_errorValue = step.constant;
        return true;
    case Exp:
        return Unary([](double b) { return Checked(std::exp, b); });
    case Invert:
        return Unary([](double b) { return IsNearlyZeroFloat(b) ? NaN : 1.0 / b; });
    case Log:
        return Unary([](double b) { return Checked(std::log10, b); });
    case Ln:
        return Unary([](double b) { return Checked(std::log, b); });
    case Multiply:
        return Binary([](double a, double b) { return a * b; });
    case Pop:
        if (m_stack.empty())
            return false;
        m_stack.pop_back();
        return true;
    case PopReg:
        if (n >= RPNCalc::RegisterCount)
            return false;
        // An empty stack still overwrites the register, with NaN, before the run fails, so no
        // value from an earlier evaluation remains in it.
        m_registers[n] = m_stack.empty() ? NaN : m_stack.back();
        if (m_stack.empty())
            return false;
        m_stack.pop_back();
        return true;
    case PopVar:
        // The value is offered to the variables before it is popped, and a refusal ends the run.
        // As with "popreg", an empty stack hands over NaN first and fails afterwards.
        if (!m_variables || !m_variables->SetVariableValue(n, m_stack.empty() ? NaN : m_stack.back()))
            return false;
        if (m_stack.empty())
            return false;
        m_stack.pop_back();
        return true;
    case Pow:
        return Binary(CheckedPow);
    case Push:
        return PushValue(step.constant);
    case PushVar:
        return m_variables && PushValue(m_variables->GetVariableValue(n));
    // The number is checked here and not while parsing: "pushreg 32" compiles but fails when run,
    // 31 being the last register.
    case PushReg:
        return n < RPNCalc::RegisterCount && PushValue(m_registers[n]);
    case Pi:
        return PushValue(3.141592653589793);
    case E:
        return PushValue(2.718281828459045);
    case Subtract:
        return Binary([](double a, double b) { return a - b; });
    case Sin:
        return Unary([](double b) { return Checked(std::sin, b); });
    case Square:
        return Unary([](double b) { return b * b; });
    case Sqrt:
        return Unary([](double b) { return Checked(std::sqrt, b); });
    case Swap:
        if (m_stack.size() < 2)
            return false;
        std::swap(m_stack[m_stack.size() - 1], m_stack[m_stack.size() - 2]);
        return true;
    case Tan:
        return Unary([](double b) { return Checked(std::tan, b); });
    case Spline:
        if (!m_splines || m_stack.empty() || n >= SplineTableSet::TableCount)
            return false;
        m_stack.back() = m_splines->Evaluate(n, m_stack.back(), 0.0);
        return true;
    default: // "call", "ret" and codes without an operation end the run
        return false;
    }
}
}

// Returns false so that Parse can record the place and leave in one statement. An error at the
// third character of the segment gives offset 3.
bool RPNCalc::Fail(std::int32_t token, const char* segment, const char* position)
{
    m_errorToken = token;
    m_errorOffset = std::int32_t(position - segment) + 1;
    return false;
}

bool RPNCalc::Parse(const char* text, kq::RPNCalcVar* variables)
{
    if (!text)
    {
        m_errorToken = 1;
        m_errorOffset = 1;
        return false;
    }
    const char* segment = text;
    for (std::int32_t token = 1;; ++token)
    {
        const char* p = kq::SkipToToken(segment);
        if (!*p)
            return true;
        // An empty segment, or one that begins with ";", adds no step but still counts in the
        // token number, because continue runs the loop's increment.
        if (*p == '|' || *p == ';')
        {
            segment = kq::SkipPastSeparator(p);
            continue;
        }
        const char* end = nullptr;
        const int index = kq::KeywordIndex(p, KeywordTexts(), KeywordCount, &end);
        if (index < 0)
            return Fail(token, segment, p);
        const Keyword& keyword = Keywords[index];
        RPNStep step;
        step.code = keyword.code;
        p = kq::SkipToToken(end);
        switch (keyword.argument)
        {
        case Argument::None:
            break;
        case Argument::Number:
            // Without a number the constant is 0: "push" alone pushes 0, while "push x" fails at
            // the x in the check after the switch.
            step.constant = ReadNumber(p);
            break;
        case Argument::Unsigned:
            step.argument = ReadUnsigned(p);
            break;
        case Argument::Variable:
        {
            if (!variables)
                return Fail(token, segment, p);
            char name[kq::TokenBufferSize];
            const char* after = kq::ReadToken(p, name);
            // A name beyond the limit is an error, not a cut name.
            if (!after)
                return Fail(token, segment, p + MaxNameLength);
            step.argument = std::uint32_t(variables->GetVariableIndex(name));
            p = after;
            break;
        }
        }
        // The step is appended before the rest of its segment is checked, so "push 1 2" fails but
        // leaves its push in the program.
        m_program.push_back(step);
        p = kq::SkipToToken(p);
        if (*p && *p != '|')
            return Fail(token, segment, p);
        segment = kq::SkipPastSeparator(p);
    }
}

// Either pointer may be null as long as no step needs it; a "pushvar", "popvar" or "spline" step
// then fails the run.
double RPNCalc::Evaluate(kq::RPNCalcVar* variables, const SplineTableSet* splines)
{
    Machine machine(m_program.size(), m_registers.data(), variables, splines);
    for (const RPNStep& step : m_program)
    {
        if (!machine.Run(step))
            return machine.GetErrorValue();
    }
    return machine.Result();
}

// The input shares register 0 with the program, and a "popreg 0" step overwrites it, so set it
// again before the next evaluation of such a program.
bool RPNCalc::SetInputValue(double value)
{
    m_registers[0] = value;
    return true;
}

double RPNCalc::GetRegister(std::uint32_t n, double defaultValue) const
{
    return n < RegisterCount ? m_registers[n] : defaultValue;
}

// The search also covers what the caller's list already held. With 3 in the list, steps for 3, 5
// and 5 append a single 5 and return 1.
std::size_t RPNCalc::CollectVariables(std::uint32_t code, std::vector<std::uint32_t>& list) const
{
    std::size_t appended = 0;
    for (const RPNStep& step : m_program)
    {
        if (step.code == code && std::find(list.begin(), list.end(), step.argument) == list.end())
        {
            list.push_back(step.argument);
            ++appended;
        }
    }
    return appended;
}

std::size_t RPNCalc::GetReadVariables(std::vector<std::uint32_t>& list) const
{
    return CollectVariables(PushVar, list);
}

std::size_t RPNCalc::GetWrittenVariables(std::vector<std::uint32_t>& list) const
{
    return CollectVariables(PopVar, list);
}

bool RPNCalc::ToString(char* buffer, std::size_t size, kq::RPNCalcVar* variables, const char* separator) const
{
    if (!buffer || size == 0 || !separator)
        return false;
    *buffer = 0;
    bool whole = true;
    for (const RPNStep& step : m_program)
    {
        const Keyword* keyword = KeywordOf(step.code);
        char argument[kq::TokenBufferSize + 1] = "";
        switch (keyword ? keyword->argument : Argument::None)
        {
        case Argument::None:
            break;
        case Argument::Number:
            // "%g" keeps six significant digits, so a constant of 0.12345678 is written as
            // 0.123457 and parsing the text again gives a slightly different step.
            std::snprintf(argument, sizeof argument, " %g", step.constant);
            break;
        case Argument::Unsigned:
            std::snprintf(argument, sizeof argument, " %u", unsigned(step.argument));
            break;
        case Argument::Variable:
        {
            char name[kq::TokenBufferSize];
            const bool named = variables && variables->GetVariableName(step.argument, name, sizeof name);
            std::snprintf(argument, sizeof argument, " %s", named ? name : "?");
            break;
        }
        }
        // The append stands left of "&&" so that it runs even after an earlier one was cut; the
        // other way round, the first cut would skip all later ones.
        whole = kq::AppendBounded(buffer, size, keyword ? keyword->text : "?") && whole;
        whole = kq::AppendBounded(buffer, size, argument) && whole;
        whole = kq::AppendBounded(buffer, size, separator) && whole;
    }
    return whole;
}
