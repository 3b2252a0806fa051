/*
 * Runs small stack programs, written as steps separated by bars, through RPNCalc and checks their
 * results, error places and text form. Parse turns the text into steps and resolves variable names
 * to indices, which Evaluate later uses, so both need the same variables object. Variables is a
 * simple store that plays this part, and a SplineTableSet supplies the tables for the spline step.
 * Steps and registers stay in the calculator between calls, which is why most tests start with a
 * fresh one.
 */
#include <gtest/gtest.h>

#include "common.wx/formulas/rpncalc.h"
#include "common.wx/formulas/rpncalcvar.h"
#include "common.wx/formulas/splinetableset.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace
{
const double NaN = std::numeric_limits<double>::quiet_NaN();

void ExpectSame(double expected, double actual)
{
    // NaN is unequal even to itself, so an ordinary comparison could not confirm it.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_DOUBLE_EQ(expected, actual);
}

// Named variables with values; names get indices in the order they are asked for.
class Variables : public kq::RPNCalcVar
{
public:
    // A name asked for the first time is created with the value 0, so looking one up does not fail
    // here. The three containers grow together, which keeps an index valid in both vectors.
    std::int32_t GetVariableIndex(const char* name) override
    {
        auto found = m_indices.find(name);
        if (found != m_indices.end())
            return found->second;
        const auto index = std::int32_t(m_names.size());
        m_indices[name] = index;
        m_names.push_back(name);
        m_values.push_back(0.0);
        return index;
    }
    double GetVariableValue(std::uint32_t index) override { return index < m_values.size() ? m_values[index] : 0.0; }
    bool SetVariableValue(std::uint32_t index, double value) override
    {
        // The name "readonly" exists to refuse writes, so that a test can make a popvar step fail.
        if (index >= m_values.size() || m_names[index] == "readonly")
            return false;
        m_values[index] = value;
        return true;
    }
    bool GetVariableName(std::uint32_t index, char* buffer, std::size_t size) override
    {
        // The size includes the terminating zero, so a name as long as the buffer is refused too;
        // strcpy below depends on this.
        if (index >= m_names.size() || m_names[index].size() >= size)
            return false;
        std::strcpy(buffer, m_names[index].c_str());
        return true;
    }

    // Creates the variable if needed. The reference points into a vector, so it must be used
    // before another new name makes the vector grow.
    double& operator[](const std::string& name) { return m_values[std::size_t(GetVariableIndex(name.c_str()))]; }
    std::uint32_t IndexOf(const std::string& name) { return std::uint32_t(GetVariableIndex(name.c_str())); }

private:
    std::map<std::string, std::int32_t> m_indices;
    std::vector<std::string> m_names;
    std::vector<double> m_values;
};

std::string Text(const RPNCalc& calc, kq::RPNCalcVar* variables = nullptr)
{
    char buffer[1024];
    EXPECT_TRUE(calc.ToString(buffer, sizeof buffer, variables, "|"));
    return buffer;
}
}

