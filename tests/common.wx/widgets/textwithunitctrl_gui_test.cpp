#include <gtest/gtest.h>

#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/int32withunitctrl.h"
#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "common.wx/widgets/uint32withunitctrl.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/clipbrd.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
kqx::TextEditWithUnitPopupWindow* Editor()
{
    return wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                         kqx::TextEditWithUnitPopupWindow);
}

TEST(TextWithUnitCtrl, ShowsTheUnitWithBlanksAndBracketsAUnitThatStartsWithADigit)
{
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"V", " V "}, {"Hz", " Hz "}, {"1/min", " [1/min] "}, {"", " "}};
    for (const auto& [unit, shown] : rows)
        EXPECT_EQ(wxString(shown), kqx::TextWithUnitCtrl::MakeShownUnit(unit)) << unit;
}

// The field shows its whole text as a tooltip exactly when the text does
// not fit into nine tenths of the field, measured in the field's own font.
TEST(TextWithUnitCtrl, ATextWiderThanTheFieldIsItsTooltipAndOneThatFitsHasNone)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tooltip", wxPoint(150, 150), wxSize(400, 160));
    auto* control = new kqx::TextWithUnitCtrl(frame, wxID_ANY, wxString(), "V", kq::PropertyMap(), wxDefaultPosition,
                                              wxSize(120, -1));
    // A font of the field's own, larger than the window's: the edge case in
    // it would still fit in the window's font.
    wxFont big = frame->GetFont();
    big.SetPointSize(big.GetPointSize() * 2);
    control->SetFont(big);
    const wxString shownUnit = kqx::TextWithUnitCtrl::MakeShownUnit("V");
    wxString fits = "1";
    while (control->GetTextExtent(fits + "1" + shownUnit).GetWidth() <= 120 * 90 / 100)
        fits += "1";
    const wxString wider = fits + "1";
    struct Case
    {
        wxString value;
        wxString tooltip;
    };
    for (const Case& c : {Case{wider, wider + shownUnit}, Case{fits, wxString()}, Case{wider, wider + shownUnit}})
    {
        SCOPED_TRACE(c.value);
        control->SetLabel(c.value);
        EXPECT_EQ(c.tooltip, control->GetToolTipText());
    }
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST(TextWithUnitCtrl, AReadOnlyControlOpensNoEditorAndPostsNothingButReturnMovesTheFocus)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "readonly", wxPoint(150, 150), wxSize(300, 160));
    auto* panel = new wxPanel(frame);
    auto* control = new kqx::TextWithUnitCtrl(panel, 6100, "12", "V", kq::PropertyMap(), wxDefaultPosition,
                                              wxDefaultSize, wxTE_PROCESS_ENTER);
    auto* after = new wxTextCtrl(panel, wxID_ANY, "after");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(control, 0, wxALL, 8);
    sizer->Add(after, 0, wxALL, 8);
    panel->SetSizer(sizer);
    frame->Layout();
    std::vector<wxEventType> events;
    for (const wxEventTypeTag<wxCommandEvent>& type :
         {EVT_TEXTWITHUNIT_EDIT, EVT_TEXTWITHUNIT_ENTER, EVT_TEXTWITHUNIT_CHANGED, EVT_TEXTWITHUNIT_CANCEL})
        panel->Bind(type, [&events](wxCommandEvent& event) { events.push_back(event.GetEventType()); });
    control->SetReadOnly();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    control->SetFocus();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == control; }));

    EXPECT_FALSE(control->OpenPopupEditor("1", false));
    kqtest::PressKey(WXK_F2);
    kqtest::PressKey('5');
    EXPECT_EQ(nullptr, Editor());
    kqtest::PressKey(WXK_RETURN);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return wxWindow::FindFocus() == after; }));
    EXPECT_TRUE(events.empty());
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST(TextWithUnitCtrl, ADoubleClickOpensTheEditorWithTheValueSelected)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "dclick", wxPoint(150, 150), wxSize(300, 160));
    auto* panel = new wxPanel(frame);
    auto* control = new kqx::TextWithUnitCtrl(panel, 6101, "42", "Hz", kq::PropertyMap(), wxDefaultPosition,
                                              wxSize(140, -1));
    control->Move(10, 10);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    wxUIActionSimulator simulator;
    simulator.MouseMove(control->GetScreenRect().GetPosition() + wxPoint(20, 8));
    kqtest::FlushEvents();
    simulator.MouseDblClick();
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return Editor() && Editor()->IsActive(); }));
    kqtest::FlushEvents();
    long from = 0, to = 0;
    Editor()->GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ("42", Editor()->GetTextCtrl()->GetValue());
    EXPECT_EQ(0, from);
    EXPECT_EQ(2, to);
    EXPECT_EQ(control->GetScreenPosition() + wxPoint(1, 1), Editor()->GetTextCtrl()->GetScreenPosition())
        << "the field lies over the control";
    kqtest::TypeText("50");
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return Editor() == nullptr; }));
    EXPECT_EQ("50", control->GetLabel());
    frame->Destroy();
    kqtest::FlushEvents();
}

