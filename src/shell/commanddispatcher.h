// The command texts that windows post to the main window ("parameterpanel(3)",
// "add2sidebar(0x70077)", ...): the split into a word and its arguments and
// the choice of what to do, apart from the window that does it.
#pragma once
#include <wx/string.h>

class wxFileHistory;

// What the main window offers to command texts.
class CommandTarget
{
public:
    virtual ~CommandTarget() = default;

    virtual bool HasDocument() const = 0;
    // The whole text of the latest centre-pane command, shown again after a rebuild.
    virtual void RememberCentrePaneCommand(const wxString& text) = 0;
    virtual void ShowParameterPane(int group) = 0;
    virtual void ShowScopePane() = 0;
    // "ActualValues", "ErrorState", "Control", "LUT" or an empty "Schematic".
    virtual void ShowCentrePane(const wxString& name) = 0;
    virtual void ShowCockpitPane() = 0;
    // Raises or creates one of the document's own windows.
    virtual void OpenDocumentView(const wxString& viewName, int viewKind) = 0;
    virtual void ShowParameterDialog(int parameterId) = 0;
    virtual void ShowSchematicDialog(const wxString& file) = 0;
    // Checks "&My Controls" and shows the side bar when it is hidden.
    virtual void EnsureSideBar() = 0;
    virtual bool HasSideBar() const = 0;
    virtual void AddToSideBar(int valueId) = 0;
    // Stores the name as the frame's side-bar name and gives it to the side bar.
    virtual void SetSideBarName(const wxString& name) = 0;
    // Opens a document for a device port text without asking.
    virtual void CreateDeviceDocument(const wxString& portText) = 0;
    virtual wxFileHistory* GetFileHistory() = 0;
};

namespace CommandDispatcher
{
// The word of a command text: the text before the first "(", else the whole text.
wxString GetWord(const wxString& text);

// Runs a command text on the target. Unknown words, words compared other than
// exactly, and a wrong number of arguments do nothing; without a document
// nothing is done at all.
void Dispatch(CommandTarget& target, const wxString& text);

// Removes every entry that names a device port, keeping file names in order.
void RemoveDevicePorts(wxFileHistory& history);
}
