// The language texts of the main frame and of its small dialogs: the file
// dialogs' titles, the progress lines of the batch job and the device
// transfers, the firmware question, the factory-settings question, the
// language choice of the language-text download, and the frame's own menu
// texts (the device, selection, administration and extra menus). Read each at
// the moment of use; a language change rebuilds the frames.
//
// A few are carried by the language files although no window shows them
// (marked below); translators find them beside the others.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace MainFrameText
{
// "GaugeDlg": shown by no window.
extern kqx::ResText GaugeTitle;
extern kqx::ResText GaugeConnect;
extern kqx::ResText GaugeUpload;
extern kqx::ResText GaugeParameter;
// "LanguageChanged": shown by no window; $1 the application name.
extern kqx::ResText LanguageChangedTitle;
extern kqx::ResText LanguageChangedInfo;
// "ChoiceDlg": shown by no window.
extern kqx::ResText ChoiceMessage;
extern kqx::ResText ChoiceTitle;

// "LanguageDownloadDlg": the language choice of the language-text download.
extern kqx::ResText LanguageDownloadMessage;
extern kqx::ResText LanguageDownloadTitle;

// "FactorySettingsDialog": the factory-settings question, its advice, its
// button and the dialog's name.
extern kqx::ResText FactorySettingsQuestion;
extern kqx::ResText FactorySettingsSave;
extern kqx::ResTextButton FactorySettingsButton;
extern kqx::ResText FactorySettingsName;

// "CommandLine": the batch job's first progress line.
extern kqx::ResText BatchMode;

// "MainFrame": the progress lines of the batch job and the transfers ($1 the
// file, the language or the version).
extern kqx::ResText LanguageTextDownload;
extern kqx::ResText FileDownload;
extern kqx::ResText FirmwareUpdate;
extern kqx::ResText FileSave;
extern kqx::ResText EolFileSave;
extern kqx::ResText ResetError;
extern kqx::ResText FirmwareVersion;
extern kqx::ResText FirmwareUpdateSkipped;
extern kqx::ResText FirmwareMotorRunning;
// $1 the device's version, $2 the update file's version.
extern kqx::ResText FirmwareUpdateQuestion;
extern kqx::ResText FirmwareSameVersionQuestion;  // $1 the device's version, $2 the file's
extern kqx::ResText StillInFault;                 // $1 the port, $2 the drive's error
extern kqx::ResText StateUnreadAfterReset;        // $1 the port
extern kqx::ResText BatchStepCut;                 // $1 the step's progress line, $2 the signal
extern kqx::ResText BatchOtherFamilyDrive;        // $1 the port, $2 the drive, $3 the family batch mode serves
extern kqx::ResText BatchOtherFamilyFile;         // $1 the file, $2 its drive, $3 the family batch mode serves
extern kqx::ResText FirmwareIncomplete;           // $1 the port; the offer of the update
// The log lines of a link that came back with auto write on: $1 the port,
// $2 the drive's serial number, $3 the number of values written; for
// another drive $3 the serial number of the document's own drive.
extern kqx::ResText AutoWriteSameDrive;
extern kqx::ResText AutoWriteOtherDrive;
// A write of a file that left parameters out: $1 the file's name, $2 how
// many; the parameters follow as the box's details.
extern kqx::ResText ParametersNotWritten;
// The same for a set without a file of its own, named by the port written to.
extern kqx::ResText SetParametersNotWritten;
// The file dialogs' titles and file kinds.
extern kqx::ResText FirmwareFileTitle;
extern kqx::ResText FirmwareFileKind;       // the file kind of "rec"
extern kqx::ResText DownloadFileTitle;
extern kqx::ResText FileWritten;  // a file download from the start page went through
extern kqx::ResText MotorParameterFileTitle;
extern kqx::ResText ParameterUpdateFileTitle;
extern kqx::ResText ImportParameterFileTitle; // shown by no window
extern kqx::ResText EtherCatFileTitle;
extern kqx::ResText AllParameterFilesKind;  // shown by no window
extern kqx::ResText AllDownloadFilesKind;

// "MainFrame": the frame's menu texts, each with its status-bar help.
extern kqx::ResTextMenu ImportParameter;    // shown by no menu
extern kqx::ResTextMenu ImportParameterHelp; // shown by no menu
extern kqx::ResTextMenu DeviceCloseHelp;    // the label is the standard "file.close"
extern kqx::ResTextMenu FirmwareUpdateMenu;
extern kqx::ResTextMenu FirmwareUpdateHelp;
extern kqx::ResTextMenu LanguageTextDownloadMenu;
extern kqx::ResTextMenu LanguageTextDownloadHelp;
extern kqx::ResTextMenu DeviceReset;
extern kqx::ResTextMenu DeviceResetHelp;
extern kqx::ResTextMenu Tasks;              // "&Selection", the selection menu's title
extern kqx::ResTextMenu DeviceInfo;
extern kqx::ResTextMenu DeviceInfoHelp;
extern kqx::ResTextMenu Admin;              // "&Administration", the menu's title
extern kqx::ResTextMenu SaveMotorData;
extern kqx::ResTextMenu SaveMotorDataHelp;
extern kqx::ResTextMenu SaveParameterUpdate;
extern kqx::ResTextMenu SaveParameterUpdateHelp;
extern kqx::ResTextMenu ParameterAdmin;
extern kqx::ResTextMenu ParameterAdminHelp;
extern kqx::ResTextMenu MmiAdmin;
extern kqx::ResTextMenu MmiAdminHelp;
extern kqx::ResTextMenu CheckDeviceText;    // shown by no menu
extern kqx::ResTextMenu CheckDeviceTextHelp; // shown by no menu
extern kqx::ResTextMenu AccessLevel;
extern kqx::ResTextMenu AccessLevelHelp;
}
