// The program's control windows worked as a user works them, for the tests of
// manual control: the Control pane opened from the task bar, an override
// taken through its warning, a setpoint typed into its field, the "Manual"
// of the status bar.
#pragma once
#include "common.wx/widgets/checkbox.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "control/controlitem.h"
#include "control/controlitempcsetpoint.h"
#include "control/controlmainpanel.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "shell/taskbargroups.h"
#include "shell/taskbarpanel.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace shelltest
{
// Long enough for a write and its answer on a busy machine.
constexpr int ManualControlWaitMs = 40000;

// The task bar's Control group clicked: its pane, or null.
inline ControlMainPanel* OpenControlPane(MainFrame* frame)
{
    TaskBarPanel* taskBar = frame->GetTaskBar();
    auto* group = taskBar ? wxDynamicCast(taskBar->GetTaskBar()->FindItem(
                                              taskBar->GetGroupItem(TaskBarId::Control)),
                                          kqx::TaskBarItemGroup)
                          : nullptr;
    if (!group)
        return nullptr;
    kqtest::ClickSettled(group->GetHeader());
    ControlMainPanel* pane = nullptr;
    kqtest::RunEventsUntil([&] {
        pane = wxDynamicCast(frame->GetCentrePanel(), ControlMainPanel);
        return frame->GetCentrePaneName() == "Control" && pane;
    });
    return pane;
}
template <typename Item>
Item* ItemOf(const std::vector<ControlItem*>& items, uint32_t id)
{
    for (ControlItem* item : items)
        if (auto* found = dynamic_cast<Item*>(item); found && item->GetParamObjId() == id)
            return found;
    return nullptr;
}

// The override box clicked; the warning of the first one answered with
// Continue once its box is ticked.
inline void Override(kqx::CheckBox* box)
{
    kqtest::DialogDriver<wxDialog> warning({[&](wxDialog& dialog) {
                                                kqtest::WaitUntilPlaced(&dialog);
                                                kqtest::Click(dialog.FindWindow("check"));
                                                return true;
                                            },
                                            [&](wxDialog& dialog) {
                                                if (!dialog.FindWindow(wxID_FORWARD)->IsEnabled())
                                                    return false;
                                                kqtest::Click(dialog.FindWindow(wxID_FORWARD));
                                                return true;
                                            }});
    kqtest::Click(box);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return box->GetValue(); }, ManualControlWaitMs));
}

// The setpoint typed into its field as a user types it.
inline void TypeSetpoint(ControlItemPCSetpoint* item, const wxString& text)
{
    kqx::DoubleWithUnitCtrl* field = item->GetValueCtrl();
    kqtest::Click(field);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return field->HasFocus(); }));
    kqtest::TypeText(text.Left(1));
    kqx::TextEditWithUnitPopupWindow* editor = nullptr;
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* popup = wxDynamicCast(window, kqx::TextEditWithUnitPopupWindow); popup && popup->IsShown())
                editor = popup;
        return editor != nullptr;
    })) << "the editor opens";
    if (editor)
        kqtest::WaitUntilPlaced(editor);
    kqtest::TypeText(text.Mid(1));
    kqtest::PressKey(WXK_RETURN);
}

// The status bar's state field: "Manual" while the PC controls the drive.
inline wxString ManualShown(MainFrame* frame)
{
    auto* status = wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar);
    wxTextCtrl* field = status ? status->FindTextField(MainFrameId::StateField) : nullptr;
    return field ? field->GetValue() : wxString();
}
}
