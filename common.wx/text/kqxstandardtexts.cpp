/*
 * Builds the library's shared text objects as namespace-scope variables with their default English
 * wording, and joins one of them to a caller's message in WithSystemError. An object gets a
 * domain, a key and the text; buttons get only a domain and a label. Type, domain and key identify
 * an entry in the language files, so changing one of them cuts the entry off from existing
 * translations, while the variable's name plays no part there. Marks such as $1 and $2 stand for
 * values filled in at use. Initializers of static objects in other source files cannot count on
 * these objects being built already.
 */
#include "common.wx/text/kqxstandardtexts.h"

#include "common.wx/text/texthelpers.h"

// Declaration order is registration order, which the language-file export keeps.
namespace kqx::StdText
{
// Language selection and the command line.
ResText CommandLineError("CommandLine", "Error", "Error: ");
// The domain groups the texts of one user of the library, so short keys such as "Message" and
// "Title" need to be unique only within it.
ResText LanguageSelectMessage("LanguageSelectDlg", "Message", "Available languages:");
ResText LanguageSelectTitle("LanguageSelectDlg", "Title", "Select language");

// Labels of the standard buttons.
ResTextButton ButtonOk("Application", "&Ok");
// No separate key is passed for a button, so within this domain the label alone tells one button
// from another. The ampersand marks the next letter as the mnemonic.
ResTextButton ButtonCancel("Application", "&Cancel");
ResTextButton ButtonApply("Application", "&Apply");
ResTextButton ButtonYes("Application", "&Yes");
ResTextButton ButtonNo("Application", "&No");
ResTextButton ButtonYesToAll("Application", "&Yes to All");
ResTextButton ButtonNoToAll("Application", "&No to All");
ResTextButton ButtonAbort("Application", "&Abort");
ResTextButton ButtonRetry("Application", "&Retry");
ResTextButton ButtonIgnore("Application", "&Ignore");
ResTextButton ButtonClose("Application", "&Close");
ResTextButton ButtonNext("Application", "&Next");
ResTextButton ButtonBack("Application", "&Back");
ResTextButton ButtonFinish("Application", "&Finish");
ResTextButton ButtonContinue("Application", "&Continue");
ResTextButton ButtonUndo("Application", "&Undo");
ResTextButton ButtonSave("Application", "&Save");

// Dialog titles and captions of the file dialogs.
ResText TitleWarning("Application", "dlgtitle.warning", "Warning");
// The "dlgtitle." part of the key keeps the titles apart from other entries of this domain that
// are also about warnings or errors.
ResText TitleNotification("Application", "dlgtitle.notification", "Notification");
ResText TitleError("Application", "dlgtitle.error", "Error");
// The wording equals that of MenuFileOpenTip, but type and key differ, so the dialog caption and
// the menu help can be translated separately.
ResText MessageOpen("Application", "message.open", "Open file");
ResText MessageSave("Application", "message.save", "Save file");
ResText MessageSaveAs("Application", "message.saveAs", "Save as");

// Standard menus.
ResTextMenu MenuFile("Application", "file", "&File");
// The key is "file.file", although the label speaks of recent files. Language files are matched by
// the key, so it has to stay as it is.
ResTextMenu MenuFileRecent("Application", "file.file", "Recent &Files");
// In a wxWidgets menu label the part after the tab is the accelerator. A translation that drops
// "\tCTRL+O" also drops the shortcut.
ResTextMenu MenuFileOpen("Application", "file.open", "&Open\tCTRL+O");
// A help text has the key of its item with "help " in front: "file.open" becomes "help file.open".
// Keep the pair in step when adding an item.
ResTextMenu MenuFileOpenTip("Application", "help file.open", "Open file");
// The trailing underscore keeps this key apart from "help file.open"; without it two entries would
// share type, domain and key. $1 takes the file name.
ResTextMenu MenuFileOpenNamedTip("Application", "help file.open_", "Open file '$1'");
// Tool-bar labels have neither an ampersand nor an accelerator part; the shortcut comes from the
// menu item's label.
ResTextMenu MenuToolOpen("Application", "tool.open", "Open");
ResTextMenu MenuToolOpenTip("Application", "help tool.open", "Open file");
ResTextMenu MenuFileClose("Application", "file.close", "&Close");
ResTextMenu MenuFileCloseTip("Application", "help file.close", "Close file");
// Keys may contain spaces, as in "file.close all", so a key must not be cut at the first blank.
ResTextMenu MenuFileCloseAll("Application", "file.close all", "Close &All");
ResTextMenu MenuFileCloseAllTip("Application", "help file.close all", "Close all files");
ResTextMenu MenuFileNew("Application", "file.new", "&New\tCTRL+N");
ResTextMenu MenuFileNewTip("Application", "help file.new", "Create new file");
ResTextMenu MenuFileSave("Application", "file.save", "&Save\tCTRL+S");
ResTextMenu MenuFileSaveTip("Application", "help file.save", "Save file");
ResTextMenu MenuToolSave("Application", "tool.save", "Save");
ResTextMenu MenuToolSaveTip("Application", "help tool.save", "Save file");
ResTextMenu MenuFileSaveAs("Application", "file.save as", "Save &As");
ResTextMenu MenuFileSaveAsTip("Application", "help file.save as", "Save file as");
ResTextMenu MenuFileSaveScope("Application", "file.save oscilloscope data", "Save &oscilloscope data");
ResTextMenu MenuFileSaveScopeTip("Application", "help file.save oscilloscope data", "Save oscilloscope data.");
ResTextMenu MenuFileExit("Application", "file.exit", "E&xit");
ResTextMenu MenuFileExitTip("Application", "help file.exit", "Exit program");
// Same label as MenuFileExit under a key of its own, so that leaving the program and closing one
// window can have different translations and help texts.
ResTextMenu MenuFileExitWindow("Application", "file.exit(window)", "E&xit");
ResTextMenu MenuFileExitWindowTip("Application", "help file.exit(window)", "Exit and close window");
ResTextMenu MenuFilePrint("Application", "file.print", "&Print\tCTRL+P");
ResTextMenu MenuFilePrintTip("Application", "help file.print", "Print file");
// The mnemonic is u, which keeps it apart from the P of MenuFilePrint and the v of
// MenuFilePreview.
ResTextMenu MenuFilePageSetup("Application", "file.page setup", "Page Set&up");
ResTextMenu MenuFilePageSetupTip("Application", "help file.page setup", "Page setup.");
ResTextMenu MenuFilePreview("Application", "file.preview", "Print Pre&view");
ResTextMenu MenuFilePreviewTip("Application", "help file.preview", "Show print preview");
ResTextMenu MenuEdit("Application", "edit", "&Edit");
ResTextMenu MenuEditUndo("Application", "edit.undo", "&Undo\tCTRL+Z");
ResTextMenu MenuEditUndoTip("Application", "help edit.undo", "Undo the previous edit operation");
// This label has no tab part, so unlike Undo it brings no shortcut with it.
ResTextMenu MenuEditRedo("Application", "edit.redo", "&Redo");
ResTextMenu MenuEditRedoTip("Application", "help edit.redo", "Reverse the last undo operation");
ResTextMenu MenuEditCut("Application", "edit.cut", "&Cut\tCTRL+X");
ResTextMenu MenuEditCutTip("Application", "help edit.cut", "Copy the selection to the clipboard and remove it");
// The mnemonic is o, because C already belongs to MenuEditCut in the same menu.
ResTextMenu MenuEditCopy("Application", "edit.copy", "C&opy\tCTRL+C");
ResTextMenu MenuEditCopyTip("Application", "help edit.copy", "Copy the selection to the clipboard");
ResTextMenu MenuEditPaste("Application", "edit.paste", "&Paste\tCTRL+V");
ResTextMenu MenuEditPasteTip("Application", "help edit.paste", "Paste from the clipboard");
ResTextMenu MenuEditFind("Application", "edit.find", "&Find\tCTRL+F");
ResTextMenu MenuEditFindTip("Application", "help edit.find", "Find text in the current document");
// This key is written "selectall" in one word, whereas "edit.replace all" has a space. Copy keys
// exactly instead of deriving them from the label.
ResTextMenu MenuEditSelectAll("Application", "edit.selectall", "Select &All\tCTRL+A");
ResTextMenu MenuEditSelectAllTip("Application", "help edit.selectall", "Select all");
ResTextMenu MenuEditDelete("Application", "edit.delete", "&Delete");
ResTextMenu MenuEditDeleteTip("Application", "help edit.delete", "Delete the selection in the current document");
ResTextMenu MenuEditReplace("Application", "edit.replace", "&Replace\tCTRL+H");
ResTextMenu MenuEditReplaceTip("Application", "help edit.replace", "Replace text in the current document");
ResTextMenu MenuEditReplaceAll("Application", "edit.replace all", "&Replace All");
ResTextMenu MenuEditReplaceAllTip("Application", "help edit.replace all", "Replace all");
ResTextMenu MenuExtra("Application", "extra", "&Extra");
ResTextMenu MenuExtraLanguage("Application", "extra.language", "&Language");
ResTextMenu MenuExtraLanguageTip("Application", "help extra.language", "Select Language");
// Key and label need not agree: the key says "global settings", the label only "Settings".
ResTextMenu MenuExtraSettings("Application", "extra.global settings", "&Settings");
ResTextMenu MenuExtraSettingsTip("Application", "help extra.global settings", "Edit global settings");
ResTextMenu MenuHelp("Application", "help", "&Help");
ResTextMenu MenuHelpHelp("Application", "help.help", "&Help");
// The first "help" with its space is the prefix of help texts, the second the menu and the third
// the item.
ResTextMenu MenuHelpHelpTip("Application", "help help.help", "Open application help");
ResTextMenu MenuToolHelp("Application", "tool.help", "Help");
ResTextMenu MenuToolHelpTip("Application", "help tool.help", "Open help");
// The label holds a placeholder, so it must be formatted before it goes into a menu: with "Demo"
// for $1 it reads "&About Demo". The help text below has none.
ResTextMenu MenuHelpAbout("Application", "help.about", "&About $1");
ResTextMenu MenuHelpAboutTip("Application", "help help.about", "About this application");
ResTextMenu MenuHelpContents("Application", "help.contents", "&Contents");
ResTextMenu MenuHelpContentsTip("Application", "help help.contents", "Contents");
ResTextMenu MenuHelpIndex("Application", "help.index", "&Index");
ResTextMenu MenuHelpIndexTip("Application", "help help.index", "Index");
ResTextMenu MenuHelpSearch("Application", "help.search", "&Search");
ResTextMenu MenuHelpSearchTip("Application", "help help.search", "Search");
ResTextMenu MenuHelpCommands("Application", "help.commands", "&Commands");
ResTextMenu MenuHelpCommandsTip("Application", "help help.commands", "Commands");
ResTextMenu MenuHelpProcedures("Application", "help.procedures", "&Procedures");
ResTextMenu MenuHelpProceduresTip("Application", "help help.procedures", "Procedures");
ResTextMenu MenuHelpContext("Application", "help.context", "&Context");
ResTextMenu MenuHelpContextTip("Application", "help help.context", "Context");
ResTextMenu MenuHelpManuals("Application", "help.manuals", "&Manuals");
ResTextMenu MenuHelpManualsTip("Application", "help help.manuals", "manuals");

// Errors for files and configuration entries.
ResTextError ErrorNoComPort("Application", "error.nocomport", "No serial port available!");
// $1 is the code and $2 the system's description. The "#" stands here, while the eight digits and
// the closing "H" come from WithSystemError.
ResTextError ErrorSystem("Application", "error.system", "System error #$1 - '$2'.");
ResTextError ErrorUnknown("Application", "error.unknown", "Internal error.");
// The number is part of the text, so a translation has to carry it along. E10200 to E10217 run
// through the following errors without a gap, in declaration order.
ResTextError ErrorFileNotFound("Application", "error.file.notfound", "E10200 File '$1' not found!");
ResTextError ErrorFileExists("Application", "error.file.exists", "E10201 File '$1' already exists!");
ResTextError ErrorFileCreate("Application", "error.file.create", "E10202 Unable to create file '$1'!");
ResTextError ErrorFileOpen("Application", "error.file.open", "E10203 Unable to open file '$1'!");
ResTextError ErrorFileRead("Application", "error.file.read", "E10204 Unable to read from file '$1'!");
ResTextError ErrorFileWrite("Application", "error.file.write", "E10205 Unable to write to file '$1'!");
ResTextError ErrorFileFormat("Application", "error.file.format", "E10206 Invalid format. File = '$1'!");
ResTextError ErrorFileSize("Application", "error.file.size", "E10207 Invalid size. File = '$1'!");
ResTextError ErrorFileType("Application", "error.file.type", "E10208 Invalid type. File = '$1'!");
// This text and the next differ only in key and number. E10209 or E10210 is what tells the user's
// report of one header error from the other.
ResTextError ErrorFileHeader1("Application", "error.file.header1", "E10209 Invalid file header. File = '$1'!");
ResTextError ErrorFileHeader2("Application", "error.file.header2", "E10210 Invalid file header. File = '$1'!");
// Counterpart of ErrorFileNotADir: here a file was expected and something else was found, there a
// directory was expected.
ResTextError ErrorFileNotAFile("Application", "error.file.notafile", "E10211 Incorrect file system object. '$1' is not a file!");
ResTextError ErrorFileNotADir("Application", "error.file.notadir", "E10212 Incorrect file system object. '$1' is not a directory!");
ResTextError ErrorFileRemove("Application", "error.file.remove", "E10213 Unable to remove file '$1'!");
ResTextError ErrorConfWrite("Application", "error.conf.write", "E10214 Unable to write configuration entry '$1'.");
ResTextError ErrorConfRead("Application", "error.conf.read", "E10215 Unable to read configuration entry '$1'.");
// $2 is the offending value here, but the expected type in ErrorConfType, so the two texts cannot
// be swapped without changing the arguments.
ResTextError ErrorConfValue("Application", "error.conf.value", "E10216 Incorrect value of configuration entry '$1'. Value = '$2'.");
ResTextError ErrorConfType("Application", "error.conf.type", "E10217 Incorrect type of configuration entry '$1'. '$2' expected.");

// Asked before a save replaces a file under a name that the dialog did not ask about.
ResText QuestionFileReplace("Application", "question.file.replace", "File '$1' already exists.\nDo you want to replace it?");
// Why a trace file is refused, on the line after its name.
ResText ScopeFileDamaged("Application", "scopefile.damaged", "The trace's data is damaged or incomplete.");
// The count found comes first and the limit second: 12 and 8 give "The trace has 12 channels: at
// most 8 can be shown."
ResText ScopeFileChannels("Application", "scopefile.channels", "The trace has $1 channels: at most $2 can be shown.");
// Same argument order as ScopeFileChannels, the trace's own figure before the limit.
ResText ScopeFilePrecision("Application", "scopefile.precision",
                           "A channel has a precision of $1 decimals: at most $2 can be shown.");
// Takes only the declared record count; unlike the two texts above it names no limit.
ResText ScopeFileSize("Application", "scopefile.size", "The trace declares room for $1 records: more than can be held.");

// Limit texts of the edit controls, and the text that tells a broken language file.
ResText EditCtrlMinimum("EditCtrl", "Minimum", "Min value = $1");
// The limit texts take the limit as $1, already turned into text in the form the user should read.
ResText EditCtrlMaximum("EditCtrl", "Maximum", "Max value = $1");
ResText EditCtrlTolerable("EditCtrl", "Tolerable", "Tolerable value = $1");
ResText EditCtrlMaxLen("EditCtrl", "MaxLen", "Max length = $1 characters");
// The comma, full stop and semicolon belong to the text. Since it serves to tell a broken language
// file, its characters should not be tidied up.
ResText ApplicationTest("Application", "Test", "test,.;");

// Reading and writing language files.
ResText LanguageFallback("ReadLanguageFile", "Fallback", "Language '$1' not found: English is used.");
// $1 is the file extension without its dot, which the text supplies in '*.$1', and $2 is the
// language.
ResTextError ReadLangErrorResource("ReadLanguageFile", "ErrorResource", "E10100 No language file '*.$1' for language '$2' found!");
ResTextError ReadLangErrorResourceFormat("ReadLanguageFile", "ErrorResourceFormat", "E10101 Resource description invalid: '$1'!");
ResTextError ReadLangErrorFileNotFound("ReadLanguageFile", "ErrorFileNotFound", "E10102 File '$1' not found!");
// A heading without a number of its own; the closing line break lets the single errors follow on
// lines below it.
ResTextError ReadLangErrorFile("ReadLanguageFile", "ErrorFile", "Errors in file '$1':\n");
ResTextError ReadLangErrorFields("ReadLanguageFile", "ErrorFields", "E10103 Format error in line $1: too few fields!");
// The line number takes $1, which moves type, domain and key to $2, $3 and $4.
ResTextError ReadLangErrorTextEntry("ReadLanguageFile", "ErrorTextEntry", "E10104 Line $1: unknown text entry type='$2', domain='$3', key='$4'!");
// Numbers do not follow declaration order here: E10107 stands before E10105. E10100 to E10114 are
// all taken by the reading and writing errors, so look through both groups before choosing a new
// one.
ResTextError ReadLangErrorDuplicateEntry("ReadLanguageFile", "ErrorDuplicateEntry", "E10107 Line $1: duplicate text entry type='$2', domain='$3', key='$4'!");
// A missing entry has no line to point to, so type, domain and key are $1 to $3, one place earlier
// than in the two errors above.
ResTextError ReadLangErrorMissingEntry("ReadLanguageFile", "ErrorMissingEntry", "E10105 Missing entry type='$1', domain='$2', key='$3'!");
ResTextError ReadLangErrorFileFormat("ReadLanguageFile", "ErrorFileFormat", "E10106 Format error in line $1: invalid format!");
ResTextError ReadLangErrorFileIndex("ReadLanguageFile", "ErrorFileIndex", "E10108 Format error in line $1: wrong index '$2'!");
ResTextError ReadLangErrorFileUnknownKey("ReadLanguageFile", "ErrorFileUnknownKey", "E10109 Format error in line $1: unknown key '$2'!");
ResTextError ReadLangErrorFileDupIndex("ReadLanguageFile", "ErrorFileDupIndex", "E10110 Format error in line $1: duplicate index!");
// Here $2 is the key and $3 the index, whereas ReadLangErrorFileIndex has the index as $2.
ResTextError ReadLangErrorTextTooLong("ReadLanguageFile", "ErrorTextTooLong", "E10113 Line $1: text too long: key='$2', index '$3'!");
// Has no placeholder, so it can tell neither the line nor the entry concerned.
ResTextError ReadLangErrorFileTest("ReadLanguageFile", "ErrorFileTest", "E10114 Format error!");
// Worded like ErrorFileExists but numbered E10111 instead of E10201, which shows that the language
// export reported it.
ResTextError WriteLangErrorFileExists("WriteLanguageFile", "ErrorFileExists", "E10111 File '$1' already exists!");
ResTextError WriteLangErrorFileOpen("WriteLanguageFile", "ErrorFileOpen", "E10112 Can not open file '$1'!");
// Reports success, hence a plain ResText without an error number.
ResText WriteLangFileWritten("WriteLanguageFile", "FileWritten", "Text resources written to file '$1'.");

// Filters and extensions of the file dialogs.
ResText FilterExcelAsciiCsv("Application", "fileexcelasciicsv.filter", "Excel CSV (; separated) files");
// The two Excel filters differ in the separator that they announce, semicolon or tab, not in the
// file extension.
ResText FilterExcelUnicodeCsv("Application", "fileexcelunicodecsv.filter", "Excel CSV (Tab separated) files");
// One extension entry for both Excel filters above.
ResText ExtensionExcelCsv("Application", "fileexcelcsv.extension", "csv");
ResText FilterCsv("Application", "filecsv.filter", "CSV text files");
// Extensions have neither dot nor wildcard, so a wxFileDialog pattern such as "*.csv" has to be
// put together around them.
ResText ExtensionCsv("Application", "filecsv.extension", "csv");
ResText FilterTxt("Application", "filetxt.filter", "Text files");
ResText ExtensionTxt("Application", "filetxt.extension", "txt");
ResText FilterXml("Application", "filexml.filter", "XML EXtensible Markup Language files");
ResText ExtensionXml("Application", "filexml.extension", "xml");
ResText FilterPng("Application", "filepng.filter", "PNG Portale network graphics files");
ResText ExtensionPng("Application", "filepng.extension", "png");
ResText FilterBmp("Application", "filebmp.filter", "BMP Windows bitmap files");
ResText ExtensionBmp("Application", "filebmp.extension", "bmp");
ResText FilterJpg("Application", "filejpg.filter", "JPG files");
ResText ExtensionJpg("Application", "filejpg.extension", "jpg");
ResText FilterTif("Application", "filetif.filter", "Tagged image file format files");
ResText ExtensionTif("Application", "filetif.extension", "tif");
ResText FilterGif("Application", "filegif.filter", "GIF files");
ResText ExtensionGif("Application", "filegif.extension", "gif");
// The only filter without an extension entry; its pattern has to come from the code that uses it.
ResText FilterAll("Application", "fileall.filter", "All files");

// Puts the system's description of an error code below the caller's message. With "Save failed"
// and code 28 the second line starts "System error #0000001CH", since 28 is 1C in hexadecimal.
wxString WithSystemError(const wxString& text, int code)
{
    // Code 0 stands for no system error, so the text comes back unchanged, even when it is empty.
    if (code == 0)
        return text;
    // The line break is added only after a non-empty text, so an error line on its own does not
    // start with a blank line. %X expects an unsigned value, hence the cast; with 32-bit integers,
    // code -1 prints as FFFFFFFFH.
    return (text.empty() ? text : text + "\n") +
           ErrorSystem.Format2(wxString::Format("%08XH", static_cast<unsigned>(code)), kq::SystemErrorText(code));
}
}
