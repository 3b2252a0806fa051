// The validator of a value field's editor: the text may end in a unit. A
// number without one, or in the field's own unit, is checked by the field's
// validator as it is; a unit that converts into the field's is converted
// first, so that the limits apply to what the field will hold; a unit the
// field does not know is refused.
#pragma once
#include "common.wx/values/unitentry.h"
#include "common.wx/widgets/textvalidator.h"

namespace kqx
{
class UnitTextValidator : public TextValidator
{
public:
    UnitTextValidator();
    // Keeps a clone of the field's validator.
    UnitTextValidator(const TextValidator& field, const wxString& fieldUnit);
    UnitTextValidator(const UnitTextValidator& other);
    UnitTextValidator& operator=(const UnitTextValidator&) = delete;
    ~UnitTextValidator() override;

    wxObject* Clone() const override;
    int CheckValue(const wxString& text) const override;
    wxString GetLimitText(int code) const override;
    wxString GetMessage(int code) const override;

    // The text read against the field's unit.
    kq::UnitEntry Read(const wxString& text) const;

private:
    TextValidator* m_field;
    wxString m_fieldUnit;

    wxDECLARE_DYNAMIC_CLASS(UnitTextValidator);
};
}
