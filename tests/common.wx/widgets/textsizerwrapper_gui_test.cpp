/*
 * Checks that CreateWrappedTextSizer turns each line of a text into its own wxStaticText and an
 * empty line into a spacer as tall as one character of the parent window.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/textsizerwrapper.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

TEST(CreateWrappedTextSizer, OneTextPerLineAndASpacerForAnEmptyLine)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "wrap");
    wxBoxSizer* sizer = kqx::CreateWrappedTextSizer(frame, "Speed & torque\n\nlast line");
    ASSERT_EQ(3u, sizer->GetItemCount());
    auto* first = wxDynamicCast(sizer->GetItem(size_t(0))->GetWindow(), wxStaticText);
    ASSERT_NE(nullptr, first);
    // wxStaticText takes a single ampersand as a mnemonic mark, so the raw label holds it doubled;
    // GetLabelText gives back the text as it reads on screen.
    EXPECT_EQ("Speed && torque", first->GetLabel());
    EXPECT_EQ("Speed & torque", first->GetLabelText());
    EXPECT_EQ("staticText", first->GetName());
    wxSizerItem* spacer = sizer->GetItem(size_t(1));
    ASSERT_TRUE(spacer->IsSpacer());
    EXPECT_EQ(wxSize(5, frame->GetCharHeight()), spacer->GetSize());
    auto* last = wxDynamicCast(sizer->GetItem(size_t(2))->GetWindow(), wxStaticText);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ("last line", last->GetLabel());
    frame->SetSizer(sizer);
    frame->Destroy();
    kqtest::FlushEvents();
}