namespace
{
// A value field of the kind with its unit, on the panel.
template <typename Field>
Field* NewField(wxWindow* panel, const char* unit)
{
    return new Field(panel, wxID_ANY, wxString(), unit, kq::PropertyMap(), wxDefaultPosition, wxSize(140, -1));
}

// The fields one under another on the frame's panel; the frame shown and placed.
void ShowFields(wxFrame* frame, wxPanel* panel, std::initializer_list<wxWindow*> fields)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* field : fields)
        sizer->Add(field, 0, wxALL, 8);
    panel->SetSizer(sizer);
    frame->Layout();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::WaitUntilPlaced(frame);
}

// A frame holding one value field with its unit, shown and placed.
void ShowOneField(const char* title, const char* unit, wxFrame*& frame, kqx::DoubleWithUnitCtrl*& field)
{
    frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(150, 150), wxSize(360, 160));
    auto* panel = new wxPanel(frame);
    field = NewField<kqx::DoubleWithUnitCtrl>(panel, unit);
    ShowFields(frame, panel, {field});
}
}

// A user who types on while the editor is still being opened: every key
// after the click reaches the editor in order, and Enter takes the whole text.
// One click on each field: a second click on the same one soon after would
// be a double click, which opens the editor by itself.
TEST(TextWithUnitCtrl, KeysTypedAheadOfTheOpeningEditorAllReachIt)
{
    kqtest::ScopedConfig config;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "type ahead", wxPoint(150, 150), wxSize(360, 200));
    auto* panel = new wxPanel(frame);
    auto* real = NewField<kqx::DoubleWithUnitCtrl>(panel, "Hz");
    auto* negative = NewField<kqx::DoubleWithUnitCtrl>(panel, "Hz");
    auto* whole = NewField<kqx::Int32WithUnitCtrl>(panel, "ms");
    auto* refresh = new kqx::RefreshTimerCtrl(panel, wxID_ANY);
    ASSERT_NO_FATAL_FAILURE(ShowFields(frame, panel, {real, negative, whole, refresh}));
    struct Row
    {
        kqx::TextWithUnitCtrl* field;
        const char* typed;
        double taken;
        std::function<double()> value;
    };
    const Row rows[] = {
        {real, "12.5", 12.5, [real] { return real->GetValue(); }},
        {negative, "-15", -15, [negative] { return negative->GetValue(); }},
        {whole, "3408\b", 340, [whole] { return static_cast<double>(whole->GetValue()); }},
        {refresh->GetIntervalField(), "12", 12, [refresh] { return refresh->GetInterval(); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.typed);
        EXPECT_TRUE(kqtest::TypeAheadInto(row.field, row.typed)) << "the editor closes with the Enter";
        EXPECT_DOUBLE_EQ(row.taken, row.value());
    }
    frame->Destroy();
    kqtest::FlushEvents();
}

