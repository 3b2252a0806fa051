// The labels, tool tips and status-bar help lines of the device operations,
// the view selection, the parameter grid's copy and compare commands, the
// four user tools, the manual-override check box of control items and the
// context-menu entry that adds an item to the side bar. The main frame, the
// parameter frame and grid, the panels, the control items and the tool table
// all read them, so one operation carries the same words wherever it is
// offered; they live here, below every window library, for that reason.
//
// Keys: "area.operation" for a menu item or menu title, "tool.operation" for
// a tool's short label, "help " and another key for its help: the tool tip for
// a "tool." key, else the status-bar line of the menu item and the tool's long
// help. The pairing is not always by key: the parameter frame's read items are
// keyed "device.readParaeter" and "device.readMMI" but take their help from
// "help device.readParameter" and "help device.readMMI"; both of its write
// items are "device.write", helped by "help device.writeParameter" and
// "help device.writeMMI"; the main frame's "&Write values" takes
// "help device.write". The refresh control's two texts are the widget
// library's own (common.wx/widgets/refreshtimerctrl.cpp).
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace MenuText
{
// Device operations (domain "Application"). "Tip" is the tool's tool tip.
extern kqx::ResTextMenu Device;                 // "&Device", the device menu's title
extern kqx::ResTextMenu DeviceConnect;          // 6001
extern kqx::ResTextMenu DeviceConnectHelp;
extern kqx::ResTextMenu ToolConnect;
extern kqx::ResTextMenu ToolConnectTip;
extern kqx::ResTextMenu DeviceDisconnect;       // menu 8059, tool 6002
extern kqx::ResTextMenu DeviceDisconnectHelp;
extern kqx::ResTextMenu ToolDisconnect;
extern kqx::ResTextMenu ToolDisconnectTip;
// The disconnect tool's help while the user has disconnected.
extern kqx::ResTextMenu FileReconnect;          // shown by no window
extern kqx::ResTextMenu FileReconnectHelp;
extern kqx::ResTextMenu ToolReconnect;          // shown by no window
extern kqx::ResTextMenu ToolReconnectTip;
extern kqx::ResTextMenu DeviceRead;             // 6003, "&Read everything"
extern kqx::ResTextMenu DeviceReadHelp;
extern kqx::ResTextMenu ToolRead;               // also the parameter frame's read tools
extern kqx::ResTextMenu ToolReadTip;
extern kqx::ResTextMenu DeviceReadParameter;    // key "device.readParaeter"
extern kqx::ResTextMenu DeviceReadParameterHelp;
extern kqx::ResTextMenu ToolReadParameterTip;
extern kqx::ResTextMenu DeviceReadMmi;
extern kqx::ResTextMenu DeviceReadMmiHelp;
extern kqx::ResTextMenu ToolReadMmiTip;
extern kqx::ResTextMenu DeviceWriteValues;      // 6004 in the main frame
extern kqx::ResTextMenu DeviceWriteValuesHelp;  // key "help device.write"
extern kqx::ResTextMenu ToolWrite;              // also the parameter frame's write tools
extern kqx::ResTextMenu ToolWriteTip;
extern kqx::ResTextMenu DeviceWrite;            // 6004 in the parameter frame
extern kqx::ResTextMenu DeviceWriteParameterHelp;
extern kqx::ResTextMenu ToolWriteParameterTip;
extern kqx::ResTextMenu DeviceWriteMmiHelp;
extern kqx::ResTextMenu ToolWriteMmiTip;
extern kqx::ResTextMenu DeviceAutoWrite;        // 6005, the tool bar's check box, tool 6051
extern kqx::ResTextMenu DeviceAutoWriteHelp;
extern kqx::ResTextMenu ToolAutoWrite;
extern kqx::ResTextMenu ToolAutoWriteTip;
extern kqx::ResTextMenu DeviceDownload;         // 6006
extern kqx::ResTextMenu DeviceDownloadHelp;
extern kqx::ResTextMenu ToolDownload;
extern kqx::ResTextMenu ToolDownloadTip;
extern kqx::ResTextMenu DeviceDownloadFile;     // 6007
extern kqx::ResTextMenu DeviceDownloadFileHelp;
extern kqx::ResTextMenu ToolDownloadFile;
extern kqx::ResTextMenu ToolDownloadFileTip;
extern kqx::ResTextMenu FileImport;             // 6009; the label is shown by no window
extern kqx::ResTextMenu FileImportHelp;
extern kqx::ResTextMenu ToolImport;
extern kqx::ResTextMenu ToolImportTip;
extern kqx::ResTextMenu FileExport;             // 6010
extern kqx::ResTextMenu FileExportHelp;
extern kqx::ResTextMenu ToolExport;
extern kqx::ResTextMenu ToolExportTip;
extern kqx::ResTextMenu DeviceCommissioning;    // menu 8055, button 6047
extern kqx::ResTextMenu DeviceCommissioningHelp;

// Views (domain "Application"): the selection menu, the view tools and the
// headings of the centre panes ("tool." labels of actual values, error state
// and control). The oscilloscope's and the parameter's menu labels are also
// the titles of the oscilloscope and parameter menus.
extern kqx::ResTextMenu TasksActualValues;      // 6012
extern kqx::ResTextMenu TasksActualValuesHelp;
extern kqx::ResTextMenu ToolActualValues;
extern kqx::ResTextMenu ToolActualValuesTip;
extern kqx::ResTextMenu TasksParameter;         // 6013
extern kqx::ResTextMenu TasksParameterHelp;
extern kqx::ResTextMenu ToolParameter;
extern kqx::ResTextMenu ToolParameterTip;
extern kqx::ResTextMenu TasksErrorState;        // 6014
extern kqx::ResTextMenu TasksErrorStateHelp;
extern kqx::ResTextMenu ToolErrorState;
extern kqx::ResTextMenu ToolErrorStateTip;
extern kqx::ResTextMenu TasksControl;           // 6015
extern kqx::ResTextMenu TasksControlHelp;
extern kqx::ResTextMenu ToolControl;
extern kqx::ResTextMenu ToolControlTip;
extern kqx::ResTextMenu TasksOscilloscope;      // 6016
extern kqx::ResTextMenu TasksOscilloscopeHelp;
extern kqx::ResTextMenu ToolOscilloscope;
extern kqx::ResTextMenu ToolOscilloscopeTip;
// The lookup table (6017, tool only) carries the error state's defaults; a
// language file gives it words of its own.
extern kqx::ResTextMenu TasksLookupTable;       // shown by no window
extern kqx::ResTextMenu TasksLookupTableHelp;
extern kqx::ResTextMenu ToolLookupTable;
extern kqx::ResTextMenu ToolLookupTableTip;

// Parameter grid and parameter menu (domain "Application"). In the copy texts
// $1 and $2 are the captions of the source and target value columns.
extern kqx::ResTextMenu ParaDataSets;           // 6022
extern kqx::ResTextMenu ParaDataSetsHelp;       // shown by no window
extern kqx::ResTextMenu ParaCopyValue;          // 6023, 6024, 6031
extern kqx::ResTextMenu ParaCopyValueHelp;
extern kqx::ResTextMenu ParaCopyAllDisplayed;   // 6025, 6027, 6028, 6029
extern kqx::ResTextMenu ParaCopyAllDisplayedHelp;
extern kqx::ResTextMenu ParaCopyAll;            // shown by no window
extern kqx::ResTextMenu ParaCopyAllHelp;        // shown by no window
extern kqx::ResTextMenu ParaShowDataSet2;       // shown by no window
extern kqx::ResTextMenu ParaShowDataSet2Help;   // shown by no window
extern kqx::ResTextMenu ParaCompare;            // 6033; without "&" the grid's comparison caption
extern kqx::ResTextMenu ParaWithFile;           // 6034
extern kqx::ResTextMenu ParaWithFileHelp;
extern kqx::ResTextMenu ParaWithFactorySettings; // 6035
extern kqx::ResTextMenu ParaWithFactorySettingsHelp;
extern kqx::ResTextMenu ParaCompareOff;         // 6036
extern kqx::ResTextMenu ParaCompareOffHelp;

// The user tools "custom1" to "custom4" (6037 to 6040): empty by default; a
// language file or "customtext.csv" supplies the words. Index 0 to 3.
extern kqx::ResTextMenu ToolCustom[4];          // "tool.customN", the label
extern kqx::ResTextMenu ToolCustomTip[4];       // "help tool.customN"
extern kqx::ResTextMenu CustomHelp[4];          // "help customN", the long help

// The manual-override check box (6049) of control items.
extern kqx::ResTextMenu ManualOverrideTip;      // "help tool.man override"

// The item context menu's one entry (domain "ContextMenu", id 6001).
extern kqx::ResTextMenu AddToSidebar;
extern kqx::ResTextMenu AddToSidebarHelp;
}
