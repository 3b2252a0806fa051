// Gathers every id that an operation created or changed, each once, in the
// order of its first report: what a document passes when it wants to notify
// its windows of exactly the touched ids.
#pragma once
#include "common.wx/parameters/parameterobjectobserver.h"
#include "common.wx/parameters/valueidlist.h"

namespace kqx
{
class ModifiedOrCreatedCollector : public ParameterObjectObserver
{
public:
    bool OnCreated(uint32_t id, ParameterObject* parameter) override;
    bool OnPropertyChanged(uint32_t id, ParameterObject* parameter, const wxString& key) override;
    bool OnModified(uint32_t id, ParameterObject* parameter) override;

    const ValueIdList& GetIds() const { return m_ids; }

private:
    ValueIdList m_ids;
};
}
