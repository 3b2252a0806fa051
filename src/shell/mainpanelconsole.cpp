#include "shell/mainpanelconsole.h"

#include "common.wx/ui/kqxconsole.h"
#include "frames/paneltexts.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(MainPanelConsole, MainPanelWithGradient);

wxBEGIN_EVENT_TABLE(MainPanelConsole, MainPanelWithGradient)
    EVT_COMMAND(kqx::ConsoleWindowEventId, wxEVT_COMMAND_ENTER, MainPanelConsole::OnLogChanged)
wxEND_EVENT_TABLE()

namespace
{
const int ConsoleListBorder = 40;
// Wide enough that long lines are not cut.
const int ConsoleColumnWidth = 4096;
}

MainPanelConsole::MainPanelConsole(InverterDocument*, wxWindow* parent, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, long style, const wxString& name)
{
    Create(nullptr, parent, id, position, size, style, name);
}

bool MainPanelConsole::Create(InverterDocument*, wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long,
                              const wxString& name)
{
    if (!MainPanelWithGradient::Create(nullptr, parent, 0, name))
        return false;
    wxBoxSizer* sizer = CreateTitleHead(PanelText::ConsoleTitle.GetText());
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT, wxDefaultValidator,
                            "listCtrl");
    m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
    m_list->SetColumnWidth(0, ConsoleColumnWidth);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, ConsoleListBorder);
    SetSizer(sizer);
    SetMinClientSize(sizer->GetMinSize());
    Layout();
    FillFromLog();
    kqx::RegisterConsoleWindow(this);
    return true;
}

MainPanelConsole::~MainPanelConsole()
{
    kqx::UnregisterConsoleWindow(this);
}

void MainPanelConsole::InsertLine(long row, const wxString& line)
{
    m_list->InsertItem(row, line);
    if (line.StartsWith(kqx::GetConsoleErrorPrefix()))
        m_list->SetItemTextColour(row, wxColour(255, 0, 0));
}

void MainPanelConsole::FillFromLog()
{
    m_list->DeleteAllItems();
    const wxArrayString& log = kqx::GetConsoleLog();
    for (size_t i = 0; i < log.size(); ++i)
        InsertLine(static_cast<long>(i), log[i]);
}

void MainPanelConsole::OnLogChanged(wxCommandEvent&)
{
    if (!m_list)
        return;
    const wxArrayString& log = kqx::GetConsoleLog();
    const long rows = m_list->GetItemCount();
    const long lines = static_cast<long>(log.size());
    // The list is the log's unchanged beginning while its first and last rows
    // match; after the log dropped its oldest lines the first row differs.
    const bool unchanged = rows >= 2 && rows <= lines && m_list->GetItemText(0) == log[0] &&
                           m_list->GetItemText(rows - 1) == log[rows - 1];
    // The log notifies once per line and the first notification brings the
    // list up to date: the later ones find nothing new and must not rebuild
    // a list of thousands of rows each time.
    if (unchanged && rows == lines)
        return;
    if (unchanged)
    {
        m_list->Freeze();
        for (long i = rows; i < lines; ++i)
            InsertLine(i, log[i]);
        m_list->Thaw();
        return;
    }
    m_list->Freeze();
    FillFromLog();
    m_list->Thaw();
}
