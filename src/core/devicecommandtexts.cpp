#include "core/devicecommandtexts.h"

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
    PostText(handler, wxString::Format("%s(%s)", name, argument));
}

void PostAddToSideBarCommand(wxEvtHandler* handler, uint32_t id)
{
    PostText(handler, wxString::Format("%s(%d)", "add2sidebar", static_cast<int>(id)));
}
