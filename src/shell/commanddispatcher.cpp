#include "shell/commanddispatcher.h"

#include "common.wx/text/commandstring.h"
#include "core/deviceport.h"

#include <wx/filehistory.h>

namespace CommandDispatcher
{
wxString GetWord(const wxString& text)
{
    return text.BeforeFirst('(');
}

namespace
{
// The view kind of the document's separate error window.
constexpr int ErrorWindowViewKind = 3;

bool IsCentrePaneWord(const wxString& word)
{
    for (const char* pane : {"parameterpanel", "scopepanel", "actualvaluespanel", "errorpanel", "controlpanel",
                             "emptypanel", "lookuptable", "cockpit"})
        if (word == pane)
            return true;
    return false;
}
}

void Dispatch(CommandTarget& target, const wxString& text)
{
    if (!target.HasDocument())
        return;
    const wxString word = GetWord(text);
    const CommandString command(text);
    const int count = command.GetArgumentCount();
    if (IsCentrePaneWord(word))
        target.RememberCentrePaneCommand(text);

    if (word == "parameterpanel")
    {
        if (count == 1)
            target.ShowParameterPane(command.GetIntArgument());
    }
    else if (word == "scopepanel")
        target.ShowScopePane();
    else if (word == "actualvaluespanel")
        target.ShowCentrePane("ActualValues");
    else if (word == "errorpanel")
        target.ShowCentrePane("ErrorState");
    else if (word == "controlpanel")
        target.ShowCentrePane("Control");
    else if (word == "emptypanel")
        target.ShowCentrePane("Schematic");
    else if (word == "lookuptable")
        target.ShowCentrePane("LUT");
    else if (word == "cockpit")
    {
        if (count == 0)
            target.ShowCockpitPane();
    }
    else if (word == "errorwindow")
        target.OpenDocumentView("errState", ErrorWindowViewKind);
    else if (word == "parameter")
    {
        if (count == 1)
            target.ShowParameterDialog(command.GetIntArgument());
    }
    else if (word == "schematic")
    {
        if (count == 1)
            target.ShowSchematicDialog(command.GetFirstArgument(wxString()));
    }
    else if (word == "add2sidebar" || word == "setsidebarname")
    {
        target.EnsureSideBar();
        if (count != 1)
            return;
        if (word == "setsidebarname")
            target.SetSideBarName(command.GetFirstArgument(wxString()));
        else if (target.HasSideBar())
            target.AddToSideBar(command.GetIntArgument());
    }
    else if (word == "deviceconnect")
    {
        if (count != 1)
            return;
        DevicePort port(command.GetFirstArgument(wxString()));
        port.SetType(DevicePort::SerialSpf);
        target.CreateDeviceDocument(port.ToString());
        if (wxFileHistory* history = target.GetFileHistory())
            RemoveDevicePorts(*history);
    }
}

void RemoveDevicePorts(wxFileHistory& history)
{
    for (size_t i = 0; i < history.GetCount();)
    {
        if (DevicePort(history.GetHistoryFile(i)).IsValid())
            history.RemoveFileFromHistory(i);
        else
            ++i;
    }
}
}
