/*
 * Lets the user pick an access level from a list and hands the choice to the application. The
 * constructor reads the current and the maximum level from the application to fill the list, then
 * sizes and places the dialog. List positions stand for levels shifted by LowestLevel, and both
 * the filling and the OK handler rely on that shift. Cancelling leaves the application's level as
 * it was.
 */
#include "shell/accessleveldialog.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "frames/applicationtexts.h"
#include "shell/movrixpc.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const int Border = 10;
// The level at list position 0. The list must stay unsorted and without gaps, or positions no
// longer convert to levels.
const int LowestLevel = 2;
}

wxBEGIN_EVENT_TABLE(AccessLevelDialog, wxDialog)
    EVT_MENU(wxID_EXIT, AccessLevelDialog::OnExit)
    EVT_BUTTON(wxID_OK, AccessLevelDialog::OnOK)
wxEND_EVENT_TABLE()

AccessLevelDialog::AccessLevelDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
                                     const wxSize&, long, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(this, wxID_ANY, AppText::AccessLevelDialogChoose.GetText(), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_VERTICAL, "staticText");
    sizer->Add(label, 0, wxEXPAND | wxALL, Border);
    m_levels = new wxComboBox(this, ComboBoxId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                              wxDefaultValidator, "comboBox");
    FillLevelList();
    sizer->Add(m_levels, 0, wxEXPAND | wxALL, Border);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, kqx::StdText::ButtonOk.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"),
                 0, wxALL, Border);
    buttons->Add(new wxButton(this, wxID_CANCEL, kqx::StdText::ButtonCancel.GetText(), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALL, Border);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    // The controls alone make the dialog narrower than its title.
    kqx::FitWidthToTitle(this);
    Layout();
    kqx::SetFrameIcon(this);
    kqx::PlaceDialogNearParent(this);
}

AccessLevelDialog::~AccessLevelDialog() = default;

void AccessLevelDialog::FillLevelList()
{
    const MOVRIXpc& app = wxGetApp();
    // With a maximum of 4 the list holds levels 2, 3 and 4 at positions 0, 1 and 2; a current
    // level of 3 then selects position 1.
    for (int level = LowestLevel; level <= app.GetMaximumAccessLevel(); ++level)
        m_levels->Append(wxString::Format("%d : %s", level, AppText::GetAccessLevelName(level)));
    m_levels->SetSelection(app.GetAccessLevel() - LowestLevel);
}

void AccessLevelDialog::OnExit(wxCommandEvent&)
{
    // Goes through the normal close event, which wxDialog treats as Cancel, so no level is set.
    Close(false);
}

void AccessLevelDialog::OnOK(wxCommandEvent&)
{
    // The reverse of the shift in FillLevelList: position 1 sets level 3.
    wxGetApp().SetAccessLevel(m_levels->GetSelection() + LowestLevel);
    // This handler takes the place of wxDialog's own OK handling, so it must end the modal loop
    // itself.
    EndModal(wxID_OK);
}
