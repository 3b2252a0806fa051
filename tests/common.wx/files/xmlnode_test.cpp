/*
 * Checks the XML tree behind XmlNode, from building, parsing and searching to editing, writing and
 * saving, and the Base64 codec beside it. Kinds flattens an element's contents into one string, so
 * a single comparison shows both what an edit did and where it landed. The saving tests compare
 * the file byte for byte with UTF-16 text, then make a write fail under a file size limit and
 * check that the earlier file survived. CountFiles completes that check by showing that no second
 * file stayed in the folder.
 */
#include <gtest/gtest.h>

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/files/xmlbase64codec.h"
#include "common.wx/text/textbytes.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"

#include <wx/dir.h>

#include <string>
#include <vector>

namespace
{
using kqtest::FileSizeLimit;
// The document-order kinds of an element's contents, for example "ATCt": an
// attribute, a text, a child, a text.
std::string Kinds(const XmlNode& node)
{
    std::string kinds;
    // The loop has no bound of its own: it relies on EnumContents answering None for the first
    // index past the end.
    for (int i = 0;; ++i)
    {
        const XmlContents item = node.EnumContents(i);
        switch (item.kind)
        {
        case XmlContentKind::Attribute:
            kinds += 'A';
            break;
        case XmlContentKind::Child:
            kinds += item.child.GetName().utf8_string();
            break;
        case XmlContentKind::Text:
            kinds += *item.text;
            break;
        case XmlContentKind::Clear:
            kinds += "[" + item.clear->text + "]";
            break;
        case XmlContentKind::None:
            return kinds;
        }
    }
}


// Hidden files are counted too, so a leftover temporary file with a dot name would show. Without
// wxDIR_DIRS the count stays in the folder itself.
int CountFiles(const wxString& folder)
{
    wxArrayString files;
    return static_cast<int>(wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN));
}
}

TEST(XmlNode, WritesFormattedText)
{
    // An element that holds only text stays on one line, while a child gets its own line, indented
    // by one space per level. ToText(false) drops both breaks and indentation.
    XmlNode device = XmlNode::CreateRoot("Device");
    device.AppendAttribute("type", "x");
    device.AppendChild("a").AddText("1 < 2");
    EXPECT_EQ("<Device type=\"x\">\n <a>1 &lt; 2</a>\n</Device>\n", device.ToText());
    EXPECT_EQ("<Device type=\"x\"><a>1 &lt; 2</a></Device>", device.ToText(false));

    XmlNode element = XmlNode::CreateRoot("e");
    element.AppendAttribute("bare");
    // An attribute without a name is left out of the text, and one without a value is written as
    // its bare name. In the next value the quotes, the ampersand and the tab become entities, but
    // the carriage return and the apostrophe stay as they are.
    element.AppendAttribute("", "hidden");
    element.AppendAttribute("q", "say \"hi\"\r\t'&");
    EXPECT_EQ("<e bare q=\"say &quot;hi&quot;\r&#09;'&amp;\"/>\n", element.ToText());

    // With mixed contents each item goes on a line of its own. The line break inside the last text
    // is written as an entity, so it cannot be taken for formatting, and the clear part keeps its
    // angle brackets unescaped.
    element.AddText("one");
    element.AddClear("raw <b>", "<!--", "-->");
    element.AppendChild("c").AppendChild("d");
    element.AddText("two\nlines");
    EXPECT_EQ("<e bare q=\"say &quot;hi&quot;\r&#09;'&amp;\">\n one\n <!--raw <b>-->\n <c>\n  <d/>\n </c>\n"
              " two&#10;lines\n</e>\n",
              element.ToText());

    // Empty input gives an empty node rather than an error, and two top-level elements are both
    // kept, written without a common parent.
    EXPECT_EQ("", XmlNode::ParseString(L"").ToText());
    EXPECT_EQ("<a/>\n<b/>\n", XmlNode::ParseString(L"<a/><b/>").ToText());
    EXPECT_EQ("", XmlNode().ToText());
}

