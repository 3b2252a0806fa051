// A window registered with a document: the handler, the event id its event
// table expects, and the value id or internal key it is registered for.
#pragma once
#include <cstdint>

class wxEvtHandler;

struct DocumentListener
{
    wxEvtHandler* handler;
    int32_t eventId;
    uint32_t key;
};
