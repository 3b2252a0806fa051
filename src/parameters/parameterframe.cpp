/*
 * Puts a parameter grid into a window with menus, tool bar and group filter, in several kinds that
 * differ in their commands and grid set-up. The constructor makes the menus and an empty grid; the
 * first idle call adds the tool bar, restores the group, shows the window and fills the grid. The
 * selected group in m_group is shared by filter and grid. Facts about document and connection
 * decide which commands appear. Reading, importing and the document's notifications lead back to
 * the same methods that refill the filter and the grid.
 */
#include "parameters/parameterframe.h"
#include "parameters/parametertableimport.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/combobox.h"
#include "common.wx/widgets/menuhelpers.h"
#include "common.wx/widgets/statusbar.h"
#include "core/applicationerrortexts.h"
#include "core/applicationmenutexts.h"
#include "core/inverterdocument.h"
#include "movrix/movrixvalueids.h"
#include "parameters/documentlink.h"
#include "parameters/parameterframetexts.h"
#include "parameters/parametergrid.h"
#include "parameters/readmmidatadialog.h"
#include "parameters/readparametersdialog.h"
#include "frames/manualsmenu.h"
#include "frames/tooldescriptor.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(ParameterFrame, InverterDocViewFrame);

using namespace ParameterFrameId;

wxBEGIN_EVENT_TABLE(ParameterFrame, InverterDocViewFrame)
    EVT_CLOSE(ParameterFrame::OnClose)
    EVT_MENU(ParameterFrameId::Save, ParameterFrame::OnSave)
    EVT_MENU(ParameterFrameId::SaveAs, ParameterFrame::OnSaveAs)
    EVT_MENU(ParameterFrameId::Read, ParameterFrame::OnRead)
    EVT_MENU(ParameterFrameId::Write, ParameterFrame::OnWrite)
    EVT_MENU(ParameterFrameId::AutoWrite, ParameterFrame::OnAutoWriteMenu)
    EVT_COMBOBOX(ParameterFrameId::GroupCombo, ParameterFrame::OnGroupSelected)
    EVT_MENU(ParameterFrameId::NewEntry, ParameterFrame::OnNewEntry)
    EVT_MENU(ParameterFrameId::Import, ParameterFrame::OnImport)
    EVT_CHECKBOX(ParameterFrameId::AutoWriteCheck, ParameterFrame::OnAutoWriteCheck)
    EVT_COMMAND(ParameterFrameId::DocumentNotification, wxEVT_COMMAND_ENTER, ParameterFrame::OnDocumentNotification)
wxEND_EVENT_TABLE()

namespace
{
// Wide enough that the labelled tools, the group filter and the auto-write
// box all fit the tool bar.
const wxSize ParameterFrameSize(660, 600);
// Wide enough for "All Parameters"; a longer group name shows in full in the list.
const wxSize GroupComboSize(170, -1);
// The content scrolls: the window's least size only keeps menus and tools usable.
const wxSize FrameMinimumSize(300, 200);
const unsigned ParameterFrameErrorStyle = kqx::MsgIconError | kqx::MsgClose;
// These are the keys the constructor registers for and OnDocumentNotification switches on; a new
// key has to be added in both places.
const uint32_t KeyMmiDataRead = 0x10006;
const uint32_t KeyCompareOrDataSets = 0x10009;
const uint32_t KeyGroupTexts = 0x1000A;
// The native groups in which OnNewEntry creates an entry: this one for parameters, the next one
// for the MMI kind.
const uint32_t NativeParameterGroup = 2;
const uint32_t NativeMmiGroup = 14;

// Any kind other than the two administration kinds gets the normal title.
wxString KindTitle(int kind)
{
    switch (kind)
    {
    case ParameterFrameParAdmin: return ParameterFrameText::NameAdmin.GetText();
    case ParameterFrameMMIAdmin: return ParameterFrameText::NameMmiAdmin.GetText();
    default: return ParameterFrameText::NameNormal.GetText();
    }
}
}