TEST(XmlNode, LookupsIgnoreCaseAndWalkWithARunningIndex)
{
    const XmlNode list = XmlNode::ParseString(
        L"<list><p id='1' k='A'/><x/><P id='2'/><p ID='3' k='a'/><p id/></list>");
    EXPECT_EQ(4, list.CountChildren("p"));
    int position = 0;
    std::string ids;
    // FindChild moves position past each match, so the loop visits children 0, 2, 3 and 4 and
    // skips x. The last p has an id without a value, which yields a null pointer and so the dash.
    for (XmlNode p = list.FindChild("p", &position); !p.IsEmpty(); p = list.FindChild("P", &position))
        ids += p.FindAttribute("id") ? *p.FindAttribute("id") : wxString("-");
    EXPECT_EQ("123-", ids);
    // Without a position each search starts again at the first child; no place is remembered
    // between calls.
    EXPECT_EQ(list.GetChild(0), list.FindChild("p"));
    EXPECT_EQ(list.GetChild(0), list.FindChild("p"));
    // The number counts matching children only: matches 0, 1 and 2 are children 0, 2 and 3.
    EXPECT_EQ(list.GetChild(3), list.FindChildNth("p", 2));
    EXPECT_TRUE(list.FindChildNth("p", 4).IsEmpty());

    // The attribute's value is compared without case as well, so "a" finds k='A' in child 0 and
    // k='a' in child 3.
    const wxString a = "a";
    position = 0;
    EXPECT_EQ(list.GetChild(0), list.FindChildWithAttribute("p", "k", &a, &position));
    EXPECT_EQ(list.GetChild(3), list.FindChildWithAttribute("p", "k", &a, &position));
    EXPECT_TRUE(list.FindChildWithAttribute("p", "k", &a, &position).IsEmpty());
    // The search starts at the given position itself, and a null value accepts the attribute
    // whatever it holds, even nothing.
    position = 4;
    EXPECT_EQ(list.GetChild(4), list.FindChildWithAttribute("p", "id", nullptr, &position));

    // FindAttribute returns null for an attribute that exists without a value, so only
    // HasAttribute can tell whether it is there.
    const XmlNode p = list.GetChild(4);
    EXPECT_TRUE(p.HasAttribute("ID"));
    EXPECT_EQ(nullptr, p.FindAttribute("id"));
    EXPECT_EQ("id", *p.GetAttributeName(0));
    EXPECT_EQ(nullptr, p.GetAttributeValue(0));
    EXPECT_EQ("3", *list.GetChild(3).FindAttributeNth("id", 0));
    EXPECT_EQ(nullptr, list.GetChild(3).FindAttributeNth("id", 1));
}

TEST(XmlNode, IndexesOutOfRange)
{
    // The element has exactly one item of each kind, so 1 is the first index past the end and -1
    // the last one before the start.
    const XmlNode node = XmlNode::ParseString(L"<r a='1'>t<c/><!--x--></r>");
    for (const int i : {-1, 1})
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(node.GetChild(i).IsEmpty());
        EXPECT_EQ(nullptr, node.GetText(i));
        EXPECT_EQ(nullptr, node.GetClear(i));
        EXPECT_EQ(nullptr, node.GetAttributeName(i));
        EXPECT_EQ(nullptr, node.GetAttributeValue(i));
    }
    // Positions leave attributes out: the text is at 0, the child at 1 and the comment at 2. An
    // index that is too large answers with the last item of that kind, but an element with none of
    // that kind, or a name not found, gives -1.
    EXPECT_EQ(1, node.PositionOfChild(5));
    EXPECT_EQ(0, node.PositionOfText(7));
    EXPECT_EQ(2, node.PositionOfClear(1));
    EXPECT_EQ(-1, node.GetChild(0).PositionOfText(0));
    EXPECT_EQ(0, node.PositionOfText(node.GetText(0)));
    EXPECT_EQ(2, node.PositionOfClear(node.GetClear(0)));
    EXPECT_EQ(1, node.PositionOfChild(node.GetChild(0)));
    EXPECT_EQ(1, node.PositionOfChild("C", 0));
    EXPECT_EQ(-1, node.PositionOfChild("c", 1));
    // Unlike the positions, this count includes the attribute.
    EXPECT_EQ(4, node.CountContents());

    const XmlNode empty;
    EXPECT_EQ(0, empty.CountContents());
    EXPECT_EQ("", empty.GetName());
    EXPECT_TRUE(empty.GetParent().IsEmpty());
    EXPECT_EQ(XmlContentKind::None, empty.EnumContents(0).kind);
}

