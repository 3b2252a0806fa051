// Tool buttons from the tool table: the picture loaded from the program
// folder, the shared id and label of the read rows with their own tooltip, and
// a missing or damaged picture reported once and left out.
#include <gtest/gtest.h>

#include "frames/tooldescriptor.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/toolbar.h>

namespace
{
class ToolDescriptorGuiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Image handlers are registered for the whole process, so they are added once and later
        // tests find them there.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "Tools", wxPoint(40, 40), wxSize(520, 120));
        toolBar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT);
    }
    void TearDown() override
    {
        // The tool bar is the frame's child and goes with it; the flush completes the queued
        // deletion.
        frame->Destroy();
        kqtest::FlushEvents();
    }

    wxFrame* frame = nullptr;
    wxToolBar* toolBar = nullptr;
};

TEST_F(ToolDescriptorGuiTest, ToolsAreAddedWithTheirPicturesIdsLabelsAndHelp)
{
    kqtest::ScopedProgramFolder folder(true);
    for (const char* name : {"open", "save", "connect", "read", "readMMI", "write", "download", "para", "actval",
                             "error", "control", "oscilloscope", "help"})
        EXPECT_TRUE(ToolDescriptor(name).AddToToolBar(toolBar, wxITEM_NORMAL)) << name;
    // Names are case-sensitive. The refused tool adds nothing, so the count below is 13, one for
    // each name in the loop.
    EXPECT_FALSE(ToolDescriptor("Open").AddToToolBar(toolBar, wxITEM_NORMAL));
    toolBar->Realize();
    EXPECT_EQ(13u, toolBar->GetToolsCount());
    // Position 4 is the fifth name in the loop, readMMI. A search by id would be ambiguous, as
    // "read" has 6003 too.
    const wxToolBarToolBase* readMmi = toolBar->GetToolByPos(4);
    ASSERT_NE(nullptr, readMmi);
    EXPECT_EQ(6003, readMmi->GetId());
    EXPECT_EQ("Read", readMmi->GetLabel());
    EXPECT_EQ("Read MMI data from device", readMmi->GetShortHelp());
    EXPECT_EQ("Read MMI data from device", readMmi->GetLongHelp());
    EXPECT_TRUE(readMmi->GetNormalBitmap().IsOk());
    EXPECT_EQ(24, readMmi->GetNormalBitmap().GetWidth());
    frame->Show();
    kqtest::ActivateAndWait(frame);
    // The condition is never met, so events run for the full time and the tool bar can paint
    // before the screenshot.
    kqtest::RunEventsUntil([] { return false; }, 300);
    kqtest::SaveScreenshot(frame, "tool_pictures");
}

TEST_F(ToolDescriptorGuiTest, AMissingOrDamagedPictureIsReportedAndTheToolLeftOut)
{
    kqtest::ScopedProgramFolder folder;
    // save.png exists but holds no image, and connect.png isn't written at all, so the two tools
    // take different error paths: E1102 for the damaged file, E1101 for the missing one.
    folder.Write("resources", "save.png", "not a picture");
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_FALSE(ToolDescriptor("connect").AddToToolBar(toolBar, wxITEM_NORMAL));
    EXPECT_FALSE(ToolDescriptor("save").AddToToolBar(toolBar, wxITEM_NORMAL));
    EXPECT_EQ(0u, toolBar->GetToolsCount());
    // The boxes are indexed below, so both must be there; they come in the order of the calls.
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ("E1101 Tool 'connect' ('Connect') can not open bitmap file '" + folder.File("resources", "connect.png") +
                  "'!",
              boxes.Boxes()[0].message);
    EXPECT_EQ("E1102 Tool 'save' ('Save') invalid bitmap file '" + folder.File("resources", "save.png") + "'!",
              boxes.Boxes()[1].message);
    EXPECT_EQ(nullptr, boxes.Boxes()[0].parent);
    EXPECT_EQ(0x20400u, boxes.Boxes()[0].style);
}
}
