// The toolkit's file dialog for opening, saving and saving under a new name,
// with a caption from the language texts, a wildcard that falls back to all
// files, and the last folder remembered per parent window and per key the
// caller gives (in the window's configuration group).
#pragma once
#include <wx/string.h>

#include <functional>

class wxFileDialog;
class wxWindow;

namespace kqx
{
// The given wildcard, or the all-files entry when it is empty.
wxString BuildFileDialogWildcard(const wxString& wildcard);
// The remembered folder of the key (empty without parent, key or stored
// folder) and the file name to preset: the name part of the default path when
// there is a folder, else the whole default path.
void ReadFileDialogPath(wxWindow* parent, const wxString& key, const wxString& defaultPath, wxString& folder,
                        wxString& fileName);
// The chosen path, empty when cancelled. An empty caption takes the kind's
// language text; the folder of a confirmed dialog is remembered under the key.
wxString ShowOpenFileDialog(wxWindow* parent, const wxString& caption, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& key, const wxString& name);
wxString ShowSaveFileDialog(wxWindow* parent, const wxString& caption, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& key, const wxString& name);
// Tests answer the file dialogs in place of a user: a responder gets each
// dialog ready to be shown and returns its answer (wxID_OK or wxID_CANCEL)
// and the chosen path instead of showing it. Returns the previous responder;
// an empty one restores the dialog.
using FileDialogResponder = std::function<int(wxFileDialog&, wxString& chosenPath)>;
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);
// Shows a dialog the caller built (or hands it to the responder); the answer,
// and the chosen path when it is wxID_OK. The dialog's filter index tells the
// kind. A save dialog's name without an extension gets the chosen kind's.
int RunFileDialog(wxFileDialog& dialog, wxString& path);
// The path as a file of the type whose patterns are given ("*.mxs;*.MXS") is
// saved: a name that ends in an extension keeps it, else it gets the first
// pattern's extension; a pattern of all files adds none.
wxString WithTypeExtension(const wxString& path, const wxString& patterns);

wxString ShowSaveAsFileDialog(wxWindow* parent, const wxString& caption, const wxString& defaultPath,
                              const wxString& wildcard, const wxString& key, const wxString& name);
}