TEST(RPNCalc, ProgramsParseAndEvaluate)
{
    struct Case
    {
        const char* text;
        double result;
    };
    // The operand pushed first is the left one: 5 and 2 give 3 for minus, and -3 after a swap. A
    // failing step ends the program with the error value, which is 0 until an errorvalue step sets
    // it. The ret and call steps end with it as well, even with a number on the stack. A NaN from
    // arithmetic is an ordinary result and not the error value. Registers run from 0 to 31, so 32
    // fails.
    const Case cases[] = {
        { "push 1|push 2|+", 3.0 },
        { "PUSH 1 | push 2 | +", 3.0 },
        { "  push 1|  push 2  |+  |", 3.0 },
        { "", 0.0 },
        { "push 1|;comment|push 2|+", 3.0 },
        { ";only a comment", 0.0 },
        { "push 1|||push 2|+", 3.0 },
        // The error value answers for a failing step and for an empty stack.
        { "errorvalue -1|pop", -1.0 },
        { "pop", 0.0 },
        { "errorvalue 4|push 1|+", 4.0 },
        { "errorvalue 4|push 1|swap", 4.0 },
        { "errorvalue 4|sqrt", 4.0 },
        { "errorvalue 4|push 1|push 2|clearstack", 4.0 },
        { "push 2|ret|push 5", 0.0 },
        { "errorvalue 6|push 2|call 1|push 5", 6.0 },
        // Arithmetic; failed runtime functions and division by nearly zero give NaN.
        { "push 5|push 2|-", 3.0 },
        { "push 5|push 2|swap|-", -3.0 },
        { "push 6|push 3|/", 2.0 },
        { "push 6|push 3|*", 18.0 },
        { "push 1|push 0|/", NaN },
        { "push 1|push 1e-39|/", NaN },
        { "push 4|inv", 0.25 },
        { "push 0|inv", NaN },
        { "push -1|sqrt", NaN },
        { "push 0|ln", NaN },
        { "push -1|log", NaN },
        { "push 1000|exp", NaN },
        { "push 100|log", 2.0 },
        { "push 1|exp|ln", 1.0 },
        { "push 2|push 10|pow", 1024.0 },
        { "push -3|abs", 3.0 },
        { "push 3|sqr", 9.0 },
        { "push 9|sqrt", 3.0 },
        { "pi|cos", -1.0 },
        { "push 0|sin|push 0|tan|+", 0.0 },
        { "e", 2.718281828459045 },
        { "pi", 3.141592653589793 },
        // Registers.
        { "push 7|popreg 3|pushreg 3|pushreg 3|*", 49.0 },
        { "errorvalue 2|push 1|popreg 32", 2.0 },
        { "errorvalue 2|pushreg 32", 2.0 },
        { "errorvalue 2|pushreg 4294967296", 2.0 },
        { "errorvalue 3|popreg 5", 3.0 },
        // A keyword without its number takes 0.
        { "push|errorvalue 9", 0.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Parse appends to the steps already there, so each case needs its own calculator.
        RPNCalc calc;
        ASSERT_TRUE(calc.Parse(c.text, nullptr));
        ExpectSame(c.result, calc.Evaluate(nullptr, nullptr));
    }
}

TEST(RPNCalc, SyntaxErrorsTellSegmentAndOffset)
{
    struct Case
    {
        const char* text;
        std::int32_t token;
        std::int32_t offset;
    };
    // Segments and offsets both count from 1, and empty and comment segments count too: in "push
    // 1||xyz" the bad one is number 3. The offset is taken within the segment, leading blanks
    // included, so "bar" after two blanks is at 3. In "push 1.5.5" it is the second point, at 9. A
    // comment must have a segment of its own, hence the error at the semicolon in the first case.
    const Case cases[] = {
        { "push 1 ;comment", 1, 8 },
        { "-5", 1, 2 },
        { "foo", 1, 1 },
        { "push 1|  bar 2", 2, 3 },
        { "push 1||xyz", 3, 1 },
        { "push 1|;note|push 2 x", 3, 8 },
        { "push 1.5.5", 1, 9 },
        { "pushreg 3x", 1, 10 },
        { "pushvar a", 1, 9 }, // no variables to resolve the name
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        RPNCalc calc;
        EXPECT_FALSE(calc.Parse(c.text, nullptr));
        EXPECT_EQ(c.token, calc.GetErrorToken());
        EXPECT_EQ(c.offset, calc.GetErrorOffset());
    }
    RPNCalc calc;
    // 0 means that no error has been met yet; a null text is reported at the very first place.
    EXPECT_EQ(0, calc.GetErrorToken());
    EXPECT_FALSE(calc.Parse(nullptr, nullptr));
    EXPECT_EQ(1, calc.GetErrorToken());
    EXPECT_EQ(1, calc.GetErrorOffset());
}

TEST(RPNCalc, StepsBeforeAnErrorStayAndLaterParsesAppend)
{
    RPNCalc calc;
    EXPECT_TRUE(calc.IsEmpty());
    EXPECT_FALSE(calc.Parse("push 1|push 2|bad|push 4", nullptr));
    // Parsing stops at the bad segment, so "push 4" was not added and the 2 is on top.
    EXPECT_DOUBLE_EQ(2.0, calc.Evaluate(nullptr, nullptr));
    // A successful parse keeps the last error's place.
    EXPECT_TRUE(calc.Parse("push 1", nullptr));
    // The return value of Parse, and not this number, tells whether the latest parse succeeded.
    EXPECT_EQ(3, calc.GetErrorToken());
    EXPECT_TRUE(calc.Parse("push 1", nullptr));
    // The bad segment left no step behind, and the separator follows the last step as well.
    EXPECT_EQ("push 1|push 2|push 1|push 1|", Text(calc));
    calc.Clear();
    EXPECT_TRUE(calc.IsEmpty());
}

TEST(RPNCalc, RegistersKeepTheirValuesBetweenEvaluations)
{
    RPNCalc calc;
    // Adds register 0, where SetInputValue puts its number, to a running sum in register 1. That
    // sum starts at 0, so the evaluations give 2.5 and then 5.0.
    ASSERT_TRUE(calc.Parse("pushreg 1|pushreg 0|+|popreg 1|pushreg 1", nullptr));
    EXPECT_TRUE(calc.SetInputValue(2.5));
    EXPECT_DOUBLE_EQ(2.5, calc.Evaluate(nullptr, nullptr));
    EXPECT_DOUBLE_EQ(5.0, calc.Evaluate(nullptr, nullptr));
    EXPECT_DOUBLE_EQ(5.0, calc.GetRegister(1, -1.0));
    // Register 32 does not exist, so the caller's default comes back.
    EXPECT_DOUBLE_EQ(-1.0, calc.GetRegister(32, -1.0));

    RPNCalc empty;
    ASSERT_TRUE(empty.Parse("popreg 5", nullptr));
    empty.Evaluate(nullptr, nullptr);
    // Popping from an empty stack still writes the register: it holds NaN now, neither its former
    // value nor the default of 0.
    EXPECT_TRUE(std::isnan(empty.GetRegister(5, 0.0)));
}

TEST(RPNCalc, VariablesAreReadAndWrittenThroughTheInterface)
{
    Variables variables;
    variables["a"] = 2.0;
    variables["b"] = 5.0;
    RPNCalc calc;
    // 2 times 5 is stored in c as 10, then read back and raised to 11. The extra blanks around b
    // are not part of its name.
    ASSERT_TRUE(calc.Parse("pushvar a|pushvar  b  |*|popvar c|pushvar c|push 1|+", &variables));
    EXPECT_DOUBLE_EQ(11.0, calc.Evaluate(&variables, nullptr));
    EXPECT_DOUBLE_EQ(10.0, variables["c"]);
    // Without the variables the first variable step fails.
    EXPECT_DOUBLE_EQ(0.0, calc.Evaluate(nullptr, nullptr));

    RPNCalc refused;
    // The refused write ends the program with the error value, so the 3 is not pushed.
    ASSERT_TRUE(refused.Parse("errorvalue -7|push 1|popvar readonly|push 3", &variables));
    EXPECT_DOUBLE_EQ(-7.0, refused.Evaluate(&variables, nullptr));

    // An empty stack hands NaN to the variable before the step fails.
    RPNCalc empty;
    ASSERT_TRUE(empty.Parse("popvar d", &variables));
    EXPECT_DOUBLE_EQ(0.0, empty.Evaluate(&variables, nullptr));
    EXPECT_TRUE(std::isnan(variables["d"]));
}

TEST(RPNCalc, ReadAndWrittenVariablesAreListedOnce)
{
    Variables variables;
    RPNCalc calc;
    ASSERT_TRUE(calc.Parse("pushvar a|pushvar a|pushvar b|popvar c|popvar a", &variables));
    std::vector<std::uint32_t> read;
    // The indices are added to the caller's vector, and the result counts only the new ones. A
    // second call with the same vector therefore returns 0.
    EXPECT_EQ(2u, calc.GetReadVariables(read));
    EXPECT_EQ((std::vector<std::uint32_t>{ variables.IndexOf("a"), variables.IndexOf("b") }), read);
    EXPECT_EQ(0u, calc.GetReadVariables(read));
    // Starting with a already in the list leaves only c to add, after what was there.
    std::vector<std::uint32_t> written{ variables.IndexOf("a") };
    EXPECT_EQ(1u, calc.GetWrittenVariables(written));
    EXPECT_EQ((std::vector<std::uint32_t>{ variables.IndexOf("a"), variables.IndexOf("c") }), written);
}

TEST(RPNCalc, VariableNameBeyondTheLimitIsASyntaxError)
{
    Variables variables;
    const std::string longest(RPNCalc::MaxNameLength, 'v');
    RPNCalc calc;
    // The blank after the name does not count towards its length.
    EXPECT_TRUE(calc.Parse(("pushvar " + longest + " |push 1").c_str(), &variables));
    const std::string tooLong = longest + "w";
    EXPECT_FALSE(calc.Parse(("push 2|pushvar " + tooLong + "|push 1").c_str(), &variables));
    EXPECT_EQ(2, calc.GetErrorToken());
    // "pushvar " takes 8 characters, so the name's 256th character is at 264, the first one beyond
    // the limit.
    EXPECT_EQ(8 + 256, calc.GetErrorOffset()); // at the name's 256th character
    std::vector<std::uint32_t> read;
    EXPECT_EQ(1u, calc.GetReadVariables(read)); // only the first program's variable
}

TEST(RPNCalc, SplineStepLooksUpATable)
{
    SplineTableSet splines;
    // Two points make a straight line of slope 2, so x = 5 gives 10.
    ASSERT_TRUE(splines.SetTable(3, "0;0|10;20"));
    struct Case
    {
        const char* text;
        const SplineTableSet* splines;
        double result;
    };
    // A set without any filled table is not the same as no set: the step works with this one, but
    // fails and gives the error value when the pointer is null. Table number 10 and an empty stack
    // fail in the same way.
    SplineTableSet none;
    const Case cases[] = {
        { "push 5|spline 3", &splines, 10.0 },
        { "push 5|spline 4", &splines, 0.0 }, // an empty table gives 0
        { "push 5|spline 3", &none, 0.0 },
        { "errorvalue 1|push 5|spline 10", &splines, 1.0 },
        { "errorvalue 1|push 5|spline 3", nullptr, 1.0 },
        { "errorvalue 1|spline 3", &splines, 1.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        RPNCalc calc;
        ASSERT_TRUE(calc.Parse(c.text, nullptr));
        EXPECT_DOUBLE_EQ(c.result, calc.Evaluate(nullptr, c.splines));
    }
}

TEST(RPNCalc, ToStringWritesTheProgramBack)
{
    Variables variables;
    RPNCalc calc;
    ASSERT_TRUE(calc.Parse("PUSH 1.5|pushreg 3|pushvar  speed |+|spline 2|errorvalue -1e-09|Call 7|sqrt|e", &variables));
    // The text comes back in a uniform shape: keywords in lower case and single blanks.
    EXPECT_EQ("push 1.5|pushreg 3|pushvar speed|+|spline 2|errorvalue -1e-09|call 7|sqrt|e|", Text(calc, &variables));
    // The steps hold only the variable's index, so without the variables its name is written as a
    // question mark.
    EXPECT_EQ("push 1.5|pushreg 3|pushvar ?|+|spline 2|errorvalue -1e-09|call 7|sqrt|e|", Text(calc));

    // "push 1.5|" is 9 characters, which with the terminating zero fills the buffer exactly. The
    // next step does not fit, so the call returns false but leaves the whole steps written so far.
    char small[10];
    EXPECT_FALSE(calc.ToString(small, sizeof small, &variables, "|"));
    EXPECT_STREQ("push 1.5|", small);
    // A missing separator, a missing buffer and a size of 0 are each refused.
    EXPECT_FALSE(calc.ToString(small, sizeof small, &variables, nullptr));
    EXPECT_FALSE(calc.ToString(nullptr, 10, &variables, "|"));
    EXPECT_FALSE(calc.ToString(small, 0, &variables, "|"));
}
