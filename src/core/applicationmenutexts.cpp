#include "core/applicationmenutexts.h"

namespace MenuText
{
namespace
{
const char* const MenuTextDomain = "Application";
}

kqx::ResTextMenu Device(MenuTextDomain, "device", "&Device");
kqx::ResTextMenu DeviceConnect(MenuTextDomain, "device.connect", "C&onnect");
kqx::ResTextMenu DeviceConnectHelp(MenuTextDomain, "help device.connect", "Connect to device");
kqx::ResTextMenu ToolConnect(MenuTextDomain, "tool.connect", "Connect");
kqx::ResTextMenu ToolConnectTip(MenuTextDomain, "help tool.connect", "Connect to device");
kqx::ResTextMenu DeviceDisconnect(MenuTextDomain, "device.disconnect", "&Disconnect");
kqx::ResTextMenu DeviceDisconnectHelp(MenuTextDomain, "help device.disconnect", "Disconnect from device");
kqx::ResTextMenu ToolDisconnect(MenuTextDomain, "tool.disconnect", "Disconnect");
kqx::ResTextMenu ToolDisconnectTip(MenuTextDomain, "help tool.disconnect", "Disconnect from device");
kqx::ResTextMenu FileReconnect(MenuTextDomain, "file.reconnect", "&Reconnect");
kqx::ResTextMenu FileReconnectHelp(MenuTextDomain, "help file.reconnect", "Reconnect to device");
kqx::ResTextMenu ToolReconnect(MenuTextDomain, "tool.reconnect", "Reconnect");
kqx::ResTextMenu ToolReconnectTip(MenuTextDomain, "help tool.reconnect", "Reconnect to device");
kqx::ResTextMenu DeviceRead(MenuTextDomain, "device.read", "&Read everything");
kqx::ResTextMenu DeviceReadHelp(MenuTextDomain, "help device.read", "Read everything from device");
kqx::ResTextMenu ToolRead(MenuTextDomain, "tool.read", "Read");
kqx::ResTextMenu ToolReadTip(MenuTextDomain, "help tool.read", "Read everything from device");
// The label's key is spelt so in every language file; its help is not.
kqx::ResTextMenu DeviceReadParameter(MenuTextDomain, "device.readParaeter", "&Read");
kqx::ResTextMenu DeviceReadParameterHelp(MenuTextDomain, "help device.readParameter", "Read parameters from device");
kqx::ResTextMenu ToolReadParameterTip(MenuTextDomain, "help tool.readParameter", "Read parameters from device");
kqx::ResTextMenu DeviceReadMmi(MenuTextDomain, "device.readMMI", "&Read");
kqx::ResTextMenu DeviceReadMmiHelp(MenuTextDomain, "help device.readMMI", "Read MMI data from device");
kqx::ResTextMenu ToolReadMmiTip(MenuTextDomain, "help tool.readMMI", "Read MMI data from device");
kqx::ResTextMenu DeviceWriteValues(MenuTextDomain, "device.writeValues", "&Write values");
kqx::ResTextMenu DeviceWriteValuesHelp(MenuTextDomain, "help device.write", "Write parameter values to device");
kqx::ResTextMenu ToolWrite(MenuTextDomain, "tool.write", "Write");
// Without a blank in "parametervalues", as every language file has it.
kqx::ResTextMenu ToolWriteTip(MenuTextDomain, "help tool.write", "Write parametervalues to device");
kqx::ResTextMenu DeviceWrite(MenuTextDomain, "device.write", "&Write");
kqx::ResTextMenu DeviceWriteParameterHelp(MenuTextDomain, "help device.writeParameter", "Write parameter to device");
kqx::ResTextMenu ToolWriteParameterTip(MenuTextDomain, "help tool.writeParameter", "Write parameter to device");
kqx::ResTextMenu DeviceWriteMmiHelp(MenuTextDomain, "help device.writeMMI", "Write MMI data to device");
kqx::ResTextMenu ToolWriteMmiTip(MenuTextDomain, "help tool.writeMMI", "Write MMI data to device");
kqx::ResTextMenu DeviceAutoWrite(MenuTextDomain, "device.autowrite", "&Auto write values");
kqx::ResTextMenu DeviceAutoWriteHelp(MenuTextDomain, "help device.autowrite",
                                     "Automatically write changed parameter values to device");
kqx::ResTextMenu ToolAutoWrite(MenuTextDomain, "tool.autowrite", "AutoWrite");
kqx::ResTextMenu ToolAutoWriteTip(MenuTextDomain, "help tool.autowrite",
                                  "Automatically write changed parameter values to device");
kqx::ResTextMenu DeviceDownload(MenuTextDomain, "device.download", "&Download data");
kqx::ResTextMenu DeviceDownloadHelp(MenuTextDomain, "help device.download", "Write all data to device");
kqx::ResTextMenu ToolDownload(MenuTextDomain, "tool.download", "Download");
kqx::ResTextMenu ToolDownloadTip(MenuTextDomain, "help tool.download", "Write all data to device");
kqx::ResTextMenu DeviceDownloadFile(MenuTextDomain, "device.download file", "&File Download");
kqx::ResTextMenu DeviceDownloadFileHelp(MenuTextDomain, "help device.download file", "Write all data from file to device");
kqx::ResTextMenu ToolDownloadFile(MenuTextDomain, "tool.download file", "Download");
kqx::ResTextMenu ToolDownloadFileTip(MenuTextDomain, "help tool.download file", "Write all data from file to device");
kqx::ResTextMenu FileImport(MenuTextDomain, "file.import", "&Import");
kqx::ResTextMenu FileImportHelp(MenuTextDomain, "help file.import", "Import parameters from file");
kqx::ResTextMenu ToolImport(MenuTextDomain, "tool.import", "Import");
kqx::ResTextMenu ToolImportTip(MenuTextDomain, "help tool.import", "Import parameters from file");
kqx::ResTextMenu FileExport(MenuTextDomain, "file.export", "&Export");
kqx::ResTextMenu FileExportHelp(MenuTextDomain, "help file.export", "Export current table to file");
kqx::ResTextMenu ToolExport(MenuTextDomain, "tool.export", "Export");
kqx::ResTextMenu ToolExportTip(MenuTextDomain, "help tool.export", "Export current table to file");
kqx::ResTextMenu DeviceCommissioning(MenuTextDomain, "device.comm", "Co&mmissioning");
kqx::ResTextMenu DeviceCommissioningHelp(MenuTextDomain, "help device.comm", "Self commissioning");

kqx::ResTextMenu TasksActualValues(MenuTextDomain, "tasks.actual values", "Actual &Values");
kqx::ResTextMenu TasksActualValuesHelp(MenuTextDomain, "help tasks.actual values", "Show actual values");
kqx::ResTextMenu ToolActualValues(MenuTextDomain, "tool.actual values", "Actual Values");
kqx::ResTextMenu ToolActualValuesTip(MenuTextDomain, "help tool.actual values", "Show actual values");
kqx::ResTextMenu TasksParameter(MenuTextDomain, "tasks.parameter", "&Parameter");
kqx::ResTextMenu TasksParameterHelp(MenuTextDomain, "help tasks.parameter", "Edit parameters");
kqx::ResTextMenu ToolParameter(MenuTextDomain, "tool.parameter", "Parameter");
kqx::ResTextMenu ToolParameterTip(MenuTextDomain, "help tool.parameter", "Edit parameters");
kqx::ResTextMenu TasksErrorState(MenuTextDomain, "tasks.error state", "&Error");
kqx::ResTextMenu TasksErrorStateHelp(MenuTextDomain, "help tasks.error state", "Show error");
kqx::ResTextMenu ToolErrorState(MenuTextDomain, "tool.error state", "Error / Warning");
kqx::ResTextMenu ToolErrorStateTip(MenuTextDomain, "help tool.error state", "Show error");
kqx::ResTextMenu TasksControl(MenuTextDomain, "tasks.control", "&Control");
kqx::ResTextMenu TasksControlHelp(MenuTextDomain, "help tasks.control", "Control device");
kqx::ResTextMenu ToolControl(MenuTextDomain, "tool.control", "Control");
kqx::ResTextMenu ToolControlTip(MenuTextDomain, "help tool.control", "Control device");
kqx::ResTextMenu TasksOscilloscope(MenuTextDomain, "tasks.oscilloscope", "&Oscilloscope");
kqx::ResTextMenu TasksOscilloscopeHelp(MenuTextDomain, "help tasks.oscilloscope", "Oscilloscope function");
kqx::ResTextMenu ToolOscilloscope(MenuTextDomain, "tool.oscilloscope", "Oscilloscope");
kqx::ResTextMenu ToolOscilloscopeTip(MenuTextDomain, "help tool.oscilloscope", "Oscilloscope function");
kqx::ResTextMenu TasksLookupTable(MenuTextDomain, "tasks.lut", "&Error");
kqx::ResTextMenu TasksLookupTableHelp(MenuTextDomain, "help tasks.lut", "Show error");
kqx::ResTextMenu ToolLookupTable(MenuTextDomain, "tool.lut", "Error / Warning");
kqx::ResTextMenu ToolLookupTableTip(MenuTextDomain, "help tool.lut", "Show error");

kqx::ResTextMenu ParaDataSets(MenuTextDomain, "para.datasets", "&Data sets");
kqx::ResTextMenu ParaDataSetsHelp(MenuTextDomain, "help para.datasets", "Data sets");
kqx::ResTextMenu ParaCopyValue(MenuTextDomain, "para.CopyValue1To2", "Copy '$1' to '$2'");
kqx::ResTextMenu ParaCopyValueHelp(MenuTextDomain, "help para.CopyValue1To2", "Copy '$1' to '$2' for the selected parameter");
kqx::ResTextMenu ParaCopyAllDisplayed(MenuTextDomain, "para.CopyAllDisplValues1To2", "Copy all &displayed '$1' to '$2'");
kqx::ResTextMenu ParaCopyAllDisplayedHelp(MenuTextDomain, "help para.CopyAllDisplValues1To2",
                                          "Copy '$1' to '$2' for all displayed parameters");
kqx::ResTextMenu ParaCopyAll(MenuTextDomain, "para.CopyAllValues1To2", "Copy &all parameter '$1' to '$2'");
kqx::ResTextMenu ParaCopyAllHelp(MenuTextDomain, "help para.CopyAllValues1To2", "Copy '$1' to '$2' for all parameters");
kqx::ResTextMenu ParaShowDataSet2(MenuTextDomain, "para.ShowDataSet2", "Display data &sets");
kqx::ResTextMenu ParaShowDataSet2Help(MenuTextDomain, "help para.ShowDataSet2", "Show data set 2");
kqx::ResTextMenu ParaCompare(MenuTextDomain, "para.Compare", "&Compare");
kqx::ResTextMenu ParaWithFile(MenuTextDomain, "para.WithFile", "With &File");
kqx::ResTextMenu ParaWithFileHelp(MenuTextDomain, "help para.WithFile", "Compare with File");
kqx::ResTextMenu ParaWithFactorySettings(MenuTextDomain, "para.WithFactSettings", "With Factory &Settings");
kqx::ResTextMenu ParaWithFactorySettingsHelp(MenuTextDomain, "help para.WithFactSettings", "Compare with Factory Settings");
kqx::ResTextMenu ParaCompareOff(MenuTextDomain, "para.Off", "&Off");
kqx::ResTextMenu ParaCompareOffHelp(MenuTextDomain, "help para.Off", "Switch Compare off");

kqx::ResTextMenu ToolCustom[4] = {{MenuTextDomain, "tool.custom1", ""},
                                  {MenuTextDomain, "tool.custom2", ""},
                                  {MenuTextDomain, "tool.custom3", ""},
                                  {MenuTextDomain, "tool.custom4", ""}};
kqx::ResTextMenu ToolCustomTip[4] = {{MenuTextDomain, "help tool.custom1", ""},
                                     {MenuTextDomain, "help tool.custom2", ""},
                                     {MenuTextDomain, "help tool.custom3", ""},
                                     {MenuTextDomain, "help tool.custom4", ""}};
kqx::ResTextMenu CustomHelp[4] = {{MenuTextDomain, "help custom1", ""},
                                  {MenuTextDomain, "help custom2", ""},
                                  {MenuTextDomain, "help custom3", ""},
                                  {MenuTextDomain, "help custom4", ""}};

kqx::ResTextMenu ManualOverrideTip(MenuTextDomain, "help tool.man override", "Enable");

kqx::ResTextMenu AddToSidebar("ContextMenu", "Add2Sidebar", "&Add to sidebar");
kqx::ResTextMenu AddToSidebarHelp("ContextMenu", "Add2Sidebar.help", "Copy this item to the sidebar");
}
