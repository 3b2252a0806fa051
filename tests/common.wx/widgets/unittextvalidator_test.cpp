/*
 * Checks how a validator with limits in one unit judges text typed with or without a unit. Each
 * row pairs a field with a typed text and the expected message. The test wraps the field's
 * validator in a UnitTextValidator, turns the result code into its message and repeats the check
 * on a clone. The limits apply to the value after conversion to the field's unit.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/textvalidatordouble.h"
#include "common.wx/widgets/textvalidatorint.h"
#include "common.wx/widgets/textvalidatorunsignedint.h"
#include "common.wx/widgets/unittextvalidator.h"

#include <memory>

namespace
{
// A field's validator with its limits, and the unit the field shows.
struct Field
{
    // Describes the field for the reader; the test does not use it.
    const char* what;
    // Shared, because the rows copy their Field and several rows use the same validator.
    std::shared_ptr<kqx::TextValidator> validator;
    const char* unit;
};

struct Row
{
    Field field;
    const char* typed;
    const char* message; // empty: valid
};

class UnitTextValidatorRows : public testing::TestWithParam<Row>
{
};

const Field Seconds{"double in s from 1 to 345600", std::make_shared<kqx::TextValidatorDouble>(1.0, 345600.0), "s"};
const Field Minutes{"double in min from 1/60 to 5760",
                    std::make_shared<kqx::TextValidatorDouble>(1.0 / 60, 5760.0), "min"};
const Field PerDiv{"double in A/div from 1e-6 to 5e8", std::make_shared<kqx::TextValidatorDouble>(1e-6, 5e8), "A/div"};
const Field Milliseconds{"int32 in ms from 0 to 1000", std::make_shared<kqx::TextValidatorInt>(0, 1000), "ms"};
const Field Hours{"uint32 in h up to 48", std::make_shared<kqx::TextValidatorUnsignedInt>(0u, 48u), "h"};

const char* const UnknownInSeconds = "Unknown unit!\nType the value in s, or in a unit that converts to it.";
}

TEST_P(UnitTextValidatorRows, ChecksTheValueInTheFieldsUnitAndNamesAnUnknownUnit)
{
    const Row& row = GetParam();
    const kqx::UnitTextValidator validator(*row.field.validator, row.field.unit);
    const int code = validator.CheckText(row.typed);
    // GetMessage is asked just for a failure code; a valid text counts as an empty message, to
    // match the rows.
    EXPECT_EQ(row.message, code == kqx::ValidationOk ? wxString() : validator.GetMessage(code));
    // A copy, as the editor's text field keeps, judges alike.
    const std::unique_ptr<wxObject> copy(validator.Clone());
    // Clone returns a new object as a wxObject pointer, so the caller owns it and must cast it
    // before checking.
    EXPECT_EQ(code, static_cast<kqx::TextValidator*>(copy.get())->CheckText(row.typed));
}

// "5 d" is 432000 s and exceeds 345600, while "0.5 s" is about 0.0083 min and falls below 1/60. "2
// d" is exactly 48 h, so the upper limit itself is valid. For the integer fields "0.5 s" passes as
// 500 ms, but "1.5 ms" is no whole number; a negative value in the unsigned field is an invalid
// number, not one too small.
INSTANTIATE_TEST_SUITE_P(
    Fields, UnitTextValidatorRows,
    testing::Values(Row{Seconds, "12 min", ""}, Row{Seconds, "-3", "Value too small!\nThe smallest value is 1."},
                    Row{Seconds, "0 s", "Value too small!\nThe smallest value is 1."},
                    Row{Seconds, "-3 s", "Value too small!\nThe smallest value is 1."},
                    Row{Seconds, "99999999", "Value too large!\nThe largest value is 345600."},
                    Row{Seconds, "5 d", "Value too large!\nThe largest value is 345600."},
                    Row{Seconds, "3 V", UnknownInSeconds}, Row{Seconds, "abc", "Invalid number!"},
                    Row{Seconds, "", "Invalid number!"},
                    Row{Minutes, "30 s", ""}, Row{Minutes, "0.5 s", "Value too small!\nThe smallest value is 0.0166667."},
                    Row{PerDiv, "500 mA", ""}, Row{PerDiv, "-3", "Value too small!\nThe smallest value is 1e-06."},
                    Row{PerDiv, "1e9", "Value too large!\nThe largest value is 5e+08."},
                    Row{PerDiv, "2 V", "Unknown unit!\nType the value in A/div, or in a unit that converts to it."},
                    Row{Milliseconds, "0.5 s", ""}, Row{Milliseconds, "2 s", "Value too large!\nThe largest value is 1000."},
                    Row{Milliseconds, "1.5", "Invalid number!"}, Row{Milliseconds, "1.5 ms", "Invalid number!"},
                    Row{Hours, "2 d", ""}, Row{Hours, "3 d", "Value too large!"},
                    Row{Hours, "-1 h", "Invalid number!"}),
    [](const testing::TestParamInfo<Row>& info) { return "Row" + std::to_string(info.index); });
