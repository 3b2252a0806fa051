/*
 * Builds a dialog of three dependent combo boxes and carries out the choice they lead to. Data
 * flows one way: the loaded choices fill the loads, the selected load limits the machine types,
 * and both limit the powers, so a change refills every box below it. OK follows the selected power
 * entry back to its choice, and Apply checks the files, opens the document while a processor tied
 * to this dialog is registered, and sends the side bar commands to the document's frame. The boxes
 * depend on m_choices and m_powerChoices staying in step with what they show.
 */
#include "parameters/tzramortisationdialog.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/commandwords.h"
#include "core/coretexts.h"
#include "core/devicecommandtexts.h"
#include "core/inverterdocument.h"
#include "frames/desktopopener.h"
#include "movrix/movrixdocumentprocessor.h"
#include "parameters/amortisationcustominit.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{
const wchar_t* const AmortisationTextDomain = L"AOpenDlg";
const wchar_t* const AmortisationCustomParameterName = L"customparameter.xml";
kqx::ResTextError NoBrowser("Application", "no help browser",
                            "No program to show the help page is installed. The help page is the file\n$1");

wxString AmortisationLabel(const wchar_t* key)
{
    return kqx::ResText::Lookup("Text", AmortisationTextDomain, key);
}

// Replaces the entries and selects the first one, if any. Setting the selection from code sends no
// combo box event, so the caller has to refill the dependent boxes itself.
void FillBox(wxComboBox* box, const std::vector<wxString>& entries)
{
    box->Clear();
    for (const wxString& entry : entries)
        box->Append(entry);
    if (!entries.empty())
        box->SetSelection(0);
}

void ShowAmortisationError(wxWindow* parent, const wxString& message)
{
    kqx::ShowErrorMessageBox(parent, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
}
}

const wchar_t* const TZRAmortisationDialog::SidebarName = L"AmortisationSidebar";

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<uint32_t>& TZRAmortisationDialog::SidebarValueIds()
{
    // The setpoint controller, then the amortisation values.
    static const std::vector<uint32_t> ids = {0xD005B,  0x110006, 0x110007, 0x110001,
                                              0x110002, 0x110003, 0x110004, 0x110034};
    return ids;
}

TZRAmortisationDialog::TZRAmortisationDialog(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&,
                                             const wxSize&, long, const wxString& name)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, DialogStyle, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    // Only the column widths are flexible; the rows share one height.
    grid->SetFlexibleDirection(wxHORIZONTAL);
    // Each row ties a label key and an id to the member that receives the new box, so one loop
    // creates all three. The order here is the order on screen and of keyboard navigation.
    const struct
    {
        const wchar_t* key;
        int id;
        wxComboBox** box;
    } rows[] = {{L"load", LoadBoxId, &m_loadBox},
                {L"machine", MachineBoxId, &m_machineBox},
                {L"power", PowerBoxId, &m_powerBox}};
    for (const auto& row : rows)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, AmortisationLabel(row.key)), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 10);
        // Wide enough for the customers' names of loads and machines.
        *row.box = new wxComboBox(this, row.id, wxString(), wxDefaultPosition, FromDIP(wxSize(260, -1)), 0,
                                  nullptr, wxCB_READONLY);
        grid->Add(*row.box, 0, wxEXPAND | wxALL, 10);
    }
    sizer->Add(grid, 0, wxEXPAND | wxALL, 10);
    // The row sits at the right; in a row the toolkit takes no horizontal alignment.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, HelpId, kqx::StdText::MenuHelp.GetText()), 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_OK, kqx::StdText::ButtonOk.GetText()), 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, kqx::StdText::ButtonCancel.GetText()), 0, wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(sizer);
    // The boxes are still empty here, so their width comes from the fixed 260 and not from the
    // entries loaded later. The fitted size also becomes the minimum.
    sizer->SetSizeHints(this);
    const wxSize minimum = GetMinSize();
    // With the maximum height equal to the minimum height, the user can change only the width, up
    // to 1000.
    SetMaxSize(wxSize(1000, minimum.GetHeight()));
    Layout();

    SetTitle(AmortisationLabel(L"title"));
    kqx::SetFrameIcon(this);
    kqx::FitWidthToTitle(this);
    kqx::PlaceDialogNearParent(this);

    Bind(wxEVT_BUTTON, &TZRAmortisationDialog::OnHelp, this, HelpId);
    Bind(wxEVT_BUTTON, &TZRAmortisationDialog::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TZRAmortisationDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_COMBOBOX, &TZRAmortisationDialog::OnLoad, this, LoadBoxId);
    Bind(wxEVT_COMBOBOX, &TZRAmortisationDialog::OnMachine, this, MachineBoxId);
    // Comes last because it fills the boxes created above. It can show an error message while the
    // constructor is still running, before the dialog itself is shown.
    LoadChoices();
}

