/*
 * Checks an entry at two moments: key by key in OnChar, and as a whole text in CheckText, which
 * ends in the virtual CheckValue that subclasses override with their limits. Validate runs the
 * whole-text check on the attached control and turns a failing code into a message through
 * GetMessage. Copies share no checker, so changing the checker of one leaves the others as they
 * were. The static conversion and range helpers at the end serve the integer subclasses.
 */
#include "common.wx/widgets/textvalidator.h"

#include "common.wx/ui/kqxmessagebox.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <climits>

namespace kqx
{
namespace TextValidatorText
{
ResTextError Ok("TextValidator", "OK", "valid.");
ResTextError InvalidNumber("TextValidator", "InvalidNumber", "Invalid number!");
ResTextError ErrMin("TextValidator", "ErrMin", "Value too small!");
ResTextError ErrMax("TextValidator", "ErrMax", "Value too large!");
ResTextError ErrLen("TextValidator", "ErrLen", "Text too long!");
ResTextError ErrUnit("TextValidator", "ErrUnit", "Unknown unit!");
// GetResultText puts the numeric code in place of $1.
ResTextError Unknown("TextValidator", "Unknown", "Unknown error # $1!");
ResTextError SmallestValue("TextValidator", "SmallestValue", "The smallest value is $1.");
ResTextError LargestValue("TextValidator", "LargestValue", "The largest value is $1.");
ResTextError FieldUnit("TextValidator", "FieldUnit", "Type the value in $1, or in a unit that converts to it.");
}

wxIMPLEMENT_DYNAMIC_CLASS(TextValidator, wxTextValidator);

wxBEGIN_EVENT_TABLE(TextValidator, wxTextValidator)
    EVT_CHAR(TextValidator::OnChar)
wxEND_EVENT_TABLE()

TextValidator::TextValidator(const SyntaxChecker* checker, wxString* bound)
    : wxTextValidator(wxFILTER_NONE, bound), m_checker(checker ? checker->Clone() : new SyntaxChecker())
{
}

TextValidator::TextValidator(const SyntaxChecker& checker, wxString* bound)
    : wxTextValidator(wxFILTER_NONE, bound), m_checker(checker.Clone())
{
}

// The copy needs a checker of its own: the destructor deletes m_checker, so a shared pointer would
// be deleted twice. The defaulted copy constructors of the subclasses, and through them their
// Clone methods, rely on this.
TextValidator::TextValidator(const TextValidator& other)
    : wxTextValidator(other), m_checker(other.m_checker ? other.m_checker->Clone() : new SyntaxChecker())
{
}

TextValidator::~TextValidator()
{
    delete m_checker;
}

wxObject* TextValidator::Clone() const
{
    return new TextValidator(*this);
}

int TextValidator::CheckValue(const wxString&) const
{
    // With no limits of its own, this class lets the syntax check alone decide.
    return ValidationOk;
}

bool TextValidator::IsCharValid(wchar_t c) const
{
    return m_checker == nullptr || m_checker->IsCharValid(c);
}

int TextValidator::CheckText(const wxString& text) const
{
    // The syntax comes first, so within this path CheckValue sees only texts that the checker has
    // accepted.
    if (m_checker && !m_checker->IsTextValid(text))
        return ValidationInvalidNumber;
    return CheckValue(text);
}

int TextValidator::GetValidationResult() const
{
    wxWindow* window = GetWindow();
    if (window == nullptr)
    {
        wxFAIL_MSG("TextValidator::GetValidationResult() with m_validator = nullptr");
        return ValidationOk;
    }
    auto* text = wxDynamicCast(window, wxTextCtrl);
    if (text == nullptr)
    {
        wxFAIL_MSG("TextValidator::GetValidationResult() with m_validator* != wxTextCtrl");
        return ValidationOk;
    }
    // The user cannot correct a disabled field, so its content must not keep a dialog from
    // closing.
    if (!text->IsEnabled())
        return ValidationOk;
    return CheckText(text->GetValue());
}

int TextValidator::GetValidationResult(wxWindow* window)
{
    if (window == nullptr)
    {
        wxFAIL_MSG("TextValidator::GetValidationResult( window ) with window = nullptr");
        return ValidationOk;
    }
    // The cast finds subclasses too, and the call below then reaches their CheckValue through the
    // virtual call in CheckText.
    auto* validator = dynamic_cast<TextValidator*>(window->GetValidator());
    if (validator == nullptr)
    {
        wxFAIL_MSG("TextValidator::GetValidationResult() with GetValidator != kqx::TextValidator");
        return ValidationOk;
    }
    return validator->GetValidationResult();
}

wxString TextValidator::GetResultText(int code)
{
    switch (code)
    {
    case ValidationOk: return TextValidatorText::Ok.GetText();
    case ValidationInvalidNumber: return TextValidatorText::InvalidNumber.GetText();
    case ValidationTooSmall: return TextValidatorText::ErrMin.GetText();
    case ValidationTooLarge: return TextValidatorText::ErrMax.GetText();
    case ValidationTooLong: return TextValidatorText::ErrLen.GetText();
    case ValidationUnknownUnit: return TextValidatorText::ErrUnit.GetText();
    // A code outside the enumeration still gives a text that shows its number, so a subclass may
    // return further codes.
    default: return TextValidatorText::Unknown.Format1(wxString::Format("%d", code));
    }
}

bool TextValidator::Validate(wxWindow* parent)
{
    // The parent only serves the message box; the text comes from the window this validator is
    // attached to.
    const int code = GetValidationResult();
    if (code == ValidationOk)
        return true;
    ShowErrorMessageBox(parent, GetMessage(code), nullptr, MsgIconError | MsgClose);
    return false;
}

wxString TextValidator::GetLimitText(int) const
{
    return wxString();
}

wxString TextValidator::GetMessage(int code) const
{
    // A value outside the limits names the limit, so the user knows what to type.
    const wxString limit = code == ValidationTooSmall || code == ValidationTooLarge ? GetLimitText(code) : wxString();
    // Empty for the codes that concern no limit, and for validators that do not override
    // GetLimitText; the plain result text then has to do.
    if (limit.empty())
        return GetResultText(code);
    // A limit text is only asked for with the two limit codes, so whatever is not too small here
    // is too large. For a minimum of 1, the second line of the message names 1 as the smallest
    // value.
    const ResTextError& named = code == ValidationTooSmall ? TextValidatorText::SmallestValue
                                                            : TextValidatorText::LargestValue;
    return GetResultText(code) + "\n" + named.Format1(limit);
}

void TextValidator::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Control codes such as backspace (8) and tab (9), code 127 and the special keys above 300,
    // such as the arrows, are not tested. Refusing them would take editing and navigation away
    // from the field.
    const bool printable = (code >= 32 && code <= 126) || (code >= 128 && code <= 300);
    if (GetWindow() && printable && !IsCharValid(static_cast<wchar_t>(code)))
    {
        if (!IsSilent())
            wxBell();
        // Returning without Skip ends the handling here, so the character never reaches the text
        // control.
        return;
    }
    // Skip hands the key on; without it the text control would not insert the character.
    event.Skip();
}

