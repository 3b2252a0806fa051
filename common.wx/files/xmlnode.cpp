// The XML document model: elements, their contents in document order, lookups,
// changes and the text writer.
#include "common.wx/files/kqxxmlparser.h"

#include "common.wx/files/safefilewriter.h"
#include "common.wx/text/textbytes.h"

#include <wx/file.h>
#include <wx/log.h>

#include <algorithm>
#include <string>

// Opening and closing marks of sections kept raw. The writer does not look here: it repeats the
// marks stored in each XmlClear, so a section goes out with the marks it was added with.
const XmlClearTag XmlClearTags[5] = {
    {L"<![CDATA[", L"]]>"}, {L"<PRE>", L"</PRE>"}, {L"<Script>", L"</Script>"}, {L"<!--", L"-->"}, {L"<!DOCTYPE", L">"}};

namespace
{
// The two low bits of an entry in an element's order list; the value 1 is not used here. The
// remaining bits are the item's index in the array of its kind.
enum Kind
{
    ChildKind = 0,
    TextKind = 2,
    ClearKind = 3
};

int EntryKind(int entry)
{
    return entry & 3;
}

int EntryIndex(int entry)
{
    return entry >> 2;
}

// Clear number 5 gives 5 * 4 + 3 = 23, and back: 23 & 3 is 3 and 23 >> 2 is 5. Adding 4 to an
// entry therefore raises its index by one and leaves its kind alone.
int MakeEntry(int index, int kind)
{
    return index * 4 + kind;
}

// Folds A to Z without asking the locale, so names compare alike on every system. Accented letters
// that differ in case stay different.
wchar_t FoldAsciiChar(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

// Arrays start with room for a few items, as most elements have a handful,
// and are fitted to their size once the element is complete (the room given
// back serves the next element).
template <class T>
void MakeRoom(std::vector<T>& items)
{
    // An array that already has room is left to the vector's own growth.
    if (items.capacity() == 0)
        items.reserve(4);
}

template <class T>
void FitToSize(std::vector<T>& items)
{
    // Shrinking can move the items, so pointers into the array may not be used after it.
    if (items.capacity() != items.size())
        items.shrink_to_fit();
}

// Names compare without regard to the case of ASCII letters.
bool SameNoCase(const wxString& a, const wxString& b)
{
    // With equal lengths, one index serves both buffers below.
    if (a.length() != b.length())
        return false;
    const wchar_t* p = a.wc_str();
    const wchar_t* q = b.wc_str();
    for (size_t i = 0; i < a.length(); ++i)
        if (FoldAsciiChar(p[i]) != FoldAsciiChar(q[i]))
            return false;
    return true;
}

// Texts are kept as plain texts until the language registry takes them over.
const wchar_t* const ErrorTexts[] = {L"No error",
                                     L"Error: Unmatched end tag",
                                     L"Error: No XML data",
                                     L"Error: First token not start tag",
                                     L"Error: Missing start tag name",
                                     L"Error: Missing end tag name",
                                     L"Error: Unmatched quote",
                                     L"Error: Unmatched end tag",
                                     L"Error: Unmatched clear tag end",
                                     L"Error: Unexpected token found",
                                     L"Error: Invalid tag found",
                                     L"Error: No elements found",
                                     L"Error: File not found",
                                     L"Error: First Tag not found",
                                     L"Error: Unknown character entity",
                                     L"Error: unable to convert between UNICODE and MultiByte chars",
                                     L"Error: unable to open file for writing",
                                     L"Error: cannot write into file",
                                     L"Warning: Base64-string length is not a multiple of 4",
                                     L"Error: Base64-string contains an illegal character",
                                     L"Warning: Base64-string is truncated",
                                     L"Error: Base64 decode output buffer is too small"};
}

// A text of an element; it moves by swapping, as the records do.
struct XmlText
{
    wxString text;

    XmlText() = default;
    XmlText(const XmlText&) = default;
    XmlText& operator=(const XmlText&) = default;
    // Being noexcept lets a growing vector move its texts instead of copying them. The source ends
    // up empty here, while the assignment below leaves it with the target's old text.
    XmlText(XmlText&& other) noexcept { text.swap(other.text); }
    XmlText& operator=(XmlText&& other) noexcept
    {
        text.swap(other.text);
        return *this;
    }
    bool operator==(const wxString& other) const { return text == other; }
};

// The element that handles share. The count holds one reference for each XmlNode pointing here and
// one for the parent's children array. The parent pointer is not counted, so a handle on a child
// does not keep the parent alive. Each child, text and clear has one entry in order, so whoever
// changes one of these arrays must change order with it; attributes stand outside that list.
struct XmlNodeData
{
    wxString name;
    bool declaration = false;
    XmlNodeData* parent = nullptr;
    std::vector<XmlNodeData*> children; // each holds a reference
    std::vector<XmlText> texts;         // decoded
    std::vector<XmlClear> clears;       // raw
    std::vector<XmlAttribute> attributes;
    std::vector<int> order; // index * 4 + kind per child, text and clear, in document order
    int references = 0;

