// The parameter set of a device document: fills every new parameter from the
// family's templates, owns the formula variables bound to itself, and answers
// the documents', the grid's and the transfer dialogs' questions (captions,
// value-table texts, id lists by access level and group). Each family derives
// its own set and implements the hooks, which do nothing here.
//
// The templates must be set before the first parameter is created.
#pragma once
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/parameters/parameterobjectvector.h"

#include <wx/arrstr.h>

class InverterParameterTemplates;
class XmlNode;

class InverterParameterObjectVector : public kqx::ParameterObjectVector
{
public:
    InverterParameterObjectVector();

    // The base creation, then every property of the template of the id
    // (entries in state Created: a new parameter is not modified).
    bool Create(uint32_t id, kqx::ParameterObjectObserver* observer) override;

    // Family hooks.
    // Recomputes the values that depend on other parameters.
    virtual void UpdateDerivedValues(kqx::ParameterObjectObserver* observer);
    // Brings what depends on the parameter up to date (its label, for example).
    virtual void UpdateParameter(uint32_t id);
    // Creates a parameter from the drive's own description; true when created.
    virtual bool CreateFromNative(uint32_t nativeKind, uint16_t nativeIndex, bool markModified);
    // Appends one line per parameter whose texts the current language lacks.
    virtual void CheckTexts(wxArrayString& report);
    // Takes the language-dependent texts from the templates again.
    virtual void RefreshFromTemplates();
    virtual bool IsNubraxoSet() const { return false; }
    virtual bool IsMovrixSet() const { return false; }
    virtual bool IsNubraxoStandardSet() const { return false; }
    virtual bool IsNubraxoESet() const { return false; }

    void SetTemplates(InverterParameterTemplates* templates) { m_templates = templates; }
    kqx::ParameterObjectRPNCalcVar& GetCalcVariables() { return m_calcVariables; }
    void SetDriveLanguage(const wxString& language) { m_driveLanguage = language; }
    const wxString& GetDriveLanguage() const { return m_driveLanguage; }

    // "value" of the id, created with its templates when absent; a value of
    // another type than the stored one is converted to the stored type. True
    // when the parameter was created.
    bool SetValueBool(uint32_t id, bool value, kqx::ParameterObjectObserver* observer);
    bool SetValueDouble(uint32_t id, double value, kqx::ParameterObjectObserver* observer);
    bool SetValueString(uint32_t id, const wxString& value, kqx::ParameterObjectObserver* observer);
    bool SetValueULong(uint32_t id, uint32_t value, kqx::ParameterObjectObserver* observer);

    // Reads the element's parameter list, converts what older files hold, takes
    // the drive's language from 0x20101 and refreshes the texts. Values that
    // do not fit the type their template keeps are reported through the
    // error log with their id and key; the template value stays. False when
    // the list cannot be read.
    bool LoadFromXml(const XmlNode& element);

    // The drive's group name when it defines one, else the templates'.
    wxString GetGroupText(int32_t number) const;
    // "Parameter <index> :<number> <label>:" for class 2, "MMI data <index>:"
    // for class 14, else "#" and eight hexadecimal digits.
    wxString GetParameterCaption(uint32_t id) const;
    // The text of the key's number (truncated) in the parameter's "value_table".
    wxString GetValueTableText(uint32_t id, const wxString& key, const wxString& def) const;
    // Appends, in set order and unless present, the ids of a value class (9999:
    // every class) whose "pwl_wr" (missing: 255) is at most the level; mode 1
    // only those with a modified property, mode 3 those with "value" or
    // "value_2" modified.
    void CollectIdsByLevel(kqx::ValueIdList& list, uint8_t level, uint32_t valueClass, int mode) const;
    // Appends, unless present, every id of the value class in set order.
    void CollectGroupIds(uint32_t valueClass, kqx::ValueIdList& list) const;
    // The input ordered by GetGroupSortKey; equal keys keep their order.
    void SortIdsByGroupPosition(kqx::ValueIdList& output, const kqx::ValueIdList& input) const;
    // "filter_group" x 1000 + "group_index"; 0 when either is missing.
    uint32_t GetGroupSortKey(uint32_t id) const;
    bool HasValueClass(uint32_t valueClass) const;
    // Some parameter of the class has a modified property.
    bool IsValueClassModified(uint32_t valueClass) const;
    // Some parameter of class 2 has "compare_value".
    bool HasCompareValues() const;
    // The operating times as texts and "value_def" renamed to "value_2";
    // returns how many parameters had "value_def".
    size_t ConvertLoadedValues();
    // Seconds as "hours:mm:ss" unless the key is missing or holds a text
    // already; the property's modified state stays as it was.
    void ConvertToOperatingTimeText(uint32_t id, const wxString& key);

protected:
    InverterParameterTemplates* GetTemplates() const { return m_templates; }
    std::vector<wxString>& GetGroupNames() { return m_groupNames; }

private:
    kqx::ParameterObjectRPNCalcVar m_calcVariables;
    wxString m_driveLanguage;
    std::vector<wxString> m_groupNames;
    InverterParameterTemplates* m_templates = nullptr;
};