bool TextValidator::ConvertInt32(const wxString& text, int base, int32_t& value)
{
    long long number = 0;
    // ToLongLong succeeds only when the whole text is a number, so "" and "12x" fail. The 64-bit
    // step makes an overflow visible: 2147483648 converts, but lies above INT32_MAX. On failure
    // the caller's value stays untouched.
    if (!text.ToLongLong(&number, base) || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool TextValidator::ConvertUInt32(const wxString& text, int base, uint32_t& value)
{
    // The C conversion wraps a negative number around; an unsigned field has none.
    unsigned long long number = 0;
    // The range test alone would not catch every negative number: "-18446744073709551615" wraps
    // around to 1. So a minus sign anywhere in the text refuses it before the conversion.
    if (text.Find('-') != wxNOT_FOUND || !text.ToULongLong(&number, base) || number > UINT32_MAX)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

int TextValidator::CheckInt32(const wxString& text, int base, int32_t minimum, int32_t maximum, bool hasTolerable,
                              int32_t tolerable)
{
    int32_t value = 0;
    if (!ConvertInt32(text, base, value))
        return ValidationInvalidNumber;
    // Must come before the limits: with a range of 1 to 100 and a tolerable value of 0, "0" passes
    // here, while the next test would call it too small.
    if (hasTolerable && value == tolerable)
        return ValidationOk;
    if (value < minimum)
        return ValidationTooSmall;
    if (value > maximum)
        return ValidationTooLarge;
    return ValidationOk;
}

int TextValidator::CheckUInt32(const wxString& text, int base, uint32_t minimum, uint32_t maximum,
                               bool hasTolerable, uint32_t tolerable)
{
    uint32_t value = 0;
    if (!ConvertUInt32(text, base, value))
        return ValidationInvalidNumber;
    // The flag is needed because every uint32_t, 0 included, is a possible tolerable value; a
    // caller without one passes false.
    if (hasTolerable && value == tolerable)
        return ValidationOk;
    if (value < minimum)
        return ValidationTooSmall;
    if (value > maximum)
        return ValidationTooLarge;
    return ValidationOk;
}
}
