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

// The centre-pane words that show a pane by name, whatever their arguments.
const struct
{
    const char* word;
    const char* pane;
} NamedPanes[] = {{"actualvaluespanel", "ActualValues"}, {"errorpanel", "ErrorState"}, {"controlpanel", "Control"},
                  {"emptypanel", "Schematic"}, {"lookuptable", "LUT"}};

// Shows the pane of a centre-pane word; false for any other word. The whole
// text is remembered first, also when the arguments then show nothing.
bool DispatchCentrePane(CommandTarget& target, const wxString& word, const wxString& text,
                        const CommandString& command)
{
    const int count = command.GetArgumentCount();
    for (const auto& named : NamedPanes)
        if (word == named.word)
        {
            target.RememberCentrePaneCommand(text);
            target.ShowCentrePane(named.pane);
            return true;
        }
    if (word == "parameterpanel")
    {
        target.RememberCentrePaneCommand(text);
        if (count == 1)
            target.ShowParameterPane(command.GetIntArgument());
    }
    else if (word == "scopepanel")
    {
        target.RememberCentrePaneCommand(text);
        target.ShowScopePane();
    }
    else if (word == "cockpit")
    {
        target.RememberCentrePaneCommand(text);
        if (count == 0)
            target.ShowCockpitPane();
    }
    else
        return false;
    return true;
}
}

void Dispatch(CommandTarget& target, const wxString& text)
{
    if (!target.HasDocument())
        return;
    const wxString word = GetWord(text);
    const CommandString command(text);
    if (DispatchCentrePane(target, word, text, command))
        return;
    const int count = command.GetArgumentCount();
    if (word == "errorwindow")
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
        // The other drive is of the family that answered; a second-family
        // port keeps its kind and bus address.
        if (!port.IsDriveSupport())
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
