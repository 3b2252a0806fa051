// A container file (kqxEncodedFile) whose text is an XML document: the root
// element is named by the description and carries the family in its "type"
// attribute. The owner builds or reads the tree below the root.
#pragma once
#include "common.wx/files/kqxencodedfile.h"
#include "common.wx/files/kqxxmlparser.h"

class kqxEncodedXMLFile : public kqxEncodedFile
{
public:
    // A copy of the description, with a new empty document.
    explicit kqxEncodedXMLFile(const kqxEncodedFile& description);

    // Replaces the tree by a new root element of the description's root name
    // with the attribute "type" (or the description's attribute name) set to
    // the family.
    void CreateDocument();
    // Reads the file and parses its text for the root element. A read that
    // fails leaves a new empty document; a text that does not parse gives 13
    // with the parser's code as detail and its line and column (code 1, an
    // end tag that closed enclosing elements, keeps the tree).
    EncodedFileResult Read(const wxString& path);
    // Writes the tree's formatted text.
    EncodedFileResult Write(const wxString& path) const;
    // E10601 for 13, else kqxEncodedFile::GetErrorText.
    static wxString GetErrorText(const wxString& fileName, EncodedFileResult result);

    const XmlNode& GetRoot() const { return m_root; }
    XmlNode& GetRoot() { return m_root; }
    int GetErrorLine() const { return m_errorLine; }
    int GetErrorColumn() const { return m_errorColumn; }

private:
    XmlNode m_root;
    int m_errorLine = 0;
    int m_errorColumn = 0;
};
