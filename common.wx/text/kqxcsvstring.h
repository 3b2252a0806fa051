// One line of comma-separated values: splitting it into fields and joining
// fields into it. The dialect: a field holding the separator, the quote, a line
// feed or an apostrophe is enclosed in quotes; a quote inside is doubled; a tab
// is written as a backslash and t, and a backslash and n reads as a line feed;
// one leading backslash protects a text that does not start with a letter.
// Only a one-character quote takes effect.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace kqx
{
class CsvString
{
public:
    // Separator ",", quote DefaultQuote().
    CsvString();
    CsvString(const wxArrayString& fields, const wxString& separator, const wxString& quote);
    // Splits a line; an empty separator is detected from the line first.
    CsvString(const wxString& line, const wxString& separator, const wxString& quote);

    const wxArrayString& GetFields() const { return m_fields; }
    const wxString& GetSeparator() const { return m_separator; }
    const wxString& GetQuote() const { return m_quote; }
    void SetSeparator(const wxString& separator) { m_separator = separator; }
    void SetQuote(const wxString& quote) { m_quote = quote; }
    // The fields joined.
    wxString ToText() const;
    wxString ToText(const wxString& separator, const wxString& quote);

    // The quotation mark, through the toolkit's translation.
    static wxString DefaultQuote();
    // The fields of a line (none for an empty line, else at least one); an
    // empty separator is detected from the line.
    static void Split(const wxString& line, wxArrayString& fields, const wxString& separator, const wxString& quote);
    static wxString Join(const wxArrayString& fields, const wxString& separator, const wxString& quote);
    // The next field from position on, without trailing white space and
    // enclosing quotes, unescaped; the position moves past it.
    static wxString GetNextField(const wxString& line, size_t& position, const wxString& separator,
                                 const wxString& quote);
    // The next field exactly as written; empty when the line ends inside quotes.
    static wxString GetNextFieldUnmangled(const wxString& line, size_t& position, const wxString& separator,
                                          const wxString& quote);
    static wxString Escape(const wxString& text, const wxString& quote);
    static wxString Unescape(const wxString& text, const wxString& quote);
    // The text in quotes when it holds a character of separator, the quote, a
    // line feed or an apostrophe.
    static wxString Quote(const wxString& text, const wxString& separator, const wxString& quote);
    // A field as every writer puts it: escaped, then quoted. An empty field at
    // the start of a line is written as two quotes, since a reader steps over a
    // separator at the start of a line.
    static wxString FormatField(const wxString& text, const wxString& separator, const wxString& quote,
                                bool lineStart);
    // ",", ";", a tab or empty, from the kinds that occur and the neighbours of
    // the first quoted field.
    static wxString DetectSeparator(const wxString& line, const wxString& quote);
    // An odd number of quote characters.
    static bool HasOpenQuote(const wxString& line, const wxString& quote);
    // Moves position past every character that is one of characters.
    static void SkipCharacters(const wxString& line, size_t& position, const wxString& characters);

private:
    wxArrayString m_fields;
    wxString m_separator;
    wxString m_quote;
};
}