// An error is reported but does not end the set-up: the boxes are filled from whatever was loaded.
// The indices in m_powerChoices point into m_choices, so replacing the choices must be followed by
// this refill down to the powers.
void TZRAmortisationDialog::LoadChoices()
{
    wxString error;
    m_choices = AmortisationChoices::Load(AmortisationChoices::CustomerFile("choices.xml"), &error);
    if (!error.empty())
        ShowAmortisationError(this, error);
    FillBox(m_loadBox, AmortisationChoices::Loads(m_choices));
    FillMachineTypes();
}

void TZRAmortisationDialog::FillMachineTypes()
{
    FillBox(m_machineBox, AmortisationChoices::MachineTypes(m_choices, m_loadBox->GetValue()));
    // The machine type has just been reselected without an event, so the powers would otherwise
    // still belong to the previous load.
    FillPowers();
}

// Keeps the box entries and m_powerChoices parallel. If choices 2 and 5 match, entries 0 and 1
// show their texts and entry 1 stands for m_choices[5]. The box must therefore stay unsorted.
void TZRAmortisationDialog::FillPowers()
{
    m_powerChoices = AmortisationChoices::Powers(m_choices, m_loadBox->GetValue(), m_machineBox->GetValue());
    std::vector<wxString> texts;
    for (size_t index : m_powerChoices)
        texts.push_back(m_choices[index].powerText);
    FillBox(m_powerBox, texts);
}

void TZRAmortisationDialog::OnLoad(wxCommandEvent&)
{
    FillMachineTypes();
}

void TZRAmortisationDialog::OnMachine(wxCommandEvent&)
{
    FillPowers();
}

void TZRAmortisationDialog::OnOk(wxCommandEvent&)
{
    // The power entry names its own choice: equal entries stay apart.
    const int selection = m_powerBox->GetSelection();
    // An empty power box has the selection -1; OK then does nothing and the dialog stays open.
    if (selection < 0 || static_cast<size_t>(selection) >= m_powerChoices.size())
        return;
    // When the choice's document file is missing, the dialog stays open after the message, so that
    // another choice can be made. EndModal requires that the dialog was shown modally.
    if (Apply(m_choices[m_powerChoices[static_cast<size_t>(selection)]]))
        EndModal(wxID_OK);
}

void TZRAmortisationDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void TZRAmortisationDialog::OnHelp(wxCommandEvent&)
{
    const wxString page = AmortisationChoices::HelpPage(kqx::ResText::GetLanguageId());
    if (!page.empty())
        OpenOnDesktop("file://" + page, page, NoBrowser);
}

// True for an empty name means that there is nothing to check, so callers can store the name as it
// is. The message shows the full path in the customer folder.
bool TZRAmortisationDialog::TestCustomerFile(const wxString& name)
{
    if (name.empty())
        return true;
    const wxString path = AmortisationChoices::CustomerFile(name);
    if (wxFileName::FileExists(path))
        return true;
    ShowAmortisationError(this, CoreText::ErrorCannotOpen.Format1(path));
    return false;
}

bool TZRAmortisationDialog::Apply(const AmortisationChoice& choice)
{
    // Only this file is required. A failure here returns before the three stored names change.
    if (!TestCustomerFile(choice.file))
        return false;
    const wxString customParameterFile(AmortisationCustomParameterName);
    // A missing parameter file is reported and stored as an empty name, and the set-up goes on
    // without it. These names must be set before the document is created, because the processor
    // registered below works with this dialog.
    m_customParameterFile = TestCustomerFile(customParameterFile) ? customParameterFile : wxString();
    m_machineParameterFile = TestCustomerFile(choice.machineParameterFile) ? choice.machineParameterFile : wxString();
    m_loadParameterFile = TestCustomerFile(choice.loadParameterFile) ? choice.loadParameterFile : wxString();

    wxDocument* document = nullptr;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // Without a document manager or a file name no document is created; the side bar part is then
    // skipped, but Apply still succeeds.
    if (manager && !choice.file.empty())
    {
        AmortisationCustomInit processor(this);
        SetMovrixDocumentProcessor(&processor);
        // The silent flag makes the manager open the given path without asking the user for a
        // file. The result is null when no document could be created.
        document = manager->CreateDocument(AmortisationChoices::CustomerFile(choice.file), wxDOC_SILENT);
        // Whatever opened, the registration ends with the processor: a later
        // simulator document must not call into a dialog that is gone.
        SetMovrixDocumentProcessor(nullptr);
    }
    // The cast gives null for a null document and for one of another type, so only an inverter
    // document's frame gets the side bar commands.
    wxView* view = wxDynamicCast(document, InverterDocument) ? document->GetFirstView() : nullptr;
    if (wxWindow* frame = view ? view->GetFrame() : nullptr)
    {
        // The name is sent ahead of the values, which follow in the order of SidebarValueIds.
        PostCommandEvent(frame, CommandWord::SetSidebarName, SidebarName);
        for (uint32_t id : SidebarValueIds())
            PostAddToSideBarCommand(frame, id);
    }
    return true;
}
