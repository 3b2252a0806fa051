/*
 * Builds the main frame's task pane once, from facts read out of the document, and turns later
 * clicks into command texts posted to the root window. Item ids of the groups are kept in members,
 * where 0 stands for a group that was not offered. Document notifications refresh the parameter
 * rows alone; the set of groups stays as built. m_lastExpanded is shared by the toggle handler and
 * the Expand methods to tell a user's change from one the frame made. Whatever changes the pane's
 * content runs Relayout, and placing or removing the extra window also renegotiates the pane's
 * width with the docking manager.
 */
#include "shell/taskbarpanel.h"

#include "common.wx/system/programfolder.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/scrollbarlook.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "core/applicationaccesslevel.h"
#include "core/inverterdocument.h"
#include "frames/brandtexts.h"
#include "shell/movrixpc.h"
#include "frames/paneltexts.h"
#include "frames/programfiles.h"
#include "shell/taskbargroups.h"

#include <wx/aui/framemanager.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(TaskBarPanel, wxScrolledWindow);

// Both menu ranges include their end ids. A row id beyond LastParameterRow would not reach
// OnParameterGroupRow, which is why FillParameterGroups checks the limit before it adds a row.
wxBEGIN_EVENT_TABLE(TaskBarPanel, wxScrolledWindow)
    EVT_MENU_RANGE(TaskBarId::Cockpit, TaskBarId::Oscilloscope, TaskBarPanel::OnGroupToggled)
    EVT_MENU_RANGE(TaskBarId::FirstParameterRow, TaskBarId::LastParameterRow, TaskBarPanel::OnParameterGroupRow)
    EVT_COMMAND(TaskBarId::DocumentNotification, wxEVT_COMMAND_ENTER, TaskBarPanel::OnDocumentNotification)
    EVT_CHILD_FOCUS(TaskBarPanel::OnChildFocus)
wxEND_EVENT_TABLE()

namespace
{
const wxColour TaskPaneBackground(199, 203, 209);
// Pixels per vertical scroll step. Scroll positions are counted in these steps, so OnChildFocus
// has to convert between the two.
const int TaskPaneScrollRate = 20;
const int ExtraWindowBorder = 10;
// The lasting minimum of the pane. UpdatePaneSize exceeds it for the length of a single manager
// update.
const wxSize PaneMinimumSize(100, 100);
// Notification keys: the data-set selection, and the language of the drive's
// own texts or a group caption changed.
const uint32_t KeyDataSetSelection = 0x10009;
const uint32_t KeyDriveTexts = 0x1000A;
// Relative to the program folder; whether this file exists is one of the inputs that decide which
// groups are offered.
const char* const CockpitSchematic = "schematics/cockpit.xml";
const char* const DefaultRowPicture = "parameter.png";

wxString TaskGroupLabel(int windowId)
{
    switch (windowId)
    {
    case TaskBarId::Cockpit: return PanelText::TaskCockpit.GetText();
    case TaskBarId::Parameter: return PanelText::TaskParameter.GetText();
    case TaskBarId::LookupTable: return PanelText::TaskLookupTable.GetText();
    case TaskBarId::ActualValues: return PanelText::TaskActualValues.GetText();
    case TaskBarId::Error: return PanelText::TaskError.GetText();
    case TaskBarId::Control: return PanelText::TaskControl.GetText();
    case TaskBarId::Oscilloscope: return PanelText::TaskOscilloscope.GetText();
    default: return wxString();
    }
}

// What the groups depend on, read from the document.
MainFrameFacts TaskFactsOf(InverterDocument* document)
{
    MainFrameFacts facts;
    facts.accessLevel = GetApplicationAccessLevel();
    facts.vendor = BrandText::Vendor.GetText();
    // Without a document only the access level and the vendor are filled in; the other facts keep
    // their defaults.
    if (!document)
        return facts;
    facts.bound = document->IsConnected();
    facts.parameters = document->HasParameters();
    facts.lookupTable = document->HasLookupTable();
    facts.variantQS = document->IsVariantQS();
    facts.variantQST = document->IsVariantQST();
    facts.actualValues = document->HasActualValues();
    facts.errorState = document->HasErrorState();
    facts.controlParameters = document->HasControlParameters();
    facts.scope = document->CanShowOscilloscope();
    return facts;
}
}