// A value typed with a unit, into each kind of value field: a unit the field
// knows converts into the field's own, one it does not know keeps the editor
// open with a message that names the field's unit, and Escape leaves the
// value as it was.
TEST(TextWithUnitCtrl, ATypedUnitConvertsIntoTheFieldsOwnOrIsRefused)
{
    kqtest::ScopedConfig config;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "units", wxPoint(150, 150), wxSize(360, 240));
    auto* panel = new wxPanel(frame);
    auto* seconds = NewField<kqx::DoubleWithUnitCtrl>(panel, "s");
    auto* milliseconds = NewField<kqx::Int32WithUnitCtrl>(panel, "ms");
    auto* minutes = NewField<kqx::UInt32WithUnitCtrl>(panel, "min");
    auto* volts = NewField<kqx::DoubleWithUnitCtrl>(panel, "V");
    seconds->SetValue(1);
    volts->SetValue(1);
    ASSERT_NO_FATAL_FAILURE(ShowFields(frame, panel, {seconds, milliseconds, minutes, volts}));
    struct Row
    {
        kqx::TextWithUnitCtrl* field;
        const char* typed;
        const char* message; // empty: taken
        double value;        // the field's value afterwards
        std::function<double()> read;
    };
    const auto second = [seconds] { return seconds->GetValue(); };
    const auto volt = [volts] { return volts->GetValue(); };
    const Row rows[] = {
        {seconds, "12 min", "", 720, second},
        {seconds, "1.5h", "", 5400, second},
        {milliseconds, "0.5 s", "", 500, [milliseconds] { return double(milliseconds->GetValue()); }},
        {minutes, "2 h", "", 120, [minutes] { return double(minutes->GetValue()); }},
        {volts, "500 mV", "", 0.5, volt},
        {volts, "2 V", "", 2, volt},
        {volts, "3 s", "Unknown unit!\nType the value in V, or in a unit that converts to it.", 2, volt},
        {seconds, "4 parsecs", "Unknown unit!\nType the value in s, or in a unit that converts to it.", 5400, second},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.typed);
        // The focus has moved on from the last entry; a click on the same
        // field again would be a double click.
        EXPECT_TRUE(kqtest::ActivateAndWait(frame));
        kqtest::FlushEvents();
        row.field->SetFocus();
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return row.field->HasFocus(); }));
        kqtest::TypeAhead(wxString(row.typed) + "\n");
        if (*row.message)
        {
            kqtest::RunEventsUntil([] { return Editor() && !Editor()->GetMessage().empty(); }, 2000);
            EXPECT_NE(nullptr, Editor()) << "the editor closed without a word";
            EXPECT_EQ(row.message, Editor() ? Editor()->GetMessage() : wxString());
            if (Editor())
                kqtest::SaveScreenshot(frame->GetScreenRect().Union(Editor()->GetScreenRect()),
                                       "textwithunit_refused_" + row.field->GetUnit());
            kqtest::PressKey(WXK_ESCAPE);
        }
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return Editor() == nullptr; })) << "the editor stays open";
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return row.read() == row.value; }, 2000)) << row.read();
        // The next row starts without an editor, whatever this one left.
        if (Editor())
            Editor()->Cancel();
        kqtest::RunEventsUntil([] { return Editor() == nullptr; });
        kqtest::FlushEvents();
    }
    frame->Destroy();
    kqtest::FlushEvents();
}

