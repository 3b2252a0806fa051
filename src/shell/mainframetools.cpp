// The developer's tools in the main frame: the "&Tools" submenu of "&Extra"
// from "tools.csv" at the developer level, and the start of a tool; a tool
// that waits gets the device's port to itself while it runs.
#include "shell/mainframe.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "core/applicationerrortexts.h"
#include "core/coretexts.h"
#include "core/inverterdocument.h"
#include "movrix/movrixdocument.h"
#include "nubraxo/nubraxodocument.h"
#include "shell/developertools.h"
#include "shell/mainframemenutexts.h"
#include "shell/movrixpc.h"
#include "frames/programfiles.h"
#include "parameters/documentlink.h"

#include <wx/toolbar.h>

namespace
{
const int ToolsDeveloperLevel = 5;
}

// The callback shows a message box for a line of the list that cannot be used, while a file that
// cannot be opened is reported once, after the read.
wxArrayString MainFrame::LoadTools()
{
    const wxString path = GetDeveloperPath("tools.csv");
    wxArrayString lines;
    const DeveloperTools::ReadResult result =
        DeveloperTools::ReadLines(path, lines, [this](int lineNumber, const DeveloperTools::Tool& tool) {
            kqx::ShowErrorMessageBox(this,
                                     AppError::InvalidToolListLine.Format4(wxString::Format("%d", lineNumber),
                                                                          tool.name, tool.type, tool.command),
                                     nullptr, kqx::MsgIconError | kqx::MsgClose);
        });
    if (result == DeveloperTools::ReadResult::CannotOpen)
        kqx::ShowErrorMessageBox(this, CoreText::ErrorCannotOpen.Format1(path), nullptr,
                                 kqx::MsgIconError | kqx::MsgClose);
    return lines;
}

void MainFrame::AppendToolsMenu(wxMenu* extra)
{
    // Cleared before the level check, so below the developer level the list is empty and RunTool
    // turns down any tool id that is still bound.
    m_tools.clear();
    if (!IsAccessLevelAtLeast(ToolsDeveloperLevel))
        return;
    m_tools = LoadTools();
    if (m_tools.empty())
        return;
    auto* tools = new wxMenu;
    for (size_t i = 0; i < m_tools.size(); ++i)
    {
        // The id encodes the position in m_tools, and RunTool subtracts FirstMenuId to get it
        // back: the third line has i = 2 and the id FirstMenuId + 2. The order of m_tools must
        // therefore stay as it is while the menu is in use.
        const int id = DeveloperTools::FirstMenuId + static_cast<int>(i);
        const wxString name = DeveloperTools::ParseLine(m_tools[i]).name;
        tools->Append(id, name, name);
        Bind(wxEVT_MENU, &MainFrame::RunTool, this, id);
    }
    extra->AppendSeparator();
    extra->Append(DeveloperTools::FirstMenuId, MainFrameMenuText::Tools.GetText(), tools);
}

void MainFrame::RunTool(wxCommandEvent& event)
{
    // An id outside the present list, such as one bound when the list was longer, ends here
    // without starting anything.
    const int index = event.GetId() - DeveloperTools::FirstMenuId;
    if (index < 0 || index >= static_cast<int>(m_tools.size()))
        return;
    const DeveloperTools::Tool tool = DeveloperTools::ParseLine(m_tools[static_cast<size_t>(index)]);
    if (!tool.Wait())
    {
        // Without waiting, the tool starts beside the program and the document's connection is
        // left untouched.
        StartTool(tool.command, false);
        return;
    }
    InverterDocument* document = GetInverterDocument();
    // Remembers that the link was up, because only a link that was taken down here is opened again
    // below. A document that was already offline stays offline.
    const bool stopped = document && IsDocumentLinkUp(document);
    wxToolBar* toolBar = GetToolBar();
    const bool hasToggle = toolBar && toolBar->FindById(MainFrameId::DisconnectTool);
    if (stopped)
    {
        // The link has to be down before the tool starts, otherwise the port would still be in use
        // by the document.
        StopDocumentCommunication(document);
        if (hasToggle)
            toolBar->ToggleTool(MainFrameId::DisconnectTool, true);
    }
    // The result is not used: StartTool has shown the error itself, and the connection is restored
    // whether or not the tool ran.
    StartTool(tool.command, true);
    // The tool may have closed the frame's document meanwhile.
    if (stopped && GetInverterDocument() == document)
    {
        document->OpenConnection();
        // The tool bar may have been replaced during the wait, so the old pointer is only compared
        // with the current one before it is used.
        if (hasToggle && GetToolBar() == toolBar)
            toolBar->ToggleTool(MainFrameId::DisconnectTool, false);
        UpdateFromDocument();
    }
}

bool MainFrame::StartTool(const wxString& command, bool wait)
{
    if (DeveloperTools::Start(command, wait))
        return true;
    // The message names the command as ResolveCommand returns it, not as it is written in the
    // list.
    kqx::ShowErrorMessageBox(this, AppError::ToolNotStarted.Format1(DeveloperTools::ResolveCommand(command)),
                             nullptr, kqx::MsgIconError | kqx::MsgClose);
    return false;
}
