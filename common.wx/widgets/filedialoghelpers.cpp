#include "common.wx/widgets/filedialoghelpers.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace kqx
{
namespace
{
FileDialogResponder& FileDialogAnswerer()
{
    static FileDialogResponder responder;
    return responder;
}

wxString ShowFileDialog(wxWindow* parent, const wxString& caption, const wxString& defaultPath,
                        const wxString& wildcard, const wxString& key, const wxString& name, long style)
{
    wxString folder;
    wxString fileName;
    ReadFileDialogPath(parent, key, defaultPath, folder, fileName);
    wxFileDialog dialog(parent, caption, folder, fileName, BuildFileDialogWildcard(wildcard), style,
                        wxDefaultPosition, wxDefaultSize, name);
    wxString path;
    if (RunFileDialog(dialog, path) != wxID_OK)
        return wxString();
    if (parent && !key.empty())
        WriteWindowConfigString(parent, key, wxFileName(path).GetPath());
    return path;
}

// A name saved without an extension takes the first one of the chosen file
// type, so that the file opens again as that type; a type of all files adds
// none. The dialog asked about replacing the name as typed only: a file that
// the name with the extension would replace is asked about here. False when
// the user keeps that file.
bool AddChosenExtension(const wxFileDialog& dialog, wxString& path)
{
    if (!dialog.HasFlag(wxFD_SAVE))
        return true;
    wxArrayString descriptions;
    wxArrayString patterns;
    const int types = wxParseCommonDialogsFilter(dialog.GetWildcard(), descriptions, patterns);
    const int type = dialog.GetFilterIndex();
    if (type < 0 || type >= types)
        return true;
    const wxString extended = WithTypeExtension(path, patterns[type]);
    if (extended == path)
        return true;
    if (dialog.HasFlag(wxFD_OVERWRITE_PROMPT) && wxFileExists(extended)
        && ShowMessageBox(dialog.GetParent(), StdText::QuestionFileReplace.Format1(extended), dialog.GetMessage(),
                          MsgYes | MsgNo | MsgIconQuestion)
               != wxID_YES)
        return false;
    path = extended;
    return true;
}
}

namespace
{
// An ending that a file type could have. A name ending in a date
// ("16.12.2026") or a version ("v1.2") ends in digits only after its last
// dot, and an ending with a blank ("run 3. try") is a part of the name.
bool IsTypeExtension(const wxString& ending)
{
    return !ending.empty() && ending.find_first_not_of("0123456789") != wxString::npos &&
           ending.find_first_of(" \t") == wxString::npos;
}
}

wxString WithTypeExtension(const wxString& path, const wxString& patterns)
{
    const wxString first = wxString(patterns.BeforeFirst(';')).Trim().Trim(false);
    if (!first.StartsWith("*."))
        return path;
    const wxString extension = first.Mid(2);
    if (extension.empty() || extension.find_first_of("*?") != wxString::npos)
        return path;
    const wxFileName file(path);
    if (file.HasExt() && IsTypeExtension(file.GetExt()))
        return path;
    wxString name = path;
    if (name.EndsWith("."))
        name.RemoveLast();
    return name + "." + extension;
}

int RunFileDialog(wxFileDialog& dialog, wxString& path)
{
    int answer = wxID_CANCEL;
    if (const FileDialogResponder& responder = FileDialogAnswerer())
        answer = responder(dialog, path);
    else
    {
        answer = dialog.ShowModal();
        path = answer == wxID_OK ? dialog.GetPath() : wxString();
    }
    if (answer == wxID_OK && !AddChosenExtension(dialog, path))
    {
        path.clear();
        answer = wxID_CANCEL;
    }
    return answer;
}

FileDialogResponder SetFileDialogResponder(FileDialogResponder responder)
{
    FileDialogResponder previous = std::move(FileDialogAnswerer());
    FileDialogAnswerer() = std::move(responder);
    return previous;
}

wxString BuildFileDialogWildcard(const wxString& wildcard)
{
    if (!wildcard.empty())
        return wildcard;
    // The all-files entry: description (*.*)|*.*
    return StdText::FilterAll.GetText() + " (*.*)|*.*";
}

void ReadFileDialogPath(wxWindow* parent, const wxString& key, const wxString& defaultPath, wxString& folder,
                        wxString& fileName)
{
    folder.clear();
    if (parent && !key.empty() && !ReadWindowConfigString(parent, key, folder))
        folder.clear();
    if (!folder.empty())
        fileName = wxFileName(defaultPath).GetFullName();
    else
        fileName = defaultPath;
}

wxString ShowOpenFileDialog(wxWindow* parent, const wxString& caption, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& key, const wxString& name)
{
    return ShowFileDialog(parent, caption.empty() ? StdText::MessageOpen.GetText() : caption, defaultPath,
                          wildcard, key, name, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

wxString ShowSaveFileDialog(wxWindow* parent, const wxString& caption, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& key, const wxString& name)
{
    return ShowFileDialog(parent, caption.empty() ? StdText::MessageSave.GetText() : caption, defaultPath,
                          wildcard, key, name, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

wxString ShowSaveAsFileDialog(wxWindow* parent, const wxString& caption, const wxString& defaultPath,
                              const wxString& wildcard, const wxString& key, const wxString& name)
{
    return ShowSaveFileDialog(parent, caption.empty() ? StdText::MessageSaveAs.GetText() : caption, defaultPath,
                              wildcard, key, name);
}
}
