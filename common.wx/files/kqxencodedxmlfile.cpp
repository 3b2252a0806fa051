/*
 * Moves an XML tree between memory and an encoded file. Text from ReadText goes through the parser
 * into m_root, and Write sends the tree's text back through WriteText. Failures of either reading
 * stage share one result type, which GetErrorText turns into a message.
 */
#include "common.wx/files/kqxencodedxmlfile.h"

#include "common.wx/text/kqxrestext.h"

namespace
{
kqx::ResTextError ErrorXmlParser("kqxEncodedXMLFile", "XMLParserErr", "E10601 XML decode failure ($1). File = '$2'");
}

kqxEncodedXMLFile::kqxEncodedXMLFile(const kqxEncodedFile& description) : kqxEncodedFile(description)
{
    CreateDocument();
}

void kqxEncodedXMLFile::CreateDocument()
{
    m_root = XmlNode::CreateRoot(GetRootName());
    m_root.AppendAttribute(GetAttributeName("type"), GetFamily());
}

EncodedFileResult kqxEncodedXMLFile::Read(const wxString& path)
{
    std::wstring text;
    const EncodedFileResult read = ReadText(path, *this, text);
    if (EncodedFileResultCode(read) != EncodedFileOk)
    {
        // Building methods need a non-empty handle, so the root must exist even after a failed
        // read.
        CreateDocument();
        return read;
    }
    XmlParseResult result;
    m_root = XmlNode::ParseString(text.c_str(), GetRootName(), &result);
    if (result.code == XmlNoError)
        return MakeEncodedFileResult(EncodedFileOk);
    m_errorLine = result.line;
    m_errorColumn = result.column;
    return MakeEncodedFileResult(EncodedFileXmlError, static_cast<uint32_t>(result.code));
}

EncodedFileResult kqxEncodedXMLFile::Write(const wxString& path) const
{
    return WriteText(path, *this, m_root.ToText());
}

wxString kqxEncodedXMLFile::GetErrorText(const wxString& fileName, EncodedFileResult result)
{
    // The detail is the parser's code, e.g. 9 for an unexpected token.
    if (EncodedFileResultCode(result) == EncodedFileXmlError)
        return ErrorXmlParser.Format2(wxString::Format("%u", EncodedFileResultDetail(result)), fileName);
    return kqxEncodedFile::GetErrorText(fileName, result);
}