TEST(XmlNode, InsertsAndDeletesInDocumentOrder)
{
    XmlNode r = XmlNode::CreateRoot("r");
    r.AppendChild("c");
    r.AddText("t2");
    // The last argument is a position among the contents without attributes. The order grows from
    // c, t2 to t1, c, t2, then t1, k, c, t2, and finally t1, b, k, c, t2; the attribute is listed
    // first although it was added last.
    r.AddText("t1", 0);
    r.AddClear("k", "<!--", "-->", 1);
    r.AddChild(XmlNode::CreateRoot("b"), 1);
    r.AppendAttribute("a", "1");
    EXPECT_EQ("At1b[k]ct2", Kinds(r));
    EXPECT_EQ("t1", *r.GetText(0));
    EXPECT_EQ("b", r.GetChild(0).GetName());

    r.DeleteText(0);
    EXPECT_EQ("Ab[k]ct2", Kinds(r));
    EXPECT_EQ(3, r.PositionOfText(0));
    r.UpdateText("t2", "u");
    // Updating something that is not there adds it at the end: index 5 matches no text, and "none"
    // matches no clear part. The added clear part gets CDATA tags.
    r.UpdateText(5, "v");
    r.UpdateClear(0, "kk");
    r.UpdateClear("none", "new");
    EXPECT_EQ("Ab[kk]cuv[new]", Kinds(r));
    EXPECT_EQ("<![CDATA[", r.GetClear(1)->openTag);
    r.DeleteClear("kk");
    r.DeleteText("v");
    EXPECT_EQ("Abcu[new]", Kinds(r));

    const wxString renamed = "z";
    r.UpdateAttribute("A", "2");
    // The optional third argument renames the attribute along with the new value, so "a" is now
    // "z". The update of "y" then finds nothing and adds it.
    r.UpdateAttribute(0, "3", &renamed);
    r.UpdateAttribute("y", "4");
    EXPECT_EQ("z", *r.GetAttributeName(0));
    EXPECT_EQ("3", *r.GetAttributeValue(0));
    EXPECT_EQ("4", *r.FindAttribute("y"));
    r.DeleteAttribute("Z");
    // Deleting an index that does not exist changes nothing; only "z" has gone, and "y" moves to
    // index 0.
    r.DeleteAttribute(5);
    EXPECT_EQ("y", *r.GetAttributeName(0));
    EXPECT_EQ(1, r.CountAttributes());
}

TEST(XmlNode, HandlesShareElementsAndChildrenOutliveTheirTree)
{
    XmlNode child;
    {
        XmlNode top = XmlNode::CreateRoot("top");
        child = top.AppendChild("child");
        child.AppendChild("grandchild");
        EXPECT_EQ(top, child.GetParent());
        XmlNode copy = top;
        // Assigning a handle to itself must not let go of the element it shares.
        copy = copy;
        EXPECT_EQ(top, copy);
    }
    // Both handles to the parent are gone here. The child lives on through its own handle, with
    // its subtree intact but no parent.
    EXPECT_TRUE(child.GetParent().IsEmpty());
    EXPECT_EQ("<child><grandchild/></child>", child.ToText(false));

    XmlNode first = XmlNode::CreateRoot("first");
    XmlNode second = XmlNode::CreateRoot("second");
    first.AddChild(child);
    // Adding an element that already has a parent moves it, so the first tree loses it.
    second.AddChild(child);
    EXPECT_EQ(0, first.CountChildren());
    EXPECT_EQ(second, child.GetParent());
    // An element cannot hold itself or its ancestors.
    EXPECT_TRUE(child.AddChild(second).IsEmpty());
    EXPECT_TRUE(child.AddChild(child).IsEmpty());
    // The refused calls changed nothing: the child is still where it was.
    EXPECT_EQ(0, second.PositionOfChild(child));
}

TEST(XmlNode, ErrorTexts)
{
    EXPECT_EQ("No error", XmlErrorText(0));
    EXPECT_EQ(XmlErrorText(1), XmlErrorText(7));
    EXPECT_EQ("Error: Base64 decode output buffer is too small", XmlErrorText(21));
    // 22 and -1 lie just outside the codes that have a text.
    EXPECT_EQ("Unknown", XmlErrorText(22));
    EXPECT_EQ("Unknown", XmlErrorText(-1));
}

TEST(XmlNode, WriteFileWritesUtf16WithDeclaration)
{
    kqtest::TempDir dir;
    XmlNode r = XmlNode::CreateRoot("r");
    r.AddText(L"\u00b5");
    ASSERT_EQ(0, r.WriteFile(dir.File("r.xml")));
    const std::wstring expected = L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<r>\u00b5</r>\n";
    std::string bytes = "\xFF\xFE";
    // Low byte first, after the byte order mark: U+00B5 becomes B5 00. One unit per character is
    // enough because none here needs a surrogate pair.
    for (const wchar_t c : expected)
        bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    EXPECT_EQ(bytes, kqtest::ReadBytes(dir.File("r.xml")));

    const XmlNode declaration = XmlNode::ParseString(L"<?xml version='1.0'?><r/>");
    ASSERT_EQ(0, declaration.WriteFile(dir.File("d.xml")));
    // The explicit length keeps the zero bytes, which would otherwise end the literal: two bytes
    // of mark, then three characters of two bytes each.
    EXPECT_EQ(std::string("\xFF\xFE<\0?\0x\0", 8), kqtest::ReadBytes(dir.File("d.xml")).substr(0, 8));
}

