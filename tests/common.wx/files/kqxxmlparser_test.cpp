/*
 * Pins down what an XML parser returns for short texts, files in several encodings, damaged input
 * and trees it wrote itself. Outcome turns code, position and tree into one string, so that a
 * table can state the whole result of a case. ParseString and ParseFile have to agree on the same
 * content. Code 0 or 1 comes with a tree and a code above 1 with an empty node, a rule
 * TruncatedAndBinaryInput checks on many inputs.
 */
#include <gtest/gtest.h>

#include "common.wx/files/kqxxmlparser.h"
#include "support/testsupport.h"

#include <string>
#include <vector>

namespace
{
// What a parse gave, in one comparable text: the code, the position for codes
// other than 0, and the chosen element written on one line.
std::string Outcome(const XmlNode& node, const XmlParseResult& result)
{
    std::string outcome = std::to_string(result.code);
    if (result.code != 0)
        outcome += " " + std::to_string(result.line) + ":" + std::to_string(result.column);
    // The word empty means there is no node; a pair of brackets with nothing inside means a node
    // that writes no text, as for an empty document.
    return outcome + (node.IsEmpty() ? " empty" : " [" + std::string(node.ToText(false).utf8_str()) + "]");
}

std::string Outcome(const wchar_t* text, const wxString& tag = wxString())
{
    XmlParseResult result;
    const XmlNode node = XmlNode::ParseString(text, tag, &result);
    return Outcome(node, result);
}

// Writes the low byte first and keeps 16 bits per character, so the text must stay within U+FFFF.
std::string Utf16(const std::wstring& text, bool mark)
{
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (const wchar_t c : text)
    {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}
}

TEST(XmlParser, EdgeCases)
{
    struct Case
    {
        const wchar_t* text;
        const char* tag;
        const char* expected;
    };
    // Columns count from 1 and name the place just after what was read: <a><b></a> has 10
    // characters, so its warning stands at column 11. An empty tag asks for the whole document,
    // another one for the first element of that name, in any case; code 13 means there is none.
    const std::vector<Case> cases = {
        // An end tag closes the nearest element of its name and all inside it.
        {L"<a><b></a>", "", "1 1:11 [<a><b/></a>]"},
        {L"<a><b><c></b>x</a>", "", "1 1:14 [<a><b><c/></b>x</a>]"},
        {L"<a></b>", "", "7 1:8 empty"},
        {L"<a><b></c></a>", "", "7 1:11 empty"},
        {L"<A>x</a>", "", "0 [<A>x</A>]"},
        // The text ends inside elements: the tree so far, with a warning.
        {L"<a>\n<b>", "", "1 2:4 [<a><b/></a>]"},
        // Attributes: valueless, unquoted, in apostrophes or quotation marks.
        {L"<a b c=1 d='x' e=\"y\"/>", "", "0 [<a b c=\"1\" d=\"x\" e=\"y\"/>]"},
        {L"<a b=\"x<y\"/>", "", "9 1:9 empty"},
        {L"<a =x/>", "", "9 1:5 empty"},
        {L"<a b=>", "", "9 1:7 empty"},
        {L"< a/>", "", "0 [<a/>]"},
        {L"<>", "", "4 1:3 empty"},
        {L"<a></ >", "", "5 1:8 empty"},
        {L"<a></a", "", "5 1:7 empty"},
        // Declarations: no end tag, what follows is their contents.
        {L"<?xml version='1.0'?><r/>", "", "0 [<?xml version=\"1.0\"?><r/>]"},
        {L"<?xml version='1.0'?><r/>", "R", "0 [<r/>]"},
        {L"<?xml version=1.0?><!-- c --><r><x/></r>", "x", "13 0:0 empty"},
        {L"<?xml version=1.0?><!-- c --><r><x/></r>", "r", "0 [<r><x/></r>]"},
        {L"<x/>", "y", "13 0:0 empty"},
        // Texts: trimmed at the end, decoded; a text at the very end is dropped.
        {L"a &AMP; b<x/>", "", "0 [a &amp; b<x/>]"},
        {L"<a/>xyz", "", "0 [<a/>]"},
        {L"<a>&#x41;&#65;&#X42;</a>", "", "0 [<a>AAB</a>]"},
        {L"<a>&quot;&lt;&gt;&#09;&#10;</a>", "", "0 [<a>\"&lt;&gt;&#09;&#10;</a>]"},
        // A reference beyond U+FFFF stays whole; beyond Unicode only 16 bits count.
        {L"<a>&#x1F600;&#x110041;</a>", "", "0 [<a>\xF0\x9F\x98\x80" "A</a>]"},
        {L"<a>&#x4G;</a>", "", "14 1:12 empty"},
        {L"<a>&#65x;</a>", "", "14 1:12 empty"},
        {L"<a>&foo;</a>", "", "14 1:11 empty"},
        {L"<a>&#65</a>", "", "14 1:10 empty"},
        {L"<a b='&#'/>", "", "14 1:10 empty"},
        // Clear sections: open tags in any case, close tags exactly.
        {L"<!-- x --><a/>", "", "0 [<!-- x --><a/>]"},
        {L"<!-- x --><a/>", "a", "0 [<a/>]"},
        {L"<r><![cdata[a<b]]><pre>x<y></PRE><SCRIPT>if (a<b) c;</Script></r>", "",
         "0 [<r><![CDATA[a<b]]><PRE>x<y></PRE><Script>if (a<b) c;</Script></r>]"},
        {L"<!DOCTYPE r><r/>", "r", "0 [<r/>]"},
        {L"<!-- never closed", "", "8 1:5 empty"},
        {L"<pre>x</pre>", "", "8 1:6 empty"},
        // Nothing to parse.
        {L"", "", "0 []"},
        {L" \r\n\t", "", "0 []"},
        {L"</b>", "", "1 1:5 []"},
    };
    // A file is parsed in its own encoding; every one gives the same outcome.
    kqtest::TempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        EXPECT_EQ(c.expected, Outcome(c.text, c.tag));
        // An empty text gives code 0 but an empty file gives code 2, as FileErrors shows, so the
        // two cannot share an expected outcome.
        if (!*c.text)
            continue;
        // The inputs in the table are pure ASCII, so the same bytes serve as UTF-8 with a mark and
        // as text without one. A case with other characters would need its own conversion here.
        const std::string ascii = wxString(c.text).ToStdString();
        for (const std::string& bytes : {ascii, "\xEF\xBB\xBF" + ascii, Utf16(c.text, true), Utf16(c.text, false)})
        {
            SCOPED_TRACE(bytes.substr(0, 3));
            XmlParseResult result;
            const XmlNode node = XmlNode::ParseFile(dir.Write("case.xml", bytes), c.tag, &result);
            EXPECT_EQ(c.expected, Outcome(node, result));
        }
    }
}

