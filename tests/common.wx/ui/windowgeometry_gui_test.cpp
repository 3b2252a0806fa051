#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowgeometry.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
class WindowGeometryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_area = wxDisplay(0u).GetClientArea();
        m_frame = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(m_area.x + 100, m_area.y + 100), wxSize(400, 300));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxYield();
    }

    wxRect m_area;
    wxFrame* m_frame = nullptr;
};
}

TEST_F(WindowGeometryTest, DialogGoesNearItsParentAndStaysInsideTheDisplay)
{
    const wxRect parent = m_frame->GetRect();
    EXPECT_EQ(wxDefaultPosition, kqx::GetDialogPositionNearParent(nullptr));
    EXPECT_EQ(wxPoint(parent.x + parent.width / 2 - 100, parent.y + parent.height / 2 - 100),
              kqx::GetDialogPositionNearParent(m_frame));

    wxDialog small(m_frame, wxID_ANY, "small", wxDefaultPosition, wxSize(150, 100));
    kqx::PlaceDialogNearParent(&small);
    EXPECT_EQ(kqx::GetDialogPositionNearParent(m_frame), small.GetPosition());

    // Too big to fit beside the parent: pulled back to end 51 pixels before the edges.
    wxDialog big(m_frame, wxID_ANY, "big", wxDefaultPosition, wxSize(m_area.width - 150, m_area.height - 150));
    kqx::PlaceDialogNearParent(&big);
    EXPECT_EQ(m_area.x + m_area.width - 51, big.GetRect().x + big.GetRect().width);
    EXPECT_EQ(m_area.y + m_area.height - 51, big.GetRect().y + big.GetRect().height);
    kqx::PlaceDialogNearParent(nullptr);
}

TEST_F(WindowGeometryTest, NarrowDialogsAreWidened)
{
    wxDialog narrow(m_frame, wxID_ANY, "narrow", wxDefaultPosition, wxSize(100, 300));
    kqx::AdjustDialogWidth(&narrow);
    EXPECT_EQ(wxSize((100 + 450) / 2, 300), narrow.GetSize());
    wxDialog wide(m_frame, wxID_ANY, "wide", wxDefaultPosition, wxSize(450, 300));
    kqx::AdjustDialogWidth(&wide);
    EXPECT_EQ(wxSize(450, 300), wide.GetSize());
    kqx::AdjustDialogWidth(nullptr);
}

TEST_F(WindowGeometryTest, TopLevelParent)
{
    auto* inner = new wxPanel(new wxPanel(m_frame));
    EXPECT_EQ(m_frame, kqx::GetTopLevelParent(inner));
    EXPECT_EQ(m_frame, kqx::GetTopLevelParent(m_frame));
    EXPECT_EQ(nullptr, kqx::GetTopLevelParent(nullptr));
}