TaskBarPanel::TaskBarPanel(InverterDocument* document, wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&,
                           long, const wxString& name)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name),
      m_document(document)
{
    SetBackgroundColour(TaskPaneBackground);
    // The oscilloscope's settings below the groups may reach below the pane:
    // its scroll bar shows that there is more.
    kqx::ShowScrollBarsAlways(this);
    BuildGroups();
    // Listening starts after BuildGroups, so a notification cannot reach FillParameterGroups
    // before the task bar exists. Both keys arrive under the same id and thus in the same handler.
    if (m_document)
    {
        m_document->AddListener(this, TaskBarId::DocumentNotification, KeyDataSetSelection);
        m_document->AddListener(this, TaskBarId::DocumentNotification, KeyDriveTexts);
    }
}

// The document must still be alive here unless DetachDocument has run before, which clears the
// pointer.
TaskBarPanel::~TaskBarPanel()
{
    if (m_document)
        m_document->RemoveListener(this);
}

void TaskBarPanel::BuildGroups()
{
    SetScrollRate(0, TaskPaneScrollRate);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_taskBar = new kqx::TaskBar(this);
    sizer->Add(m_taskBar, 0, wxEXPAND, 0);
    // The spacer takes the spare height below the groups. SetExtraWindow relies on this order: it
    // inserts at index 1, between the bar and the spacer.
    sizer->AddStretchSpacer();

    const bool cockpit = wxFileName::FileExists(kq::ProgramFolder::Get() + wxFILE_SEP_PATH + CockpitSchematic);
    for (const int windowId : TaskBarGroupsOffered(TaskFactsOf(m_document), cockpit))
    {
        const int item = m_taskBar->AddItem(windowId, "group", TaskGroupLabel(windowId));
        switch (windowId)
        {
        case TaskBarId::Cockpit: m_cockpitGroup = item; break;
        case TaskBarId::Parameter: m_parameterGroup = item; break;
        case TaskBarId::LookupTable: m_lookupTableGroup = item; break;
        case TaskBarId::ActualValues: m_actualValuesGroup = item; break;
        case TaskBarId::Error: m_errorGroup = item; break;
        case TaskBarId::Control: m_controlGroup = item; break;
        case TaskBarId::Oscilloscope: m_scopeGroup = item; break;
        default: break;
        }
        // This must follow the switch: FillParameterGroups finds its group through
        // m_parameterGroup, which has only just been set.
        if (windowId == TaskBarId::Parameter)
            FillParameterGroups();
    }
    // The bar is measured before the panel, whose own size hints are worked out from the bar's.
    m_taskBar->GetSizer()->SetSizeHints(m_taskBar);
    sizer->SetSizeHints(this);
    SetSizer(sizer);
}

int TaskBarPanel::GetGroupItem(int groupWindowId) const
{
    switch (groupWindowId)
    {
    case TaskBarId::Cockpit: return m_cockpitGroup;
    case TaskBarId::Parameter: return m_parameterGroup;
    case TaskBarId::LookupTable: return m_lookupTableGroup;
    case TaskBarId::ActualValues: return m_actualValuesGroup;
    case TaskBarId::Error: return m_errorGroup;
    case TaskBarId::Control: return m_controlGroup;
    case TaskBarId::Oscilloscope: return m_scopeGroup;
    default: return 0;
    }
}

