// The error list item as windows: made by its element name for any error
// word, the compact side-bar form (three rows at most, no list without an
// error), a notification of unchanged words that leaves the list alone, and an
// unknown layout that is reported and gives no item.
#include <gtest/gtest.h>

#include "common.wx/parameters/propertymap.h"
#include "control/controlitemerror.h"
#include "control/controlitemfactory.h"
#include "core/fakedocument.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
// Builds the error list item over a fake document and checks its rows, count and visibility as the
// error words change. SetWords writes the words into the document, Make has the factory build an
// item that reads them, and a later change reaches the item only through UpdateErrors or a
// notification event. SetUp stores four zeros first, so an item made without further preparation
// starts without errors. The items are children of the frame and go with it in TearDown.
class ControlItemErrorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // All handlers, as the other window tests of this program expect them.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "Errors", wxPoint(30, 30), wxSize(500, 300));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        SetWords(0, 0, 0, 0);
    }
    void TearDown() override
    {
        // Destroy defers the deletion of a top-level window, so events are flushed here, while the
        // document the items point to still exists.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    void SetWords(uint32_t firstActive, uint32_t secondActive, uint32_t firstError, uint32_t secondError)
    {
        // The ids are not in numeric order: they follow the parameters, both active words first
        // and then both error words.
        const std::pair<uint32_t, uint32_t> words[] = {
            {0x7008D, firstActive}, {0x70076, secondActive}, {0x70075, firstError}, {0x70077, secondError}};
        for (const auto& [id, value] : words)
        {
            // CreateOrSet lets the same call make the property in SetUp and overwrite it later in
            // a test.
            document.GetParameters()->CreateAndSetProperty(id, "value", kq::TypedValue(value), kq::CreateOrSet,
                                                           nullptr);
            document.GetParameters()->ClearModified(id);
        }
    }
    // Gives null both when the factory makes nothing and when it makes another item type, so a
    // test must check the pointer before using it. The frame owns the item.
    ControlItemError* Make(const wxString& layout, uint32_t id = 0x70077)
    {
        kq::PropertyMap attributes;
        attributes.SetULong("paramobjid", id);
        attributes.SetString("layout", layout);
        ControlItem* item = CreateControlItem("ListCtrlError", attributes, &document, frame);
        return dynamic_cast<ControlItemError*>(item);
    }

    // Members are built in this order and destroyed in reverse: the document takes the drive by
    // reference, so the drive must come before it.
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    fake::Drive drive;
    fake::FakeDocument document{drive};
    wxFrame* frame = nullptr;
};
}

TEST_F(ControlItemErrorTest, TheSideBarFormShowsThreeRowsAtMostAndNoListWithoutAnError)
{
    ControlItemError* item = Make("sidebar", 0x7008D);
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->IsValid());
    EXPECT_TRUE(item->IsSideBarLayout());
    EXPECT_EQ(0, item->GetErrorCount());
    // IsShown tells the list's own flag, not whether it is visible on screen, so it can be checked
    // before the frame is shown.
    EXPECT_FALSE(item->GetList()->IsShown());
    EXPECT_EQ("ErrorStateList", item->GetList()->GetName());

    // 0x1F sets bits 0 to 4, which makes errors 1 to 5. The count names all five although the list
    // stops at SideBarRows.
    SetWords(0, 0, 0x1F, 0);
    item->UpdateErrors();
    EXPECT_EQ(5, item->GetErrorCount());
    EXPECT_EQ("Number of errors: 5", item->GetStatusText()->GetLabel());
    EXPECT_TRUE(item->GetList()->IsShown());
    EXPECT_EQ(ControlItemError::SideBarRows, item->GetList()->GetItemCount());
    EXPECT_EQ("1", item->GetList()->GetItemText(0, 1));
    frame->GetSizer()->Add(item, 1, wxEXPAND);
    frame->SetSize(wxSize(260, 300));
    frame->Show();
    frame->Layout();
    // The condition is never true, so events run for the full 300 ms and the window can paint
    // before the screenshot.
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(frame, "error_list_item_sidebar");

    SetWords(0, 0, 0, 0);
    item->UpdateErrors();
    EXPECT_FALSE(item->GetList()->IsShown());
}

TEST_F(ControlItemErrorTest, TheNormalFormListsEveryRowAndANotificationOfUnchangedWordsLeavesTheListAlone)
{
    // Bit 0 is active and pending, which gives error 1. Bit 1 is active but not pending, which
    // gives row 2 as a bold warning. Bit 0 of the second error word gives number 32.
    SetWords(0x3, 0, 0x1, 0x1);
    ControlItemError* item = Make("left");
    ASSERT_NE(nullptr, item);
    frame->GetSizer()->Add(item, 1, wxEXPAND);
    frame->Show();
    frame->Layout();
    EXPECT_EQ(nullptr, item->GetResetButton()) << "a file document has no drive to reset";
    wxListCtrl* list = item->GetList();
    ASSERT_EQ(3, list->GetItemCount());
    EXPECT_EQ("2", list->GetItemText(1, 1));
    EXPECT_TRUE(list->GetItemText(1, 2).EndsWith(" (Warning)"));
    EXPECT_TRUE(list->GetItemFont(1).IsOk() && list->GetItemFont(1).GetWeight() == wxFONTWEIGHT_BOLD);
    EXPECT_EQ("32", list->GetItemText(2, 1));
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(frame, "error_list_item");

    const int rebuilds = item->GetRebuildCount();
    wxCommandEvent notified(wxEVT_COMMAND_ENTER, ControlItemError::NotifiedId);
    // ProcessEvent runs the handler before it returns, so the rebuild count can be compared at
    // once.
    item->GetEventHandler()->ProcessEvent(notified);
    EXPECT_EQ(rebuilds, item->GetRebuildCount());
    SetWords(0, 0, 0, 0);
    // The same event now finds changed words and rebuilds exactly once. The normal form then keeps
    // a single "No error" row, where the side-bar form hides its list.
    item->GetEventHandler()->ProcessEvent(notified);
    EXPECT_EQ(rebuilds + 1, item->GetRebuildCount());
    ASSERT_EQ(1, list->GetItemCount());
    EXPECT_EQ("No error", list->GetItemText(0, 2));
}

TEST_F(ControlItemErrorTest, AnotherLayoutIsReportedAndGivesNoItem)
{
    // Must exist before Make, because the layout is reported while the item is being made.
    kqtest::ExpectMessageBoxes boxes;
    ControlItemError* item = Make("right");
    ASSERT_NE(nullptr, item) << "the factory makes it; the loader drops what is not valid";
    EXPECT_FALSE(item->IsValid());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(wxNOT_FOUND, boxes.Boxes()[0].message.Find("E99998"));
    item->Destroy();
}
