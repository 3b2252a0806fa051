// Writes a name into the drive: the user name of a parameter (kind 2) or of
// an MMI entry (kind 14), or the station name (kind 22); other kinds answer 8
// without an exchange. The answer carries option 3 and the value id.
#pragma once
#include "movrix/movrixcommandprocessor.h"

#include <wx/string.h>

#include <cstdint>

class MovrixSetNameCommand : public MovrixCommandProcessor
{
public:
    MovrixSetNameCommand(uint32_t id, const wxString& name) : m_id(id), m_name(name.Clone()) {}

protected:
    int Process(MovrixComThread& thread) override;

private:
    uint32_t m_id;
    wxString m_name;
};

WriteTicket PostMovrixSetName(MovrixComThread* thread, uint32_t id, const wxString& name);