// A user who clicks the field twice, as a double click or as two clicks a
// moment apart, and types on at once: every key reaches one editor, in order,
// Enter takes the text, and no editor opens after it. The window manager may
// pass the clicks on after the keys; several tries give it the chance.
TEST(TextWithUnitCtrl, KeysTypedAheadAfterTwoClicksAllReachTheEditor)
{
    kqtest::ScopedConfig config;
    wxFrame* frame = nullptr;
    kqx::DoubleWithUnitCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowOneField("two clicks", "Hz", frame, field));
    for (const int gapMs : {0, 150, 0, 150, 0, 150})
    {
        SCOPED_TRACE(gapMs == 0 ? "double click" : "two clicks 150 ms apart");
        field->SetValue(42);
        EXPECT_TRUE(kqtest::TypeAheadAfterTwoClicksInto(field, "12", gapMs)) << "no editor open after the Enter";
        EXPECT_DOUBLE_EQ(12, field->GetValue());
        kqtest::Shot(frame, wxString::Format("textwithunit_two_clicks_%d", gapMs));
        // Apart from the next try by more than a double click's time.
        kqtest::RunEventsUntil([] { return false; }, 600);
    }
    frame->Destroy();
    kqtest::FlushEvents();
}

// A user who double clicks a field and clicks it once more a moment later,
// then types a new value: whether that click reaches the editor the double
// click opened depends on how fast the program is, and the typed value
// replaces the field's value either way. A click into an editor that has
// been open for a while places the caret as usual.
TEST(TextWithUnitCtrl, TypingAfterAFurtherClickReplacesTheValueWhateverTheGap)
{
    kqtest::ScopedConfig config;
    wxFrame* frame = nullptr;
    kqx::DoubleWithUnitCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowOneField("further click", "s", frame, field));
    const wxPoint centre = field->GetScreenRect().GetPosition() + field->GetSize() / 2;
    struct Try
    {
        int gapMs;
        int busyMs;
    };
    for (const Try& each : {Try{100, 0}, Try{250, 0}, Try{400, 0}, Try{600, 0}, Try{100, 80}, Try{250, 200},
                            Try{400, 350}, Try{600, 500}, Try{400, 0}, Try{600, 0}})
    {
        SCOPED_TRACE(testing::Message() << "gap " << each.gapMs << " ms, busy " << each.busyMs << " ms");
        field->SetValue(22);
        wxUIActionSimulator simulator;
        simulator.MouseMove(centre);
        kqtest::FlushEvents();
        simulator.MouseDblClick();
        // The double click's own events are handled; the editor may not be on the screen yet.
        kqtest::FlushEvents();
        kqtest::ClickTwiceWithAGap(centre, each.gapMs, each.busyMs);
        kqtest::TypeAhead("9.5\n");
        kqtest::FlushEvents();
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return Editor() == nullptr; }))
            << "the editor still open, holding " << (Editor() ? Editor()->GetTextCtrl()->GetValue() : wxString());
        EXPECT_DOUBLE_EQ(9.5, field->GetValue());
        if (Editor())
            Editor()->Cancel();
        kqtest::RunEventsUntil([] { return false; }, 600);
    }

    field->SetValue(22);
    wxUIActionSimulator simulator;
    simulator.MouseMove(centre);
    kqtest::FlushEvents();
    simulator.MouseDblClick();
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return Editor() && Editor()->IsActive(); }));
    kqtest::RunEventsUntil([] { return false; }, 1500);
    // After the value: the text field starts at the control's left edge.
    kqtest::ClickAt(field->GetScreenRect().GetPosition() + wxPoint(60, field->GetSize().y / 2));
    kqtest::TypeText("9");
    EXPECT_EQ("229", Editor() ? Editor()->GetTextCtrl()->GetValue() : wxString());
    if (Editor())
        Editor()->Cancel();
    frame->Destroy();
    kqtest::FlushEvents();
}

// Notes when an editor is shown.
class NoteWhenAnEditorIsShown : public wxEventFilter
{
public:
    NoteWhenAnEditorIsShown() { wxEvtHandler::AddFilter(this); }
    ~NoteWhenAnEditorIsShown() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_SHOW || !static_cast<wxShowEvent&>(event).IsShown())
            return Event_Skip;
        if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            window && window->GetName() == "kqxTextEditWithUnitPopupWindow" && !shown)
            shown = std::chrono::steady_clock::now();
        return Event_Skip;
    }

    std::optional<std::chrono::steady_clock::time_point> shown;
};

