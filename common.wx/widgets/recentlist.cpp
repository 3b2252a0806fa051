/*
 * Keeps a most-recent-first list of texts in step with one group of the configuration. Load and
 * Save go through a helper that first moves the configuration's path to that group, so their keys
 * are relative to it. Add reloads, edits and saves in one go, while SetMaxCount and Clear delete
 * the stored group and do nothing without a configuration.
 */
#include "common.wx/widgets/recentlist.h"

#include <wx/config.h>

namespace kqx
{
namespace
{
wxConfigBase* RecentListConfig(const wxString& group)
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config)
        config->SetPath(group);
    return config;
}

wxString EntryKey(int number)
{
    return wxString::Format("Entry%d", number);
}
}

RecentList::RecentList(const wxString& group) : m_group(group)
{
    Load();
}

void RecentList::Load()
{
    wxConfigBase* config = RecentListConfig(m_group);
    if (!config)
        return;
    m_entries.clear();
    int number = 0;
    if (config->Read("Number", &number))
        m_maxCount = number;
    for (int i = 1; i <= m_maxCount; ++i)
    {
        wxString entry;
        // The first missing key ends the list, so the stored entries must be numbered without
        // gaps.
        if (!config->Read(EntryKey(i), &entry))
            break;
        m_entries.Add(entry);
    }
}

int RecentList::Save()
{
    if (wxConfigBase* config = RecentListConfig(m_group))
    {
        config->Write("Number", m_maxCount);
        for (size_t i = 0; i < m_entries.size(); ++i)
            config->Write(EntryKey(static_cast<int>(i) + 1), m_entries[i]);
    }
    return GetCount();
}

int RecentList::Add(const wxString& text)
{
    // The stored entries replace those in memory, unless nothing is stored:
    // after SetMaxCount the kept entries live only here until this save.
    wxConfigBase* config = wxConfigBase::Get();
    if (config && config->HasGroup(m_group))
        Load();
    m_entries.Insert(text, 0);
    // Runs from the end so that a removal shifts no entry still to be checked: adding c to a, b, c
    // gives c, a, b, c and then c, a, b.
    for (size_t i = m_entries.size(); i-- > 1;)
        if (m_entries[i] == text)
            m_entries.RemoveAt(i);
    DropBeyondMaximum();
    return Save();
}

void RecentList::SetMaxCount(int count)
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    config->DeleteGroup(m_group);
    m_maxCount = count;
    DropBeyondMaximum();
}

void RecentList::Clear()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    config->DeleteGroup(m_group);
    m_entries.clear();
}

wxString RecentList::GetEntry(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[static_cast<size_t>(index)] : wxString();
}

void RecentList::DropBeyondMaximum()
{
    // A negative maximum counts as 0; compared directly, -1 would make an empty list remove an
    // entry.
    while (GetCount() > std::max(m_maxCount, 0))
        m_entries.RemoveAt(m_entries.size() - 1);
}
}
