/*
 * Drives the validators through real windows: typed keys are filtered in a focused text control, a
 * failed Validate on the frame brings up a message box, and a disabled field counts as valid. The
 * tests build a Field around the validator they check, then set or type a text and look at the
 * control, the box or the result code.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/textvalidatordouble.h"
#include "common.wx/widgets/textvalidatorint.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace
{
// The frame is the parent of the panel and the panel that of the text control, so destroying the
// frame takes all three down; the pointers must not be used after that.
struct Field
{
    explicit Field(const kqx::TextValidator& validator)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "field", wxPoint(120, 120), wxSize(300, 120));
        panel = new wxPanel(frame);
        text = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10, 10), wxSize(200, -1), 0, validator);
    }
    ~Field()
    {
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // The control keeps a clone of the validator it was given, so this returns the clone and not
    // the object passed to the constructor.
    kqx::TextValidator* Validator() const { return dynamic_cast<kqx::TextValidator*>(text->GetValidator()); }

    wxFrame* frame;
    wxPanel* panel;
    wxTextCtrl* text;
};

TEST(TextValidatorWindow, RefusedKeysAreNotInserted)
{
    Field field{kqx::TextValidatorDouble()};
    ASSERT_TRUE(kqtest::ActivateAndWait(field.frame));
    field.text->SetFocus();
    // Focus may arrive only after some events have run, and keys typed before that would miss the
    // control.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == field.text; }));
    wxValidator::SuppressBellOnError(true);
    // The x and the a are dropped, while the comma, the e and the minus get through: "1x,5ae-3"
    // ends up as "1,5e-3".
    kqtest::TypeText("1x,5ae-3");
    wxValidator::SuppressBellOnError(false);
    EXPECT_EQ("1,5e-3", field.text->GetValue());
}

TEST(TextValidatorWindow, ValidateShowsTheFirstFailureInAnErrorBox)
{
    Field field{kqx::TextValidatorInt(0, 255)};
    // 0x100 is 256, one above the maximum; 0xFF further down is 255 and just fits.
    field.text->ChangeValue("0x100");
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_FALSE(field.frame->Validate());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("Value too large!\nThe largest value is 255.", boxes.Boxes()[0].message);
    EXPECT_EQ(0x20400u, boxes.Boxes()[0].style);

    field.text->ChangeValue("0xFF");
    EXPECT_TRUE(field.frame->Validate());
    // Still the one box from the failed check: a successful Validate adds none.
    EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST(TextValidatorWindow, ADisabledFieldCountsAsValid)
{
    Field field{kqx::TextValidatorInt(0, 255)};
    field.text->ChangeValue("abc");
    EXPECT_EQ(1, kqx::TextValidator::GetValidationResult(field.text));
    // Disabling the parent is enough, since a wxWindow counts as enabled only if its parents are
    // too. The text "abc" stays, and its result goes from 1 to 0.
    field.panel->Disable();
    EXPECT_EQ(0, kqx::TextValidator::GetValidationResult(field.text));
    EXPECT_EQ(0, field.Validator()->GetValidationResult());
}
}

TEST(TextValidatorWindow, AValueOutsideTheLimitsIsRefusedWithTheLimitItPassed)
{
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<kqx::TextValidator>()> make;
        const char* text;
        const char* message;
    } cases[] = {
        {"int too small", [] { return std::make_unique<kqx::TextValidatorInt>(5, 255); }, "3",
         "Value too small!\nThe smallest value is 5."},
        {"int too large", [] { return std::make_unique<kqx::TextValidatorInt>(5, 255); }, "300",
         "Value too large!\nThe largest value is 255."},
        {"double too small", [] { return std::make_unique<kqx::TextValidatorDouble>(0.1, 3600.0); }, "0.01",
         "Value too small!\nThe smallest value is 0.1."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The temporary validator lives until the end of this statement, by which time the control
        // has its clone.
        Field field{*c.make()};
        field.text->ChangeValue(c.text);
        kqtest::ExpectMessageBoxes boxes;
        EXPECT_FALSE(field.frame->Validate());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(c.message, boxes.Boxes()[0].message);
    }
}