    int Count(int kind) const
    {
        switch (kind)
        {
        case ChildKind:
            return static_cast<int>(children.size());
        case TextKind:
            return static_cast<int>(texts.size());
        default:
            return static_cast<int>(clears.size());
        }
    }

    // Makes room in the order list for an item of a kind at a document position
    // and returns the index the item takes in its own array.
    int InsertEntry(int kind, int position)
    {
        // Call this before the item joins its array: the count is then also the index of an
        // appended item.
        const int count = Count(kind);
        MakeRoom(order);
        if (position < 0 || position >= static_cast<int>(order.size()))
        {
            order.push_back(MakeEntry(count, kind));
            return count;
        }
        // The new item takes the index of the first item of its kind at or after the position, or
        // the count when none follows. With order {0, 2, 4} (child 0, text 0, child 1), a child
        // put at position 1 gets index 1; entry 4 becomes 8 and the order ends as {0, 4, 2, 8}.
        int index = count;
        for (size_t j = position; j < order.size(); ++j)
            if (EntryKind(order[j]) == kind)
            {
                index = EntryIndex(order[j]);
                break;
            }
        // The later items of this kind will move up by one in their array, so their entries move
        // with them. Within a kind, indexes thus keep rising along the order list.
        for (int& entry : order)
            if (EntryKind(entry) == kind && EntryIndex(entry) >= index)
                entry += 4;
        order.insert(order.begin() + position, MakeEntry(index, kind));
        return index;
    }

    // The entry must exist, and erasing the item from its own array is left to the caller. Entries
    // of the same kind with a higher index step down by one, to match the array once the item is
    // gone.
    void RemoveEntry(int kind, int index)
    {
        order.erase(std::find(order.begin(), order.end(), MakeEntry(index, kind)));
        for (int& entry : order)
            if (EntryKind(entry) == kind && EntryIndex(entry) > index)
                entry -= 4;
    }

    // The position is a place in the order list, attributes not counted. An index past the end is
    // taken as the last item: with two texts, index 7 gives the position of text 1. A negative
    // index, or a kind without items, gives -1.
    int PositionOf(int kind, int index) const
    {
        const int count = Count(kind);
        if (count == 0 || index < 0)
            return -1;
        const int entry = MakeEntry(std::min(index, count - 1), kind);
        return static_cast<int>(std::find(order.begin(), order.end(), entry) - order.begin());
    }

    // The child must belong to this element. Its count may reach zero here without it being freed,
    // so the caller needs a handle of its own, as AddChild has in its parameter.
    void RemoveChild(XmlNodeData* child)
    {
        const auto it = std::find(children.begin(), children.end(), child);
        const int index = static_cast<int>(it - children.begin());
        RemoveEntry(ChildKind, index);
        children.erase(it);
        child->parent = nullptr;
        --child->references;
    }
};

namespace
{
void AddReference(XmlNodeData* data)
{
    if (data)
        ++data->references;
}

// Frees the element when its last reference goes, and with it every child that
// nothing else holds. Children still held by a handle live on, detached. Works
// without recursion, so that no depth of nesting exhausts the stack.
void Release(XmlNodeData* data)
{
    // An element in a tree is held by its parent, so the last reference is never the parent's.
    if (!data || --data->references > 0)
        return;
    // Elements whose count has reached zero wait here. Each gets in once, at the moment its last
    // reference goes.
    std::vector<XmlNodeData*> freed{data};
    while (!freed.empty())
    {
        XmlNodeData* node = freed.back();
        freed.pop_back();
        for (XmlNodeData* child : node->children)
        {
            // The node is deleted below, so a child that lives on must not point to it any more.
            child->parent = nullptr;
            if (--child->references == 0)
                freed.push_back(child);
        }
        delete node;
    }
}

// The address of an item, or null outside the range. It holds until the array changes.
template <class T>
const T* At(const std::vector<T>& items, int i)
{
    return i >= 0 && i < static_cast<int>(items.size()) ? &items[i] : nullptr;
}

// The entities written for the characters that markup gives a meaning; a
// quotation mark only in attribute values, which it encloses.
void AppendEscaped(std::wstring& out, const wxString& text, bool attribute)
{
    const wchar_t* p = text.wc_str();
    for (size_t i = 0, n = text.length(); i < n; ++i)
    {
        switch (p[i])
        {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        // Tab and line feed go out as character references. An XML parser turns literal ones in
        // attribute values into spaces, and in a text a literal line feed could not be told from
        // the breaks that formatting adds.
        case L'\t':
            out += L"&#09;";
            break;
        case L'\n':
            out += L"&#10;";
            break;
        case L'"':
            out += attribute ? L"&quot;" : L"\"";
            break;
        default:
            out += p[i];
        }
    }
}

// Writes an element as text into a buffer. With a spill, the buffer is handed
// to it whenever it holds a chunk and then emptied, so that a file of any size
// passes through a buffer of one chunk; a spill that fails ends the writing.
class TextWriter
{
public:
    using Spill = bool (*)(std::wstring& text, void* context);
    // Counted in characters, not bytes. The limit is tested between items, so a single long text
    // can take the buffer beyond it.
    static constexpr size_t Chunk = 1 << 16;

