// The popup cell editor of a text: the text popup with the cell's help text
// and, when the settings give one, its maximum length.
#pragma once
#include "common.wx/widgets/gridcellpopupeditor.h"
#include "common.wx/widgets/textvalidatorstring.h"

namespace kqx
{
class GridCellStringPopupEditor : public GridCellPopupEditor
{
public:
    explicit GridCellStringPopupEditor(GridGateway* gateway = nullptr);

    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    void OpenPopup(kq::PropertyMap& settings) override;
    // The texts differ exactly.
    bool IsChanged() const override;

private:
    TextValidatorString m_validator;
};
}
