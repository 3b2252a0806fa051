// The main frame's own menu texts of the "MainFrame" domain: the "&Window"
// menu, the run-time items of the "&Extra" menu, the "&Tools" submenu and the
// factory-settings item, each with its status-bar help.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace MainFrameMenuText
{
extern kqx::ResTextMenu SaveEtherCatFile;
extern kqx::ResTextMenu SaveEtherCatFileHelp;
extern kqx::ResTextMenu ProfinetName;
extern kqx::ResTextMenu ProfinetNameHelp;
extern kqx::ResTextMenu BluetoothName;
extern kqx::ResTextMenu BluetoothNameHelp;
extern kqx::ResTextMenu Tools;
extern kqx::ResTextMenu ToolsHelp;
extern kqx::ResTextMenu FactorySettings;
extern kqx::ResTextMenu FactorySettingsHelp;
extern kqx::ResTextMenu Window;
extern kqx::ResTextMenu MyControls;
extern kqx::ResTextMenu MyControlsHelp;
extern kqx::ResTextMenu TaskBar;
extern kqx::ResTextMenu TaskBarHelp;
extern kqx::ResTextMenu CloseAll;
extern kqx::ResTextMenu CloseAllHelp;
}
