// The library's own language texts: standard button labels, dialog titles,
// the standard menus, the error texts for files and configuration entries, the
// texts of the language files, the limit texts of the edit controls and the
// filters of the file dialogs. Translations come from the language files under
// the same type name, domain and key.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace kqx::StdText
{
// Language selection and the command line.
extern ResText CommandLineError;
extern ResText LanguageSelectMessage;
extern ResText LanguageSelectTitle;

// Labels of the standard buttons.
extern ResTextButton ButtonOk;
extern ResTextButton ButtonCancel;
extern ResTextButton ButtonApply;
extern ResTextButton ButtonYes;
extern ResTextButton ButtonNo;
extern ResTextButton ButtonYesToAll;
extern ResTextButton ButtonNoToAll;
extern ResTextButton ButtonAbort;
extern ResTextButton ButtonRetry;
extern ResTextButton ButtonIgnore;
extern ResTextButton ButtonClose;
extern ResTextButton ButtonNext;
extern ResTextButton ButtonBack;
extern ResTextButton ButtonFinish;
extern ResTextButton ButtonContinue;
extern ResTextButton ButtonUndo;
extern ResTextButton ButtonSave;

// Dialog titles and captions of the file dialogs.
extern ResText TitleWarning;
extern ResText TitleNotification;
extern ResText TitleError;
extern ResText MessageOpen;
extern ResText MessageSave;
extern ResText MessageSaveAs;

// Standard menus: each item's label and its help text ("...Tip"); "tool." items are tool-bar buttons.
extern ResTextMenu MenuFile;
extern ResTextMenu MenuFileRecent;
extern ResTextMenu MenuFileOpen;
extern ResTextMenu MenuFileOpenTip;
extern ResTextMenu MenuFileOpenNamedTip;
extern ResTextMenu MenuToolOpen;
extern ResTextMenu MenuToolOpenTip;
extern ResTextMenu MenuFileClose;
extern ResTextMenu MenuFileCloseTip;
extern ResTextMenu MenuFileCloseAll;
extern ResTextMenu MenuFileCloseAllTip;
extern ResTextMenu MenuFileNew;
extern ResTextMenu MenuFileNewTip;
extern ResTextMenu MenuFileSave;
extern ResTextMenu MenuFileSaveTip;
extern ResTextMenu MenuToolSave;
extern ResTextMenu MenuToolSaveTip;
extern ResTextMenu MenuFileSaveAs;
extern ResTextMenu MenuFileSaveAsTip;
extern ResTextMenu MenuFileSaveScope;
extern ResTextMenu MenuFileSaveScopeTip;
extern ResTextMenu MenuFileExit;
extern ResTextMenu MenuFileExitTip;
extern ResTextMenu MenuFileExitWindow;
extern ResTextMenu MenuFileExitWindowTip;
extern ResTextMenu MenuFilePrint;
extern ResTextMenu MenuFilePrintTip;
extern ResTextMenu MenuFilePageSetup;
extern ResTextMenu MenuFilePageSetupTip;
extern ResTextMenu MenuFilePreview;
extern ResTextMenu MenuFilePreviewTip;
extern ResTextMenu MenuEdit;
extern ResTextMenu MenuEditUndo;
extern ResTextMenu MenuEditUndoTip;
extern ResTextMenu MenuEditRedo;
extern ResTextMenu MenuEditRedoTip;
extern ResTextMenu MenuEditCut;
extern ResTextMenu MenuEditCutTip;
extern ResTextMenu MenuEditCopy;
extern ResTextMenu MenuEditCopyTip;
extern ResTextMenu MenuEditPaste;
extern ResTextMenu MenuEditPasteTip;
extern ResTextMenu MenuEditFind;
extern ResTextMenu MenuEditFindTip;
extern ResTextMenu MenuEditSelectAll;
extern ResTextMenu MenuEditSelectAllTip;
extern ResTextMenu MenuEditDelete;
extern ResTextMenu MenuEditDeleteTip;
extern ResTextMenu MenuEditReplace;
extern ResTextMenu MenuEditReplaceTip;
extern ResTextMenu MenuEditReplaceAll;
extern ResTextMenu MenuEditReplaceAllTip;
extern ResTextMenu MenuExtra;
extern ResTextMenu MenuExtraLanguage;
extern ResTextMenu MenuExtraLanguageTip;
extern ResTextMenu MenuExtraSettings;
extern ResTextMenu MenuExtraSettingsTip;
extern ResTextMenu MenuHelp;
extern ResTextMenu MenuHelpHelp;
extern ResTextMenu MenuHelpHelpTip;
extern ResTextMenu MenuToolHelp;
extern ResTextMenu MenuToolHelpTip;
extern ResTextMenu MenuHelpAbout;
extern ResTextMenu MenuHelpAboutTip;
extern ResTextMenu MenuHelpContents;
extern ResTextMenu MenuHelpContentsTip;
extern ResTextMenu MenuHelpIndex;
extern ResTextMenu MenuHelpIndexTip;
extern ResTextMenu MenuHelpSearch;
extern ResTextMenu MenuHelpSearchTip;
extern ResTextMenu MenuHelpCommands;
extern ResTextMenu MenuHelpCommandsTip;
extern ResTextMenu MenuHelpProcedures;
extern ResTextMenu MenuHelpProceduresTip;
extern ResTextMenu MenuHelpContext;
extern ResTextMenu MenuHelpContextTip;
extern ResTextMenu MenuHelpManuals;
extern ResTextMenu MenuHelpManualsTip;

// Errors for files and configuration entries.
extern ResTextError ErrorNoComPort;
extern ResTextError ErrorSystem;
// The text, and below it the system's error of the code ("System error
// #0000001CH - 'No space left on device'."); the text alone for code 0.
wxString WithSystemError(const wxString& text, int code);
extern ResTextError ErrorUnknown;
extern ResTextError ErrorFileNotFound;
extern ResTextError ErrorFileExists;
extern ResTextError ErrorFileCreate;
extern ResTextError ErrorFileOpen;
extern ResTextError ErrorFileRead;
extern ResTextError ErrorFileWrite;
extern ResTextError ErrorFileFormat;
extern ResTextError ErrorFileSize;
extern ResTextError ErrorFileType;
extern ResTextError ErrorFileHeader1;
extern ResTextError ErrorFileHeader2;
extern ResTextError ErrorFileNotAFile;
extern ResTextError ErrorFileNotADir;
extern ResTextError ErrorFileRemove;
extern ResTextError ErrorConfWrite;
extern ResTextError ErrorConfRead;
extern ResTextError ErrorConfValue;
extern ResTextError ErrorConfType;

// Asked before a save replaces a file under a name that the dialog did not ask about.
extern ResText QuestionFileReplace;
// Why a trace file is refused.
extern ResText ScopeFileDamaged;
extern ResText ScopeFileChannels;  // $1 channels, $2 the most
extern ResText ScopeFilePrecision; // $1 decimals, $2 the most
extern ResText ScopeFileSize;      // $1 records

// Limit texts of the edit controls, and the text that tells a broken language file.
extern ResText EditCtrlMinimum;
extern ResText EditCtrlMaximum;
extern ResText EditCtrlTolerable;
extern ResText EditCtrlMaxLen;
extern ResText ApplicationTest;

// Reading and writing language files.
extern ResTextError ReadLangErrorResource;
extern ResText LanguageFallback;  // "Language '$1' not found: English is used."
extern ResTextError ReadLangErrorResourceFormat;
extern ResTextError ReadLangErrorFileNotFound;
extern ResTextError ReadLangErrorFile;
extern ResTextError ReadLangErrorFields;
extern ResTextError ReadLangErrorTextEntry;
extern ResTextError ReadLangErrorDuplicateEntry;
extern ResTextError ReadLangErrorMissingEntry;
extern ResTextError ReadLangErrorFileFormat;
extern ResTextError ReadLangErrorFileIndex;
extern ResTextError ReadLangErrorFileUnknownKey;
extern ResTextError ReadLangErrorFileDupIndex;
extern ResTextError ReadLangErrorTextTooLong;
extern ResTextError ReadLangErrorFileTest;
extern ResTextError WriteLangErrorFileExists;
extern ResTextError WriteLangErrorFileOpen;
extern ResText WriteLangFileWritten;

// Filters and extensions of the file dialogs.
extern ResText FilterExcelAsciiCsv;
extern ResText FilterExcelUnicodeCsv;
extern ResText ExtensionExcelCsv;
extern ResText FilterCsv;
extern ResText ExtensionCsv;
extern ResText FilterTxt;
extern ResText ExtensionTxt;
extern ResText FilterXml;
extern ResText ExtensionXml;
extern ResText FilterPng;
extern ResText ExtensionPng;
extern ResText FilterBmp;
extern ResText ExtensionBmp;
extern ResText FilterJpg;
extern ResText ExtensionJpg;
extern ResText FilterTif;
extern ResText ExtensionTif;
extern ResText FilterGif;
extern ResText ExtensionGif;
extern ResText FilterAll;

// Element and attribute names of the XML form of property maps.
inline constexpr const wchar_t* XmlPropertyMap = L"property-map";
inline constexpr const wchar_t* XmlProperty = L"property";
inline constexpr const wchar_t* XmlKey = L"key";
inline constexpr const wchar_t* XmlType = L"type";
inline constexpr const wchar_t* XmlValue = L"value";
}
