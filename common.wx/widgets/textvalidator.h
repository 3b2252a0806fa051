// The validator of the numeric, text and time entry fields: a text validator
// that owns one syntax checker. It swallows keys the checker refuses, computes
// a result for a whole text (syntax first, then the limits of its kind) and,
// in a dialog's validation, shows the result's message.
#pragma once
#include "common.wx/text/kqxrestext.h"
#include "common.wx/widgets/syntaxchecker.h"

#include <wx/valtext.h>

#include <cstdint>

namespace kqx
{
// Results of CheckText and CheckValue.
enum TextValidationResult : int
{
    ValidationOk = 0,
    ValidationInvalidNumber = 1,
    ValidationTooSmall = 2,
    ValidationTooLarge = 3,
    ValidationTooLong = 4,
    ValidationUnknownUnit = 5
};

namespace TextValidatorText
{
extern ResTextError Ok;
extern ResTextError InvalidNumber;
extern ResTextError ErrMin;
extern ResTextError ErrMax;
extern ResTextError ErrLen;
extern ResTextError ErrUnit;
extern ResTextError Unknown;
extern ResTextError SmallestValue;
extern ResTextError LargestValue;
extern ResTextError FieldUnit;
}

class TextValidator : public wxTextValidator
{
public:
    // Keeps a clone of the checker; without one every text is accepted.
    explicit TextValidator(const SyntaxChecker* checker = nullptr, wxString* bound = nullptr);
    explicit TextValidator(const SyntaxChecker& checker, wxString* bound = nullptr);
    TextValidator(const TextValidator& other);
    TextValidator& operator=(const TextValidator&) = delete;
    ~TextValidator() override;

    wxObject* Clone() const override;
    // Shows the message of a failing result under the parent and refuses.
    bool Validate(wxWindow* parent) override;

    // The limit check of a text whose syntax has passed; 0 here.
    virtual int CheckValue(const wxString& text) const;
    // The limit that a value too small or too large passed, as text; empty here.
    virtual wxString GetLimitText(int code) const;

    bool IsCharValid(wchar_t c) const;
    // 1 when the syntax fails, else CheckValue.
    int CheckText(const wxString& text) const;
    // The result for the validated text control; 0 without one or when it is disabled.
    int GetValidationResult() const;
    // The result for a window's validator; 0 when that is no TextValidator.
    static int GetValidationResult(wxWindow* window);
    static wxString GetResultText(int code);
    // The result's text, with the limit that a value too small or too large passed.
    virtual wxString GetMessage(int code) const;

    const SyntaxChecker* GetChecker() const { return m_checker; }

protected:
    SyntaxChecker* GetChecker() { return m_checker; }
    // Whole-text conversions to the 32-bit kinds (base 0: by prefix); a number
    // outside the 32-bit range fails.
    static bool ConvertInt32(const wxString& text, int base, int32_t& value);
    static bool ConvertUInt32(const wxString& text, int base, uint32_t& value);
    // Conversion, then the tolerable value, the minimum and the maximum.
    static int CheckInt32(const wxString& text, int base, int32_t minimum, int32_t maximum, bool hasTolerable,
                          int32_t tolerable);
    static int CheckUInt32(const wxString& text, int base, uint32_t minimum, uint32_t maximum, bool hasTolerable,
                           uint32_t tolerable);

private:
    void OnChar(wxKeyEvent& event);

    SyntaxChecker* m_checker;

    wxDECLARE_DYNAMIC_CLASS(TextValidator);
    wxDECLARE_EVENT_TABLE();
};
}
