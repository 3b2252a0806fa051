// Times of day: hours and minutes, optionally seconds and milliseconds and an
// "am"/"pm" suffix, as the time flags allow.
#pragma once
#include "common.wx/widgets/syntaxchecker.h"

#include <cstdint>

class wxDateTime;

namespace kqx
{
enum TimeFlags : uint32_t
{
    TimeAmPm = 0x1,          // an "am"/"pm" suffix may follow (12-hour input)
    Time24Hours = 0x2,       // hours up to 23, else up to 12
    TimeSeconds = 0x4,       // a seconds field may follow the minutes
    TimeMilliseconds = 0x8,  // milliseconds may follow the seconds; also admits the seconds
    TimeAll = 0xF
};

class SyntaxCheckerTime : public SyntaxChecker
{
public:
    explicit SyntaxCheckerTime(uint32_t flags = TimeAll) : m_flags(flags) {}
    bool IsCharValid(wchar_t c) const override;
    bool IsTextValid(const wxString& text) const override;
    SyntaxChecker* Clone() const override;

    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }

private:
    uint32_t m_flags;
};

// Parses a time under the flags. The four values are set to 0 first; on failure
// they keep what was parsed up to the failure.
bool ParseTimeText(const wxString& text, uint32_t flags, unsigned& hours, unsigned& minutes, unsigned& seconds,
                   unsigned& milliseconds);
bool IsValidTimeText(const wxString& text, uint32_t flags);
// Sets the time of day of the date-time when the text parses; else false and
// the date-time stays as it was.
bool SetTimeFromText(wxDateTime& dateTime, const wxString& text, uint32_t flags);
}