ParameterFrame::ParameterFrame(int kind, long group, wxDocument* document, wxView* view, wxWindow* parent,
                               const wxString& title, const wxPoint& position, const wxSize& size,
                               const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, name),
      m_menu(this, GetInverterDocument()),
      m_kind(kind),
      m_group(group)
{
    kqx::SetFrameIcon(this);
    // Uses the document and m_kind, both set by the initialisers above; without a document it
    // leaves the window without menu bar and status bar.
    BuildMenuBar();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    m_grid = new ParameterGrid(m_panel, "panel");
    panelSizer->Add(m_grid, 1, wxEXPAND, 0);
    m_panel->SetSizer(panelSizer);
    sizer->Add(m_panel, 1, wxEXPAND, 0);
    SetSizer(sizer);
    SetMinSize(FromDIP(FrameMinimumSize));
    Layout();
    SetSize(FromDIP(ParameterFrameSize));

    // A name given by the caller is kept. The default "frame" is replaced by the name of the kind,
    // and the title is set along with it.
    if (IsParameterFrameKind(m_kind) && GetName() == "frame")
    {
        SetName(ParameterFrameKindName(m_kind));
        SetTitleBase(KindTitle(m_kind));
    }
    // Comes after the default size has been set, as SetSize would otherwise overwrite what is
    // restored here.
    RestoreGeometry();

    // The three keys share one event id, DocumentNotification, and are told apart by the event's
    // int.
    if (InverterDocument* inverter = GetInverterDocument())
        for (const uint32_t key : {KeyMmiDataRead, KeyCompareOrDataSets, KeyGroupTexts})
            inverter->AddListener(this, DocumentNotification, key);
}

ParameterFrame::~ParameterFrame()
{
    SaveGeometry();
    // A group of -1 is written in its unsigned form; RestoreGroupSelection narrows it to 32 bits
    // and gets -1 back.
    kqx::WriteWindowConfigULong(this, "ComboSelected", static_cast<unsigned long>(m_group));
    if (m_grid)
    {
        // The sort order is saved before the grid goes. Deleting the grid here, and not leaving it
        // to the base class, ends it while this frame is still complete; a deleted child leaves
        // its parent's list, so it is not deleted twice.
        m_grid->SaveSortCriteria();
        delete m_grid;
        m_grid = nullptr;
    }
}

// Collects what the menu and tool bar lists depend on. All of them are made from these facts, so
// file menu, device menu and tool bar follow the same rules.
ParameterFrameFacts ParameterFrame::GatherFacts() const
{
    ParameterFrameFacts facts;
    facts.kind = m_kind;
    InverterDocument* document = GetInverterDocument();
    facts.hasDocument = document != nullptr;
    // Without a document the remaining facts keep their default values.
    if (!document)
        return facts;
    facts.connected = document->IsConnected();
    facts.movrix = document->IsMovrixDocument();
    facts.nubraxo = document->IsNubraxoDocument();
    facts.accessLevel = document->GetEffectiveAccessLevel();
    return facts;
}

void ParameterFrame::SetDocument(wxDocument* document)
{
    // The base class takes the new document first, because the calls below fetch it again through
    // GetInverterDocument.
    InverterDocViewFrame::SetDocument(document);
    if (m_grid)
        m_grid->SetDocument(GetInverterDocument());
    m_menu.SetDocument(GetInverterDocument());
}

// Menus and tool bar.

