/*
 * Hosts one schematic panel in a dialog and answers the command events that reach it. OnCommand
 * gets a parameter dialog from ParameterFactory or builds a further SchematicDialog, and hands
 * either one to RunDialog. Runner and ParameterFactory keep their state in static variables shared
 * by all dialogs of the program, so a replacement also affects dialogs that are already open.
 */
#include "shell/schematicdialog.h"

#include "common.wx/text/commandstring.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/inverterdocument.h"
#include "parameters/parameterdialog.h"
#include "shell/schematicmainpanel.h"

#include <wx/app.h>
#include <wx/sizer.h>

#include <functional>

namespace
{
// An empty runner is the initial state and makes RunDialog show the dialog itself.
SchematicDialog::DialogRunner& Runner()
{
    static SchematicDialog::DialogRunner runner;
    return runner;
}

SchematicDialog::ParameterDialogFactory& ParameterFactory()
{
    static SchematicDialog::ParameterDialogFactory factory = [](InverterDocument* document, int group,
                                                                wxWindow* parent) -> wxDialog* {
        return new ParameterDialog(document, group, parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   ParameterDialog::DialogStyle, "frame");
    };
    return factory;
}

// Takes over the dialog. A runner that has been set must also see to its destruction; without one
// it is destroyed here after the modal loop ends.
void RunDialog(wxDialog* dialog)
{
    if (Runner())
    {
        Runner()(dialog);
        return;
    }
    dialog->ShowModal();
    dialog->Destroy();
}
}

SchematicDialog::SchematicDialog(InverterDocument* document, const wxString& fileName, wxWindow* parent,
                                 wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                                 long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name), m_document(document)
{
    kqx::SetFrameIcon(this);
    // Must come before the title and the sizer, which both use m_panel; the title also needs the
    // name the panel has read from its file.
    CreatePanel(fileName);
    if (title.empty())
    {
        const wxString documentName = m_document ? m_document->GetUserReadableName() : wxString();
        SetTitle(documentName + " - " + m_panel->GetName() + " : " + wxTheApp->GetAppDisplayName());
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel->GetPaneWindow(), 1, wxEXPAND);
    SetSizer(sizer);
    SetSize(850, 600);
    kqx::RestoreWindowGeometry(this);
    Bind(kqxEVT_COMMAND, &SchematicDialog::OnCommand, this);
}

SchematicDialog::~SchematicDialog()
{
    kqx::SaveWindowGeometry(this);
}

SchematicDialog::DialogRunner SchematicDialog::SetDialogRunner(DialogRunner runner)
{
    // The old runner is handed back so that a caller can restore it later.
    DialogRunner previous = Runner();
    Runner() = std::move(runner);
    return previous;
}

void SchematicDialog::SetParameterDialogFactory(ParameterDialogFactory factory)
{
    ParameterFactory() = std::move(factory);
}

bool SchematicDialog::Show(bool show)
{
    if (show)
        kqx::PrepareShow(this);
    return wxDialog::Show(show);
}

void SchematicDialog::OnInternalIdle()
{
    m_firstIdle = false;
    wxDialog::OnInternalIdle();
}

void SchematicDialog::CreatePanel(const wxString& fileName)
{
    m_panel = new SchematicMainPanel(wxFileName("schematics", fileName).GetFullPath(), m_document, this,
                                     wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    m_panel->Show();
    m_panel->SetFocus();
    // Replaces just the default name; a dialog opened by OnCommand is named "frame" and keeps
    // that.
    if (GetName() == wxDialogNameStr)
        SetName("Schematic");
}

void SchematicDialog::OnCommand(wxCommandEvent& event)
{
    const CommandString command(event.GetString());
    const wxString name = command.GetName();
    if (name == "parameter" && command.GetArgumentCount() == 1)
    {
        // An empty factory turns the command off, and a null dialog from it is ignored.
        if (ParameterFactory())
        {
            if (wxDialog* dialog = ParameterFactory()(m_document, command.GetIntArgument(), this))
                RunDialog(dialog);
        }
    }
    else if (name == "schematic" && command.GetArgumentCount() == 1)
    {
        auto* dialog = new SchematicDialog(m_document, command.GetFirstArgument(wxString()), this, wxID_ANY,
                                           wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                                           "frame");
        RunDialog(dialog);
    }
}
