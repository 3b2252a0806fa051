#include "common.wx/widgets/filedialoghelpers.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowconfig.h"

#include <wx/filedlg.h>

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
    wxString chosenFolder;
    if (const FileDialogResponder& responder = FileDialogAnswerer())
    {
        if (responder(dialog, path) != wxID_OK)
            return wxString();
        chosenFolder = wxFileName(path).GetPath();
    }
    else
    {
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        path = dialog.GetPath();
        chosenFolder = dialog.GetDirectory();
    }
    if (parent && !key.empty())
        WriteWindowConfigString(parent, key, chosenFolder);
    return path;
}
}

int RunFileDialog(wxFileDialog& dialog, wxString& path)
{
    if (const FileDialogResponder& responder = FileDialogAnswerer())
        return responder(dialog, path);
    const int answer = dialog.ShowModal();
    path = answer == wxID_OK ? dialog.GetPath() : wxString();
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
