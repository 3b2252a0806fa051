// The library's own XML document model and its tolerant single-pass parser.
// Elements hold attributes, texts and clear sections (comments, CDATA and other
// raw blocks) in document order and are shared through reference-counted
// handles. Element and attribute names are compared without regard to ASCII
// letter case in every lookup. The model belongs to one thread at a time.
#pragma once
#include <wx/string.h>
#include <utility>
#include <vector>

struct XmlNodeData;
class XmlNode;
struct XmlContents;

// Result codes of the parser and the writer; XmlErrorText gives their texts.
enum XmlResultCode
{
    XmlNoError = 0,
    XmlUnmatchedEndTagWarning = 1, // an end tag closed enclosing elements, or the text ended inside one
    XmlNoData = 2,
    XmlFirstTokenNotStartTag = 3,
    XmlMissingStartTagName = 4,
    XmlMissingEndTagName = 5,
    XmlUnmatchedQuote = 6,
    XmlUnmatchedEndTag = 7,
    XmlUnmatchedClearTagEnd = 8,
    XmlUnexpectedToken = 9,
    XmlInvalidTag = 10,
    XmlNoElements = 11,
    XmlFileNotFound = 12,
    XmlFirstTagNotFound = 13,
    XmlUnknownEntity = 14,
    XmlCharacterConversion = 15,
    XmlCannotOpenForWriting = 16,
    XmlCannotWrite = 17,
    XmlBase64LengthWarning = 18,
    XmlBase64IllegalCharacter = 19,
    XmlBase64TruncatedWarning = 20,
    XmlBase64BufferTooSmall = 21
};

// The text of a result code; "Unknown" outside 0-21.
wxString XmlErrorText(int code);

// The outcome of a parse; line and column count from 1, 0 where none applies.
struct XmlParseResult
{
    int code = XmlNoError;
    int line = 0;
    int column = 0;
};

// The records move by swapping their texts: wxString has no move of its own,
// and elements hold many of them in growing arrays.
struct XmlAttribute
{
    wxString name;
    wxString value;
    bool hasValue = false; // false for an attribute written without "="

    XmlAttribute() = default;
    XmlAttribute(const XmlAttribute&) = default;
    XmlAttribute& operator=(const XmlAttribute&) = default;
    XmlAttribute(XmlAttribute&& other) noexcept { *this = std::move(other); }
    XmlAttribute& operator=(XmlAttribute&& other) noexcept
    {
        name.swap(other.name);
        value.swap(other.value);
        hasValue = other.hasValue;
        return *this;
    }
};

// A raw block kept as it was read, with the tags that enclosed it.
struct XmlClear
{
    wxString text;
    wxString openTag;
    wxString closeTag;

    XmlClear() = default;
    XmlClear(const XmlClear&) = default;
    XmlClear& operator=(const XmlClear&) = default;
    XmlClear(XmlClear&& other) noexcept { *this = std::move(other); }
    XmlClear& operator=(XmlClear&& other) noexcept
    {
        text.swap(other.text);
        openTag.swap(other.openTag);
        closeTag.swap(other.closeTag);
        return *this;
    }
};

// The open and close tags of the clear sections, in the order the parser tries
// them; the open tag is matched without regard to case, the close tag exactly.
struct XmlClearTag
{
    const wchar_t* open;
    const wchar_t* close;
};
extern const XmlClearTag XmlClearTags[5];

enum class XmlContentKind
{
    Child = 0,
    Attribute = 1,
    Text = 2,
    Clear = 3,
    None = 4
};

class XmlNode
{
public:
    // The empty handle.
    XmlNode() noexcept = default;
    XmlNode(const XmlNode& other) noexcept;
    XmlNode(XmlNode&& other) noexcept;
    XmlNode& operator=(const XmlNode& other) noexcept;
    XmlNode& operator=(XmlNode&& other) noexcept;
    ~XmlNode();

    // A new top element (no parent).
    static XmlNode CreateRoot(const wxString& name);
    static XmlNode CreateTopNode(wxString name, bool declaration);

    bool IsEmpty() const { return m_data == nullptr; }
    bool operator==(const XmlNode& other) const { return m_data == other.m_data; }
    bool operator!=(const XmlNode& other) const { return m_data != other.m_data; }

    // Queries; on the empty handle they give 0, null, an empty text or the empty handle.
    const wxString& GetName() const; // empty for the nameless document root
    bool IsDeclaration() const;      // opened with "<?"
    XmlNode GetParent() const;
    int CountChildren() const;
    int CountChildren(const wxString& name) const;
    int CountTexts() const;
    int CountClears() const;
    int CountAttributes() const;
    int CountContents() const; // children + texts + clears + attributes

    XmlNode GetChild(int i) const;
    // The first child of that name at or after *position (0 without one); a
    // match sets *position past it, so repeated calls walk all such children.
    XmlNode FindChild(const wxString& name, int* position = nullptr) const;
    XmlNode FindChildNth(const wxString& name, int n) const;
    // As FindChild, for children with an attribute of that name (and, when
    // given, that value, compared without regard to case).
    XmlNode FindChildWithAttribute(const wxString& name, const wxString& attributeName,
                                   const wxString* attributeValue = nullptr, int* position = nullptr) const;

