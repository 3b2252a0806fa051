// Gathers created ids and changed ids in two lists, each id once per list in
// the order of its first report.
#pragma once
#include "common.wx/parameters/parameterobjectobserver.h"
#include "common.wx/parameters/valueidlist.h"

namespace kqx
{
class ModifiedCreatedCollector : public ParameterObjectObserver
{
public:
    bool OnCreated(uint32_t id, ParameterObject* parameter) override;
    bool OnPropertyChanged(uint32_t id, ParameterObject* parameter, const wxString& key) override;
    bool OnModified(uint32_t id, ParameterObject* parameter) override;

    const ValueIdList& GetModifiedIds() const { return m_modifiedIds; }
    const ValueIdList& GetCreatedIds() const { return m_createdIds; }

private:
    ValueIdList m_modifiedIds;
    ValueIdList m_createdIds;
};
}
