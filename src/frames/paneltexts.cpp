/*
 * Defines the shared language texts of the panels and finds further ones by type name, domain and
 * key. Both functions ask the registered texts first and fall back on the caller's default.
 */
#include "frames/paneltexts.h"

namespace PanelText
{
// These objects are constructed during static initialisation. Their order relative to globals in
// other source files is not fixed, so the initialiser of such a global must not use them.
kqx::ResText ConnectTitle("ConnectPanel", "Title", "Connecting Device");
kqx::ResText ConnectText("ConnectPanel", "Text", "Trying to connect to '$1' device on port '$2' ...");
kqx::ResText ConsoleTitle("Console", "Title", "Batch Log");
kqx::ResText PortType("SelectComPortDialog", "type", "&Type");
kqx::ResText PortAddress("SelectComPortDialog", "address", "&Address");
kqx::ResText PortBluetooth("SelectComPortDialog", "bt", "&Bluetooth");
kqx::ResText PortBluetoothTip("SelectComPortDialog", "bth", "Connect via bluetooth");
kqx::ResText PortTypeAuto("ComPortType", "auto", "Auto");
kqx::ResTextButton TaskCockpit("TaskBar", "Cockpit");
kqx::ResTextButton TaskParameter("TaskBar", "Parameter");
kqx::ResTextButton TaskActualValues("TaskBar", "Actual Values");
kqx::ResTextButton TaskError("TaskBar", "Error");
kqx::ResTextButton TaskControl("TaskBar", "Control");
kqx::ResTextButton TaskOscilloscope("TaskBar", "Oscilloscope");
kqx::ResTextButton TaskLookupTable("TaskBar", "Lookup Table");
kqx::ResText TaskPaneTitle("TaskBar", "Title", "Tasks");
kqx::ResText ToolUnknown("ToolData", "unknown", "Unknown");

wxString FindText(const wxString& typeName, const wxString& domain, const wxString& key,
                  const wxString& defaultText)
{
    if (const kqx::ResText* text = kqx::ResText::Find(typeName, domain, key))
        return text->GetText();
    return defaultText;
}

wxString FormatText(const wxString& typeName, const wxString& domain, const wxString& key,
                    const wxString& defaultText, const wxString& a1, const wxString& a2, const wxString& a3)
{
    if (const kqx::ResText* text = kqx::ResText::Find(typeName, domain, key))
        return text->Format3(a1, a2, a3);
    // Each replacement works on the result of the one before, so a placeholder inside an argument
    // is replaced too: with a1 "$2" and a2 "COM1", "$1" ends as "COM1".
    wxString result = defaultText;
    result.Replace("$1", a1);
    result.Replace("$2", a2);
    result.Replace("$3", a3);
    return result;
}
}
