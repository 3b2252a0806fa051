#include "monitoring/actualvaluesmainpanel.h"

#include "core/applicationmenutexts.h"
#include "core/inverterdocument.h"
#include "monitoring/actualvaluesframe.h"

#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(ActualValuesMainPanel, MainPanelWithControlItems);

namespace
{
constexpr int ActualValuesBorder = 40;
constexpr int ActualValuesColumnBorder = 10;
}

std::vector<kqx::ValueIdList> ActualValuesMainPanel::SplitDocumentColumns(const kqx::ValueIdList& ids)
{
    std::vector<kqx::ValueIdList> split;
    for (size_t begin = 0; begin < ids.size(); begin += ColumnRows)
    {
        const size_t end = std::min(ids.size(), begin + ColumnRows);
        split.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(begin),
                           ids.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return split;
}

ActualValuesMainPanel::ActualValuesMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id,
                                             const wxPoint& position, const wxSize& size, long style,
                                             const wxString& name)
    : MainPanelWithControlItems(document, parent, id, position, size, style, name)
{
    if (m_document)
        CreateContents();
}

void ActualValuesMainPanel::CreateContents()
{
    wxBoxSizer* sizer = CreateTitleHead(MenuText::ToolActualValues.GetText());
    if (m_document->IsNubraxoDocument() && m_document->IsConnected())
        sizer->Add(ActualValuesFrame::CreateTip(this), 0, wxLEFT | wxRIGHT | wxBOTTOM, ActualValuesBorder);
    m_columnRow = new wxBoxSizer(wxHORIZONTAL);
    AddColumn(ActualValuesFrame::GetFirstColumnIds());
    AddColumn(ActualValuesFrame::GetSecondColumnIds());
    kqx::ValueIdList documentIds;
    m_document->CollectActualValueIds(documentIds);
    for (const kqx::ValueIdList& column : SplitDocumentColumns(ActualValuesFrame::WithOneErrorItem(documentIds)))
        AddColumn(column);
    sizer->Add(m_columnRow, 0, wxEXPAND | wxLEFT | wxRIGHT, ActualValuesBorder);
    m_contentSizer = m_columnRow;
    sizer->SetSizeHints(this);
    SetSizer(sizer);
    Layout();
    // The scrolled pane around the panel learns the content's size when the
    // panel shows (a hidden panel counts for nothing in the pane's sizer):
    // values beyond the pane's edge are reached by its scroll bars.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (wxWindow* pane = GetPaneWindow(); pane != this && pane->GetSizer())
            pane->GetSizer()->FitInside(pane);
    });
}

void ActualValuesMainPanel::AddColumn(const kqx::ValueIdList& ids)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const uint32_t id : ids)
    {
        if (id == ActualValuesFrame::GapId)
            column->AddSpacer(ActualValuesFrame::GetGapHeight(this));
        else
            AddControlItem(column, id);
    }
    m_columnRow->Add(column, 0, wxALL, ActualValuesColumnBorder);
}
