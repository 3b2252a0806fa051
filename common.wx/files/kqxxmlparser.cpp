// The tolerant single-pass XML parser: turns a wide text or a file into a tree
// of the document model. It knows no DTD and no namespaces; it takes comments,
// CDATA and a few other raw blocks as clear sections, any element opened with
// "<?" as a declaration whose contents run on to the end, valueless and unquoted
// attributes, and end tags that close several elements at once.
//
// The parser reads the code units of its text as they are: wide characters,
// UTF-16 units or Windows-1252 bytes. Markup is ASCII in all three, so a file
// is parsed without being widened first; only names, values, texts and clear
// sections become wide texts.
#include "common.wx/files/kqxxmlparser.h"

#include "common.wx/text/textbytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <type_traits>

namespace
{
// The code units of a text and how a stretch of them becomes wide text.
struct WideUnits
{
    using Unit = wchar_t;
    static void Append(std::wstring& out, const wchar_t* units, size_t count) { out.append(units, count); }
};

struct Utf16Units
{
    using Unit = char16_t;
    static void Append(std::wstring& out, const char16_t* units, size_t count)
    {
        kq::AppendUtf16Units(out, units, count);
    }
};

struct Windows1252Units
{
    using Unit = unsigned char;
    static void Append(std::wstring& out, const unsigned char* units, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            out += kq::Windows1252Char(units[i]);
    }
};

enum class Token
{
    End,
    ClearOpen,
    Quoted,
    ShortEnd, // "/>"
    EndOpen,  // "</"
    DeclarationOpen,
    StartOpen,
    Equals,
    TagEnd,
    Name
};

template <class Unit>
bool IsSpace(Unit c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

unsigned FoldAscii(unsigned c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

template <class Unit>
bool StartsWithNoCase(const Unit* text, const wchar_t* prefix)
{
    for (; *prefix; ++text, ++prefix)
        if (FoldAscii(*text) != FoldAscii(*prefix))
            return false;
    return true;
}

template <class Unit>
bool StartsWithExactly(const Unit* text, const wchar_t* prefix)
{
    for (; *prefix; ++text, ++prefix)
        if (static_cast<unsigned>(*text) != static_cast<unsigned>(*prefix))
            return false;
    return true;
}

struct Entity
{
    const wchar_t* name;
    wchar_t character;
};

// Matched without regard to case; "&quot;" is what the writer puts for a
// quotation mark in an attribute value.
const Entity Entities[] = {{L"&amp;", L'&'}, {L"&lt;", L'<'},   {L"&gt;", L'>'},
                           {L"&quot;", L'"'}, {L"&#09;", L'\t'}, {L"&#10;", L'\n'}};

int HexDigit(unsigned c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The character of a reference's digits (between "&#" and ";"); false for a
// digit outside the base. Codes beyond Unicode keep their low 16 bits.
template <class Unit>
bool CharacterReference(const Unit* digits, size_t length, wchar_t& character)
{
    unsigned base = 10;
    if (length > 0 && (digits[0] == 'x' || digits[0] == 'X'))
    {
        base = 16;
        ++digits;
        --length;
    }
    uint32_t code = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const int digit = HexDigit(digits[i]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return false;
        code = code * base + digit;
    }
    character = static_cast<wchar_t>(code <= 0x10FFFF ? code : code & 0xFFFF);
    return true;
}
}

// One parse: the text, the position, the code and the end tag that is still
// looking for its element. Elements are parsed with a stack of their own
// instead of recursion, so that no depth of nesting exhausts the stack.
template <class Units>
class XmlParser
{
    using Unit = typename Units::Unit;

public:
    explicit XmlParser(const Unit* text) : m_text(text) {}

    XmlNode Parse(const wxString& tagName, XmlParseResult& result)
    {
        const XmlNode root = XmlNode::CreateTopNode(wxString(), false);
        m_stack.push_back({root, true});
        while (Step())
        {
        }
        m_stack.clear();
        XmlNode chosen = root.CountContents() == 1 && root.CountChildren() == 1 ? root.GetChild(0) : root;
        if (m_code != XmlNoError && m_code != XmlUnmatchedEndTagWarning)
            chosen = XmlNode();
        else if (!tagName.empty() && !XmlNode::SameName(tagName, chosen.GetName()))
        {
            chosen = FindTag(chosen, tagName);
            if (chosen.IsEmpty())
            {
                result = {XmlFirstTagNotFound, 0, 0};
                return chosen;
            }
        }
        result.code = m_code;
        if (m_code != XmlNoError)
            SetPosition(m_code == XmlUnmatchedEndTagWarning ? m_errorPosition : m_position, result);
        return chosen;
    }

private:
    enum class AttributeState
    {
        None,
        NamePending,
        ValuePending
    };

    // An element being parsed; its name is kept as where it stands in the text.
    struct Frame
    {
        XmlNode node;
        bool inContents;
        size_t tagStart = 0;
        size_t tagLength = 0;
        AttributeState state = AttributeState::None;
        size_t nameStart = 0;
        size_t nameLength = 0;
        size_t textStart = npos;
    };

    struct Tok
    {
        Token kind;
        size_t start;
        size_t length;
        int clearRow = -1;
    };

    static constexpr size_t npos = static_cast<size_t>(-1);

    // The search for the requested element: the children in order, entering a
    // declaration (whose contents are what follows it in the document).
    static XmlNode FindTag(XmlNode node, const wxString& tagName)
    {
        for (int i = 0; i < node.CountChildren();)
        {
            const XmlNode child = node.GetChild(i);
            if (XmlNode::SameName(tagName, child.GetName()))
                return child;
            if (child.IsDeclaration())
            {
                node = child;
                i = 0;
            }
            else
                ++i;
        }
        return XmlNode();
    }

    // Line and column of a position: a line feed starts a new line.
    void SetPosition(size_t position, XmlParseResult& result) const
    {
        result.line = 1;
        result.column = 1;
        for (size_t i = 0; i < position && m_text[i]; ++i)
        {
            if (m_text[i] == '\n')
            {
                ++result.line;
                result.column = 1;
            }
            else
                ++result.column;
        }
    }

    Tok Next()
    {
        while (IsSpace(m_text[m_position]))
            ++m_position;
        const size_t start = m_position;
        const Unit* p = m_text + start;
        const auto take = [&](Token kind, size_t length) {
            m_position += length;
            return Tok{kind, start, length};
        };
        switch (*p)
        {
        case 0:
            return Tok{Token::End, start, 0};
        case '<':
            for (int row = 0; row < 5; ++row)
                if (StartsWithNoCase(p, XmlClearTags[row].open))
                {
                    Tok token = take(Token::ClearOpen, std::wcslen(XmlClearTags[row].open));
                    token.clearRow = row;
                    return token;
                }
            if (p[1] == '/')
                return take(Token::EndOpen, 2);
            if (p[1] == '?')
                return take(Token::DeclarationOpen, 2);
            return take(Token::StartOpen, 1);
        case '"':
        case '\'':
        {
            size_t end = 1;
            while (p[end] && p[end] != *p && p[end] != '<')
                ++end;
            if (p[end] == *p)
                return take(Token::Quoted, end + 1);
            // No closing quote before the text or the tag ends: a name that
            // starts with the quote.
            return take(Token::Name, NameLength(p, 1));
        }
        case '/':
            if (p[1] == '>')
                return take(Token::ShortEnd, 2);
            break;
        case '=':
            return take(Token::Equals, 1);
        case '>':
            return take(Token::TagEnd, 1);
        }
        return take(Token::Name, NameLength(p, 0));
    }

    static size_t NameLength(const Unit* p, size_t from)
    {
        for (size_t end = from;; ++end)
        {
            const Unit c = p[end];
            if (c == 0 || IsSpace(c) || c == '<' || c == '=' || c == '>' || (c == '/' && p[end + 1] == '>'))
                return end;
        }
    }

    // Two stretches of the text hold the same name (ASCII letters in any case).
    bool SameName(size_t a, size_t aLength, size_t b, size_t bLength) const
    {
        if (aLength != bLength)
            return false;
        for (size_t i = 0; i < aLength; ++i)
            if (FoldAscii(m_text[a + i]) != FoldAscii(m_text[b + i]))
                return false;
        return true;
    }

    wxString Text(size_t start, size_t length)
    {
        if constexpr (std::is_same_v<Unit, wchar_t>)
            return wxString(m_text + start, length);
        else
        {
            m_wide.clear();
            Units::Append(m_wide, m_text + start, length);
            return wxString(m_wide.data(), m_wide.size());
        }
    }

    // A stretch of text with its entities replaced; false for an unknown one.
    bool Decode(size_t start, size_t length, wxString& decoded)
    {
        const Unit* p = m_text + start;
        const Unit* const end = p + length;
        if (std::find(p, end, '&') == end)
        {
            decoded = Text(start, length);
            return true;
        }
        m_wide.clear();
        while (p < end)
        {
            const Unit* ampersand = std::find(p, end, '&');
            Units::Append(m_wide, p, ampersand - p);
            if (ampersand == end)
                break;
            p = ampersand;
            if (end - p >= 3 && p[1] == '#')
            {
                const Unit* semicolon = std::find(p + 2, end, ';');
                wchar_t character;
                if (semicolon == end || !CharacterReference(p + 2, semicolon - (p + 2), character))
                    return false;
                m_wide += character;
                p = semicolon + 1;
                continue;
            }
            const Entity* entity = std::find_if(std::begin(Entities), std::end(Entities), [&](const Entity& e) {
                return static_cast<size_t>(end - p) >= std::wcslen(e.name) && StartsWithNoCase(p, e.name);
            });
            if (entity == std::end(Entities))
                return false;
            m_wide += entity->character;
            p += std::wcslen(entity->name);
        }
        decoded.assign(m_wide.data(), m_wide.size());
        return true;
    }

    bool Fail(int code)
    {
        m_code = code;
        return false;
    }

    // One token for the element on top of the stack; false once the parse is over.
    bool Step()
    {
        Frame& frame = m_stack.back();
        const Tok token = Next();
        return frame.inContents ? ContentStep(frame, token) : AttributeStep(frame, token);
    }

    void AppendAttribute(Frame& frame, size_t length, wxString* value)
    {
        wxString name = Text(frame.nameStart, length);
        frame.node.TakeAttribute(name, value);
    }

    bool AttributeStep(Frame& frame, const Tok& token)
    {
        switch (frame.state)
        {
        case AttributeState::None:
            if (token.kind == Token::Name)
            {
                frame.state = AttributeState::NamePending;
                frame.nameStart = token.start;
                frame.nameLength = token.length;
                return true;
            }
            if (token.kind == Token::TagEnd)
            {
                frame.inContents = true;
                return true;
            }
            if (token.kind == Token::ShortEnd)
                return Complete();
            return Fail(XmlUnexpectedToken);
        case AttributeState::NamePending:
            if (token.kind == Token::Name)
            {
                AppendAttribute(frame, frame.nameLength, nullptr);
                frame.nameStart = token.start;
                frame.nameLength = token.length;
                return true;
            }
            if (token.kind == Token::TagEnd || token.kind == Token::ShortEnd)
            {
                size_t length = frame.nameLength;
                // "?>" ends a declaration: its "?" is no attribute.
                if (frame.node.IsDeclaration() && m_text[frame.nameStart + length - 1] == '?')
                    --length;
                if (length > 0)
                    AppendAttribute(frame, length, nullptr);
                frame.state = AttributeState::None;
                if (token.kind == Token::ShortEnd)
                    return Complete();
                frame.inContents = true;
                return true;
            }
            if (token.kind == Token::Equals)
            {
                frame.state = AttributeState::ValuePending;
                return true;
            }
            return Fail(XmlUnexpectedToken);
        case AttributeState::ValuePending:
        {
            if (token.kind != Token::Name && token.kind != Token::Quoted)
                return Fail(XmlUnexpectedToken);
            size_t start = token.start;
            size_t length = token.length;
            if (token.kind == Token::Quoted)
            {
                ++start;
                length -= 2;
            }
            else if (frame.node.IsDeclaration() && m_text[start + length - 1] == '?')
                --length;
            wxString value;
            if (!Decode(start, length, value))
                return Fail(XmlUnknownEntity);
            AppendAttribute(frame, frame.nameLength, &value);
            frame.state = AttributeState::None;
            return true;
        }
        }
        return false;
    }

    bool ContentStep(Frame& frame, const Tok& token)
    {
        switch (token.kind)
        {
        case Token::Name:
        case Token::Quoted:
        case Token::Equals:
        case Token::TagEnd:
        case Token::ShortEnd:
            if (frame.textStart == npos)
                frame.textStart = token.start;
            return true;
        case Token::StartOpen:
        case Token::DeclarationOpen:
        {
            if (!Flush(frame, token.start))
                return false;
            const Tok name = Next();
            if (name.kind != Token::Name)
                return Fail(XmlMissingStartTagName);
            XmlNode child = frame.node.AppendChild(Text(name.start, name.length), token.kind == Token::DeclarationOpen);
            m_stack.push_back({std::move(child), false, name.start, name.length});
            return true;
        }
        case Token::EndOpen:
        {
            if (!Flush(frame, token.start))
                return false;
            const Tok name = Next();
            if (name.kind != Token::Name || Next().kind != Token::TagEnd)
                return Fail(XmlMissingEndTagName);
            if (m_stack.size() == 1 || !SameName(name.start, name.length, frame.tagStart, frame.tagLength))
            {
                // The end tag of an enclosing element: it closes everything
                // opened inside that element, which is worth a warning.
                m_pendingStart = name.start;
                m_pendingLength = name.length;
                m_pendingEndTag = true;
                m_errorPosition = m_position;
                m_code = XmlUnmatchedEndTagWarning;
            }
            return Complete();
        }
        case Token::ClearOpen:
        {
            if (!Flush(frame, token.start))
                return false;
            const XmlClearTag& tags = XmlClearTags[token.clearRow];
            size_t end = m_position;
            while (m_text[end] && !StartsWithExactly(m_text + end, tags.close))
                ++end;
            if (!m_text[end])
                return Fail(XmlUnmatchedClearTagEnd);
            frame.node.AddClear(Text(m_position, end - m_position), tags.open, tags.close);
            m_position = end + std::wcslen(tags.close);
            return true;
        }
        case Token::End:
            // Text that runs to the end of the text is dropped. An element left
            // open is worth a warning, a declaration is not: it has no end tag.
            if (m_stack.size() > 1 && !frame.node.IsDeclaration())
            {
                m_code = XmlUnmatchedEndTagWarning;
                m_errorPosition = m_position;
            }
            return false;
        }
        return false;
    }

    // Ends a pending text at the start of the current token: its trailing
    // white space is removed and its entities are decoded.
    bool Flush(Frame& frame, size_t end)
    {
        if (frame.textStart == npos)
            return true;
        const size_t start = frame.textStart;
        frame.textStart = npos;
        while (end > start && IsSpace(m_text[end - 1]))
            --end;
        wxString text;
        if (!Decode(start, end - start, text))
            return Fail(XmlUnknownEntity);
        frame.node.TakeText(text);
        return true;
    }

    // The element on top of the stack is complete. A pending end tag completes
    // the enclosing elements up to the one of its name; the nameless root has
    // none, so reaching it is an error. False when the parse is over.
    bool Complete()
    {
        m_stack.back().node.Trim();
        m_stack.pop_back();
        while (m_pendingEndTag && !m_stack.empty())
        {
            Frame& parent = m_stack.back();
            if (m_stack.size() == 1)
                return Fail(XmlUnmatchedEndTag);
            if (SameName(m_pendingStart, m_pendingLength, parent.tagStart, parent.tagLength))
                m_pendingEndTag = false;
            parent.node.Trim();
            m_stack.pop_back();
        }
        return !m_stack.empty();
    }

    const Unit* m_text;
    size_t m_position = 0;
    size_t m_errorPosition = 0;
    int m_code = XmlNoError;
    bool m_pendingEndTag = false;
    size_t m_pendingStart = 0;
    size_t m_pendingLength = 0;
    std::vector<Frame> m_stack;
    std::wstring m_wide; // for turning stretches of the text into wide text
};

XmlNode XmlNode::ParseString(const wchar_t* text, const wxString& tagName, XmlParseResult* result)
{
    XmlParseResult own;
    XmlParseResult& outcome = result ? *result : own;
    if (!text)
    {
        outcome = {XmlNoElements, 0, 0};
        return XmlNode();
    }
    return XmlParser<WideUnits>(text).Parse(tagName, outcome);
}

namespace
{
// An 8-bit file that declares itself UTF-8 (as the program's own UTF-8 exports
// do, without a byte-order mark) is UTF-8; every other 8-bit file is read in
// the system code page.
bool DeclaresUtf8(const std::string& bytes)
{
    const size_t end = bytes.find("?>");
    if (bytes.compare(0, 5, "<?xml") != 0 || end == std::string::npos)
        return false;
    std::string declaration = bytes.substr(0, end);
    for (char& c : declaration)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return declaration.find("encoding=\"utf-8\"") != std::string::npos ||
           declaration.find("encoding='utf-8'") != std::string::npos;
}
}

XmlNode XmlNode::ParseFile(const wxString& path, const wxString& tagName, XmlParseResult* result)
{
    XmlParseResult own;
    XmlParseResult& outcome = result ? *result : own;
    outcome.line = 0;
    outcome.column = 0;
    std::string bytes;
    if (!kq::ReadFileBytes(path, bytes))
    {
        outcome.code = XmlFileNotFound;
        return XmlNode();
    }
    if (bytes.empty())
    {
        outcome.code = XmlNoData;
        return XmlNode();
    }
    // UTF-16LE and Windows-1252 are parsed as they are; the rare others are
    // widened first.
    const kq::DetectedEncoding detected = kq::DetectEncoding(bytes.data(), bytes.size());
    if (detected.encoding == kq::TextEncoding::EightBit && !DeclaresUtf8(bytes))
    {
        const auto* text = reinterpret_cast<const unsigned char*>(bytes.c_str());
        return XmlParser<Windows1252Units>(text).Parse(tagName, outcome);
    }
    if (detected.encoding == kq::TextEncoding::Utf16LE)
    {
        std::u16string units = kq::ToUtf16Units(bytes.data() + detected.markLength, bytes.size() - detected.markLength);
        std::string().swap(bytes);
        return XmlParser<Utf16Units>(units.c_str()).Parse(tagName, outcome);
    }
    std::wstring text;
    if (!kq::DecodeText(bytes.data(), bytes.size(), kq::EightBit::Utf8ElseWindows1252, text))
    {
        outcome.code = XmlCharacterConversion;
        return XmlNode();
    }
    std::string().swap(bytes);
    return ParseString(text.c_str(), tagName, &outcome);
}

XmlNode XmlNode::ParseFileOrExit(const wxString& path, const wxString& tagName, XmlParseResult* result)
{
    XmlParseResult own;
    XmlParseResult& outcome = result ? *result : own;
    XmlNode node = ParseFile(path, tagName, &outcome);
    if (outcome.code == XmlNoError)
        return node;
    wxString message = wxString::Format("XML Parsing error inside file '%s'.\n%s\nAt line %i, column %i.\n", path,
                                        XmlErrorText(outcome.code), outcome.line, outcome.column);
    if (outcome.code == XmlFirstTagNotFound)
        message += "First Tag should be '" + tagName + "'.\n";
    std::fprintf(stderr, "XML Parsing error\n%s", static_cast<const char*>(message.utf8_str()));
    return XmlNode();
}
