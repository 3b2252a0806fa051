/*
 * Covers a combo box filled from a value table, the conversion of hue, saturation and brightness
 * to a colour, and a wrapper around a check box. Combo box items carry their table number as
 * client data, and the tests select and compare by that number as well as by position. The widgets
 * are created on the heap and belong to their frame, so each widget test ends by destroying the
 * frame and running the events that delete it.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/checkbox.h"
#include "common.wx/widgets/combobox.h"
#include "support/guiwait.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <vector>

namespace
{
// Joins entries with the unit separator between them and none at either end; an empty list gives
// an empty table.
wxString Table(const std::vector<const char*>& entries)
{
    wxString text;
    for (const char* entry : entries)
    {
        if (!text.empty())
            text += wxUniChar(0x1F);
        text += entry;
    }
    return text;
}

// Pairs each item's text with its number in display order. An item without LongValueData gets
// -999, so it cannot pass for a real entry.
std::vector<std::pair<wxString, int>> Items(const kqx::ComboBox& box)
{
    std::vector<std::pair<wxString, int>> items;
    for (unsigned i = 0; i < box.GetCount(); ++i)
    {
        auto* data = dynamic_cast<kqx::LongValueData*>(box.GetClientObject(i));
        items.emplace_back(box.GetString(i), data ? data->GetValue() : -999);
    }
    return items;
}

using ItemList = std::vector<std::pair<wxString, int>>;

TEST(ComboBox, ItemsFollowTheValueTableWithAsFewChangesAsPossible)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "combo");
    auto* box = new kqx::ComboBox;
    ASSERT_TRUE(box->Create(frame, Table({"1:Motor", "2:Ramps", "3:Inputs"}), wxString()));
    // The id and the name come from Create itself, as the caller passes neither.
    EXPECT_EQ(6047, box->GetId());
    EXPECT_EQ("kqxComboBox", box->GetName());
    EXPECT_TRUE(box->HasFlag(wxCB_READONLY));
    EXPECT_EQ((ItemList{{"Motor", 1}, {"Ramps", 2}, {"Inputs", 3}}), Items(*box));
    // Filling the list selects nothing, and the selected value is then -1 until
    // SetNoSelectionValue changes it.
    EXPECT_FALSE(box->HasSelection());
    EXPECT_EQ(-1, box->GetSelectedValue());

    EXPECT_TRUE(box->SelectValue(2));
    box->SetValueTable(Table({"1:Motor", "2:Ramps", "3:Inputs"}));
    EXPECT_EQ(1, box->GetSelection()) << "the same table keeps the selection";

    // Inputs moves from index 2 to 1 when Ramps goes, yet the selected number stays 3.
    box->SelectValue(3);
    box->SetValueTable(Table({"1:Motor", "3:Inputs"}));
    EXPECT_EQ((ItemList{{"Motor", 1}, {"Inputs", 3}}), Items(*box)) << "the middle entry goes";
    EXPECT_EQ(3, box->GetSelectedValue());

    box->SetValueTable(Table({"1:motor", "3:Inputs", "5:Outputs"}));
    EXPECT_EQ((ItemList{{"motor", 1}, {"Inputs", 3}, {"Outputs", 5}}), Items(*box))
        << "a text differing in case is replaced";

    // Both texts are the same, so only the numbers tell the items apart; 6 is found at index 1.
    box->SetValueTable(Table({"4:Inputs", "6:Inputs"}));
    EXPECT_EQ((ItemList{{"Inputs", 4}, {"Inputs", 6}}), Items(*box));
    EXPECT_TRUE(box->SelectValue(6));
    EXPECT_EQ(1, box->GetSelection());
    EXPECT_FALSE(box->SelectValue(9));
    EXPECT_EQ(1, box->GetSelection()) << "an absent number leaves the selection";
    box->SetNoSelectionValue(-7);
    // An empty table removes all items and with them the selection, so the value set above is
    // returned.
    box->SetValueTable(wxString());
    EXPECT_EQ(0u, box->GetCount());
    EXPECT_EQ(-7, box->GetSelectedValue());
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST(ComboBox, SelectValueTakesTheFirstItemCarryingTheNumber)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "combo");
    auto* box = new kqx::ComboBox;
    box->Create(frame, wxString(), wxString());
    // The box takes ownership of the client data, so the test does not delete it.
    box->Append("a", new kqx::LongValueData(4));
    box->Append("b", new kqx::LongValueData(4));
    EXPECT_TRUE(box->SelectValue(4));
    EXPECT_EQ(0, box->GetSelection());
    frame->Destroy();
    kqtest::FlushEvents();
}

// Channels are cut off, not rounded: 0.5 * 255 = 127.5 gives 127. Hue 42 with saturation 0.25 lies
// 0.7 into the first sector, so green is (1 - 0.25 * 0.3) * 255 = 235.9, giving 235, and blue is
// 0.75 * 255 = 191.25, giving 191. Hue 360 equals 0, a saturation of 0 gives grey whatever the
// hue, and a negative hue gives black.
TEST(MakeColourFromHSV, HueSectorsSaturationAndTheParameterViewColours)
{
    struct Row
    {
        double h, s, v;
        wxColour expected;
    };
    for (const Row& row : {Row{0, 1, 1, wxColour(255, 0, 0)}, Row{360, 1, 1, wxColour(255, 0, 0)},
                           Row{120, 1, 1, wxColour(0, 255, 0)}, Row{240, 1, 0.5, wxColour(0, 0, 127)},
                           Row{60, 1, 1, wxColour(255, 255, 0)}, Row{300, 1, 1, wxColour(255, 0, 255)},
                           Row{90, 0, 0.5, wxColour(127, 127, 127)}, Row{-90, 1, 1, wxColour(0, 0, 0)},
                           Row{231, 0.1, 1.0, wxColour(229, 233, 255)}, Row{42, 0.25, 1.0, wxColour(255, 235, 191)}})
    {
        const wxColour colour = kqx::MakeColourFromHSV(row.h, row.s, row.v);
        EXPECT_EQ(row.expected.GetRGB(), colour.GetRGB()) << row.h << " " << row.s << " " << row.v << " -> "
                                                          << colour.GetAsString(wxC2S_HTML_SYNTAX);
        // GetRGB leaves out the alpha channel, so it is checked separately.
        EXPECT_EQ(255, colour.Alpha());
    }
}

TEST(CheckBox, TheWrapperHandsStateFocusAndToolTipToItsCheckBox)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "check boxes", wxPoint(150, 150), wxSize(260, 140));
    auto* panel = new wxPanel(frame);
    // Set before the check boxes are created, because they are expected to take over the panel's
    // colour.
    panel->SetBackgroundColour(wxColour(230, 240, 250));
    auto* labelled = new kqx::CheckBox(panel, 6300, "Enable drive");
    auto* bare = new kqx::CheckBox(panel, 6301, wxString());
    auto* text = new wxTextCtrl(panel, wxID_ANY, "next");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(labelled, 0, wxALL, 5);
    sizer->Add(bare, 0, wxALL, 5);
    sizer->Add(text, 0, wxALL, 5);
    panel->SetSizer(sizer);
    frame->Layout();
    std::vector<int> clicks;
    // Command events travel up through the parents, so the panel hears the inner check boxes. The
    // inner box carries the id given to the wrapper.
    panel->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));

    EXPECT_EQ(wxColour(230, 240, 250), labelled->GetBackgroundColour());
    EXPECT_EQ(6300, labelled->GetCheckBox()->GetId());
    EXPECT_EQ(labelled->GetCheckBox()->GetSize() + wxSize(6, 6), labelled->GetBestSize());

    labelled->SetValue(true);
    EXPECT_TRUE(labelled->GetValue());
    // A wrongly posted event would still be waiting in the queue, so it is delivered before the
    // check.
    kqtest::FlushEvents();
    EXPECT_TRUE(clicks.empty()) << "setting the state posts nothing";
    kqtest::ClickAt(bare->GetCheckBox()->GetScreenRect().GetPosition() + wxPoint(8, 8));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !clicks.empty(); }));
    EXPECT_EQ(6301, clicks.at(0));
    EXPECT_TRUE(bare->GetValue());

    bare->GetCheckBox()->SetFocus();
    // Focus changes arrive as events, so the state is waited for and not read at once.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return bare->HasCheckFocus(); }));
    EXPECT_TRUE(bare->DrawsFocusRect());
    labelled->GetCheckBox()->SetFocus();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return labelled->HasCheckFocus() && !bare->HasCheckFocus(); }));
    EXPECT_FALSE(labelled->DrawsFocusRect()) << "a labelled check box shows its own focus";
    EXPECT_FALSE(bare->DrawsFocusRect());
    // Moves the focus back so that the screenshot shows the drawn focus rectangle.
    bare->GetCheckBox()->SetFocus();
    kqtest::RunEventsUntil([&] { return bare->DrawsFocusRect(); });
    kqtest::SaveScreenshot(frame, "checkbox");

    EXPECT_TRUE(labelled->Enable(false));
    EXPECT_TRUE(labelled->Enable(false)) << "true even without a change";
    EXPECT_FALSE(labelled->GetCheckBox()->IsEnabled());
    EXPECT_TRUE(labelled->IsThisEnabled()) << "the wrapper stays enabled";
    // The wrapper takes its answer from the inner box, which is disabled at this point.
    EXPECT_EQ(labelled->GetCheckBox()->AcceptsFocus(), labelled->AcceptsFocus());

    // The tip lives on the stack, so only its text may be taken over; a window given the pointer
    // as its own tooltip would own and delete it.
    wxToolTip tip("Starts the drive");
    labelled->SetItemToolTip(&tip);
    EXPECT_EQ("Starts the drive", labelled->GetCheckBox()->GetToolTipText());
    EXPECT_EQ(nullptr, labelled->GetToolTip());
    labelled->SetItemToolTip(nullptr);
    EXPECT_EQ("", labelled->GetCheckBox()->GetToolTipText());
    frame->Destroy();
    kqtest::FlushEvents();
}
}
