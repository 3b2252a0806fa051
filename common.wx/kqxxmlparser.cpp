// The tolerant single-pass XML parser: turns a wide text or a file into a tree
// of the document model. It knows no DTD and no namespaces; it takes comments,
// CDATA and a few other raw blocks as clear sections, any element opened with
// "<?" as a declaration whose contents run on to the end, valueless and unquoted
// attributes, and end tags that close several elements at once.
#include "common.wx/kqxxmlparser.h"

#include "common.wx/textbytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

namespace
{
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

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

wchar_t FoldAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix)
{
    for (; *prefix; ++text, ++prefix)
        if (FoldAscii(*text) != FoldAscii(*prefix))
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

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// The character of a reference's digits (between "&#" and ";"); false for a
// digit outside the base. Codes beyond Unicode keep their low 16 bits.
bool CharacterReference(const wchar_t* digits, size_t length, wchar_t& character)
{
    unsigned base = 10;
    if (length > 0 && (digits[0] == L'x' || digits[0] == L'X'))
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

// Replaces the entities of a stretch of text; false for an unknown one.
bool DecodeEntities(const wchar_t* text, size_t length, wxString& decoded)
{
    const wchar_t* const end = text + length;
    const wchar_t* ampersand = std::find(text, end, L'&');
    if (ampersand == end)
    {
        decoded.assign(text, length);
        return true;
    }
    std::wstring out(text, ampersand);
    for (const wchar_t* p = ampersand; p < end;)
    {
        if (*p != L'&')
        {
            out += *p++;
            continue;
        }
        if (end - p >= 3 && p[1] == L'#')
        {
            const wchar_t* semicolon = std::find(p + 2, end, L';');
            wchar_t character;
            if (semicolon == end || !CharacterReference(p + 2, semicolon - (p + 2), character))
                return false;
            out += character;
            p = semicolon + 1;
            continue;
        }
        const Entity* entity = nullptr;
        for (const Entity& candidate : Entities)
        {
            const size_t nameLength = std::wcslen(candidate.name);
            if (static_cast<size_t>(end - p) >= nameLength && StartsWithNoCase(p, candidate.name))
            {
                entity = &candidate;
                break;
            }
        }
        if (!entity)
            return false;
        out += entity->character;
        p += std::wcslen(entity->name);
    }
    decoded = out;
    return true;
}

void SetPosition(const wchar_t* text, size_t position, XmlParseResult& result)
{
    result.line = 1;
    result.column = 1;
    for (size_t i = 0; i < position && text[i]; ++i)
    {
        if (text[i] == L'\n')
        {
            ++result.line;
            result.column = 1;
        }
        else
            ++result.column;
    }
}
}

// One parse: the text, the position, the code and the end tag that is still
// looking for its element. Elements are parsed with a stack of their own
// instead of recursion, so that no depth of nesting exhausts the stack.
class XmlParser
{
public:
    explicit XmlParser(const wchar_t* text) : m_text(text) {}

    XmlNode Parse(const wxString& tagName, XmlParseResult& result)
    {
        const XmlNode root = XmlNode::CreateTopNode(wxString(), false);
        Run(root);
        XmlNode chosen = root.CountContents() == 1 && root.CountChildren() == 1 ? root.GetChild(0) : root;
        if (m_code != XmlNoError && m_code != XmlUnmatchedEndTagWarning)
            chosen = XmlNode();
        else if (!tagName.empty() && !XmlNode::SameName(tagName.wc_str(), tagName.length(), chosen.GetName()))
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
            SetPosition(m_text, m_code == XmlUnmatchedEndTagWarning ? m_errorPosition : m_position, result);
        return chosen;
    }

private:
    enum class AttributeState
    {
        None,
        NamePending,
        ValuePending
    };

    struct Frame
    {
        XmlNode node;
        bool inContents;
        AttributeState state = AttributeState::None;
        size_t nameStart = 0;
        size_t nameLength = 0;
        size_t textStart = wxString::npos;
    };

    struct Tok
    {
        Token kind;
        size_t start;
        size_t length;
        int clearRow = -1;
    };

    // The search for the requested element: the children in order, entering a
    // declaration (whose contents are what follows it in the document).
    static XmlNode FindTag(XmlNode node, const wxString& tagName)
    {
        for (int i = 0; i < node.CountChildren();)
        {
            const XmlNode child = node.GetChild(i);
            if (XmlNode::SameName(tagName.wc_str(), tagName.length(), child.GetName()))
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

    Tok Next()
    {
        while (IsSpace(m_text[m_position]))
            ++m_position;
        const size_t start = m_position;
        const wchar_t* p = m_text + start;
        const auto take = [&](Token kind, size_t length) {
            m_position += length;
            return Tok{kind, start, length};
        };
        switch (*p)
        {
        case 0:
            return Tok{Token::End, start, 0};
        case L'<':
            for (int row = 0; row < 5; ++row)
                if (StartsWithNoCase(p, XmlClearTags[row].open))
                {
                    Tok token = take(Token::ClearOpen, std::wcslen(XmlClearTags[row].open));
                    token.clearRow = row;
                    return token;
                }
            if (p[1] == L'/')
                return take(Token::EndOpen, 2);
            if (p[1] == L'?')
                return take(Token::DeclarationOpen, 2);
            return take(Token::StartOpen, 1);
        case L'"':
        case L'\'':
        {
            size_t end = 1;
            while (p[end] && p[end] != *p && p[end] != L'<')
                ++end;
            if (p[end] == *p)
                return take(Token::Quoted, end + 1);
            // No closing quote before the text or the tag ends: a name that
            // starts with the quote.
            return take(Token::Name, NameLength(p, 1));
        }
        case L'/':
            if (p[1] == L'>')
                return take(Token::ShortEnd, 2);
            break;
        case L'=':
            return take(Token::Equals, 1);
        case L'>':
            return take(Token::TagEnd, 1);
        }
        return take(Token::Name, NameLength(p, 0));
    }

    static size_t NameLength(const wchar_t* p, size_t from)
    {
        size_t end = from;
        for (;; ++end)
        {
            const wchar_t c = p[end];
            if (c == 0 || IsSpace(c) || c == L'<' || c == L'=' || c == L'>' || (c == L'/' && p[end + 1] == L'>'))
                return end;
        }
    }

    wxString Text(size_t start, size_t length) const { return wxString(m_text + start, length); }

    bool Fail(int code)
    {
        m_code = code;
        return false;
    }

    // Parses the contents of the root; false once the parse is over.
    void Run(const XmlNode& root)
    {
        m_stack.push_back({root, true});
        while (Step())
        {
        }
    }

    bool Step()
    {
        Frame& frame = m_stack.back();
        const Tok token = Next();
        return frame.inContents ? ContentStep(frame, token) : AttributeStep(frame, token);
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
                frame.node.AppendAttribute(Text(frame.nameStart, frame.nameLength));
                frame.nameStart = token.start;
                frame.nameLength = token.length;
                return true;
            }
            if (token.kind == Token::TagEnd || token.kind == Token::ShortEnd)
            {
                size_t length = frame.nameLength;
                // "?>" ends a declaration: its "?" is no attribute.
                if (frame.node.IsDeclaration() && m_text[frame.nameStart + length - 1] == L'?')
                    --length;
                if (length > 0)
                    frame.node.AppendAttribute(Text(frame.nameStart, length));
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
            else if (frame.node.IsDeclaration() && m_text[start + length - 1] == L'?')
                --length;
            wxString value;
            if (!DecodeEntities(m_text + start, length, value))
                return Fail(XmlUnknownEntity);
            frame.node.AppendAttribute(Text(frame.nameStart, frame.nameLength), std::move(value));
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
            if (frame.textStart == wxString::npos)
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
            m_stack.push_back({std::move(child), false});
            return true;
        }
        case Token::EndOpen:
        {
            if (!Flush(frame, token.start))
                return false;
            const Tok name = Next();
            if (name.kind != Token::Name || Next().kind != Token::TagEnd)
                return Fail(XmlMissingEndTagName);
            if (!XmlNode::SameName(m_text + name.start, name.length, frame.node.GetName()))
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
            const wchar_t* close = std::wcsstr(m_text + m_position, tags.close);
            if (!close)
                return Fail(XmlUnmatchedClearTagEnd);
            const size_t end = close - m_text;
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
        if (frame.textStart == wxString::npos)
            return true;
        const size_t start = frame.textStart;
        frame.textStart = wxString::npos;
        while (end > start && IsSpace(m_text[end - 1]))
            --end;
        wxString text;
        if (!DecodeEntities(m_text + start, end - start, text))
            return Fail(XmlUnknownEntity);
        frame.node.AddText(std::move(text));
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
            if (XmlNode::SameName(m_text + m_pendingStart, m_pendingLength, parent.node.GetName()))
                m_pendingEndTag = false;
            parent.node.Trim();
            m_stack.pop_back();
        }
        return !m_stack.empty();
    }

    const wchar_t* m_text;
    size_t m_position = 0;
    size_t m_errorPosition = 0;
    int m_code = XmlNoError;
    bool m_pendingEndTag = false;
    size_t m_pendingStart = 0;
    size_t m_pendingLength = 0;
    std::vector<Frame> m_stack;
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
    return XmlParser(text).Parse(tagName, outcome);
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
    wxString text;
    const bool decoded = kq::DecodeText(bytes.data(), bytes.size(), kq::EightBit::Windows1252, text);
    std::string().swap(bytes);
    if (!decoded)
    {
        outcome.code = XmlCharacterConversion;
        return XmlNode();
    }
    return ParseString(text.wc_str(), tagName, &outcome);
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
