// The spin button gets at least the room the toolkit needs to draw it: a
// narrower allocation squeezes its arrows and makes the toolkit warn on every
// layout.
#include <gtest/gtest.h>

#include "common.wx/widgets/spinbutton.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <dlfcn.h>

#include <vector>

namespace
{
// The toolkit is loaded with the program; its measure is looked up there
// rather than compiled against.
using PreferredFunction = void (*)(void* widget, int* minimum, int* natural);

int ToolkitMinimum(wxWindow* window, const char* function)
{
    auto* measure = reinterpret_cast<PreferredFunction>(dlsym(RTLD_DEFAULT, function));
    if (!measure)
        return -1;
    int minimum = 0;
    int natural = 0;
    measure(window->GetHandle(), &minimum, &natural);
    return minimum;
}

TEST(SpinButton, AsWideAndHighAsTheToolkitNeeds)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "spin buttons", wxPoint(80, 80), wxDefaultSize);
    auto* panel = new wxPanel(frame);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    struct Case
    {
        long style;
        wxSize size;
    };
    // A height given by the caller, as beside a field of that height, and none.
    const std::vector<Case> cases = { { wxSP_VERTICAL, wxSize(-1, 20) }, { wxSP_VERTICAL, wxDefaultSize },
                                      { wxSP_HORIZONTAL, wxSize(-1, 20) }, { wxSP_HORIZONTAL, wxDefaultSize } };
    std::vector<kqx::SpinButton*> spins;
    for (const Case& c : cases)
    {
        spins.push_back(new kqx::SpinButton(panel, wxID_ANY, wxDefaultPosition, c.size, c.style));
        row->Add(spins.back(), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    }
    panel->SetSizer(row);
    frame->SetClientSize(panel->GetBestSize());
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "spinbutton_sizes").empty());
    for (std::size_t i = 0; i < spins.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "spin button " << i);
        const int width = ToolkitMinimum(spins[i], "gtk_widget_get_preferred_width");
        const int height = ToolkitMinimum(spins[i], "gtk_widget_get_preferred_height");
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        EXPECT_GE(spins[i]->GetSize().x, width);
        EXPECT_GE(spins[i]->GetSize().y, height);
        EXPECT_GE(spins[i]->GetBestSize().x, width);
    }
    frame->Destroy();
    kqtest::FlushEvents();
}
}