void ParameterFrame::BuildMenuBar()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    auto* statusBar = new kqx::StatusBar(this);
    SetStatusBar(statusBar);
    // The states are 0 for no connection, 1 for a connection whose link is down and 2 for a link
    // that is up. UpdateDocumentState uses the same numbers.
    statusBar->SetConnectionState(0);
    if (document->IsConnected())
        statusBar->SetConnectionState(IsDocumentLinkUp(document) ? 2 : 1);

    const ParameterFrameFacts facts = GatherFacts();
    auto* menuBar = new wxMenuBar;
    auto* file = new wxMenu;
    const bool mmi = m_kind == ParameterFrameMMIAdmin;
    // The list decides which entries appear and in what order; this loop merely gives each id its
    // texts. An id without a case here is left out.
    for (const int id : ParameterFrameFileItems(facts))
    {
        switch (id)
        {
        case Separator: file->AppendSeparator(); break;
        case Save: file->Append(id, kqx::StdText::MenuFileSave.GetText(), kqx::StdText::MenuFileSaveTip.GetText()); break;
        case SaveAs:
            file->Append(id, kqx::StdText::MenuFileSaveAs.GetText(), kqx::StdText::MenuFileSaveAsTip.GetText());
            break;
        case NewEntry:
            if (mmi)
                file->Append(id, ParameterFrameText::NewMmiEntry.GetText(), ParameterFrameText::NewMmiEntryHelp.GetText());
            else
                file->Append(id, ParameterFrameText::NewParameter.GetText(),
                             ParameterFrameText::NewParameterHelp.GetText());
            break;
        case Import:
            if (mmi)
                file->Append(id, ParameterFrameText::ImportMmiConfig.GetText(),
                             ParameterFrameText::ImportMmiConfigHelp.GetText());
            else
                file->Append(id, ParameterFrameText::ImportParameterTable.GetText(),
                             ParameterFrameText::ImportParameterTableHelp.GetText());
            break;
        // This one id stands for a whole block of entries, which ParameterMenu appends itself.
        case ParameterMenuItems:
            ParameterMenu::AppendItems(file, HasCompareItems(m_kind), facts.movrix);
            break;
        case Exit:
            file->Append(id, kqx::StdText::MenuFileExitWindow.GetText(),
                         kqx::StdText::MenuFileExitWindowTip.GetText());
            break;
        default: break;
        }
    }
    // Which entries appear depends on the facts, so separators can end up with nothing between
    // them; they are tidied once the menu is complete.
    kqx::RemoveRedundantMenuSeparators(file);
    switch (m_kind)
    {
    case ParameterFrameParAdmin: menuBar->Append(file, ParameterFrameText::FileAdmin.GetText()); break;
    case ParameterFrameMMIAdmin: menuBar->Append(file, ParameterFrameText::FileMmiAdmin.GetText()); break;
    default: menuBar->Append(file, ParameterFrameText::FileNormal.GetText()); break;
    }

    const std::vector<int> deviceItems = ParameterFrameDeviceItems(facts);
    // A "Device" menu without entries is not shown at all.
    if (!deviceItems.empty())
    {
        auto* device = new wxMenu;
        for (const int id : deviceItems)
        {
            // The order of the tests matters: the value kinds are picked out first, and the plain
            // test for the same id then catches the remaining kinds.
            if (id == Write && IsValueKind(m_kind))
                device->Append(id, MenuText::DeviceWriteValues.GetText(), MenuText::DeviceWriteValuesHelp.GetText());
            else if (id == Write)
                device->Append(id, MenuText::DeviceWrite.GetText(),
                               mmi ? MenuText::DeviceWriteMmiHelp.GetText()
                                   : MenuText::DeviceWriteParameterHelp.GetText());
            else if (id == Read && IsValueKind(m_kind))
                device->Append(id, MenuText::DeviceRead.GetText(), MenuText::DeviceReadHelp.GetText());
            else if (id == Read && mmi)
                device->Append(id, MenuText::DeviceReadMmi.GetText(), MenuText::DeviceReadMmiHelp.GetText());
            else if (id == Read)
                device->Append(id, MenuText::DeviceReadParameter.GetText(),
                               MenuText::DeviceReadParameterHelp.GetText());
            else if (id == AutoWrite)
                device->AppendCheckItem(id, MenuText::DeviceAutoWrite.GetText(),
                                        MenuText::DeviceAutoWriteHelp.GetText());
        }
        menuBar->Append(device, MenuText::Device.GetText());
    }

    AppendManualsMenu(menuBar, m_manualFiles, Manuals, FirstManual);
    // The manuals have consecutive ids: three files use FirstManual to FirstManual + 2. With no
    // files the range would end before it begins, hence the test. OnManual turns the id back into
    // an index.
    if (!m_manualFiles.empty())
        Bind(wxEVT_MENU, &ParameterFrame::OnManual, this, FirstManual, FirstManual + static_cast<int>(m_manualFiles.size()) - 1);
    SetMenuBar(menuBar);
}

