#include "shell/mainframe.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/applicationaccesslevel.h"
#include "core/inverterdocument.h"
#include "core/inverterparametertemplates.h"
#include "shell/applicationtexts.h"

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>

wxIMPLEMENT_CLASS(MainFrame, kqx::DocFrame);

namespace
{
const wxSize MainFrameSize(900, 600);
const int LiveValuePeriodMs = 500;
const size_t LiveValueCount = 12;
const int AccessLevelField = 1;
}

MainFrame::MainFrame(wxDocManager* manager)
    : kqx::DocFrame(manager, nullptr, wxID_ANY, manager ? manager->MakeFrameTitle(nullptr) : wxString(),
                    wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "MainFrame"),
      m_timer(this)
{
    // Bound after the document frame's own close handling, so that it runs first.
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_TIMER, &MainFrame::OnTimer, this);
    kqx::SetFrameIcon(this);

    auto* panel = new wxPanel(this);
    m_name = new wxStaticText(panel, wxID_ANY, wxString());
    m_name->SetFont(m_name->GetFont().Scaled(1.4f).Bold());
    m_source = new wxStaticText(panel, wxID_ANY, wxString());
    m_values = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    m_values->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 320);
    m_values->AppendColumn(wxString(), wxLIST_FORMAT_RIGHT, 140);
    m_values->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 80);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_name, 0, wxEXPAND | wxALL, 10);
    sizer->Add(m_source, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    sizer->Add(m_values, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    panel->SetSizer(sizer);

    CreateStatusBar(2);
    SetClientSize(FromDIP(MainFrameSize));
    kqx::RestoreWindowGeometry(this);
    UpdateFromDocument();
}

MainFrame::~MainFrame()
{
    m_timer.Stop();
}

void MainFrame::SetDocument(wxDocument* document)
{
    m_liveIds.clear();
    kqx::DocFrame::SetDocument(document);
    if (!document && GetDocumentManager())
        SetTitle(GetDocumentManager()->MakeFrameTitle(nullptr));
    UpdateFromDocument();
}

InverterDocument* MainFrame::GetInverterDocument() const
{
    return wxDynamicCast(GetDocument(), InverterDocument);
}

void MainFrame::UpdateFromDocument()
{
    wxDocument* document = GetDocument();
    // A document's name is its port's name, "|" and its file's name; the
    // simulator's port has no name of its own.
    wxString name = document ? document->GetUserReadableName() : wxString();
    if (name.StartsWith("|"))
        name.erase(0, 1);
    m_name->SetLabel(name);
    InverterDocument* inverter = GetInverterDocument();
    wxString source;
    if (inverter && inverter->IsConnected() && !inverter->IsSimulation())
        source = inverter->GetDevicePort().ToString();
    else if (document)
        source = document->GetFilename();
    m_source->SetLabel(source);
    SetStatusText(AppText::GetAccessLevelName(GetApplicationAccessLevel()), AccessLevelField);
    if (inverter && inverter->IsConnected())
    {
        // The values show at once when the drive becomes ready, then refresh.
        RefreshLiveValues();
        if (!m_timer.IsRunning())
            m_timer.Start(LiveValuePeriodMs);
    }
    else
    {
        m_timer.Stop();
        m_values->DeleteAllItems();
    }
    Layout();
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    kqx::SaveWindowGeometry(this);
    m_timer.Stop();
    wxDocument* document = GetDocument();
    wxDocManager* manager = GetDocumentManager();
    if (document && manager && !manager->CloseDocument(document, !event.CanVeto()))
    {
        event.Veto();
        return;
    }
    Destroy();
}

void MainFrame::OnTimer(wxTimerEvent&)
{
    RefreshLiveValues();
}

void MainFrame::RefreshLiveValues()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || document->GetState() != InverterDocument::StateReady || !document->GetParameters())
        return;
    if (m_liveIds.empty() && document->GetTemplates())
    {
        // The actual values that the drive's version offers, in template order.
        kqx::ValueIdList ids;
        document->GetTemplates()->CollectActualValueIds(ids, static_cast<int32_t>(document->GetDeviceVersion()));
        for (const uint32_t id : ids)
        {
            if (m_liveIds.size() == LiveValueCount)
                break;
            if (!document->GetLabel(id).empty())
                m_liveIds.push_back(id);
        }
    }
    if (m_values->GetItemCount() != static_cast<int>(m_liveIds.size()))
    {
        m_values->DeleteAllItems();
        for (size_t i = 0; i < m_liveIds.size(); ++i)
            m_values->InsertItem(static_cast<long>(i), document->GetLabel(m_liveIds[i]));
    }
    for (size_t i = 0; i < m_liveIds.size(); ++i)
    {
        const uint32_t id = m_liveIds[i];
        document->ReadParameter(id);
        const double value = document->GetParameterDouble(id, kqx::ParamKey::Value, 0.0);
        const int precision = std::max(0, document->GetPrecision(id));
        m_values->SetItem(static_cast<long>(i), 1, wxString::Format("%.*f", precision, value));
        m_values->SetItem(static_cast<long>(i), 2, document->GetUnit(id));
    }
    if (!m_liveIds.empty())
        ++m_liveRefreshes;
}

wxArrayString MainFrame::GetLiveValueTexts() const
{
    wxArrayString texts;
    for (long i = 0; i < m_values->GetItemCount(); ++i)
        texts.Add(m_values->GetItemText(i, 0) + ": " + m_values->GetItemText(i, 1) + " " +
                  m_values->GetItemText(i, 2));
    return texts;
}

MainFrame* GetOrCreateMainFrame(wxDocManager* manager)
{
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
    {
        MainFrame* main = wxDynamicCast(frame, MainFrame);
        if (main && !main->HasDocument() && !main->IsClosingItself() && !main->IsBeingDeleted())
            return main;
    }
    MainFrame* frame = new MainFrame(manager);
    frame->CascadeFrame();
    return frame;
}
