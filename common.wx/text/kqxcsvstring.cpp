/*
 * Converts between a line of separated values and its fields. Split settles the separator, then
 * calls GetNextField until the shared position reaches the line's end; each call cuts a raw piece,
 * strips its quotes and unescapes it. Join goes the other way, escaping each field before quoting
 * it. An object keeps its separator and quote, so ToText writes with the ones it was built with or
 * last given.
 */
#include "common.wx/text/kqxcsvstring.h"

#include <wx/intl.h>

namespace kqx
{
namespace
{
// Tab is left out because it can be the separator; skipping it would swallow empty fields.
const wxString LineSpace = " \n\r";

bool IsQuote(wchar_t c, const wxString& quote)
{
    // A quote that is not exactly one character long never matches, so the scans then treat no
    // text as quoted.
    return quote.length() == 1 && quote[0] == c;
}

bool IsSeparatorChar(wchar_t c)
{
    return c == L',' || c == L';' || c == L'\t';
}

bool StartsWithAt(const wxString& line, size_t position, const wxString& prefix)
{
    // An empty separator must not match, or each field would end where it starts; without a match
    // the rest of the line is one field.
    return !prefix.empty() && line.compare(position, prefix.length(), prefix) == 0;
}
}

CsvString::CsvString() : m_separator(","), m_quote(DefaultQuote())
{
}

CsvString::CsvString(const wxArrayString& fields, const wxString& separator, const wxString& quote)
    : m_fields(fields), m_separator(separator), m_quote(quote)
{
}

CsvString::CsvString(const wxString& line, const wxString& separator, const wxString& quote)
    : m_separator(separator.empty() ? DetectSeparator(line, quote) : separator), m_quote(quote)
{
    Split(line, m_fields, m_separator, m_quote);
}

wxString CsvString::ToText() const
{
    return Join(m_fields, m_separator, m_quote);
}

wxString CsvString::ToText(const wxString& separator, const wxString& quote)
{
    m_separator = separator;
    m_quote = quote;
    return ToText();
}

wxString CsvString::DefaultQuote()
{
    return wxGetTranslation("\"");
}

void CsvString::Split(const wxString& line, wxArrayString& fields, const wxString& separator, const wxString& quote)
{
    fields.Clear();
    const wxString used = separator.empty() ? DetectSeparator(line, quote) : separator;
    size_t position = 0;
    while (position < line.length())
        fields.Add(GetNextField(line, position, used, quote));
}

wxString CsvString::Join(const wxArrayString& fields, const wxString& separator, const wxString& quote)
{
    wxString line;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            line += separator;
        line += FormatField(fields[i], separator, quote, i == 0);
    }
    return line;
}

wxString CsvString::GetNextField(const wxString& line, size_t& position, const wxString& separator,
                                 const wxString& quote)
{
    wxString field = GetNextFieldUnmangled(line, position, separator, quote);
    // Trimming first lets a closing quote followed by spaces be recognised; spaces inside the
    // quotes survive.
    field.Trim(true);
    if (!quote.empty() && field.length() >= 2 * quote.length() && field.StartsWith(quote) && field.EndsWith(quote))
        field = field.Mid(quote.length(), field.length() - 2 * quote.length());
    return Unescape(field, quote);
}

wxString CsvString::GetNextFieldUnmangled(const wxString& line, size_t& position, const wxString& separator,
                                          const wxString& quote)
{
    const size_t length = line.length();
    // Skips a byte-order mark, read in either byte order, at the start of the line.
    if (position == 0 && length > 0 && (line[0] == 0xFEFF || line[0] == 0xFFFE))
        position = 1;
    SkipCharacters(line, position, LineSpace);
    if (position >= length)
        return wxString();
    // The previous call stops on the separator, so it is stepped over here. When nothing follows,
    // the line ends in an empty field: "a," gives "a" and "".
    if (StartsWithAt(line, position, separator))
    {
        position += separator.length();
        if (position >= length)
            return wxString();
    }
    const size_t start = position;
    bool inQuotes = false;
    size_t end = start;
    for (; end < length; ++end)
    {
        // A doubled quote toggles twice, so a separator later in the same quoted field still does
        // not end it.
        if (IsQuote(line[end], quote))
            inQuotes = !inQuotes;
        else if (!inQuotes && StartsWithAt(line, end, separator))
            break;
    }
    if (inQuotes)
    {
        // An unclosed quote discards the rest of the line, and moving to the end stops the loop in
        // Split.
        position = length;
        return wxString();
    }
    position = end;
    SkipCharacters(line, position, LineSpace);
    return line.substr(start, end - start);
}

