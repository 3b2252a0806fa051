/*
 * Puts the items into vertical column sizers once, then only regroups those columns into
 * horizontal rows as the available width changes. The constructor runs CreateContents, which fills
 * m_columns through AddColumn, first the fixed ids and then the document's. ArrangeColumns
 * measures the columns, asks ColumnsPerRow for the count in each row and rebuilds the rows only if
 * the counts differ from m_arranged. It runs again when the panel is shown or hidden and when the
 * pane around it is resized.
 */
#include "monitoring/actualvaluesmainpanel.h"

#include "core/applicationmenutexts.h"
#include "core/inverterdocument.h"
#include "monitoring/actualvaluesframe.h"

#include <wx/sizer.h>

#include <algorithm>
#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(ActualValuesMainPanel, MainPanelWithControlItems);

namespace
{
constexpr int ActualValuesBorder = 40;
constexpr int ActualValuesColumnBorder = 10;
}

std::vector<kqx::ValueIdList> ActualValuesMainPanel::SplitDocumentColumns(const kqx::ValueIdList& ids)
{
    std::vector<kqx::ValueIdList> split;
    // Each pass takes the next ColumnRows ids and the last takes the rest: 1200 ids give columns
    // of 500, 500 and 200.
    for (size_t begin = 0; begin < ids.size(); begin += ColumnRows)
    {
        const size_t end = std::min(ids.size(), begin + ColumnRows);
        split.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(begin),
                           ids.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return split;
}

std::vector<size_t> ActualValuesMainPanel::ColumnsPerRow(const std::vector<int>& widths, int available)
{
    std::vector<size_t> rows;
    int used = 0;
    for (const int width : widths)
    {
        // The test for an empty list opens the first row even if its column is too wide. Widths
        // 300, 300, 300 with 700 available give counts 2 and 1, because 600 + 300 exceeds 700. A
        // column wider than the space still gets a row to itself.
        if (rows.empty() || used + width > available)
        {
            rows.push_back(0);
            used = 0;
        }
        ++rows.back();
        used += width;
    }
    return rows;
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
    m_columnRows = new wxBoxSizer(wxVERTICAL);
    AddColumn(ActualValuesFrame::GetFirstColumnIds());
    AddColumn(ActualValuesFrame::GetSecondColumnIds());
    kqx::ValueIdList documentIds;
    m_document->CollectActualValueIds(documentIds);
    for (const kqx::ValueIdList& column : SplitDocumentColumns(ActualValuesFrame::WithOneErrorItem(documentIds)))
        AddColumn(column);
    sizer->Add(m_columnRows, 0, wxEXPAND | wxLEFT | wxRIGHT, ActualValuesBorder);
    m_contentSizer = m_columnRows;
    // The sizer must be set before ArrangeColumns runs, which reaches it through GetSizer().
    SetSizer(sizer);
    ArrangeColumns();
    // The scrolled pane around the panel learns the content's size when the
    // panel shows (a hidden panel counts for nothing in the pane's sizer):
    // values below the pane's edge are reached by its scroll bar.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        ArrangeColumns();
    });
    if (wxWindow* pane = GetPaneWindow(); pane != this)
        pane->Bind(wxEVT_SIZE, &ActualValuesMainPanel::OnPaneSize, this);
}

void ActualValuesMainPanel::OnPaneSize(wxSizeEvent& event)
{
    event.Skip();
    ArrangeColumns();
}

void ActualValuesMainPanel::ArrangeColumns()
{
    // Fitting the pane to the rows may size it again (a scroll bar comes or goes).
    if (m_arranging)
        return;
    m_arranging = true;
    wxWindow* pane = GetPaneWindow();
    std::vector<int> widths;
    // The border counts twice because the row adds it on both sides: a column 280 wide takes 300.
    for (wxBoxSizer* column : m_columns)
        widths.push_back(column->CalcMin().GetWidth() + 2 * ActualValuesColumnBorder);
    // The whole width of a pane that scrolls no wider than it is; a panel
    // on its own keeps every column in one row.
    const int available = pane != this ? pane->GetClientSize().GetWidth() - 2 * ActualValuesBorder : INT_MAX;
    const std::vector<size_t> rows = ColumnsPerRow(widths, available);
    if (rows != m_arranged || m_columnRows->IsEmpty())
    {
        // A sizer deletes the sizers nested in it, so every column is detached before Clear
        // deletes the old rows. Detaching a column from a row that does not hold it does nothing,
        // which lets the loops try every pair.
        for (wxSizerItem* item : m_columnRows->GetChildren())
            for (wxBoxSizer* column : m_columns)
                item->GetSizer()->Detach(column);
        m_columnRows->Clear(false);
        size_t next = 0;
        for (const size_t count : rows)
        {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            for (size_t i = 0; i < count; ++i)
                row->Add(m_columns[next++], 0, wxALL, ActualValuesColumnBorder);
            m_columnRows->Add(row);
        }
        m_arranged = rows;
    }
    // The panel's new minimum size has to be set first, since FitInside works out the pane's
    // scrollable area from it.
    GetSizer()->SetSizeHints(this);
    Layout();
    if (pane != this && pane->GetSizer())
        pane->GetSizer()->FitInside(pane);
    m_arranging = false;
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
    // The column belongs to no sizer until ArrangeColumns puts it in a row.
    m_columns.push_back(column);
}
