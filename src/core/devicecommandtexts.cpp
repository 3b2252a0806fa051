/*
 * Builds command texts and queues them as events for a handler, so the command runs later from the
 * event loop and not inside the posting call.
 */
#include "core/devicecommandtexts.h"

#include "common.wx/text/commandstring.h"
#include "common.wx/ui/kqxcommandevent.h"

namespace
{
void PostText(wxEvtHandler* handler, const wxString& text)
{
    if (handler)
        wxPostEvent(handler, kqxCommandEvent(text));
}
}

void PostCommandEvent(wxEvtHandler* handler, const wxString& name, const wxString& argument)
{
    PostText(handler, FormatCommandText(name, argument));
}

void PostAddToSideBarCommand(wxEvtHandler* handler, uint32_t id)
{
    PostText(handler, FormatCommandString("add2sidebar", static_cast<int>(id)));
}
