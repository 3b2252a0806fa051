/*
 * Defines the texts that the main frame, its batch job and its small dialogs show, as global
 * objects that other code reads through the header. An entry names a section and a key, mostly
 * followed by an English wording in which $1 to $3 are filled in at the time of use. The small
 * dialogs and the command line have sections of their own; the rest share one. No pair of section
 * and key occurs twice, and a new entry must keep it so. The objects are built during static
 * initialisation, so the initialiser of a global elsewhere must not rely on them.
 */
#include "shell/mainframetexts.h"

namespace MainFrameText
{
namespace
{
// A constant pointer to a literal is set before any constructor runs, so the entries below can use
// it. Changing the string moves the whole shared section at once, away from the translations
// stored under the old name.
const char* const MainFrameDomain = "MainFrame";
}

kqx::ResText GaugeTitle("GaugeDlg", "title", "Data Transfer");
kqx::ResText GaugeConnect("GaugeDlg", "connect", "Connect to Device");
kqx::ResText GaugeUpload("GaugeDlg", "upload", "Uploading data from Device");
kqx::ResText GaugeParameter("GaugeDlg", "parameter", "Writing parameters");
kqx::ResText LanguageChangedTitle("LanguageChanged", "Title", "Restart required - $1");
kqx::ResText LanguageChangedInfo("LanguageChanged", "Info", "You must restart $1 before your changes take effect");
kqx::ResText ChoiceMessage("ChoiceDlg", "message", "Select access level");
kqx::ResText ChoiceTitle("ChoiceDlg", "title", "Access level");

kqx::ResText LanguageDownloadMessage("LanguageDownloadDlg", "Message", "Available languages:");
kqx::ResText LanguageDownloadTitle("LanguageDownloadDlg", "Title", "Select language");

// The blank before the line break is part of the text.
kqx::ResText FactorySettingsQuestion("FactorySettingsDialog", "Factory Settings",
                                     "You really want the device to factory settings? \nAll settings will be deleted!");
kqx::ResText FactorySettingsSave("FactorySettingsDialog", "Factory Settings Save",
                                 "It is recommended to save the settings first!");
// Unlike the texts around it, the button is given only a section and a key, with no separate
// wording.
kqx::ResTextButton FactorySettingsButton("FactorySettingsDialog", "Reset Factory Settings");
// The wording equals the key of the question above, but the entry has its own key, so the two are
// translated independently.
kqx::ResText FactorySettingsName("FactorySettingsDialog", "Name", "Factory Settings");

kqx::ResText BatchMode("CommandLine", "BatchMode", "Switch to batch mode");

// The quotes around $1 belong to the text, so the caller passes the bare name: German gives
// Language text download: 'German'.
kqx::ResText LanguageTextDownload(MainFrameDomain, "cmd.LangTextDownload", "Language text download: '$1'");
kqx::ResText FileDownload(MainFrameDomain, "cmd.FileDownload", "File download: '$1'");
kqx::ResText FirmwareUpdate(MainFrameDomain, "cmd.FirmwareUpdate", "Firmware update: '$1'");
kqx::ResText FileSave(MainFrameDomain, "cmd.FileSave", "Save file: '$1'");
kqx::ResText EolFileSave(MainFrameDomain, "cmd.EOLFileSave", "Save EOL file: '$1'");
kqx::ResText ResetError(MainFrameDomain, "cmd.ResetError", "Reset error");
// The suffix after cmd.FirmwareUpdate makes this a key of its own beside the progress line; the
// texts for the skipped update, the running motor and the two questions are built the same way.
kqx::ResText FirmwareVersion(MainFrameDomain, "cmd.FirmwareUpdate.version", "Firmware in device: '$1'");
kqx::ResText FirmwareUpdateSkipped(MainFrameDomain, "cmd.FirmwareUpdate.skipped", "Firmware update not necessary.");
kqx::ResText FirmwareMotorRunning(MainFrameDomain, "cmd.FirmwareUpdate.motorRunning",
                                  "The motor is running: the firmware is not updated. Stop the motor first.");
// This wording is true only when the device's version is the higher one, for example 2.10 in the
// device and 2.05 in the file. Swapping the arguments would turn the statement round just where
// the user decides about overwriting.
kqx::ResText FirmwareUpdateQuestion(MainFrameDomain, "cmd.FirmwareUpdate.question",
                                    "Firmware in device ('$1') is newer than firmware file ('$2')!\n"
                                    "Are you sure you want to overwrite the firmware?");
// Equal versions have a question of their own, because the one above would wrongly call the
// device's firmware newer.
kqx::ResText FirmwareSameVersionQuestion(MainFrameDomain, "cmd.FirmwareUpdate.sameVersion",
                                         "Firmware in device ('$1') is the same version as firmware file ('$2').\n"
                                         "Do you want to write it again?");
// The compiler joins the adjacent literals without adding anything, so each piece needs its
// closing blank; without it the text would read "thedrive". The line break sets the question apart
// from the explanation.
kqx::ResText FirmwareIncomplete(MainFrameDomain, "firmware.incomplete",
                                "$1: The drive's firmware is incomplete: an update of it did not finish, and the "
                                "drive runs only its loader. Nothing can be read from the drive or written to it "
                                "until its firmware is written again.\nUpdate the firmware now?");
// With COM3, 4711 and 12 this reads "COM3: Drive 4711 is back on the link: 12 modified values
// written to it". Here $3 is a count, in the next text a serial number, so the argument lists are
// not interchangeable.
kqx::ResText AutoWriteSameDrive(MainFrameDomain, "autowrite.samedrive",
                                "$1: Drive $2 is back on the link: $3 modified values written to it");
// $2 is the drive that answers now and $3 the one expected; exchanged, the line would name the
// wrong drive as present.
kqx::ResText AutoWriteOtherDrive(MainFrameDomain, "autowrite.otherdrive",
                                 "$1: Drive $2 answers instead of drive $3: no values written to it");
kqx::ResText StillInFault(MainFrameDomain, "cmd.ResetError.stillInFault",
                          "$1: The drive is still in fault after the acknowledgement: error $2");
// This covers a failed reading, so it gives no error number and leaves open whether the fault
// remains; the text above needs a state that was read.
kqx::ResText StateUnreadAfterReset(MainFrameDomain, "cmd.ResetError.stateUnread",
                                   "$1: The drive's state could not be read after the acknowledgement: its error "
                                   "is not known to be cleared.");
// $1 is itself a finished text: with "Save file: 'a.dat'" the line begins "Save file: 'a.dat': cut
// short".
kqx::ResText BatchStepCut(MainFrameDomain, "batch.cut", "$1: cut short, the program was asked to end ($2).");
kqx::ResText BatchOtherFamilyDrive(MainFrameDomain, "batch.otherfamilydrive",
                                   "$1: The drive on this port is a $2: batch mode serves the $3 only.");
kqx::ResText BatchOtherFamilyFile(MainFrameDomain, "batch.otherfamilyfile",
                                  "'$1' is a file of the $2: batch mode serves the $3 only. The file is not "
                                  "downloaded.");
kqx::ResText ParametersNotWritten(MainFrameDomain, "write.notwritten",
                                  "$1: $2 parameters of the file were not written to the drive: the access level "
                                  "may not change them, or the drive refused them. The drive keeps its own values "
                                  "of these.");
// Apart from "of the file" the wording matches the text above, so a change to one usually belongs
// in both.
kqx::ResText SetParametersNotWritten(MainFrameDomain, "write.notwritten.set",
                                     "$1: $2 parameters were not written to the drive: the access level may not "
                                     "change them, or the drive refused them. The drive keeps its own values of "
                                     "these.");
// The dialog titles have keys beginning with "title."; the file kinds follow no common pattern, so
// look their keys up instead of deriving them.
kqx::ResText FirmwareFileTitle(MainFrameDomain, "title.srecdlg", "Select firmware update file");
kqx::ResText FirmwareFileKind(MainFrameDomain, "srecfile", "Firmware update file");
kqx::ResText DownloadFileTitle(MainFrameDomain, "title.downloaddlg", "Select download file");
kqx::ResText FileWritten(MainFrameDomain, "filedownload.done", "The file '$1' was written to the drive.");
kqx::ResText MotorParameterFileTitle(MainFrameDomain, "title.motorparadlg", "Select motor parameter file");
kqx::ResText ParameterUpdateFileTitle(MainFrameDomain, "title.paraupdatedlg", "Select parameter update file");
kqx::ResText ImportParameterFileTitle(MainFrameDomain, "title.importparadlg", "Select import parameter file");
kqx::ResText EtherCatFileTitle(MainFrameDomain, "title.ethercatdlg", "Select EtherCAT file");
kqx::ResText AllParameterFilesKind(MainFrameDomain, "AllParam.filetype", "All parameter files");
kqx::ResText AllDownloadFilesKind(MainFrameDomain, "AllDownload.filetype", "All download files");

// The ampersand marks the letter that selects the item by keyboard. The help text's key is the
// label's key with "help " in front, blank included, and its wording has no ampersand.
kqx::ResTextMenu ImportParameter(MainFrameDomain, "file.import parameter", "&Import parameter");
kqx::ResTextMenu ImportParameterHelp(MainFrameDomain, "help file.import parameter", "Import parameter from file");
kqx::ResTextMenu DeviceCloseHelp(MainFrameDomain, "help device.close", "Close device and file");
kqx::ResTextMenu FirmwareUpdateMenu(MainFrameDomain, "device.firmware upd", "Firmware &Update");
kqx::ResTextMenu FirmwareUpdateHelp(MainFrameDomain, "help device.firmware upd", "Download firmware update to device");
kqx::ResTextMenu LanguageTextDownloadMenu(MainFrameDomain, "device.lang text download", "&Language text download");
kqx::ResTextMenu LanguageTextDownloadHelp(MainFrameDomain, "help device.lang text download",
                                          "Download language text to device");
kqx::ResTextMenu DeviceReset(MainFrameDomain, "device.reset", "&Reset");
kqx::ResTextMenu DeviceResetHelp(MainFrameDomain, "help device.reset", "Reset");
kqx::ResTextMenu Tasks(MainFrameDomain, "tasks", "&Selection");
kqx::ResTextMenu DeviceInfo(MainFrameDomain, "tasks.device info", "&Device Info");
kqx::ResTextMenu DeviceInfoHelp(MainFrameDomain, "help tasks.device info", "Show device information");
kqx::ResTextMenu Admin(MainFrameDomain, "admin", "&Administration");
kqx::ResTextMenu SaveMotorData(MainFrameDomain, "admin.save motor data", "&Save motor parameter");
kqx::ResTextMenu SaveMotorDataHelp(MainFrameDomain, "help admin.save motor data", "Write motor parameter to file");
// The marked letter is the u because "&Save motor parameter" in the same menu already takes the S;
// a new item there needs a letter that is still free.
kqx::ResTextMenu SaveParameterUpdate(MainFrameDomain, "admin.save para update", "Save parameter &update file");
kqx::ResTextMenu SaveParameterUpdateHelp(MainFrameDomain, "help admin.save para update",
                                         "Write parameter update data to file");
kqx::ResTextMenu ParameterAdmin(MainFrameDomain, "admin.para admin", "&Parameter Administration");
kqx::ResTextMenu ParameterAdminHelp(MainFrameDomain, "help admin.para admin", "Administrate parameter");
kqx::ResTextMenu MmiAdmin(MainFrameDomain, "admin.mmi admin", "&MMI Administration");
kqx::ResTextMenu MmiAdminHelp(MainFrameDomain, "help admin.mmi admin", "Administrate MMI data");
kqx::ResTextMenu CheckDeviceText(MainFrameDomain, "admin.check devicetext", "&Check devicetext");
kqx::ResTextMenu CheckDeviceTextHelp(MainFrameDomain, "help admin.check devicetext", "Check devicetext");
kqx::ResTextMenu AccessLevel(MainFrameDomain, "extra.access level", "&Access Level");
kqx::ResTextMenu AccessLevelHelp(MainFrameDomain, "help extra.access level", "Change access level");
}
