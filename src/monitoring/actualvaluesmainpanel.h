// The centre pane with a drive's actual values: the items of the actual-values
// window, under a title, refreshed by the main frame's refresh control.
#pragma once
#include "common.wx/parameters/valueidlist.h"
#include "control/mainpanelwithcontrolitems.h"

#include <vector>

class ActualValuesMainPanel : public MainPanelWithControlItems
{
public:
    // The pane holds more values than a window: up to 500 to a column.
    static constexpr size_t ColumnRows = 500;
    // The document's ids in columns of up to 500; none for no id.
    static std::vector<kqx::ValueIdList> SplitDocumentColumns(const kqx::ValueIdList& ids);
    // How many of the columns of these widths each row holds, in order, so
    // that a row is no wider than available; at least one column a row.
    static std::vector<size_t> ColumnsPerRow(const std::vector<int>& widths, int available);

    ActualValuesMainPanel() = default;
    // Without a document the panel stays empty.
    ActualValuesMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = 0, const wxString& name = "panel");

    // Its values are the point of the pane: the main frame keeps its refresh
    // control enabled for it.
    bool HasActiveItems() override { return true; }

    // The rows of columns, top to bottom, each a horizontal sizer.
    wxBoxSizer* GetColumnRows() const { return m_columnRows; }

protected:
    bool RequestsOnce() const override { return true; }

private:
    void CreateContents();
    void AddColumn(const kqx::ValueIdList& ids);
    // Lays the columns out in rows no wider than the pane shows, so that no
    // column is hidden beside the others until scrolled sideways.
    void ArrangeColumns();
    void OnPaneSize(wxSizeEvent& event);

    // The columns (owned by their row) and the rows' sizer.
    std::vector<wxBoxSizer*> m_columns;
    wxBoxSizer* m_columnRows = nullptr;
    std::vector<size_t> m_arranged;
    bool m_arranging = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ActualValuesMainPanel);
};