TEST(XmlParser, NullTextAndPositionsKeptOnSuccess)
{
    // The starting values are ones the parser would not give by chance, which shows what it
    // overwrites: a null text sets the code to 11 and the line to 0.
    XmlParseResult result{5, 7, 9};
    EXPECT_TRUE(XmlNode::ParseString(nullptr, wxString(), &result).IsEmpty());
    EXPECT_EQ(11, result.code);
    EXPECT_EQ(0, result.line);
    result = {5, 7, 9};
    EXPECT_FALSE(XmlNode::ParseString(L"<a/>", wxString(), &result).IsEmpty());
    EXPECT_EQ(0, result.code);
    // Success sets only the code, so a caller must not read a position when the code is 0.
    EXPECT_EQ(7, result.line);
    EXPECT_EQ(9, result.column);
}

TEST(XmlParser, ReadsEveryEncodingItAccepts)
{
    const std::wstring document = L"<a b=\"\u00b5 \u00b0C\">\u20ac</a>";
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Unmarked bytes that are not valid UTF-8 are read as Windows-1252, where 80 is the euro sign.
    const std::vector<Case> cases = {
        {"UTF-16LE with mark", Utf16(document, true)},
        {"UTF-16LE without mark", Utf16(document, false)},
        {"UTF-8 with mark", "\xEF\xBB\xBF<a b=\"\xC2\xB5 \xC2\xB0" "C\">\xE2\x82\xAC</a>"},
        {"Windows-1252", "<a b=\"\xB5 \xB0" "C\">\x80</a>"},
        {"UTF-8 declared, without mark",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<a b=\"\xC2\xB5 \xC2\xB0" "C\">\xE2\x82\xAC</a>"},
        {"Windows-1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<a b=\"\xB5 \xB0" "C\">\x80</a>"},
    };
    kqtest::TempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        XmlParseResult result;
        // The tag A and the attribute B are asked for in capitals although the document has small
        // letters, so both searches must ignore case.
        const XmlNode node = XmlNode::ParseFile(dir.Write("Mixed Case.XML", c.bytes), "A", &result);
        // Stops the test on an error, because the lines below dereference what the node returns.
        ASSERT_EQ(0, result.code);
        EXPECT_EQ(wxString(L"\u00b5 \u00b0C"), *node.FindAttribute("B"));
        EXPECT_EQ(wxString(L"\u20ac"), *node.GetText(0));
    }
}