wxString CsvString::Escape(const wxString& text, const wxString& quote)
{
    wxString escaped = text;
    if (!quote.empty())
        escaped.Replace(quote, quote + quote);
    escaped.Replace("\t", "\\t");
    return escaped;
}

wxString CsvString::Unescape(const wxString& text, const wxString& quote)
{
    wxString plain = text;
    plain.Replace("\\n", "\n");
    plain.Replace("\\t", "\t");
    if (!quote.empty())
        plain.Replace(quote + quote, quote);
    // Comes after the replacements, so a leading "\t" is already a tab and loses nothing, while
    // "\abc" becomes "abc".
    if (plain.StartsWith("\\"))
        plain.erase(0, 1);
    return plain;
}

wxString CsvString::Quote(const wxString& text, const wxString& separator, const wxString& quote)
{
    // Expects escaped text, in which quotes are already doubled: a"b arrives as a""b and leaves as
    // "a""b".
    const bool needsQuotes = text.find_first_of(separator + "\n'") != wxString::npos ||
                             (!quote.empty() && text.find(quote) != wxString::npos);
    return needsQuotes ? quote + text + quote : text;
}

wxString CsvString::FormatField(const wxString& text, const wxString& separator, const wxString& quote,
                                bool lineStart)
{
    // Reading skips a separator at the line start, so an empty first field needs the two quotes:
    // ,a would read back as "a" alone.
    if (text.empty() && lineStart)
        return quote + quote;
    return Quote(Escape(text, quote), separator, quote);
}

wxString CsvString::DetectSeparator(const wxString& line, const wxString& quote)
{
    const bool comma = line.find(',') != wxString::npos;
    const bool semicolon = line.find(';') != wxString::npos;
    const bool tab = line.find('\t') != wxString::npos;
    // If just one kind of separator occurs, it is taken even when it stands inside quotes.
    if (comma + semicolon + tab == 1)
        return comma ? "," : semicolon ? ";" : "\t";
    const size_t firstQuote = quote.empty() ? wxString::npos : line.find(quote);
    if (firstQuote != wxString::npos)
    {
        // The separator beside the first quoted field: before it, past spaces.
        for (size_t i = firstQuote; i > 0;)
        {
            const wchar_t c = line[--i];
            if (c == ' ')
                continue;
            if (IsSeparatorChar(c))
                return wxString(c);
            break;
        }
        // After it, past the quoted text and spaces.
        bool inQuotes = false;
        // Starts on the quote itself, which opens the quoted state: "a,b";"c" passes over the
        // comma and finds the semicolon.
        for (size_t i = firstQuote; i < line.length(); ++i)
        {
            const wchar_t c = line[i];
            if (IsQuote(c, quote))
                inQuotes = !inQuotes;
            else if (inQuotes || c == ' ')
                continue;
            else if (IsSeparatorChar(c))
                return wxString(c);
            else
                break;
        }
    }
    // Comma comes last, so decimal commas do not win: 1,5;2,5 splits at the semicolon.
    return tab ? "\t" : semicolon ? ";" : comma ? "," : "";
}

bool CsvString::HasOpenQuote(const wxString& line, const wxString& quote)
{
    // An odd number of quotes leaves the line open; doubled ones cancel out.
    bool open = false;
    for (const wxUniChar c : line)
        if (IsQuote(c, quote))
            open = !open;
    return open;
}

void CsvString::SkipCharacters(const wxString& line, size_t& position, const wxString& characters)
{
    while (position < line.length() && characters.find(line[position]) != wxString::npos)
        ++position;
}
}