    TextWriter(std::wstring& out, bool formatted, Spill spill = nullptr, void* context = nullptr)
        : m_out(out), m_formatted(formatted), m_spill(spill), m_context(context)
    {
        // A quarter more than a chunk, 81920 characters: an item that passes the limit by less
        // than that needs no new allocation.
        if (m_spill)
            m_out.reserve(Chunk + Chunk / 4);
    }

    // Writes the element and its subtree without recursion; false when a spill failed.
    bool Write(const XmlNodeData* top)
    {
        const int topDepth = m_formatted ? 0 : -1;
        // Each frame is an element whose start is written and whose end is still to come. The
        // stack takes the place of recursion, so deep nesting uses heap memory.
        std::vector<Frame> stack{{top, topDepth, 0}};
        Start(top, topDepth);
        while (!stack.empty())
        {
            if (m_spill && m_out.size() >= Chunk && !SpillOut())
                return false;
            // The reference is good only until the push_back below, which can move the frames;
            // nothing may use it after that.
            Frame& frame = stack.back();
            const XmlNodeData* node = frame.node;
            if (frame.next == node->order.size())
            {
                End(node, frame.depth);
                stack.pop_back();
                continue;
            }
            const int entry = node->order[frame.next++];
            const int index = EntryIndex(entry);
            const int depth = frame.depth;
            switch (EntryKind(entry))
            {
            case TextKind:
                WriteText(node, node->texts[index].text, depth);
                break;
            case ClearKind:
                // Raw content goes out between its own marks without escaping.
                Indent(depth + 1);
                m_out += node->clears[index].openTag.wc_str();
                m_out += node->clears[index].text.wc_str();
                m_out += node->clears[index].closeTag.wc_str();
                LineEnd();
                break;
            default:
            {
                const XmlNodeData* child = node->children[index];
                // Children of the nameless root and of a declaration stay at its depth.
                const int childDepth = !node->name.empty() && !node->declaration ? depth + 1 : depth;
                Start(child, childDepth);
                stack.push_back({child, childDepth, 0});
            }
            }
        }
        // Hands over what is left after the last full chunk. Without a spill the text stays in the
        // caller's buffer.
        return !m_spill || SpillOut();
    }

private:
    // An element being written, the depth of its tags and the place in its order list to go on
    // from.
    struct Frame
    {
        const XmlNodeData* node;
        int depth;
        size_t next;
    };

    // Such an element is written on one line, since breaks or spaces put between its tags would
    // become part of its text.
    static bool OnlyText(const XmlNodeData* node)
    {
        return node->order.size() == 1 && EntryKind(node->order[0]) == TextKind;
    }

    void Indent(int depth)
    {
        if (m_formatted && depth > 0)
            m_out.append(depth, L' ');
    }

    void LineEnd()
    {
        if (m_formatted)
            m_out += L'\n';
    }

    void Start(const XmlNodeData* node, int depth)
    {
        // A nameless element has no tags, but Write still goes through its contents.
        if (node->name.empty())
            return;
        Indent(depth);
        m_out += node->declaration ? L"<?" : L"<";
        m_out += node->name.wc_str();
        for (const XmlAttribute& attribute : node->attributes)
        {
            // An attribute without a name is left out; one without a value goes out as its bare
            // name.
            if (attribute.name.empty())
                continue;
            m_out += L' ';
            m_out += attribute.name.wc_str();
            if (attribute.hasValue)
            {
                m_out += L"=\"";
                AppendEscaped(m_out, attribute.value, true);
                m_out += L'"';
            }
        }
        if (node->declaration)
        {
            // A declaration is complete at once: its contents follow behind it, and End adds
            // nothing.
            m_out += L"?>";
            LineEnd();
        }
        else if (node->order.empty())
        {
            // End makes the same test on an empty order list and then writes no end tag; the two
            // must agree.
            m_out += L"/>";
            LineEnd();
        }
        else
        {
            m_out += L'>';
            if (!OnlyText(node))
                LineEnd();
        }
    }