void ParameterFrame::BuildToolBar()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    if (wxToolBar* old = GetToolBar())
    {
        // The check box and the group filter are children of the old tool bar and die with it, so
        // both pointers are cleared first; other methods take null to mean that the control is
        // absent.
        m_autoWriteCheck = nullptr;
        m_groupCombo = nullptr;
        // The frame lets go of the tool bar before it is deleted, so that it does not keep a
        // dangling pointer.
        SetToolBar(nullptr);
        delete old;
    }
    const std::vector<wxString> entries = ParameterFrameToolEntries(GatherFacts());
    if (entries.empty())
        return;
    wxToolBar* toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT, wxID_ANY, "toolbar");
    toolBar->SetMargins(5, 0);
    // An entry is either one of three words for a separator, the group filter and the auto-write
    // box, or a description that ToolDescriptor turns into a button.
    for (const wxString& entry : entries)
    {
        if (entry == "|")
        {
            toolBar->AddSeparator();
        }
        else if (entry == "group")
        {
            m_groupCombo = new kqx::ComboBox;
            m_groupCombo->Create(toolBar, wxString(), wxString());
            // Works on m_groupCombo, which therefore has to be assigned and created before this
            // call.
            FillGroupCombo();
            // The height of -1 leaves the height to the control; the width is fixed and does not
            // follow the longest group name.
            m_groupCombo->SetInitialSize(FromDIP(GroupComboSize));
            toolBar->AddControl(m_groupCombo, wxString());
        }
        else if (entry == "autowrite")
        {
            m_autoWriteCheck = new wxCheckBox(toolBar, AutoWriteCheck, MenuText::ToolAutoWrite.GetText() + " ",
                                              wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
            m_autoWriteCheck->SetToolTip(MenuText::ToolAutoWriteTip.GetText());
            toolBar->AddControl(m_autoWriteCheck, wxString());
        }
        else
        {
            ToolDescriptor(entry).AddToToolBar(toolBar, wxITEM_NORMAL);
        }
    }
    // Tools added to a tool bar do not appear until it is realized, so this follows the last
    // entry.
    toolBar->Realize();
}

// Groups and grid.

void ParameterFrame::FillGroupCombo()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !m_groupCombo)
        return;
    // The value -1 stands for no particular selection; SelectGroup falls back to it.
    m_groupCombo->SetNoSelectionValue(-1);
    if (m_kind == ParameterFrameMMIAdmin)
        m_groupCombo->SetValueTable(document->GetMmiGroupTable());
    else
        m_groupCombo->SetValueTable(document->GetParameterGroupTable(m_kind == ParameterFrameParAdmin, false));
    // The table has just been replaced, so the group is selected anew. If it is no longer in the
    // table, m_group changes here as well.
    SelectGroup(m_group);
}

void ParameterFrame::SelectGroup(long group)
{
    // Without a filter there is no list to check against, and the group is taken as it is.
    if (!m_groupCombo)
    {
        m_group = group;
        return;
    }
    // A group that the table lacks falls back to -1. The value is then read back from the filter,
    // so m_group agrees with what the filter shows.
    if (!m_groupCombo->SelectValue(static_cast<int>(group)))
        m_groupCombo->SelectValue(-1);
    m_group = m_groupCombo->GetSelectedValue();
}

void ParameterFrame::RestoreGroupSelection()
{
    unsigned long stored = 0;
    // With nothing stored, the group given to the constructor stays.
    if (!kqx::ReadWindowConfigULong(this, "ComboSelected", stored))
        return;
    // Stored as the unsigned form of the group's 32 bits: -1 comes back as -1.
    SelectGroup(static_cast<int32_t>(static_cast<uint32_t>(stored)));
}

void ParameterFrame::SetupGrid()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !m_grid)
        return;
    const int group = static_cast<int>(m_group);
    // Each kind has its own set-up in the grid, and all of them receive the group now in m_group;
    // a caller that changes the group must do so first.
    switch (m_kind)
    {
    case ParameterFrameParValue: m_grid->SetupParValue(document, group); break;
    case ParameterFrameParAdmin: m_grid->SetupParAdmin(document, group); break;
    case ParameterFrameParSelect: m_grid->SetupParSelect(document, group); break;
    case ParameterFrameMMIAdmin: m_grid->SetupMMIAdmin(document, group); break;
    default: kqx::ReportDefaultCase(m_kind, "parameterframe.cpp", 922); break;
    }
}

