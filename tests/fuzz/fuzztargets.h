// What the fuzzers run on every input; the unit tests run the kept corpus and
// every input that once failed through the same functions.
#pragma once
#include "common.wx/files/csvtablesequential.h"
#include "common.wx/files/csvtextfile.h"
#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/text/textbytes.h"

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

// A reader's result is one of its codes; a failure comes with a message and no text.
inline void CheckContainerRead(EncodedFileResult result, const wxString& text)
{
    const uint32_t code = EncodedFileResultCode(result);
    if (code != EncodedFileOk && (code < EncodedFileBadSize || code > EncodedFileNewerVersion || !text.empty() ||
                                  kqxEncodedXMLFile::GetErrorText("f", result).empty()))
        std::abort();
}

// The container reader on the bytes as a whole file, then on the bytes as the
// archive behind a valid header (scrambled as the writer does), so that the
// fuzzer works on the ZIP structure itself. A text that reads back is written
// and read again, and the XML reader parses it.
inline void Container(const uint8_t* data, size_t size)
{
    kqxEncodedFile kind;
    kind.SetTag("*VX*");
    kind.SetKey(0x5C);
    wxString text;
    const wxString& path = WriteInput(data, size);
    CheckContainerRead(kqxEncodedFile::ReadText(path, kind, text), text);
    wxArrayString tags;
    tags.Add("*VM*");
    tags.Add("*VX*");
    int index = -2;
    const uint32_t detected = EncodedFileResultCode(kqxEncodedFile::DetectTag(path, tags, index));
    if ((detected > EncodedFileBadMagic && detected != EncodedFileNewerVersion) || index < -1 || index > 1)
        std::abort();

    std::string file = "kqXDPV1*VX*";
    for (size_t i = 0; i < size; ++i)
        file.push_back(static_cast<char>(data[i] ^ kind.GetKey()));
    WriteInput(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    const EncodedFileResult read = kqxEncodedFile::ReadText(path, kind, text);
    CheckContainerRead(read, text);
    if (EncodedFileResultCode(read) == EncodedFileOk)
    {
        kqxEncodedXMLFile xml(kind);
        const EncodedFileResult parsed = xml.Read(path);
        if (EncodedFileResultCode(parsed) != EncodedFileOk &&
            (EncodedFileResultCode(parsed) != EncodedFileXmlError || EncodedFileResultDetail(parsed) == 0))
            std::abort();
        wxString again;
        if (kqxEncodedFile::WriteText(path, kind, text) != 0 || kqxEncodedFile::ReadText(path, kind, again) != 0 ||
            again != text)
            std::abort();
    }
    std::remove(path.fn_str());
}
}
