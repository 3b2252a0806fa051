/*
 * Defines the menu texts that the header declares, each built from the "MainFrame" domain, a key
 * and an English text. A help text's key is its label's key with "help " in front, as
 * "extra.tools" and "help extra.tools", so the two change together; Window alone has no help. The
 * ampersand in a label marks the menu's access key. These are globals constructed at program
 * start, so the constructor of a global in another source file must not read them: C++ does not
 * fix the order between files.
 */
#include "shell/mainframemenutexts.h"

namespace MainFrameMenuText
{
kqx::ResTextMenu SaveEtherCatFile("MainFrame", "extra.save ethercat file", "Save &EtherCAT file");
kqx::ResTextMenu SaveEtherCatFileHelp("MainFrame", "help extra.save ethercat file", "Save EtherCAT file");
kqx::ResTextMenu ProfinetName("MainFrame", "extra.profinet name", "&PROFINET Name");
kqx::ResTextMenu ProfinetNameHelp("MainFrame", "help extra.profinet name", "Set PROFINET name");
kqx::ResTextMenu BluetoothName("MainFrame", "extra.bluetooth name", "&Bluetooth Name");
kqx::ResTextMenu BluetoothNameHelp("MainFrame", "help extra.bluetooth name", "Set bluetooth name");
kqx::ResTextMenu Tools("MainFrame", "extra.tools", "&Tools");
kqx::ResTextMenu ToolsHelp("MainFrame", "help extra.tools", "Open an extern tool.");
kqx::ResTextMenu FactorySettings("MainFrame", "device.factory settings", "&Factory Settings");
kqx::ResTextMenu FactorySettingsHelp("MainFrame", "help device.factory settings", "reset factory settings");
kqx::ResTextMenu Window("MainFrame", "window", "&Window");
kqx::ResTextMenu MyControls("MainFrame", "window.my controls", "&My Controls");
kqx::ResTextMenu MyControlsHelp("MainFrame", "help window.my controls", "Show/Hide sidebar");
kqx::ResTextMenu TaskBar("MainFrame", "window.taskbar", "&Taskbar");
kqx::ResTextMenu TaskBarHelp("MainFrame", "help window.taskbar", "Show/Hide taskbar");
kqx::ResTextMenu CloseAll("MainFrame", "window.close all", "&Close All");
kqx::ResTextMenu CloseAllHelp("MainFrame", "help window.close all", "Close all windows");
}