// Idle time comes again and again, but the build is done once: the flag lets the first call
// through and turns later ones away after the base class has had its turn.
void ParameterFrame::OnInternalIdle()
{
    InverterDocViewFrame::OnInternalIdle();
    if (!m_buildPending)
        return;
    // Cleared before the work starts, so an idle call that arises during it does not build the
    // window a second time.
    m_buildPending = false;
    InverterDocument* document = GetInverterDocument();
    if (document)
    {
        if (IsParameterFrameKind(m_kind) && m_kind != ParameterFrameParSelect)
        {
            // The tool bar comes first, as it creates the filter against which the stored group is
            // checked. Show and Update then paint the window before the grid is filled, so that it
            // is visible while the rows are loaded.
            BuildToolBar();
            RestoreGroupSelection();
            Show();
            Update();
            SetupGrid();
        }
        else if (m_kind == ParameterFrameParSelect)
        {
            // This kind gets no tool bar and restores no group: it shows the group it was
            // constructed with.
            Show();
            Update();
            SetupGrid();
        }
        else
        {
            Show();
        }
        if (IsValueKind(m_kind) && document->IsConnected())
        {
            // The item is looked up first because wxMenuBar::Check asserts when the id is not in
            // the menus.
            if (wxMenuBar* menuBar = GetMenuBar(); menuBar && menuBar->FindItem(AutoWrite))
                menuBar->Check(AutoWrite, document->IsAutoWrite());
            if (m_autoWriteCheck)
                m_autoWriteCheck->SetValue(document->IsAutoWrite());
        }
    }
    UpdateDocumentState();
}

void ParameterFrame::UpdateDocumentState()
{
    InverterDocument* document = GetInverterDocument();
    // Without a connection, the status bar and the commands stay as they were built.
    if (!document || !document->IsConnected())
        return;
    const bool linkUp = IsDocumentLinkUp(document);
    if (auto* statusBar = wxDynamicCast(GetStatusBar(), kqx::StatusBar))
        statusBar->SetConnectionState(linkUp ? 2 : 1);
    // Read and Write follow the link, not just the connection: a connected document whose link is
    // down has both disabled.
    kqx::EnableCommand(this, Read, linkUp);
    kqx::EnableCommand(this, Write, linkUp);
    // Setting the box or the menu item from code sends no command event, so this does not lead
    // back into SetAutoWrite.
    if (m_autoWriteCheck)
        m_autoWriteCheck->SetValue(document->IsAutoWrite());
    if (IsValueKind(m_kind))
        if (wxMenuBar* menuBar = GetMenuBar(); menuBar && menuBar->FindItem(AutoWrite))
            menuBar->Check(AutoWrite, document->IsAutoWrite());
}

// Commands.

void ParameterFrame::OnClose(wxCloseEvent& event)
{
    // The grid's sort order and column widths are kept while the window still stands.
    if (m_grid)
        m_grid->SaveSortCriteria();
    // Lets the base class handle the event too; without this the window would not close.
    event.Skip();
}

void ParameterFrame::OnSave(wxCommandEvent&)
{
    if (wxDocument* document = GetDocument())
        document->Save();
}

void ParameterFrame::OnSaveAs(wxCommandEvent&)
{
    if (wxDocument* document = GetDocument())
        document->SaveAs();
}

void ParameterFrame::OnRead(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    if (m_kind == ParameterFrameMMIAdmin)
        ReadMMIDataDialog::Run(this, document);
    else
        ReadParametersDialog::Run(this, document);
    // The filter is refilled before the grid because that can change m_group, which SetupGrid
    // passes on. Both happen whatever the outcome of the dialog.
    FillGroupCombo();
    SetupGrid();
    UpdateDocumentState();
}

void ParameterFrame::OnWrite(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    // The value kinds keep this mode; the two administration kinds replace it with one for their
    // own data.
    int32_t mode = InverterDocument::WriteModifiedValuesOrAll;
    if (m_kind == ParameterFrameMMIAdmin)
        mode = InverterDocument::WriteModifiedMmiOrAll;
    else if (m_kind == ParameterFrameParAdmin)
        mode = InverterDocument::WriteModifiedParametersOrAll;
    document->Transfer(this, mode, nullptr);
}

// Both callers make sure that there is a document, as it is used here without a test. The menu
// item and the check box show one setting, and UpdateDocumentState brings both in line with it.
void ParameterFrame::SetAutoWrite(bool on)
{
    InverterDocument* document = GetInverterDocument();
    document->SetAutoWrite(on);
    UpdateDocumentState();
    // Edits made while auto-write was off are sent at once when it is switched on. Switching it
    // off sends nothing.
    if (on)
        document->Transfer(this, InverterDocument::WriteModifiedValues, nullptr);
}

void ParameterFrame::OnAutoWriteMenu(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    wxMenuBar* menuBar = GetMenuBar();
    if (!document || !document->IsConnected() || !menuBar || !menuBar->FindItem(AutoWrite))
        return;
    // The toolkit has already toggled the item when the event arrives, so this reads the new
    // state.
    SetAutoWrite(menuBar->IsChecked(AutoWrite));
}

