// The program's control windows worked as a user works them, for the tests of
// manual control: the Control pane opened from the task bar, an override
// taken through its warning, a setpoint typed into its field, the "Manual"
// of the status bar; the warning before manual control continued, the boxes
// answered, and a modal loop that holds a test ended.
#pragma once
#include "common.wx/ui/kqxmessagebox.h"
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
#include "core/documentdialogs.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "shell/schematicmainpanel.h"
#include "shell/taskbargroups.h"
#include "shell/taskbarpanel.h"
#include "support/guiwait.h"
#include "support/manualcontrolids.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <algorithm>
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
// The items of the view that the user works in: the cockpit, or the Control
// pane, opened by the task bar's Control group or, where the group was open
// already and the click closed it, by name as the group's entry opens it.
// False when the view does not come.
inline bool ShowViewItems(MainFrame* frame, bool cockpit, std::vector<ControlItem*>& items)
{
    if (cockpit)
    {
        if (frame->GetCentrePaneName() != "Schematic")
            frame->ShowCockpitPane();
        SchematicMainPanel* panel = nullptr;
        if (!kqtest::RunEventsUntil(
                [&] {
                    panel = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
                    return panel && !panel->GetItems().empty();
                },
                ManualControlWaitMs))
            return false;
        items = panel->GetItems();
        return true;
    }
    auto* pane = wxDynamicCast(frame->GetCentrePanel(), ControlMainPanel);
    if (!pane)
        pane = OpenControlPane(frame);
    if (!pane)
    {
        frame->ShowCentrePane("Control");
        kqtest::RunEventsUntil(
            [&] { return (pane = wxDynamicCast(frame->GetCentrePanel(), ControlMainPanel)) != nullptr; },
            ManualControlWaitMs);
    }
    if (!pane)
        return false;
    items = pane->GetItems();
    return true;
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

// The warning before manual control continued, for a test that may start the
// program more than once: each start installs the program's own dialog, so
// Continue is installed again after each, and what stood before the first
// goes back at the end.
class ControlWarningContinued
{
public:
    ControlWarningContinued() = default;
    ~ControlWarningContinued()
    {
        if (m_set)
            DocumentDialogs::SetControlWarningRunner(m_previous);
    }
    ControlWarningContinued(const ControlWarningContinued&) = delete;
    ControlWarningContinued& operator=(const ControlWarningContinued&) = delete;

    // After each start of the program.
    void Install()
    {
        const DocumentDialogs::ControlWarningRunner previous = DocumentDialogs::SetControlWarningRunner(
            [](wxWindow*) { return kqtest::manualcontrol::WarningContinue; });
        if (!m_set)
            m_previous = previous;
        m_set = true;
    }

private:
    DocumentDialogs::ControlWarningRunner m_previous;
    bool m_set = false;
};

// A box answered as by a user who keeps nothing: Close, else No (a close's
// question whether to save), else the box's default button.
inline int AnswerKeepingNothing(const kqx::MessageBoxRequest& box)
{
    for (int id : {wxID_CLOSE, wxID_NO})
        if (std::any_of(box.buttons.begin(), box.buttons.end(),
                        [id](const kqx::MessageButton& button) { return button.id == id; }))
            return id;
    return box.DefaultButton();
}

// Ends the modal loops that a step waits on for longer than it may: a read
// or write whose dialog never shows would otherwise hold the test for ever.
class ModalWatchdog : public wxTimer
{
public:
    explicit ModalWatchdog(int limitMs) : m_deadline(wxGetLocalTimeMillis() + limitMs) { Start(500); }
    void Notify() override
    {
        if (wxGetLocalTimeMillis() < m_deadline)
            return;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = wxDynamicCast(window, wxDialog); dialog && dialog->IsModal())
            {
                m_ended.push_back(dialog->GetTitle() + " (" + dialog->GetClassInfo()->GetClassName() + ")");
                dialog->EndModal(wxID_CANCEL);
            }
    }
    // The dialogs it ended: their titles and classes.
    const std::vector<wxString>& Ended() const { return m_ended; }

private:
    wxLongLong m_deadline;
    std::vector<wxString> m_ended;
};
}
