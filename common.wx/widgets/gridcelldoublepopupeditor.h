// The popup cell editor of a floating-point number: the text popup with
// limits, tolerable value, unit and tolerances from the cell's settings. An
// answer within the tolerance of the old value is no change.
#pragma once
#include "common.wx/widgets/gridcellpopupeditor.h"
#include "common.wx/widgets/textvalidatordouble.h"

namespace kqx
{
class GridCellDoublePopupEditor : public GridCellPopupEditor
{
public:
    explicit GridCellDoublePopupEditor(GridGateway* gateway = nullptr);

    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    kq::TypedValue GetResultValue() const override;
    void OpenPopup(kq::PropertyMap& settings) override;
    bool IsChanged() const override;

private:
    // The answer with the decimal mark the user typed read as the locale's.
    kq::TypedValue GetNormalisedAnswer() const;

    TextValidatorDouble m_validator;
    double m_relativeEpsilon;
    double m_absoluteEpsilon;
};
}
