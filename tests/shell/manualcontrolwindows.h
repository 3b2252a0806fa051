// The program's control windows worked as a user works them, for the tests of
// manual control: the Control pane opened from the task bar, an override
// taken through its warning, a setpoint typed into its field, the "Manual"
// of the status bar; the warning before manual control continued, the boxes
// answered, and a modal loop that holds a test ended.
#pragma once
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/ui/kqxmodalstack.h"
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
#include <utility>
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

// Every message box answered with Close (Discard at a close's question) and
// kept, for as long as it lives.
class EveryBoxClosed
{
public:
    EveryBoxClosed()
        : m_previous(kqx::SetMessageBoxResponder([this](const kqx::MessageBoxRequest& box) {
              shown.push_back(box);
              return wxID_CLOSE;
          }))
    {
    }
    ~EveryBoxClosed() { kqx::SetMessageBoxResponder(m_previous); }
    EveryBoxClosed(const EveryBoxClosed&) = delete;
    EveryBoxClosed& operator=(const EveryBoxClosed&) = delete;

    std::vector<kqx::MessageBoxRequest> shown;

private:
    kqx::MessageBoxResponder m_previous;
};

// A user at the screen while a test step runs: every message box the program
// asks for comes to the responder (which shows it, and may note it), and
// Notify looks at the screen every tenth of a second and acts as the user
// does. The modal dialogs are followed, so that Notify can end only the
// innermost one, as a user can reach only that one: the toolkit leaves a
// dialog ended under another one in its loop for ever.
class ScreenWatch : public wxTimer
{
public:
    explicit ScreenWatch(kqx::MessageBoxResponder responder)
        : m_previous(kqx::SetMessageBoxResponder(std::move(responder)))
    {
        kqx::ModalStack::Follow();
        Start(100);
    }
    ~ScreenWatch() override
    {
        Stop();
        kqx::SetMessageBoxResponder(m_previous);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

private:
    kqx::MessageBoxResponder m_previous;
};

// The modal message boxes that are on the screen.
inline std::vector<kqx::MessageDialog*> ShownModalBoxes()
{
    std::vector<kqx::MessageDialog*> boxes;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* box = dynamic_cast<kqx::MessageDialog*>(window);
        wxRect onScreen;
        if (box && box->IsModal() && kqtest::ShownFrameRect(box, onScreen))
            boxes.push_back(box);
    }
    return boxes;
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
