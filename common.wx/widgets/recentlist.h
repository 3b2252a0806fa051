// A short list of recently used texts kept in the configuration: the key
// "Number" holds the maximum count, "Entry1", "Entry2", ... the entries, most
// recent first. It loads when it is made and saves on every Add; it leaves
// the configuration's current path at its group.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace kqx
{
class RecentList
{
public:
    explicit RecentList(const wxString& group);

    // Replaces the entries by the stored ones.
    void Load();
    // Writes "Number" and the entries; the number of entries.
    int Save();
    // Loads, puts the text in front (removing an equal entry further down),
    // keeps at most the maximum and saves; the number of entries.
    int Add(const wxString& text);
    // Deletes the stored group, sets the maximum and drops entries beyond it.
    void SetMaxCount(int count);
    // Deletes the stored group and empties the list.
    void Clear();

    int GetMaxCount() const { return m_maxCount; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Empty for an index outside the list.
    wxString GetEntry(int index) const;

private:
    void DropBeyondMaximum();

    wxArrayString m_entries;
    wxString m_group;
    int m_maxCount = 10;
};
}