// A file far larger than the writer's buffer, with characters that take two
// UTF-16 units and characters written as entities: the same bytes as its whole
// text, and a write that fails part-way leaves the previous file.
TEST(XmlNode, LargeFileIsItsWholeTextInUtf16)
{
    kqtest::TempDir dir;
    XmlNode list = XmlNode::CreateRoot("DevParameterVector");
    for (int i = 0; i < 5000; ++i)
    {
        XmlNode property = list.AppendChild("parameter").AppendChild("property");
        property.AppendAttribute("key", wxString::Format(L"label_%d", i));
        property.AppendAttribute("value", wxString::Format(L"\U0001F600 <%d> & \"\u00b5\"", i));
    }
    ASSERT_EQ(0, list.WriteFile(dir.File("list.xml")));
    std::string expected = "\xFF\xFE";
    kq::AppendUtf16LE(expected, L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n" + list.ToText());
    const std::string written = kqtest::ReadBytes(dir.File("list.xml"));
    ASSERT_GT(written.size(), 1u << 19); // several of the writer's chunks
    EXPECT_TRUE(written == expected);
    EXPECT_EQ(list.ToText(), XmlNode::ParseFile(dir.File("list.xml"), "DevParameterVector").ToText());

    {
        // This is 262144 bytes, half the size asserted above, so the limit is reached in the
        // middle of the file.
        FileSizeLimit limit(1 << 18);
        EXPECT_EQ(17, list.WriteFile(dir.File("list.xml")));
    }
    EXPECT_TRUE(written == kqtest::ReadBytes(dir.File("list.xml")));
    EXPECT_EQ(1, CountFiles(dir.Path()));
}

TEST(XmlNode, FailedSaveKeepsThePreviousFile)
{
    kqtest::TempDir dir;
    const wxString path = dir.Write("keep.xml", "previous");
    XmlNode big = XmlNode::CreateRoot("big");
    // Each child takes 29 characters, or 58 bytes, so the text far exceeds the limit of 1000
    // bytes.
    for (int i = 0; i < 1000; ++i)
        big.AppendChild("parameter").AppendAttribute("id", "#00000000");
    {
        FileSizeLimit limit(1000);
        EXPECT_EQ(17, big.WriteFile(path));
    }
    EXPECT_EQ("previous", kqtest::ReadBytes(path));
    EXPECT_EQ(1, CountFiles(dir.Path()));
    // A target that cannot be opened, in a missing folder or being a folder itself, gives 16; a
    // write that breaks off gives 17.
    EXPECT_EQ(16, big.WriteFile(dir.File("missing/folder.xml")));
    EXPECT_EQ(16, big.WriteFile(dir.Path()));
}

TEST(XmlBase64Codec, EncodesAndDecodes)
{
    XmlBase64Codec codec;
    const std::string bytes = "any carnal pleas";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    struct Case
    {
        size_t length;
        const char* text;
    };
    // Lengths 1, 2 and 3 cover two, one and no padding characters; 16 bytes are five full groups
    // and one byte over.
    for (const Case& c : std::vector<Case>{{0, ""}, {1, "YQ=="}, {2, "YW4="}, {3, "YW55"}, {16, "YW55IGNhcm5hbCBwbGVhcw=="}})
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, codec.Encode(data, c.length));
        // Starting both at 99 shows that Decode sets them even for empty input.
        size_t length = 99;
        int result = 99;
        const unsigned char* decoded = codec.Decode(c.text, &length, &result);
        EXPECT_EQ(0, result);
        ASSERT_EQ(c.length, length);
        EXPECT_EQ(bytes.substr(0, length), std::string(reinterpret_cast<const char*>(decoded), length));
    }

    const std::string long_(100, 'x');
    const wxString broken = codec.Encode(reinterpret_cast<const unsigned char*>(long_.data()), long_.size(), true);
    // 100 bytes become 34 groups, or 136 characters: 72 before the break and 64 after it, with no
    // break at the end. Decode skips the break again.
    EXPECT_EQ(72u, broken.find('\n'));
    EXPECT_FALSE(broken.EndsWith("\n"));
    size_t length = 0;
    const unsigned char* decoded = codec.Decode(broken, &length);
    EXPECT_EQ(long_, std::string(reinterpret_cast<const char*>(decoded), length));

    int result = 0;
    EXPECT_EQ(nullptr, codec.Decode("YW5*", &length, &result));
    EXPECT_EQ(19, result);
    EXPECT_EQ(nullptr, codec.Decode(L"YW\u00e45", &length, &result));
    EXPECT_EQ(19, result);
    // White space is skipped, leaving three characters. Their 18 bits hold two whole bytes, which
    // are returned along with code 18, whereas a foreign character gives null.
    EXPECT_NE(nullptr, codec.Decode(" YW\r\n5 ", &length, &result));
    EXPECT_EQ(18, result);
    EXPECT_EQ(2u, length);
    // A single character after a full group carries only 6 bits, too few for a byte, so the three
    // bytes before it are what remains.
    codec.Decode("YW55Y", &length, &result);
    EXPECT_EQ(20, result);
    EXPECT_EQ(3u, length);
}