TEST(XmlParser, FileErrors)
{
    kqtest::TempDir dir;
    struct Case
    {
        const char* name;
        wxString path;
        int code;
    };
    const std::vector<Case> cases = {
        {"missing", dir.File("missing.xml"), 12},
        {"folder", dir.Path(), 12},
        {"empty", dir.Write("empty.xml", ""), 2},
        {"UTF-8 mark on bytes that are no UTF-8", dir.Write("bad.xml", "\xEF\xBB\xBF<a b=\"\xB5\"/>"), 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with a position of 4:4 because a file error has to reset it to 0:0, unlike a
        // success, which leaves it alone.
        XmlParseResult result{0, 4, 4};
        EXPECT_TRUE(XmlNode::ParseFile(c.path, wxString(), &result).IsEmpty());
        EXPECT_EQ(c.code, result.code);
        EXPECT_EQ(0, result.line);
        EXPECT_EQ(0, result.column);
    }
}

TEST(XmlParser, ParseFileOrExitReportsAndReturnsNothing)
{
    kqtest::TempDir dir;
    XmlParseResult result;
    // The capture stays open until GetCapturedStderr, so both failing calls end up in one report.
    testing::internal::CaptureStderr();
    // An unmatched end tag is code 1, for which ParseFile still returns the tree; here it counts
    // as a failure and gives an empty node. In spite of the name, the call returns to the test.
    EXPECT_TRUE(XmlNode::ParseFileOrExit(dir.Write("a.xml", "<a><b></a>"), "a", &result).IsEmpty());
    EXPECT_TRUE(XmlNode::ParseFileOrExit(dir.Write("b.xml", "<a/>"), "b", &result).IsEmpty());
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, report.find("Error: Unmatched end tag\nAt line 1, column 11."));
    EXPECT_NE(std::string::npos, report.find("Error: First Tag not found\nAt line 0, column 0.\nFirst Tag should be 'b'."));
    EXPECT_FALSE(XmlNode::ParseFileOrExit(dir.Write("c.xml", "<a/>"), "a", &result).IsEmpty());
}

// Every prefix of a real document and a spread of noise: the parser answers
// with a code and never crashes.
TEST(XmlParser, TruncatedAndBinaryInput)
{
    const std::wstring document = L"<?xml version=\"1.0\"?><!-- c --><r a='1'><p id=\"#01\">x &amp; y<![CDATA[z]]></p></r>";
    // Runs up to and including the full length, so the empty and the complete text are both
    // covered.
    for (size_t length = 0; length <= document.size(); ++length)
    {
        const std::wstring prefix = document.substr(0, length);
        XmlParseResult result;
        const XmlNode node = XmlNode::ParseString(prefix.c_str(), "r", &result);
        // A node is missing exactly when the code is above 1; callers can rely on either sign.
        EXPECT_EQ(node.IsEmpty(), result.code > 1) << length;
    }
    kqtest::TempDir dir;
    // The fixed seed makes the noise the same in every run, so a failing round can be repeated.
    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round)
    {
        // Sizes go from 1 byte in round 0 to 1394 in round 199, so no file is empty.
        std::string bytes(1 + round * 7, '\0');
        for (char& byte : bytes)
        {
            seed = seed * 1103515245 + 12345;
            // Takes the byte from bits 16 to 23, since the low bits of this kind of generator
            // repeat after a short cycle.
            byte = static_cast<char>(seed >> 16);
        }
        XmlParseResult result;
        const XmlNode node = XmlNode::ParseFile(dir.Write("noise.xml", bytes), wxString(), &result);
        EXPECT_EQ(node.IsEmpty(), result.code > 1) << round;
    }
}

TEST(XmlParser, DeepNestingNeedsNoStack)
{
    std::wstring deep;
    // None of the 100000 elements is closed. A parser that called itself for each level could run
    // out of stack here.
    for (int i = 0; i < 100000; ++i)
        deep += L"<a>";
    XmlParseResult result;
    const XmlNode node = XmlNode::ParseString(deep.c_str(), wxString(), &result);
    // The text ends inside open elements, which is the warning and not an error, so the tree is
    // kept.
    EXPECT_EQ(1, result.code);
    // Only the direct children count, not the levels below them.
    EXPECT_EQ(1, node.CountChildren());
}

TEST(XmlParser, WrittenTreeReadsBackUnchanged)
{
    const wxString texts[] = {L"&<>\"'\t\nx\ry", L"\u00b5 \u00b0C", L"\u03a9\u03bc\u03ad\u03b3\u03b1",
                              L"\u4e2d\u6587", L"\U0001F600", L"  spaced  "};
    XmlNode root = XmlNode::CreateRoot("DevParameterVector");
    XmlNode list = root.AppendChild("parameterlist");
    for (const wxString& text : texts)
    {
        XmlNode property = list.AppendChild("property");
        // The attribute above keeps outer spaces but a text does not, so the spaced sample is
        // tested as an attribute only. Trim changes the string it is called on, hence the copy.
        property.AppendAttribute("value", text);
        // A text keeps no white space at its ends.
        if (wxString(text).Trim(false).Trim(true) == text)
            property.AddText(text);
    }
    kqtest::TempDir dir;
    ASSERT_EQ(0, root.WriteFile(dir.File("p.xml")));
    XmlParseResult result;
    const XmlNode back = XmlNode::ParseFile(dir.File("p.xml"), "DevParameterVector", &result);
    ASSERT_EQ(0, result.code);
    // This comparison also covers the added texts; the loop below looks at the attributes alone.
    EXPECT_EQ(root.ToText(), back.ToText());
    // FindChild moves this position on, so each call finds the next property. It must be set once,
    // before the loop, or every pass would find the first one.
    int position = 0;
    for (const wxString& text : texts)
    {
        const XmlNode property = back.GetChild(0).FindChild("property", &position);
        EXPECT_EQ(text, *property.FindAttribute("value"));
    }
}
