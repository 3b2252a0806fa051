/*
 * Defines the setup program's texts as global objects, each made from the shared section string, a
 * key of its own and the English wording. The objects hold no logic, and other code reaches them
 * through the extern declarations in the header.
 */
#include "shell/setuptexts.h"

namespace SetupText
{
ResTextSetup LanguageName("CustomMessages", "name", "english");
ResTextSetup LanguageKey("CustomMessages", "key", "en");
ResTextSetup TasksGroupIcons("CustomMessages", "tasks_group_icons", "Icons");
ResTextSetup TasksStartMenu("CustomMessages", "tasks_startMenu", "Create start menu");
ResTextSetup TasksDesktop("CustomMessages", "tasks_desktop", "Create a desktop icon");
ResTextSetup TasksGroupAssociations("CustomMessages", "tasks_group_assoc", "Associations");
// The asterisk belongs to the text and follows the placeholder directly, so both must be kept
// together in any other wording.
ResTextSetup TasksAssociate("CustomMessages", "tasks_assoc", "Associate .{#extension}* files");
ResTextSetup TasksGroupFiles("CustomMessages", "tasks_group_files", "Files");
ResTextSetup TasksSampleFiles("CustomMessages", "tasks_sampleFiles", "Copy sample files");
ResTextSetup TasksGroupDriver("CustomMessages", "tasks_group_driver", "Driver");
ResTextSetup TasksDriver("CustomMessages", "tasks_driver", "Install CP210x VCP driver for USB-RS485 converter");
ResTextSetup FileName("CustomMessages", "fileName", "file");
ResTextSetup FileNameMotor("CustomMessages", "fileName_motor", "motor file");
ResTextSetup FileNameDownload("CustomMessages", "fileName_download", "parameter download file");
ResTextSetup FileNameScope("CustomMessages", "fileName_scope", "oscilloscope file");
}