void ParameterFrame::OnAutoWriteCheck(wxCommandEvent&)
{
    if (!GetInverterDocument() || !m_autoWriteCheck)
        return;
    SetAutoWrite(m_autoWriteCheck->GetValue());
}

void ParameterFrame::OnGroupSelected(wxCommandEvent&)
{
    if (!m_groupCombo)
        return;
    m_group = m_groupCombo->GetSelectedValue();
    // A change of group rebuilds just the rows; the set-up for the kind stays as it is.
    if (m_grid)
        m_grid->RebuildRows(static_cast<int>(m_group));
}

void ParameterFrame::OnNewEntry(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    wxTextEntryDialog dialog(this, ParameterFrameText::NewEntryMessage.GetText(),
                             ParameterFrameText::NewEntryTitle.GetText(), wxString(), wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    long number = 0;
    const auto fail = [this](const wxString& text) {
        kqx::ShowErrorMessageBox(this, text, nullptr, ParameterFrameErrorStyle);
    };
    // The whole text has to be a decimal number: "12a" and "0x10" are refused here.
    if (!dialog.GetValue().ToLong(&number, 10))
        return fail(AppError::InvalidInput.GetText());
    // Indexes are 16-bit: a number outside cannot name an entry.
    const bool inRange = number >= 0 && number <= 0xFFFF;
    // The cast wraps a number that is too large, 65537 becoming 1, so inRange has to be tested
    // before index is used.
    const auto index = static_cast<uint16_t>(number);
    const bool mmi = m_kind == ParameterFrameMMIAdmin;
    // For the MMI kind the number must be a valid MMI number. For the other kinds the parameter
    // number is checked for Movrix documents, while other documents accept any 16-bit index.
    if (mmi ? !inRange || !IsValidMmiNumber(index)
            : !inRange || (document->IsMovrixDocument() && !IsValidParameterNumber(index)))
        return fail(AppError::InvalidIndex.GetText());
    // An id of 0 means that no entry was created, which is reported as an index already in use.
    const uint32_t id = document->CreateParameterFromNative(mmi ? NativeMmiGroup : NativeParameterGroup, index, false);
    if (id == 0)
        return fail(AppError::IndexExists.GetText());
    // The set names the new entry: the first family's ids are those of the
    // index (0x20000 or 0xE0000 + index), the second family's too, by its own
    // numbering.
    if (m_grid)
        m_grid->AddRow(id);
}

void ParameterFrame::OnImport(wxCommandEvent&)
{
    // A completed import refreshes grid and filter, a refused file the filter alone, and a
    // cancelled import changes nothing in the window.
    switch (ParameterTableImport::RunImportCommand(this, GetInverterDocument(), m_kind))
    {
    case ParameterTableImport::CommandResult::Imported:
        SetupGrid();
        FillGroupCombo();
        break;
    case ParameterTableImport::CommandResult::FileRefused: FillGroupCombo(); break;
    case ParameterTableImport::CommandResult::Cancelled: break;
    }
}

void ParameterFrame::OnManual(wxCommandEvent& event)
{
    // Reverses the numbering used in BuildMenuBar: FirstManual + 2 opens the third file. The index
    // is checked before it is used on the list.
    const int index = event.GetId() - FirstManual;
    if (index < 0 || index >= static_cast<int>(m_manualFiles.size()))
        return;
    wxBusyCursor busy;
    wxLaunchDefaultBrowser(m_manualFiles[index]);
}

void ParameterFrame::OnDocumentNotification(wxCommandEvent& event)
{
    if (!GetInverterDocument())
        return;
    // The event's int holds the key. New MMI data concerns the MMI kind alone, the compare or data
    // set key refreshes filter and grid in any kind, and new group texts affect the filter but not
    // the rows.
    switch (static_cast<uint32_t>(event.GetInt()))
    {
    case KeyMmiDataRead:
        if (m_kind == ParameterFrameMMIAdmin)
        {
            FillGroupCombo();
            SetupGrid();
        }
        break;
    case KeyCompareOrDataSets:
        FillGroupCombo();
        SetupGrid();
        break;
    case KeyGroupTexts: FillGroupCombo(); break;
    default: break;
    }
}