    void WriteText(const XmlNodeData* node, const wxString& text, int depth)
    {
        if (text.empty())
            return;
        // A lone text stays directly between its tags, to match OnlyText; beside other contents it
        // gets a line of its own when formatted.
        const bool ownLine = node->order.size() > 1;
        if (ownLine)
            Indent(depth + 1);
        AppendEscaped(m_out, text, false);
        if (ownLine)
            LineEnd();
    }

    void End(const XmlNodeData* node, int depth)
    {
        if (node->name.empty() || node->declaration || node->order.empty())
            return;
        if (!OnlyText(node))
            Indent(depth);
        m_out += L"</";
        m_out += node->name.wc_str();
        m_out += L'>';
        LineEnd();
    }

    // The buffer is emptied even when the spill fails, as Write then gives up and its text is
    // incomplete anyway.
    bool SpillOut()
    {
        const bool spilt = m_spill(m_out, m_context);
        m_out.clear();
        return spilt;
    }

    std::wstring& m_out;
    bool m_formatted;
    Spill m_spill;
    void* m_context;
};

// A file that takes text as UTF-16LE, through a byte buffer kept for every chunk.
struct Utf16FileSink
{
    wxFile& file;
    std::string bytes;

    // Has the signature of TextWriter::Spill; the context must be a Utf16FileSink. A count of
    // written bytes short of the full size is a failure and ends the writing.
    static bool Write(std::wstring& text, void* context)
    {
        auto* sink = static_cast<Utf16FileSink*>(context);
        sink->bytes.clear();
        kq::AppendUtf16LE(sink->bytes, text.data(), text.size());
        wxLogNull quiet; // a failed write is reported by the result
        return sink->file.Write(sink->bytes.data(), sink->bytes.size()) == sink->bytes.size();
    }
};
}

// The code is the index into ErrorTexts, so the table must keep the order of the codes. Its 22
// entries serve 0 to 21; -1 or 22 gives "Unknown".
wxString XmlErrorText(int code)
{
    if (code < 0 || code >= static_cast<int>(sizeof ErrorTexts / sizeof ErrorTexts[0]))
        return L"Unknown";
    return ErrorTexts[code];
}

// A handle made from a pointer adds a reference of its own; null makes an empty handle.
XmlNode::XmlNode(XmlNodeData* data) noexcept : m_data(data)
{
    AddReference(m_data);
}

XmlNode::XmlNode(const XmlNode& other) noexcept : XmlNode(other.m_data)
{
}

// The reference passes over together with the pointer, so the count stays as it is and the source
// becomes an empty handle.
XmlNode::XmlNode(XmlNode&& other) noexcept : m_data(other.m_data)
{
    other.m_data = nullptr;
}

XmlNode& XmlNode::operator=(const XmlNode& other) noexcept
{
    // For handles on the same element, self-assignment included, the count is already right.
    if (m_data != other.m_data)
    {
        AddReference(other.m_data);
        Release(m_data);
        m_data = other.m_data;
    }
    return *this;
}

XmlNode& XmlNode::operator=(XmlNode&& other) noexcept
{
    // Without this test, a handle moved to itself would release its element and end up empty. Two
    // separate handles on one element need no such care: the source's reference outlasts the
    // release and is then taken over.
    if (this != &other)
    {
        Release(m_data);
        m_data = other.m_data;
        other.m_data = nullptr;
    }
    return *this;
}

XmlNode::~XmlNode()
{
    Release(m_data);
}

XmlNode XmlNode::CreateRoot(const wxString& name)
{
    return CreateTopNode(name, false);
}

XmlNode XmlNode::CreateTopNode(wxString name, bool declaration)
{
    // New data starts with no parent and a count of 0, which the returned handle raises to 1.
    // Unless the element is added to a parent, it goes with its last handle.
    auto* data = new XmlNodeData;
    data->name.swap(name);
    data->declaration = declaration;
    return XmlNode(data);
}

const wxString& XmlNode::GetName() const
{
    // The result is a reference, so an empty handle needs a string that outlives the call.
    static const wxString none;
    return m_data ? m_data->name : none;
}

bool XmlNode::IsDeclaration() const
{
    return m_data && m_data->declaration;
}

// Empty for a top element and also for a child whose parent was freed, as Release clears the
// pointer. The returned handle keeps the parent alive from here on.
XmlNode XmlNode::GetParent() const
{
    return XmlNode(m_data ? m_data->parent : nullptr);
}

int XmlNode::CountChildren() const
{
    return m_data ? static_cast<int>(m_data->children.size()) : 0;
}

int XmlNode::CountChildren(const wxString& name) const
{
    if (!m_data)
        return 0;
    return static_cast<int>(std::count_if(m_data->children.begin(), m_data->children.end(),
                                          [&name](const XmlNodeData* child) { return SameNoCase(child->name, name); }));
}

int XmlNode::CountTexts() const
{
    return m_data ? static_cast<int>(m_data->texts.size()) : 0;
}

int XmlNode::CountClears() const
{
    return m_data ? static_cast<int>(m_data->clears.size()) : 0;
}

int XmlNode::CountAttributes() const
{
    return m_data ? static_cast<int>(m_data->attributes.size()) : 0;
}

// The number of indexes EnumContents accepts: attributes plus the entries of the order list.
int XmlNode::CountContents() const
{
    return m_data ? static_cast<int>(m_data->order.size() + m_data->attributes.size()) : 0;
}

XmlNode XmlNode::GetChild(int i) const
{
    if (!m_data)
        return XmlNode();
    // At gives the address of the array's item, which is itself a pointer, hence the second step.
    XmlNodeData* const* child = At(m_data->children, i);
    return XmlNode(child ? *child : nullptr);
}

// The position is an index among the children, read as the start and set to one past the match, so
// repeated calls walk through the matches: with children a, b, A, looking for "a" from 0 gives 1
// and then 3. It stays unchanged when nothing is found, and a negative start counts as 0.
XmlNode XmlNode::FindChild(const wxString& name, int* position) const
{
    if (!m_data)
        return XmlNode();
    for (int i = position ? std::max(*position, 0) : 0; i < CountChildren(); ++i)
        if (SameNoCase(m_data->children[i]->name, name))
        {
            if (position)
                *position = i + 1;
            return XmlNode(m_data->children[i]);
        }
    return XmlNode();
}

XmlNode XmlNode::FindChildNth(const wxString& name, int n) const
{
    int position = 0;
    XmlNode child;
    // Each turn goes on behind the previous match, so n = 2 takes three searches. A search that
    // fails leaves child empty, which is then the result.
    for (int i = 0; i <= n; ++i)
    {
        child = FindChild(name, &position);
        if (child.IsEmpty())
            break;
    }
    return n >= 0 ? child : XmlNode();
}

XmlNode XmlNode::FindChildWithAttribute(const wxString& name, const wxString& attributeName,
                                        const wxString* attributeValue, int* position) const
{
    // A copy, so that the caller's position moves only when a child matches in full and not for
    // those passed over.
    int next = position ? *position : 0;
    for (XmlNode child = FindChild(name, &next); !child.IsEmpty(); child = FindChild(name, &next))
    {
        const auto& attributes = child.m_data->attributes;
        // Values compare like names, without regard to ASCII case. A null value asks for the name
        // alone and also accepts an attribute that has no value.
        const bool match = std::any_of(attributes.begin(), attributes.end(), [&](const XmlAttribute& attribute) {
            return SameNoCase(attribute.name, attributeName) &&
                   (!attributeValue || (attribute.hasValue && SameNoCase(attribute.value, *attributeValue)));
        });
        if (match)
        {
            if (position)
                *position = next;
            return child;
        }
    }
    return XmlNode();
}

// The pointer leads into the element's own array. Adding, deleting or trimming texts can make it
// invalid, as can the end of the element, which the pointer does not hold.
const wxString* XmlNode::GetText(int i) const
{
    const XmlText* text = m_data ? At(m_data->texts, i) : nullptr;
    return text ? &text->text : nullptr;
}

const XmlClear* XmlNode::GetClear(int i) const
{
    return m_data ? At(m_data->clears, i) : nullptr;
}

const XmlAttribute* XmlNode::GetAttribute(int i) const
{
    return m_data ? At(m_data->attributes, i) : nullptr;
}

const wxString* XmlNode::GetAttributeName(int i) const
{
    const XmlAttribute* attribute = GetAttribute(i);
    return attribute ? &attribute->name : nullptr;
}

// Null means either an index out of range or an attribute without a value; GetAttributeName tells
// the two apart.
const wxString* XmlNode::GetAttributeValue(int i) const
{
    const XmlAttribute* attribute = GetAttribute(i);
    return attribute && attribute->hasValue ? &attribute->value : nullptr;
}

// Walks through matches as FindChild does. A match without a value returns null too, but it moves
// the position on, which sets it apart from no match.
const wxString* XmlNode::FindAttribute(const wxString& name, int* position) const
{
    if (!m_data)
        return nullptr;
    for (int i = position ? std::max(*position, 0) : 0; i < CountAttributes(); ++i)
        if (SameNoCase(m_data->attributes[i].name, name))
        {
            if (position)
                *position = i + 1;
            return GetAttributeValue(i);
        }
    return nullptr;
}

const wxString* XmlNode::FindAttributeNth(const wxString& name, int n) const
{
    if (!m_data || n < 0)
        return nullptr;
    // The countdown stands last in the condition, so it runs for matching names alone: n = 1
    // passes over the first match and returns the second.
    for (int i = 0; i < CountAttributes(); ++i)
        if (SameNoCase(m_data->attributes[i].name, name) && n-- == 0)
            return GetAttributeValue(i);
    return nullptr;
}

bool XmlNode::HasAttribute(const wxString& name) const
{
    return m_data && std::any_of(m_data->attributes.begin(), m_data->attributes.end(),
                                 [&name](const XmlAttribute& attribute) { return SameNoCase(attribute.name, name); });
}

// One index runs through the attributes and then the order list: with 2 attributes, index 3 is
// order[1]. Out of range, the contents come back as constructed. Attributes, texts and clears are
// pointers into the element, valid while its arrays stay unchanged, whereas a child comes as a
// handle with its own reference.
XmlContents XmlNode::EnumContents(int i) const
{
    XmlContents contents;
    if (!m_data || i < 0)
        return contents;
    if (i < CountAttributes())
    {
        contents.kind = XmlContentKind::Attribute;
        contents.attribute = &m_data->attributes[i];
        return contents;
    }
    i -= CountAttributes();
    if (i >= static_cast<int>(m_data->order.size()))
        return contents;
    const int entry = m_data->order[i];
    const int index = EntryIndex(entry);
    switch (EntryKind(entry))
    {
    case TextKind:
        contents.kind = XmlContentKind::Text;
        contents.text = &m_data->texts[index].text;
        break;
    case ClearKind:
        contents.kind = XmlContentKind::Clear;
        contents.clear = &m_data->clears[index];
        break;
    default:
        contents.kind = XmlContentKind::Child;
        contents.child = XmlNode(m_data->children[index]);
    }
    return contents;
}

int XmlNode::PositionOfText(int i) const
{
    return m_data ? m_data->PositionOf(TextKind, i) : -1;
}

// Compares addresses, not characters, so two equal texts are told apart. The pointer has to come
// from this element, as from GetText; a copy of the text gives -1.
int XmlNode::PositionOfText(const wxString* text) const
{
    if (!m_data || !text)
        return -1;
    for (size_t i = 0; i < m_data->texts.size(); ++i)
        if (&m_data->texts[i].text == text)
            return PositionOfText(static_cast<int>(i));
    return -1;
}

int XmlNode::PositionOfClear(int i) const
{
    return m_data ? m_data->PositionOf(ClearKind, i) : -1;
}

// Works by address as well, for a pointer from GetClear or EnumContents.
int XmlNode::PositionOfClear(const XmlClear* clear) const
{
    if (!m_data || !clear)
        return -1;
    for (size_t i = 0; i < m_data->clears.size(); ++i)
        if (&m_data->clears[i] == clear)
            return PositionOfClear(static_cast<int>(i));
    return -1;
}

int XmlNode::PositionOfChild(int i) const
{
    return m_data ? m_data->PositionOf(ChildKind, i) : -1;
}

int XmlNode::PositionOfChild(const XmlNode& child) const
{
    if (!m_data || child.IsEmpty())
        return -1;
    // Looks among the direct children; a deeper descendant gives -1.
    const auto it = std::find(m_data->children.begin(), m_data->children.end(), child.m_data);
    return it == m_data->children.end() ? -1 : PositionOfChild(static_cast<int>(it - m_data->children.begin()));
}

// Here n counts the children of that name from 0. If there are too few, FindChildNth returns an
// empty handle and the result is -1.
int XmlNode::PositionOfChild(const wxString& name, int n) const
{
    return PositionOfChild(FindChildNth(name, n));
}

XmlNode XmlNode::AppendChild(wxString name)
{
    return AppendChild(name, false);
}

// Does the work of InsertEntry for the end of the list, where no later entry has to move. The
// handle must hold an element.
XmlNode XmlNode::AppendChild(wxString name, bool declaration)
{
    auto* child = new XmlNodeData;
    child->name.swap(name);
    child->declaration = declaration;
    child->parent = m_data;
    // This reference is the parent's; the returned handle adds another.
    child->references = 1;
    MakeRoom(m_data->order);
    MakeRoom(m_data->children);
    // The entry comes before the child joins the array, while the count still equals the new
    // child's index.
    m_data->order.push_back(MakeEntry(CountChildren(), ChildKind));
    m_data->children.push_back(child);
    return XmlNode(child);
}

// Moves the node here from its earlier parent, if it has one. The handle taken by value keeps the
// element alive while RemoveChild drops that parent's reference.
XmlNode XmlNode::AddChild(XmlNode node, int position)
{
    if (!m_data || node.IsEmpty())
        return XmlNode();
    // An element cannot become a child of itself or of its own descendant.
    for (const XmlNodeData* up = m_data; up; up = up->parent)
        if (up == node.m_data)
            return XmlNode();
    if (node.m_data->parent)
        node.m_data->parent->RemoveChild(node.m_data);
    // The position counts after the removal: in A, B, C, moving A to position 1 first leaves B, C
    // and then gives B, A, C.
    const int index = m_data->InsertEntry(ChildKind, position);
    m_data->children.insert(m_data->children.begin() + index, node.m_data);
    node.m_data->parent = m_data;
    AddReference(node.m_data);
    return node;
}

void XmlNode::AppendAttribute(wxString name)
{
    TakeAttribute(name, nullptr);
}

void XmlNode::AppendAttribute(wxString name, wxString value)
{
    TakeAttribute(name, &value);
}

// Swaps the strings out of the caller's variables instead of copying them, so those must not be
// relied on afterwards. A null value makes an attribute without a value, which is not the same as
// one with an empty value.
void XmlNode::TakeAttribute(wxString& name, wxString* value)
{
    MakeRoom(m_data->attributes);
    m_data->attributes.emplace_back();
    XmlAttribute& attribute = m_data->attributes.back();
    attribute.name.swap(name);
    if (value)
        attribute.value.swap(*value);
    attribute.hasValue = value != nullptr;
}

void XmlNode::AddText(wxString text, int position)
{
    TakeText(text, position);
}

// An empty text is dropped and gets no entry. Otherwise the caller's string is swapped into the
// new record.
void XmlNode::TakeText(wxString& text, int position)
{
    if (text.empty())
        return;
    // This has to precede the insertion, as the index is worked out from the array's size without
    // the new item.
    const int index = m_data->InsertEntry(TextKind, position);
    m_data->texts.emplace(m_data->texts.begin() + index)->text.swap(text);
}

// An empty section is kept, unlike an empty text, because its marks are written all the same.
void XmlNode::AddClear(wxString text, wxString openTag, wxString closeTag, int position)
{
    const int index = m_data->InsertEntry(ClearKind, position);
    XmlClear& clear = *m_data->clears.emplace(m_data->clears.begin() + index);
    clear.text.swap(text);
    clear.openTag.swap(openTag);
    clear.closeTag.swap(closeTag);
}

// An empty name turns the element into one that the writer shows without tags.
void XmlNode::SetName(wxString name)
{
    m_data->name.swap(name);
}

void XmlNode::UpdateAttribute(int i, wxString value, const wxString* newName)
{
    if (i < 0 || i >= CountAttributes())
    {
        // An index out of range appends instead. With no new name the attribute stays nameless,
        // and the writer leaves it out.
        AppendAttribute(newName ? *newName : wxString(), value);
        return;
    }
    XmlAttribute& attribute = m_data->attributes[i];
    attribute.value.swap(value);
    attribute.hasValue = true;
    if (newName)
        attribute.name = *newName;
}

// Changes the first match and leaves further attributes of that name alone. Without a match, one
// is appended under the new name if given, else under the name searched for.
void XmlNode::UpdateAttribute(const wxString& name, wxString value, const wxString* newName)
{
    for (int i = 0; i < CountAttributes(); ++i)
        if (SameNoCase(m_data->attributes[i].name, name))
            return UpdateAttribute(i, value, newName);
    AppendAttribute(newName ? *newName : name, value);
}

void XmlNode::UpdateText(int i, wxString text)
{
    // Out of range, the text is added, which does nothing when it is empty. In range, an empty
    // text is stored and keeps its place in the order.
    if (i < 0 || i >= CountTexts())
        AddText(text);
    else
        m_data->texts[i].text.swap(text);
}

// The old text must match exactly, case included. The first equal one is replaced; without one,
// the index -1 makes the other overload add the text.
void XmlNode::UpdateText(const wxString& oldText, wxString text)
{
    const auto it = std::find(m_data->texts.begin(), m_data->texts.end(), oldText);
    UpdateText(it == m_data->texts.end() ? -1 : static_cast<int>(it - m_data->texts.begin()), text);
}

// An existing section keeps its marks, as only its text is swapped.
void XmlNode::UpdateClear(int i, wxString text)
{
    if (i < 0 || i >= CountClears())
        AddClear(text);
    else
        m_data->clears[i].text.swap(text);
}

void XmlNode::UpdateClear(const wxString& oldText, wxString text)
{
    const auto it = std::find_if(m_data->clears.begin(), m_data->clears.end(),
                                 [&oldText](const XmlClear& clear) { return clear.text == oldText; });
    UpdateClear(it == m_data->clears.end() ? -1 : static_cast<int>(it - m_data->clears.begin()), text);
}

// Attributes have no entries in the order list, so erasing the record is enough.
void XmlNode::DeleteAttribute(int i)
{
    if (m_data && i >= 0 && i < CountAttributes())
        m_data->attributes.erase(m_data->attributes.begin() + i);
}

// Deletes the first match alone. An empty handle counts 0 attributes, so the loop needs no test
// for it.
void XmlNode::DeleteAttribute(const wxString& name)
{
    for (int i = 0; i < CountAttributes(); ++i)
        if (SameNoCase(m_data->attributes[i].name, name))
            return DeleteAttribute(i);
}

void XmlNode::DeleteText(int i)
{
    if (!m_data || i < 0 || i >= CountTexts())
        return;
    // Entry and text must go together, or the later text entries would point one item too far.
    m_data->RemoveEntry(TextKind, i);
    m_data->texts.erase(m_data->texts.begin() + i);
}

// The comparison is exact, and of several equal texts the first one goes.
void XmlNode::DeleteText(const wxString& text)
{
    if (!m_data)
        return;
    const auto it = std::find(m_data->texts.begin(), m_data->texts.end(), text);
    if (it != m_data->texts.end())
        DeleteText(static_cast<int>(it - m_data->texts.begin()));
}

void XmlNode::DeleteClear(int i)
{
    if (!m_data || i < 0 || i >= CountClears())
        return;
    m_data->RemoveEntry(ClearKind, i);
    m_data->clears.erase(m_data->clears.begin() + i);
}

// Compares the inner text without the marks, so a comment and a CDATA section with the same text
// count as equal; the first is deleted.
void XmlNode::DeleteClear(const wxString& text)
{
    if (!m_data)
        return;
    const auto it = std::find_if(m_data->clears.begin(), m_data->clears.end(),
                                 [&text](const XmlClear& clear) { return clear.text == text; });
    if (it != m_data->clears.end())
        DeleteClear(static_cast<int>(it - m_data->clears.begin()));
}

// Writes the element and its subtree without the XML declaration that WriteFile puts in front.
// With no spill, the whole text gathers in one string and Write cannot fail.
wxString XmlNode::ToText(bool formatted) const
{
    if (!m_data)
        return wxString();
    std::wstring out;
    TextWriter(out, formatted).Write(m_data);
    return wxString(out);
}

int XmlNode::WriteFile(const wxString& path) const
{
    kq::SafeFileWriter writer;
    if (!writer.Create(path))
        return XmlCannotOpenForWriting;
    // The text goes out in chunks as it is made: a list of many thousand
    // parameters never stands in memory as one text, nor twice.
    std::wstring text = IsDeclaration() ? std::wstring() : std::wstring(L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n");
    // The mark goes out before the first chunk. On this and every other return ahead of Commit,
    // the writer's destructor removes the temporary file and the target stays as it was.
    if (!WriteUtf16Mark(writer.File()))
        return XmlCannotWrite;
    Utf16FileSink sink{writer.File(), std::string()};
    // The declaration line, where there is one, already waits in the buffer and leaves with the
    // first chunk. An empty handle writes that line alone.
    const bool written = m_data ? TextWriter(text, true, Utf16FileSink::Write, &sink).Write(m_data)
                                : Utf16FileSink::Write(text, &sink);
    // The target is replaced only after every chunk was written, so a partial text never takes its
    // place.
    if (!written || !writer.Commit())
        return XmlCannotWrite;
    return XmlNoError;
}

// Fits the arrays of this element, not those of its children, so it is called per element.
// Pointers got from GetText, GetClear or GetAttribute may be invalid afterwards. The handle must
// hold an element.
void XmlNode::Trim()
{
    FitToSize(m_data->children);
    FitToSize(m_data->texts);
    FitToSize(m_data->clears);
    FitToSize(m_data->attributes);
    FitToSize(m_data->order);
}

// Gives other code the same name rule that the lookups here follow.
bool XmlNode::SameName(const wxString& a, const wxString& b)
{
    return SameNoCase(a, b);
}
