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
#include <unistd.h>

namespace kqfuzz
{
// The codes a parse may give; 2, 12 and 15 are the file reader's own.
inline void CheckParse(const XmlNode& node, const XmlParseResult& result)
{
    const bool known = result.code == 0 || result.code == 1 || result.code == 4 || result.code == 5 ||
                       result.code == 7 || result.code == 8 || result.code == 9 || result.code == 13 ||
                       result.code == 14;
    // Code 1 is a warning that keeps the tree; every error gives no tree.
    if (!known || node.IsEmpty() != (result.code > 1))
        std::abort();
}

// The XML file reader's decoding and the parser, with and without a tag name;
// the writer runs on what came out.
inline void Xml(const uint8_t* data, size_t size)
{
    wxString text;
    if (!kq::DecodeText(reinterpret_cast<const char*>(data), size, kq::EightBit::Windows1252, text))
        return;
    XmlParseResult result;
    const XmlNode node = XmlNode::ParseString(text.wc_str(), wxString(), &result);
    CheckParse(node, result);
    if (!node.IsEmpty() && size < 4096)
    {
        const wxString written = node.ToText();
        CheckParse(XmlNode::ParseString(written.wc_str(), wxString(), &result), result);
    }
    const XmlNode tagged = XmlNode::ParseString(text.wc_str(), "parameter", &result);
    CheckParse(tagged, result);
}

// A file for the CSV reader: one per process, in the temporary folder.
inline const wxString& CsvPath()
{
    static const wxString path = wxString::Format("%s/kqfuzz-%ld.csv", std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp",
                                                  static_cast<long>(getpid()));
    return path;
}

// The CSV file reader on the bytes, and the in-memory table on its lines.
inline void Csv(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(CsvPath().fn_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    kqx::CsvTextFile reader(CsvPath());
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
    kqx::CsvTableSequential table(text, wxString(), "\n", "\"");
    wxArrayString fields;
    for (int lines = 0; table.ReadFields(fields); ++lines)
        if (lines > 1000000)
            std::abort();
    std::remove(CsvPath().fn_str());
}
}