    const wxString* GetText(int i) const;
    const XmlClear* GetClear(int i) const;
    const XmlAttribute* GetAttribute(int i) const;
    const wxString* GetAttributeName(int i) const;
    const wxString* GetAttributeValue(int i) const; // null also for a valueless attribute
    // The value of the first attribute of that name at or after *position
    // (advanced as in FindChild); null when none or valueless.
    const wxString* FindAttribute(const wxString& name, int* position = nullptr) const;
    const wxString* FindAttributeNth(const wxString& name, int n) const;
    bool HasAttribute(const wxString& name) const;

    // Item i over the attributes first, then children, texts and clears in document order.
    XmlContents EnumContents(int i) const;

    // Document-order position of an item (an index at or past the count means
    // the last one); -1 when the element has no item of that kind.
    int PositionOfText(int i) const;
    int PositionOfText(const wxString* text) const;
    int PositionOfClear(int i) const;
    int PositionOfClear(const XmlClear* clear) const;
    int PositionOfChild(int i) const;
    int PositionOfChild(const XmlNode& child) const;
    int PositionOfChild(const wxString& name, int n) const;

    // Building and changing; the handle must not be empty. Positions are
    // document-order positions, -1 (or one at or past the end) appends.
    XmlNode AppendChild(wxString name);
    // Inserts an element, taken away from its former parent first.
    XmlNode AddChild(XmlNode node, int position = -1);
    void AppendAttribute(wxString name);
    void AppendAttribute(wxString name, wxString value);
    void AddText(wxString text, int position = -1); // nothing for an empty text
    void AddClear(wxString text, wxString openTag = XmlClearTags[0].open,
                  wxString closeTag = XmlClearTags[0].close, int position = -1);
    void SetName(wxString name);
    // Replace the value (and the name, when given) of the attribute at an index
    // or of the first with a name; append it when there is none.
    void UpdateAttribute(int i, wxString value, const wxString* newName = nullptr);
    void UpdateAttribute(const wxString& name, wxString value, const wxString* newName = nullptr);
    // Replace the text (clear text) at an index or equal to a given one; append
    // it when there is none (a clear section with the first row's tags).
    void UpdateText(int i, wxString text);
    void UpdateText(const wxString& oldText, wxString text);
    void UpdateClear(int i, wxString text);
    void UpdateClear(const wxString& oldText, wxString text);
    void DeleteAttribute(int i);
    void DeleteAttribute(const wxString& name);
    void DeleteText(int i);
    void DeleteText(const wxString& text);
    void DeleteClear(int i);
    void DeleteClear(const wxString& text);

    // The element with its subtree as text, formatted with one space of
    // indentation per level and line feeds, or all on one line.
    wxString ToText(bool formatted = true) const;
    // Writes FF FE, "<?xml version="1.0" encoding="utf-16"?>" and a line feed
    // unless the element is a declaration, then ToText as UTF-16LE. The file is
    // replaced only when written completely. 0, 16 when it cannot be created,
    // 17 when a write fails.
    int WriteFile(const wxString& path) const;

    // Parses a 0-terminated text; null gives code 11. With a tag name the
    // element of that name is returned (see the parser). Code 1 returns the tree
    // all the same; every other error the empty handle.
    static XmlNode ParseString(const wchar_t* text, const wxString& tagName = wxString(),
                               XmlParseResult* result = nullptr);
    // Reads a file and parses it in its encoding: the one its byte-order mark
    // names (UTF-8, UTF-16, UTF-32), else UTF-16LE when its zero bytes say so,
    // else Windows-1252. Codes 12 (cannot be read), 2 (empty), 15 (not in the
    // encoding of its mark) come before the parser's own.
    static XmlNode ParseFile(const wxString& path, const wxString& tagName = wxString(),
                             XmlParseResult* result = nullptr);
    // ParseFile for files the program cannot do without: any code other than 0
    // (warnings too) is written to the standard error output with the file,
    // the code's text, line and column, and gives the empty handle.
    static XmlNode ParseFileOrExit(const wxString& path, const wxString& tagName = wxString(),
                                   XmlParseResult* result = nullptr);

private:
    template <class Units>
    friend class XmlParser;
    explicit XmlNode(XmlNodeData* data) noexcept;
    XmlNode AppendChild(wxString name, bool declaration);
    // Append the texts, leaving the given ones empty; a null value makes a
    // valueless attribute.
    void TakeAttribute(wxString& name, wxString* value);
    void TakeText(wxString& text, int position = -1);
    // Fits the element's arrays to their contents once it is complete.
    void Trim();
    static bool SameName(const wxString& a, const wxString& b);

    XmlNodeData* m_data = nullptr;
};

// One item of an element (XmlNode::EnumContents); only the member of its kind is set.
struct XmlContents
{
    XmlContentKind kind = XmlContentKind::None;
    XmlNode child;
    const XmlAttribute* attribute = nullptr;
    const wxString* text = nullptr;
    const XmlClear* clear = nullptr;
};
