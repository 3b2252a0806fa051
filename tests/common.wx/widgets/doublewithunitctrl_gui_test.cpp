/*
 * Checks a number field with a unit, both through its popup editor with simulated keys and through
 * direct calls. The form puts the control in an active frame, gives it the focus and counts the
 * change and enter events that reach the panel. Enter() then plays one whole edit and hands back
 * the text the editor opened with. The keys go to whatever has the focus, so the form must be
 * active and focused before they are sent.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
// Looks the editor up by its window name at each call instead of keeping a pointer, since the
// window goes away when an edit ends. The result is null while no editor exists, so callers test
// it first.
kqx::TextEditWithUnitPopupWindow* DoubleEditor()
{
    return wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                         kqx::TextEditWithUnitPopupWindow);
}

struct DoubleForm
{
    explicit DoubleForm(const kq::PropertyMap& settings)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "double", wxPoint(160, 160), wxSize(320, 160));
        auto* panel = new wxPanel(frame);
        control = new kqx::DoubleWithUnitCtrl(panel, 6120, wxString(), "V", settings, wxDefaultPosition,
                                              wxSize(150, -1), wxTE_PROCESS_ENTER);
        control->Move(10, 10);
        // Command events climb from the control to its parent, so the panel can count them. The
        // handlers capture this, so the form must stay where it was built until the frame is gone.
        panel->Bind(EVT_TEXTWITHUNIT_CHANGED, [this](wxCommandEvent&) { ++changed; });
        panel->Bind(EVT_TEXTWITHUNIT_ENTER, [this](wxCommandEvent&) { ++entered; });
        activated = kqtest::ActivateAndWait(frame);
        control->SetFocus();
        kqtest::RunEventsUntil([this] { return wxWindow::FindFocus() == control; });
    }
    ~DoubleForm()
    {
        // An editor left open by a failed test is cancelled while its control still exists.
        // Destroy() on a frame only queues the deletion, so the last flush lets it happen while
        // the counters are still there.
        if (DoubleEditor())
            DoubleEditor()->Cancel();
        kqtest::FlushEvents();
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Opens the editor with F2, replaces its text and confirms it.
    wxString Enter(const wxString& text)
    {
        kqtest::PressKey(WXK_F2);
        kqtest::RunEventsUntil([] { return DoubleEditor() && DoubleEditor()->IsActive(); });
        kqtest::FlushEvents();
        const wxString start = DoubleEditor() ? DoubleEditor()->GetTextCtrl()->GetValue() : "<none>";
        kqtest::TypeText(text);
        kqtest::PressKey(WXK_RETURN);
        // Either event will do, since confirming an unchanged number sends enter without a change.
        // The counters are not reset, so from the second call on a form only the closing of the
        // editor is really waited for.
        kqtest::RunEventsUntil([this] { return DoubleEditor() == nullptr && changed + entered > 0; });
        kqtest::FlushEvents();
        return start;
    }

    wxFrame* frame;
    kqx::DoubleWithUnitCtrl* control;
    int changed = 0;
    int entered = 0;
    bool activated = false;
};

TEST(DoubleWithUnitCtrl, ANewControlHasNoValueAndItsEditorStartsEmpty)
{
    // The braces matter: with round ones this line would declare a function.
    DoubleForm form{kq::PropertyMap()};
    ASSERT_TRUE(form.activated);
    // NaN stands for "no value". It is unequal even to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(form.control->GetValue()));
    EXPECT_EQ("", form.control->GetValueText());
    EXPECT_EQ("", form.Enter("12.5"));
    EXPECT_EQ(1, form.changed) << "any number replaces no value";
    EXPECT_DOUBLE_EQ(12.5, form.control->GetValue());
}

TEST(DoubleWithUnitCtrl, ThePrecisionShortensTheDisplayButTheEditorHasTheFullValue)
{
    kq::PropertyMap settings;
    settings.SetLong("prec", 2);
    DoubleForm form(settings);
    form.control->SetValue(1.23456);
    EXPECT_EQ("1.23", form.control->GetLabel());
    // SetValue keeps all decimals whatever the precision, so the editor opens on 1.23456 and not
    // on 1.23. Typing that same number must be compared with the held value before any shortening
    // to 1.23, or it would count as a change.
    EXPECT_EQ("1.23456", form.Enter("1.23456"));
    EXPECT_EQ(0, form.changed) << "the same value is no change";
    EXPECT_EQ(1, form.entered);
    kqtest::SaveScreenshot(form.frame, "doublewithunitctrl");
}

// A new number typed with more decimals than the field shows is taken as the
// field shows it, and the editor opens again on the number the field holds,
// all of it.
TEST(DoubleWithUnitCtrl, ANewNumberIsTakenAsTheFieldShowsItAndTheEditorOpensOnIt)
{
    struct Row
    {
        int decimals;
        const char* typed;
        double taken;
        const char* shown;
        const char* editor;
    };
    // With one decimal 45.123456 becomes 45.1, and with none 3.5 rounds to 4. The comma in
    // "-0,004" is a decimal separator, and the rounded zero must show no minus sign. With -1 the
    // number is held whole although the label shows 45.12346.
    for (const Row& row : {Row{1, "45.123456", 45.1, "45.1", "45.1"}, Row{1, "3.5111213", 3.5, "3.5", "3.5"},
                           Row{0, "3.5", 4.0, "4", "4"}, Row{2, "-0,004", 0.0, "0.00", "0"},
                           Row{-1, "45.123456", 45.123456, "45.12346", "45.123456"}})
    {
        kq::PropertyMap settings;
        settings.SetLong("prec", row.decimals);
        DoubleForm form(settings);
        ASSERT_TRUE(form.activated);
        // Differs from the number taken in each row, so the first entry always counts as a change.
        form.control->SetValue(50.0);
        form.Enter(row.typed);
        EXPECT_EQ(1, form.changed) << row.typed;
        // Compared exactly: the number taken must be the very double that the literal 45.1 gives,
        // without a remainder from rounding.
        EXPECT_EQ(row.taken, form.control->GetValue()) << row.typed;
        EXPECT_EQ(row.shown, form.control->GetLabel()) << row.typed;
        EXPECT_EQ(row.editor, form.Enter(row.editor)) << "the editor opens again on the number taken";
        EXPECT_EQ(1, form.changed) << "confirmed as it opened, it is no change";
        EXPECT_EQ(row.taken, form.control->GetValue()) << row.typed;
    }
}

TEST(DoubleWithUnitCtrl, AnEntryWithinTheToleranceIsNoChange)
{
    struct Row
    {
        double current;
        const char* typed;
        bool changed;
    };
    // Never shown: SetValueFromText is called directly and needs neither focus nor an editor.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "wide");
    for (const Row& row : {Row{100.0, "100.00000000000001", false}, Row{100.0, "100.0000001", true},
                           Row{0.0, "0", false}, Row{-3.0, "-3,5", true}})
    {
        auto* control = new kqx::DoubleWithUnitCtrl(frame, wxID_ANY, wxString(), "", kq::PropertyMap());
        control->SetValue(row.current);
        EXPECT_EQ(row.changed, control->SetValueFromText(row.typed)) << row.typed;
    }
    kq::PropertyMap wide;
    // One percent of 100 is 1, so 100.5 is still the same value, while 102 is 2 away and is taken.
    wide.SetDouble("epsilon_rel", 0.01);
    auto* control = new kqx::DoubleWithUnitCtrl(frame, wxID_ANY, wxString(), "", wide);
    control->SetValue(100.0);
    EXPECT_FALSE(control->SetValueFromText("100.5"));
    EXPECT_TRUE(control->SetValueFromText("102"));
    EXPECT_FALSE(control->SetValueFromText("abc")) << "no number changes nothing";
    EXPECT_DOUBLE_EQ(102.0, control->GetValue());
    EXPECT_EQ("102", control->GetLabel());
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST(DoubleWithUnitCtrl, TheValidatorAndHintFollowTheSettings)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "hint");
    kq::PropertyMap plain;
    plain.SetString("helptext", "Voltage");
    auto* control = new kqx::DoubleWithUnitCtrl(frame, wxID_ANY, wxString(), "V", plain);
    EXPECT_EQ("Voltage", control->GetHelpText()) << "default limits add no line";
    EXPECT_EQ(0, control->GetEditValidator().CheckText("1e300"));

    kq::PropertyMap limited = plain;
    limited.SetDouble("minvalue", 0.0);
    limited.SetDouble("maxvalue", 10.0);
    // Lies outside 0..10 on purpose. It is a single exception and does not widen the range: -1
    // passes while -0.5, though nearer to the minimum, is refused.
    limited.SetDouble("value_tolerable", -1.0);
    // Changes a control that already exists, so limits and hint must be renewed here and not just
    // read at construction. CheckText then answers 0 for accepted, 2 for below the minimum and 3
    // for above the maximum.
    control->SetSettings(limited, kq::CreateOrSet);
    kqx::TextValidator& validator = control->GetEditValidator();
    EXPECT_EQ(0, validator.CheckText("10"));
    EXPECT_EQ(3, validator.CheckText("10.5"));
    EXPECT_EQ(2, validator.CheckText("-0.5"));
    EXPECT_EQ(0, validator.CheckText("-1")) << "the tolerable value";
    EXPECT_TRUE(control->GetHelpText().StartsWith("Voltage\n"));
    EXPECT_TRUE(control->GetHelpText().Contains("10")) << control->GetHelpText();
    frame->Destroy();
    kqtest::FlushEvents();
}
}
