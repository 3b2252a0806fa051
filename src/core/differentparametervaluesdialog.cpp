/*
 * Shows a read-only grid of parameters with both of their values and asks whether to go on. The
 * constructor takes the rows from the document once, so later changes to the document do not
 * appear. Both buttons run through OnButton, which ends the modal loop with the button's own id as
 * the result. The window geometry is restored at the end of construction and saved on destruction.
 */
#include "core/differentparametervaluesdialog.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/parvaluelist.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
kqx::ResText TitleText("DifferentValuesDialog", "title", "Different parameter values");
kqx::ResText MessageText("DifferentValuesDialog", "message", "Value 1 and 2 are different on following parameters:");
kqx::ResText NumberColumn("DifferentValuesDialog", "movrix_id", "Number");
kqx::ResText NameColumn("DifferentValuesDialog", "label", "Name");
kqx::ResText ValueColumn("DifferentValuesDialog", "value", "Value 1");
kqx::ResText Value2Column("DifferentValuesDialog", "value_2", "Value 2");

const int Border = 10;
const wxSize DefaultSize(400, 600);
const wxSize GridMinSize(100, 100);
}

wxIMPLEMENT_CLASS(DifferentParameterValuesDialog, wxDialog);

wxBEGIN_EVENT_TABLE(DifferentParameterValuesDialog, wxDialog)
    EVT_CONTEXT_MENU(DifferentParameterValuesDialog::OnContextMenu)
wxEND_EVENT_TABLE()

DifferentParameterValuesDialog::DifferentParameterValuesDialog(InverterDocument* document, const kqx::ValueIdList& ids,
                                                               wxWindow* parent, const wxString& name)
    : wxDialog(parent, wxID_ANY, TitleText.GetText(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, name),
      m_document(document), m_ids(ids)
{
    kqx::SetFrameIcon(this);
    CreateControls();
    // Must follow CreateControls, whose SetSizeHints fits the window to its contents. The restored
    // geometry comes last so that it wins over the default size.
    SetSize(DefaultSize);
    kqx::RestoreWindowGeometry(this);
}

DifferentParameterValuesDialog::~DifferentParameterValuesDialog()
{
    // Done here because the window still exists; the wxDialog base is destroyed only after this
    // body.
    kqx::SaveWindowGeometry(this);
    m_document = nullptr;
}

void DifferentParameterValuesDialog::CreateControls()
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, MessageText.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                "staticText"),
               0, wxEXPAND | wxALL, Border);

    // The document is dereferenced here, so it must not be null.
    const std::vector<ParValueRow> rows = BuildParValueRows(*m_document, m_ids);
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel");
    m_grid->CreateGrid(static_cast<int>(rows.size()), 4);
    m_grid->EnableEditing(false);
    m_grid->SetRowLabelSize(0);
    // The order must match the cell columns filled below: number, name, first value, second value.
    const kqx::ResText* captions[] = {&NumberColumn, &NameColumn, &ValueColumn, &Value2Column};
    for (int column = 0; column < 4; ++column)
        m_grid->SetColLabelValue(column, captions[column]->GetText());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const int row = static_cast<int>(i);
        m_grid->SetCellValue(row, 0, rows[i].number);
        m_grid->SetCellValue(row, 1, rows[i].name);
        m_grid->SetCellValue(row, 2, rows[i].value);
        m_grid->SetCellValue(row, 3, rows[i].value2);
    }
    // Runs after the cells are filled because widths follow the contents; false keeps these widths
    // from becoming minimums, so the user can still narrow a column.
    m_grid->AutoSizeColumns(false);
    // Without an explicit minimum, the sizer would take the grid's full best size, and a long list
    // would force a very tall dialog.
    m_grid->SetMinSize(GridMinSize);
    // Proportion 1 gives the grid all extra height when the dialog grows; the message and the
    // buttons keep theirs.
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, Border);
    m_grid->SetFocus();

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, SaveId, kqx::StdText::ButtonSave.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"),
                 0, wxALL, Border);
    buttons->Add(new wxButton(this, CancelId, kqx::StdText::ButtonCancel.GetText(), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALL, Border);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    Bind(wxEVT_BUTTON, &DifferentParameterValuesDialog::OnButton, this, SaveId);
    Bind(wxEVT_BUTTON, &DifferentParameterValuesDialog::OnButton, this, CancelId);
    // The close box and Escape act as the cancel button.
    SetEscapeId(CancelId);
    // Names the save button as the dialog's affirmative one in place of the standard wxID_OK,
    // which this dialog does not have.
    SetAffirmativeId(SaveId);

    SetSizer(sizer);
    // Sets the smallest window size from the contents and fits the window to them, so all controls
    // must already be in the sizer.
    sizer->SetSizeHints(this);
    Layout();
}

void DifferentParameterValuesDialog::OnButton(wxCommandEvent& event)
{
    // Requires that the dialog was opened with ShowModal, which then returns 5100 for save or 5101
    // for cancel. The event is not skipped, so the default button handling of wxDialog does not
    // run as well.
    EndModal(event.GetId());
}

void DifferentParameterValuesDialog::OnContextMenu(wxContextMenuEvent&) {}
