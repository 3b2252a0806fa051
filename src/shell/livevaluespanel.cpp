/*
 * Shows a document's name, its source and a small table of live values. For a connected document
 * the constructor fills the table once and starts a timer, whose ticks call UpdateItems. The ids
 * to show are collected when an update first finds the drive ready, and then kept; later updates
 * request those values and display what the document holds. Losing the document stops the timer.
 */
#include "shell/livevaluespanel.h"

#include "common.wx/parameters/parameterkeys.h"
#include "core/inverterdocument.h"
#include "core/inverterparametertemplates.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const int LiveValuesPeriodMs = 500;
const size_t LiveValuesCount = 12;
}

LiveValuesPanel::LiveValuesPanel(wxWindow* parent, InverterDocument* document)
    : MainPanel(document, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"), m_timer(this)
{
    m_name = new wxStaticText(this, wxID_ANY, wxString());
    m_name->SetFont(m_name->GetFont().Scaled(1.4f).Bold());
    m_source = new wxStaticText(this, wxID_ANY, wxString());
    m_values = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    m_values->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, FromDIP(320));
    m_values->AppendColumn(wxString(), wxLIST_FORMAT_RIGHT, FromDIP(140));
    m_values->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, FromDIP(80));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_name, 0, wxEXPAND | wxALL, 10);
    sizer->Add(m_source, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    sizer->Add(m_values, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(sizer);

    if (m_document)
    {
        // A document's name is its port's name, "|" and its file's name; the
        // simulator's port has no name of its own.
        wxString name = m_document->GetUserReadableName();
        // A name without a port part, such as "|pump", is shown as "pump".
        if (name.StartsWith("|"))
            name.erase(0, 1);
        m_name->SetLabel(name);
        if (m_document->IsConnected() && !m_document->IsSimulation())
            m_source->SetLabel(m_document->GetDevicePort().ToString());
        else
            m_source->SetLabel(m_document->GetFilename());
    }
    Bind(wxEVT_TIMER, &LiveValuesPanel::OnTimer, this);
    if (m_document && m_document->IsConnected())
    {
        // Without this first call the table would stay empty until the first tick, half a second
        // later.
        UpdateItems();
        m_timer.Start(LiveValuesPeriodMs);
    }
}

LiveValuesPanel::~LiveValuesPanel()
{
    m_timer.Stop();
}

void LiveValuesPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    if (!m_document)
        m_timer.Stop();
}

void LiveValuesPanel::OnTimer(wxTimerEvent&)
{
    UpdateItems();
}

void LiveValuesPanel::UpdateItems()
{
    InverterDocument* document = m_document;
    // Ticks that come before the drive is ready do nothing, and the next one tries again.
    if (!document || document->GetState() != InverterDocument::StateReady || !document->GetParameters())
        return;
    if (m_ids.empty() && document->GetTemplates())
    {
        // The actual values that the drive's version offers, in template order.
        kqx::ValueIdList ids;
        document->GetTemplates()->CollectActualValueIds(ids, static_cast<int32_t>(document->GetDeviceVersion()));
        for (const uint32_t id : ids)
        {
            if (m_ids.size() == LiveValuesCount)
                break;
            // An id without a label is passed over and does not count towards the twelve.
            if (!document->GetLabel(id).empty())
                m_ids.push_back(id);
        }
    }
    // Rows are rebuilt when their number differs from the ids: 0 rows against 12 ids inserts 12
    // labels, while 12 against 12 leaves them alone and rewrites just the values and units.
    if (m_values->GetItemCount() != static_cast<int>(m_ids.size()))
    {
        m_values->DeleteAllItems();
        for (size_t i = 0; i < m_ids.size(); ++i)
            m_values->InsertItem(static_cast<long>(i), document->GetLabel(m_ids[i]));
    }
    for (size_t i = 0; i < m_ids.size(); ++i)
    {
        const uint32_t id = m_ids[i];
        document->ReadParameter(id);
        const double value = document->GetParameterDouble(id, kqx::ParamKey::Value, 0.0);
        // A negative precision would make "%.*f" fall back to six decimals; 0 prints none, and 1
        // prints 12.34 as "12.3".
        const int precision = std::max(0, document->GetPrecision(id));
        m_values->SetItem(static_cast<long>(i), 1, wxString::Format("%.*f", precision, value));
        m_values->SetItem(static_cast<long>(i), 2, document->GetUnit(id));
    }
    // Counts the updates that had something to show, not the ticks.
    if (!m_ids.empty())
        ++m_refreshes;
}

wxArrayString LiveValuesPanel::GetTexts() const
{
    wxArrayString texts;
    for (long i = 0; i < m_values->GetItemCount(); ++i)
        texts.Add(m_values->GetItemText(i, 0) + ": " + m_values->GetItemText(i, 1) + " " +
                  m_values->GetItemText(i, 2));
    return texts;
}
