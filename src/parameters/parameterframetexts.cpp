/*
 * Defines the parameter frame's language texts as global objects, each with its domain, its key
 * and an English text. Other code uses them through the extern declarations in the header, so a
 * text needs both its definition here and its declaration there.
 */
#include "parameters/parameterframetexts.h"

namespace ParameterFrameText
{
kqx::ResText NameNormal("ParameterFrame", "NameNormal", "Parameter");
kqx::ResText NameAdmin("ParameterFrame", "NameAdmin", "Parameter Administration");
kqx::ResText NameMmiAdmin("ParameterFrame", "NameMMIAdmin", "MMI Administration");
// The ampersand makes the next letter the menu's keyboard mnemonic.
kqx::ResTextMenu FileNormal("ParameterFrame", "FileNormal", "&Parameter");
kqx::ResTextMenu FileAdmin("ParameterFrame", "FileAdmin", "&Parameter Administration");
kqx::ResTextMenu FileMmiAdmin("ParameterFrame", "FileMMIAdmin", "&MMI Administration");
kqx::ResTextMenu NewParameter("ParameterFrame", "file.new", "&New Parameter");
// A help text's key is its item's key with "help " in front; change the two together.
kqx::ResTextMenu NewParameterHelp("ParameterFrame", "help file.new", "Insert new Parameter");
kqx::ResTextMenu NewMmiEntry("ParameterFrame", "file.newMMI", "&New MMI-Entry");
kqx::ResTextMenu NewMmiEntryHelp("ParameterFrame", "help file.newMMI", "Insert new MMI-Entry");
kqx::ResTextMenu ImportParameterTable("ParameterFrame", "file.importPara", "&Import Plemmora file");
kqx::ResTextMenu ImportParameterTableHelp("ParameterFrame", "help file.importPara", "Import Plemmora file");
kqx::ResTextMenu ImportMmiConfig("ParameterFrame", "file.importMMI", "&Import HMI config file");
kqx::ResTextMenu ImportMmiConfigHelp("ParameterFrame", "help file.importMMI", "Import HMI config file");
kqx::ResText CompareDialogTitle("ParameterFrame", "title.comparedlg", "Select compare file");
kqx::ResText CompareFactorySettings("ParameterFrame", "compare factory settings", "Factory Settings");
// The domain differs here, so "message" and "title" can't meet a ParameterFrame key.
kqx::ResText NewEntryMessage("TextEntryDlg", "message", "Enter index for new entry");
kqx::ResText NewEntryTitle("TextEntryDlg", "title", "New Entry");
}
