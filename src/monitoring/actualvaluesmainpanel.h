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

    ActualValuesMainPanel() = default;
    // Without a document the panel stays empty.
    ActualValuesMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = 0, const wxString& name = "panel");

    // Its values are the point of the pane: the main frame keeps its refresh
    // control enabled for it.
    bool HasActiveItems() override { return true; }

    wxBoxSizer* GetColumnRow() const { return m_columnRow; }

protected:
    bool RequestsOnce() const override { return true; }

private:
    void CreateContents();
    void AddColumn(const kqx::ValueIdList& ids);

    wxBoxSizer* m_columnRow = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ActualValuesMainPanel);
};