// Brings the rows into step with the document's table, reusing those already there. Row i, its
// window id FirstParameterRow + i and m_groupNumbers[i] belong together. With numbers 3, 5, 9
// shown and a table of 3, 7, row 0 gets its text again, row 1 gets a new text and picture, and row
// 2 is removed.
void TaskBarPanel::FillParameterGroups()
{
    // The cast gives null when the Parameter group was not offered or the item is of another
    // class; there is nothing to fill then.
    auto* group = wxDynamicCast(m_taskBar->FindItem(m_parameterGroup), kqx::TaskBarItemGroup);
    if (!group || !m_document)
        return;
    const ValueTable table(m_document->GetParameterGroupTable(false, false));
    // Loaded once per fill, so a missing default picture is reported once and not for each row. A
    // group's own missing picture is silent, because the default stands in for it.
    const wxBitmap defaultPicture = LoadBitmap(DefaultRowPicture, true);
    auto pictureOf = [this, &defaultPicture](int number) {
        const wxBitmap picture = LoadBitmap(InverterDocument::GetGroupIconName(number), false);
        return picture.IsOk() ? picture : defaultPicture;
    };
    const int rows = table.GetCount();
    for (int i = 0; i < rows; ++i)
    {
        const int number = table.GetNumberAt(i);
        const wxString text = table.GetTextAt(i, wxString());
        // The rows placed so far stay. Nothing needs trimming on this way out: m_groupNumbers
        // holds exactly i entries here, fewer than the table has rows.
        if (TaskBarId::FirstParameterRow + i > TaskBarId::LastParameterRow)
        {
            const wxString message = PanelText::FormatText("Error", "Application", "E1201",
                                                           "E1201 Parameter group $1 too high!",
                                                           wxString::Format("%d", number), wxString(), wxString());
            kqx::ShowErrorMessageBox(this, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
            return;
        }
        const size_t index = static_cast<size_t>(i);
        if (index < m_groupNumbers.size())
        {
            group->SetItemText(i, text);
            // The text is set on each pass, as a language change alters it under the same number.
            // The picture depends on the number alone, so its file is read again only when that
            // differs.
            if (m_groupNumbers[index] != number)
            {
                m_groupNumbers[index] = number;
                group->SetItemBitmap(i, pictureOf(number));
            }
        }
        else
        {
            group->AddItem(TaskBarId::FirstParameterRow + i, text, pictureOf(number));
            m_groupNumbers.push_back(number);
        }
    }
    // Surplus rows go from the end, which leaves the indexes of the remaining rows untouched.
    while (m_groupNumbers.size() > static_cast<size_t>(rows))
    {
        group->RemoveItem(static_cast<unsigned>(m_groupNumbers.size() - 1));
        m_groupNumbers.pop_back();
    }
}

wxBitmap TaskBarPanel::LoadBitmap(const wxString& fileName, bool report)
{
    const wxString path = GetResourcePath(fileName);
    // The name without folder and extension, as the messages show it: "parameter.png" gives
    // "parameter".
    const wxString name = wxFileName(fileName).GetName();
    if (!wxFileName::FileExists(path))
    {
        if (report)
        {
            const wxString message = PanelText::FormatText(
                "Error", "Application", "E1101", "E1101 Tool '$1' ('$2') can not open bitmap file '$3'!", name,
                GetLabel(), path);
            kqx::ShowErrorMessageBox(this, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
        }
        return wxNullBitmap;
    }
    wxImage image;
    {
        // The toolkit's own complaint about a damaged file would be a second box.
        wxLogNull quiet;
        image.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    // A file that exists but cannot be read as an image is reported even when report is false;
    // that flag silences only the missing file.
    if (!image.IsOk())
    {
        const wxString message = PanelText::FormatText("Error", "Application", "E1102",
                                                       "E1102 Tool '$1' ('$2') invalid bitmap file '$3'!", name,
                                                       GetLabel(), path);
        kqx::ShowErrorMessageBox(this, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
        return wxNullBitmap;
    }
    return wxBitmap(image);
}

void TaskBarPanel::ExpandParameterGroup()
{
    if (!m_parameterGroup || m_lastExpanded == m_parameterGroup)
        return;
    // Set before the expansion, so that a toggle event arising from it finds no change in
    // OnGroupToggled and posts no command.
    m_lastExpanded = m_parameterGroup;
    m_taskBar->ExpandItem(m_parameterGroup);
}

void TaskBarPanel::ExpandScopeGroup(bool expand)
{
    if (expand)
    {
        m_lastExpanded = m_scopeGroup;
        m_taskBar->ExpandItem(m_scopeGroup);
    }
    else
    {
        // m_lastExpanded is left alone here, unlike in the other branch, so OnGroupToggled still
        // compares against the group expanded before.
        m_taskBar->CollapseItem(m_scopeGroup);
    }
}

bool TaskBarPanel::SetExtraWindow(wxWindow* window)
{
    if (m_extraWindow || !window)
        return false;
    GetSizer()->Insert(1, window, 0, wxEXPAND | wxTOP | wxLEFT, ExtraWindowBorder);
    // Recorded before the relayout, because DoGetBestSize counts the window through this member.
    // From here on the panel is the one to destroy it, in RemoveExtraWindow.
    m_extraWindow = window;
    Relayout();
    UpdatePaneSize();
    return true;
}

bool TaskBarPanel::RemoveExtraWindow(bool relayout)
{
    if (!m_extraWindow)
        return false;
    GetSizer()->Detach(m_extraWindow);
    m_extraWindow->Destroy();
    // Cleared before ReturnToOwnWidth, which measures the pane by DoGetBestSize and must see the
    // groups alone.
    m_extraWindow = nullptr;
    if (relayout)
    {
        Relayout();
        ReturnToOwnWidth();
    }
    return true;
}

void TaskBarPanel::ReturnToOwnWidth()
{
    // The docking manager keeps a dock's width once set, and the window below
    // the groups had widened it: without the dock's recorded width it measures
    // the pane anew from the groups alone.
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    // GetPane answers an unknown window with a pane that is not IsOk. A floating pane has no dock
    // width to reset.
    if (!manager || !manager->GetPane(this).IsOk() || !manager->GetPane(this).IsDocked())
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    // Measured without the window's minimum, which the docking manager had
    // raised to the wide pane's.
    pane.BestSize(DoGetBestSize()).MinSize(PaneMinimumSize);
    // The key under which the manager's saved layout text records the size of this pane's dock,
    // made of direction, layer and row.
    const wxString dock = wxString::Format("dock_size(%d,%d,%d)=", pane.dock_direction, pane.dock_layer, pane.dock_row);
    wxString perspective = manager->SavePerspective();
    const int start = perspective.Find(dock);
    if (start == wxNOT_FOUND)
        return;
    // Cuts the entry together with its closing bar: in "dock_size(4,0,0)=250|" the bar is at
    // offset 20, so 21 characters go. Without a bar the rest of the text is cut.
    const int end = perspective.find('|', static_cast<size_t>(start));
    perspective.erase(static_cast<size_t>(start), end == wxNOT_FOUND ? wxString::npos : static_cast<size_t>(end - start + 1));
    manager->LoadPerspective(perspective, true);
}

// To be called while the document still lives. The rows shown stay, and with the pointer cleared
// both FillParameterGroups and the destructor leave the document alone.
void TaskBarPanel::DetachDocument()
{
    if (m_document)
        m_document->RemoveListener(this);
    RemoveExtraWindow(false);
    m_document = nullptr;
}

// The wider of the two parts plus a scroll bar, and the sum of the heights. A bar of 180 x 300 and
// an extra window of 220 x 150 with a scroll bar of 17 give 237 x 450. The task bar is null until
// BuildGroups has made it.
wxSize TaskBarPanel::DoGetBestSize() const
{
    const wxSize bar = m_taskBar ? m_taskBar->GetBestSize() : wxSize(0, 0);
    const wxSize extra = m_extraWindow ? m_extraWindow->GetBestSize() : wxSize(0, 0);
    return wxSize(std::max(bar.x, extra.x) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), bar.y + extra.y);
}

void TaskBarPanel::Relayout()
{
    Layout();
    // The scrollable area follows the sizer's minimum, so content taller than the pane can be
    // reached. AdjustScrollbars comes after it because it works from this virtual size.
    if (wxSizer* sizer = GetSizer())
        SetVirtualSize(sizer->GetMinSize());
    AdjustScrollbars();
    Refresh();
    if (GetParent())
        GetParent()->Refresh();
}

void TaskBarPanel::UpdatePaneSize()
{
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (!manager || !manager->GetPane(this).IsOk() || !GetSizer())
        return;
    wxSize size = GetSizer()->GetMinSize();
    // The groups' texts give way in a narrow pane; the pane asks for them whole.
    if (m_taskBar)
        size.x = std::max(size.x, m_taskBar->GetBestSize().x);
    // Content higher than the pane will be scrolled, so the bar's width is added to keep it from
    // covering the content.
    if (size.y > GetClientSize().y)
        size.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    // The minimum is raised for this one update to make the manager widen a dock whose width is
    // already set. Lowering it afterwards lets the user narrow the pane again.
    manager->GetPane(this).BestSize(size).MinSize(size);
    manager->Update();
    manager->GetPane(this).MinSize(PaneMinimumSize);
    // The frame's layout lets the widened dock give way to the centre again.
    manager->GetManagedWindow()->SendSizeEvent();
}

void TaskBarPanel::PostCommand(const wxString& text)
{
    // The event is queued, not handled at once, so the calling handler finishes before the main
    // window acts on the command.
    if (wxWindow* root = kqx::GetRootTopLevelWindow(this))
        wxPostEvent(root, kqxCommandEvent(text));
}

void TaskBarPanel::OnGroupToggled(wxCommandEvent&)
{
    const int expanded = m_taskBar->GetExpandedItem();
    // Stops a command for an expansion already accounted for, such as the one ExpandParameterGroup
    // announces through m_lastExpanded.
    if (expanded == m_lastExpanded)
        return;
    Relayout();
    // Paints the new layout now, before the posted command starts its work.
    Update();
    kqx::TaskBarItem* item = m_taskBar->FindItem(expanded);
    // With no item found the command is asked for id 0, which stands for no group.
    PostCommand(TaskBarGroupCommand(item ? item->GetId() : 0));
    m_lastExpanded = expanded;
}

void TaskBarPanel::OnParameterGroupRow(wxCommandEvent& event)
{
    const int index = event.GetId() - TaskBarId::FirstParameterRow;
    // A click on the third row has index 2 and sends m_groupNumbers[2]. The check drops an id for
    // which no row is recorded.
    if (index >= 0 && static_cast<size_t>(index) < m_groupNumbers.size())
        PostCommand(TaskBarParameterRowCommand(m_groupNumbers[static_cast<size_t>(index)]));
}

void TaskBarPanel::OnDocumentNotification(wxCommandEvent&)
{
    FillParameterGroups();
    Relayout();
}

void TaskBarPanel::OnChildFocus(wxChildFocusEvent& event)
{
    // Passes the event on, so that other handlers of the focus change still see it.
    event.Skip();
    // The panel below the groups may be taller than the pane: the control
    // that the keyboard reaches scrolls into view.
    wxWindow* focus = wxWindow::FindFocus();
    int stepX = 0;
    int stepY = 0;
    GetScrollPixelsPerUnit(&stepX, &stepY);
    // A step of 0 means no vertical scrolling and would also divide by zero below.
    if (!focus || focus == this || !IsDescendant(focus) || stepY <= 0)
        return;
    const wxRect view = GetClientRect();
    const wxRect shown(ScreenToClient(focus->GetScreenPosition()), focus->GetSize());
    // The distance to scroll, negative for upwards. In a view 200 high with steps of 20, a control
    // from 190 to 219 gives 219 - 199 + 19 = 39, hence one step, and its bottom lands on 199. The
    // added stepY - 1 rounds up to a whole step; the min keeps the top of a control taller than
    // the view from scrolling out.
    int diff = 0;
    if (shown.GetTop() < view.GetTop())
        diff = shown.GetTop() - view.GetTop();
    else if (shown.GetBottom() > view.GetBottom())
        diff = std::min(shown.GetBottom() - view.GetBottom() + stepY - 1, shown.GetTop() - view.GetTop());
    if (diff == 0)
        return;
    int startX = 0;
    int startY = 0;
    GetViewStart(&startX, &startY);
    // The -1 leaves the horizontal position as it is. The division rounds down, so an upward
    // scroll reveals slightly more rather than less.
    Scroll(-1, std::max(0, (startY * stepY + diff) / stepY));
}
