// The popup cell editor of an enumerated value: the choice popup with the
// choices the cell's settings give. F4 opens it with the list dropped down.
#pragma once
#include "common.wx/widgets/gridcellpopupeditor.h"

namespace kqx
{
class GridCellChoicePopupEditor : public GridCellPopupEditor
{
public:
    explicit GridCellChoicePopupEditor(GridGateway* gateway = nullptr);

    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    void OpenPopup(kq::PropertyMap& settings) override;
    // Compared as 32-bit numbers.
    bool IsChanged() const override;

private:
    bool m_dropDown = false;
};
}
