/*
 * Wraps a field's own validator so that its rules also serve text with a unit. CheckValue has Read
 * split the text, answers for an unknown unit itself and hands the rest to the wrapped validator.
 * Limit texts and the remaining messages are passed through from there.
 */
#include "common.wx/widgets/unittextvalidator.h"

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(UnitTextValidator, TextValidator);

UnitTextValidator::UnitTextValidator() : m_field(new TextValidator())
{
}

UnitTextValidator::UnitTextValidator(const TextValidator& field, const wxString& fieldUnit)
    : m_field(static_cast<TextValidator*>(field.Clone())), m_fieldUnit(fieldUnit)
{
}

// The wrapped validator is cloned as well, because the destructor deletes it; two copies sharing
// one pointer would delete it twice.
UnitTextValidator::UnitTextValidator(const UnitTextValidator& other)
    : TextValidator(other), m_field(static_cast<TextValidator*>(other.m_field->Clone())),
      m_fieldUnit(other.m_fieldUnit)
{
}

UnitTextValidator::~UnitTextValidator()
{
    delete m_field;
}

wxObject* UnitTextValidator::Clone() const
{
    return new UnitTextValidator(*this);
}

kq::UnitEntry UnitTextValidator::Read(const wxString& text) const
{
    // Through the cast the field is seen as const. A field without a checker puts no restriction
    // on the number here.
    const SyntaxChecker* checker = static_cast<const TextValidator*>(m_field)->GetChecker();
    return kq::UnitEntry(text, m_fieldUnit,
                         [checker](const wxString& number) { return !checker || checker->IsTextValid(number); });
}

int UnitTextValidator::CheckValue(const wxString& text) const
{
    const kq::UnitEntry entry = Read(text);
    if (entry.GetResult() == kq::UnitEntry::UnknownUnit)
        return ValidationUnknownUnit;
    // A text without a unit is the field's to judge, exactly as typed.
    if (entry.GetUnit().empty())
        return m_field->CheckText(text);
    return m_field->CheckText(entry.GetFieldText());
}

wxString UnitTextValidator::GetLimitText(int code) const
{
    return m_field->GetLimitText(code);
}

wxString UnitTextValidator::GetMessage(int code) const
{
    if (code != ValidationUnknownUnit)
        return m_field->GetMessage(code);
    // A field unit made of blanks counts as none, and the message then has no second line.
    const wxString unit = m_fieldUnit.Strip(wxString::both);
    if (unit.empty())
        return GetResultText(code);
    return GetResultText(code) + "\n" + TextValidatorText::FieldUnit.Format1(unit);
}
}
