// The texts of the setup program (its tasks and the names of the file kinds it
// associates with the program). "{#extension}" is the setup program's own
// placeholder and stays in the text.
#pragma once
#include "shell/restextsetup.h"

namespace SetupText
{
extern ResTextSetup LanguageName;
extern ResTextSetup LanguageKey;
extern ResTextSetup TasksGroupIcons;
extern ResTextSetup TasksStartMenu;
extern ResTextSetup TasksDesktop;
extern ResTextSetup TasksGroupAssociations;
extern ResTextSetup TasksAssociate;
extern ResTextSetup TasksGroupFiles;
extern ResTextSetup TasksSampleFiles;
extern ResTextSetup TasksGroupDriver;
extern ResTextSetup TasksDriver;
extern ResTextSetup FileName;
extern ResTextSetup FileNameMotor;
extern ResTextSetup FileNameDownload;
extern ResTextSetup FileNameScope;
}