// A user who double clicks a field and, as nothing seems to happen on a busy
// machine, double clicks it again (or presses F2, or pastes) and types on: that reaches
// the field while the editor the first double click opened is still coming
// up. It opens no second editor; the keys go to the one editor, and the
// typed value is the one written.
TEST(TextWithUnitCtrl, ADoubleClickWhileTheEditorIsComingUpOpensNoSecondOne)
{
    kqtest::ScopedConfig config;
    wxFrame* frame = nullptr;
    kqx::DoubleWithUnitCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowOneField("late double click", "s", frame, field));
    wxWindow* panel = field->GetParent();
    // The field tells its window each time it opens an editor.
    int opened = 0;
    panel->Bind(EVT_TEXTWITHUNIT_EDIT, [&opened](wxCommandEvent&) { ++opened; });
    const wxPoint centre = field->GetScreenRect().GetPosition() + field->GetSize() / 2;
    {
        wxClipboardLocker clipboard;
        ASSERT_TRUE(!!clipboard);
        wxTheClipboard->SetData(new wxTextDataObject("7"));
    }
    struct Try
    {
        // The program is busy this long after the first double click, longer
        // than a double click's time, so that the next two clicks are a
        // double click of their own.
        int busyMs;
        // The second double click comes this long after the program has
        // shown the editor; none: while the program is still busy.
        std::optional<int> afterShownMs;
        // F2 or a paste of "7" instead of the second double click.
        enum Second
        {
            DoubleClick,
            F2,
            Paste
        } second = DoubleClick;
    };
    const char* const seconds[] = {"", ", then F2", ", then a paste"};
    for (const Try& each : {Try{850, {}}, Try{1000, {}}, Try{850, 0}, Try{1200, {}}, Try{900, 2}, Try{850, {}, Try::F2},
                            Try{850, {}}, Try{300, {}, Try::F2}, Try{600, {}, Try::Paste}})
    {
        SCOPED_TRACE(testing::Message() << "busy " << each.busyMs << " ms" << seconds[each.second]
                                        << (each.afterShownMs ? ", the second double click " : "")
                                        << (each.afterShownMs ? std::to_string(*each.afterShownMs) : "")
                                        << (each.afterShownMs ? " ms after the editor was shown" : ""));
        field->SetValue(22);
        wxUIActionSimulator simulator;
        simulator.MouseMove(centre);
        kqtest::FlushEvents();
        opened = 0;
        NoteWhenAnEditorIsShown editor;
        simulator.MouseDblClick();
        wxMilliSleep(each.busyMs);
        if (each.afterShownMs)
        {
            EXPECT_TRUE(kqtest::RunEventsUntil([&] {
                return editor.shown &&
                       std::chrono::steady_clock::now() - *editor.shown >= std::chrono::milliseconds(*each.afterShownMs);
            }));
        }
        if (each.second == Try::F2)
            kqtest::PressKey(WXK_F2);
        else if (each.second == Try::Paste)
            kqtest::PressKey('V', wxMOD_CONTROL);
        else
            simulator.MouseDblClick();
        // The pasted text has replaced the selected value.
        kqtest::TypeAhead(each.second == Try::Paste ? ".5\n" : "9.5\n");
        kqtest::FlushEvents();
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return Editor() == nullptr; }))
            << "an editor still open, holding " << (Editor() ? Editor()->GetTextCtrl()->GetValue() : wxString());
        // A click that the window manager passed on late would open one more.
        kqtest::RunEventsUntil([] { return false; }, 300);
        EXPECT_EQ(1, opened);
        EXPECT_DOUBLE_EQ(each.second == Try::Paste ? 7.5 : 9.5, field->GetValue());
        for (int left = 3; left > 0 && Editor(); --left)
        {
            Editor()->Cancel();
            kqtest::RunEventsUntil([] { return Editor() == nullptr; }, 1000);
        }
        kqtest::RunEventsUntil([] { return false; }, 600);
    }
    frame->Destroy();
    kqtest::FlushEvents();
}
}
