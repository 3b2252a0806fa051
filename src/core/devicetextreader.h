// Reads one device text file into a template set and the family's text
// lists. Records: labels of the value classes (and, for the second family,
// units), value-table entries ("pvalue", "actvalint_tab"), value-table copies
// ("copypvalues"), group texts, error texts ("apperror", "pwrerror") and
// state texts ("actstate"); the texts come from one language column.
#pragma once
#include "core/inverterparametertemplates.h"
#include "core/templatecsvfile.h"

class DeviceTextReader
{
public:
    DeviceTextReader(kqx::ParameterObjectVector& set, InverterParameterTemplates::DeviceType type,
                     wxArrayString& errorTexts, wxArrayString& stateTexts,
                     InverterParameterTemplates::KeyedTextList& keyedTexts);

    // False only when the file is missing or cannot be opened; record errors
    // are shown after the file.
    bool Read(wxWindow* parent, const wxString& path, int column, bool labelsOnly);

private:
    void ReadRecord(const wxArrayString& fields, uint16_t index);
    void CopyValueTable(const wxArrayString& fields, uint16_t index);
    void AddValueTableEntry(const wxArrayString& fields, uint16_t index);
    void SetLabel(const wxArrayString& fields, uint32_t id, uint16_t index);
    void SetListText(const wxArrayString& fields, uint16_t index);
    // The pending value table goes to its owner.
    void Flush();

    kqx::ParameterObjectVector& m_set;
    InverterParameterTemplates::DeviceType m_type;
    wxArrayString& m_errorTexts;
    wxArrayString& m_stateTexts;
    InverterParameterTemplates::KeyedTextList& m_keyedTexts;
    TemplateCsvFile* m_file = nullptr;
    size_t m_column = 0;
    bool m_labelsOnly = false;
    uint32_t m_pendingOwner = 0;
    wxString m_pendingTable;
};
