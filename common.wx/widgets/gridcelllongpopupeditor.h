// The popup cell editor of a signed 32-bit number: the text popup with
// limits, tolerable value and unit from the cell's settings.
#pragma once
#include "common.wx/widgets/gridcellpopupeditor.h"
#include "common.wx/widgets/textvalidatordecimal.h"

namespace kqx
{
class GridCellLongPopupEditor : public GridCellPopupEditor
{
public:
    explicit GridCellLongPopupEditor(GridGateway* gateway = nullptr);

    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    void OpenPopup(kq::PropertyMap& settings) override;
    // Compared as 32-bit numbers; a text that is no number counts as 0.
    bool IsChanged() const override;

private:
    TextValidatorDecimal m_validator;
};
}
