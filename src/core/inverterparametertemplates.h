// A device family's provider of parameter templates and device texts. Each
// family keeps one program-wide template set (what a document knows about
// every value id before the drive is read: label, unit, precision, value
// table, access level, version limits) and three text lists read from the
// same files: the drive's error texts, its state texts and numbered group
// texts. The families implement the seven operations; the static readers
// here fill their sets from the CSV files in the folder "resources".
//
// Reading reports through message boxes: a missing or unreadable file at
// once, record errors collected per file and shown once after it.
#pragma once
#include "common.wx/parameters/valueidlist.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxWindow;

namespace kqx
{
class ParameterObjectVector;
}

class InverterParameterTemplates
{
public:
    // The family whose id rules and list sizes a reader applies.
    enum DeviceType : int
    {
        DeviceMovrix = 0,
        DeviceNubraxo = 1
    };

    // One entry of the keyed text list: numbers are unique, entries in the
    // order first seen.
    struct KeyedText
    {
        int32_t number;
        wxString text;
    };
    using KeyedTextList = std::vector<KeyedText>;

    virtual ~InverterParameterTemplates() = default;

    // The keyed text of that number, empty when absent.
    virtual wxString GetGroupText(int32_t number) = 0;
    // Called once after the main device text file was read: the family checks
    // its template set and reports.
    virtual void CheckTemplates(wxWindow* parent, const wxString& path, kqx::ParameterObjectVector& set) = 0;
    // Forgets that the templates were loaded and loads them again now.
    virtual void Reload(wxWindow* parent) = 0;
    // The family's template set, loaded on first use.
    virtual kqx::ParameterObjectVector& GetTemplateVector() = 0;
    virtual wxString GetStateText(int32_t number) = 0;
    // Appends the ids of the template actual values of a kind.
    virtual void CollectActualValueIds(kqx::ValueIdList& list, int32_t kind) = 0;
    virtual wxString GetErrorText(int32_t number) = 0;

    // Loads the device texts of a language: resets the error and state lists
    // to "?" (unless labelsOnly), reads the main file of the kind, lets this
    // provider check the templates, then reads the custom file of the kind when
    // one offers the language; its records override. labelsOnly reads just the
    // labels of the main file. False, with E10100 logged, when no main file
    // offers the language.
    bool LoadDeviceTexts(wxWindow* parent, kqx::ParameterObjectVector& set, DeviceType type, wxArrayString& errorTexts,
                         wxArrayString& stateTexts, const wxString& fileKind, const wxString& customFileKind,
                         KeyedTextList& keyedTexts, bool labelsOnly, const wxString& languageId);
    // Reads one device text file, taking the texts from the 0-based column.
    // False only when the file is missing or cannot be opened.
    static bool ReadLanguageFile(wxWindow* parent, const wxString& path, int column, kqx::ParameterObjectVector& set,
                                 bool labelsOnly, DeviceType type, wxArrayString& errorTexts,
                                 wxArrayString& stateTexts, KeyedTextList& keyedTexts);

    // The family's id of a record key and an index; 0 for a key without a
    // value class or an index outside the class's places.
    static uint32_t MakeValueId(const wxString& keyName, uint16_t index, DeviceType type);
    // The value class of a record key ("parameter" 2), 0 for another text;
    // names compare exactly.
    static uint32_t ValueClassFromName(const wxString& name);
    // The first record key of the class, or "#" and the class in decimal.
    static wxString ValueClassName(uint32_t valueClass);
    static wxString ValueClassNameOfId(uint32_t id);
    // E8005 with the id's record key and index; an index above 9 is followed
    // by its hexadecimal form: "300 (012CH)".
    static wxString FormatIndexText(uint32_t id);
    // Replaces the text of the number or appends the entry.
    static void SetKeyedText(int32_t number, const wxString& text, KeyedTextList& keyedTexts);
    static bool HasTextAt(const wxArrayString& texts, int32_t index);
    static wxString GetTextAt(const wxArrayString& texts, int32_t index, const wxString& def);

    // Reads the value information file of that name in "resources": default
    // labels, units, precisions, group positions, access level 2 and the
    // device software versions that have each value. False only when the file
    // is missing or cannot be opened.
    static bool ReadValueInfo(wxWindow* parent, DeviceType type, kqx::ParameterObjectVector& set,
                              const wxString& fileName);
    // Reads "actualvalues.csv" in "developer" into the set: actual values for
    // access level 4 and up, available in every software version. Nothing
    // below access level 4 or without the file.
    static void ReadActualValues(wxWindow* parent, int accessLevel, kqx::ParameterObjectVector& set);
    // One version property from a major and a minor field (1-based field
    // numbers): major << 16 | minor as "ulong"; a missing minor gives
    // defaultMinor. Adds E10106 to the errors for a part above 0xFFFF or a
    // minor without a major; nothing when both are empty.
    static void ReadVersionColumns(const wxArrayString& fields, wxArrayString& errors, int line, size_t majorField,
                                   size_t minorField, uint32_t defaultMinor, uint32_t id, const wxString& key,
                                   kqx::ParameterObjectVector& set);
};
