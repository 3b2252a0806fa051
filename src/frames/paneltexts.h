// The language texts of the centre panes, the task pane, the tool table and
// the port selection dialog.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace PanelText
{
// "ConnectPanel": the connection card's title and its message ($1 the device
// kind, $2 the port).
extern kqx::ResText ConnectTitle;
extern kqx::ResText ConnectText;
// "Console": the log pane's title.
extern kqx::ResText ConsoleTitle;
// "SelectComPortDialog" and "ComPortType": the port dialog's labels and its first type.
extern kqx::ResText PortType;
extern kqx::ResText PortAddress;
extern kqx::ResText PortBluetooth;
extern kqx::ResText PortBluetoothTip;
extern kqx::ResText PortTypeAuto;
// "TaskBar": the captions of the task groups and of the task pane.
extern kqx::ResTextButton TaskCockpit;
extern kqx::ResTextButton TaskParameter;
extern kqx::ResTextButton TaskActualValues;
extern kqx::ResTextButton TaskError;
extern kqx::ResTextButton TaskControl;
extern kqx::ResTextButton TaskOscilloscope;
extern kqx::ResTextButton TaskLookupTable;
extern kqx::ResText TaskPaneTitle;
// "ToolData": label, tooltip and help of a tool name that the table lacks.
extern kqx::ResText ToolUnknown;

// The current text of a registered text of that identity; the default when
// no text of that identity is registered.
wxString FindText(const wxString& typeName, const wxString& domain, const wxString& key,
                  const wxString& defaultText);
// The same text with "$1" to "$3" replaced, one after the other.
wxString FormatText(const wxString& typeName, const wxString& domain, const wxString& key,
                    const wxString& defaultText, const wxString& a1, const wxString& a2, const wxString& a3);
}
