// What the fuzzers run on every input; the unit tests run the kept corpus and
// every input that once failed through the same functions.
#pragma once
#include "common.wx/csvtablesequential.h"
#include "common.wx/csvtextfile.h"
#include "common.wx/kqxcsvstring.h"
#include "common.wx/kqxxmlparser.h"
#include "common.wx/textbytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kqfuzz
{
// A parse gives one of its codes (an empty file 2, bytes that do not follow
// their UTF-8 mark 15); code 1 is a warning that keeps the tree, every error
// gives none.
inline void CheckParse(const XmlNode& node, const XmlParseResult& result)
{
    const bool known = result.code == 0 || result.code == 1 || result.code == 2 || result.code == 4 ||
                       result.code == 5 || result.code == 7 || result.code == 8 || result.code == 9 ||
                       result.code == 13 || result.code == 14 || result.code == 15;
    if (!known || node.IsEmpty() != (result.code > 1))
        std::abort();
}

// A file with the bytes, one per process, in the temporary folder.
inline const wxString& WriteInput(const uint8_t* data, size_t size)
{
    const char* folder = std::getenv("TMPDIR");
    static const wxString path =
        wxString::Format("%s/kqfuzz-%ld", folder ? folder : "/tmp", static_cast<long>(getpid()));
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

// The XML file reader (which parses Windows-1252 and UTF-16 as they are) with
// and without a tag name, the parser on the widened text, and the writer on
// what came out.
inline void Xml(const uint8_t* data, size_t size)
{
    const wxString& path = WriteInput(data, size);
    XmlParseResult result;
    const XmlNode node = XmlNode::ParseFile(path, wxString(), &result);
    CheckParse(node, result);
    CheckParse(XmlNode::ParseFile(path, "parameter", &result), result);
    std::remove(path.fn_str());

    std::wstring text;
    if (kq::DecodeText(reinterpret_cast<const char*>(data), size, kq::EightBit::Windows1252, text))
        CheckParse(XmlNode::ParseString(text.c_str(), "parameter", &result), result);
    if (!node.IsEmpty() && size < 4096)
    {
        const wxString written = node.ToText();
        CheckParse(XmlNode::ParseString(written.wc_str(), wxString(), &result), result);
    }
}

// The CSV file reader on the bytes, and the in-memory table on its lines.
inline void Csv(const uint8_t* data, size_t size)
{
    const wxString& path = WriteInput(data, size);
    kqx::CsvTextFile reader(path);
    wxString text;
    if (reader.Open())
    {
        wxArrayString fields;
        while (!reader.Eof())
        {
            reader.ReadFields(fields);
            text += kqx::CsvString::Join(fields, reader.GetSeparator(), reader.GetQuote()) + "\n";
        }
    }
    std::remove(path.fn_str());
    kqx::CsvTableSequential table(text, wxString(), "\n", "\"");
    wxArrayString fields;
    for (int lines = 0; table.ReadFields(fields); ++lines)
        if (lines > 1000000)
            std::abort();
}
}
