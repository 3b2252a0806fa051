/*
 * Builds a submenu from a list of manual files and later opens one of them. The position in the
 * list ties the two together, so the caller keeps the array unchanged between them.
 */
#include "frames/manualsmenu.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "frames/desktopopener.h"
#include "frames/programfiles.h"

#include <wx/filename.h>
#include <wx/menu.h>

void AppendManualsMenu(wxMenuBar* menuBar, wxArrayString& files, int manualsId, int firstId)
{
    files.clear();
    ListManualFiles(files);
    // Leaving before any menu is created keeps the bar free of an empty help menu.
    if (files.empty())
        return;
    auto* manuals = new wxMenu;
    for (size_t i = 0; i < files.size(); ++i)
    {
        // The file's name without its folders is label and help alike.
        const wxString name = wxFileName(files[i]).GetFullName();
        // The id carries the index: with firstId 100 the third file, index 2, gets id 102, and
        // OpenManual expects the 2.
        manuals->Append(firstId + static_cast<int>(i), name, name);
    }
    auto* help = new wxMenu;
    help->Append(manualsId, kqx::StdText::MenuHelpManuals.GetText(), manuals);
    menuBar->Append(help, kqx::StdText::MenuHelp.GetText());
}

namespace
{
kqx::ResTextError NoViewer("Application", "no manual viewer",
                           "No program to show the manual is installed. The manual is the file\n$1");
}

void OpenManual(const wxArrayString& files, int index)
{
    if (index < 0 || index >= static_cast<int>(files.size()))
        return;
    const wxString& file = files[static_cast<size_t>(index)];
    OpenOnDesktop(file, file, NoViewer);
}
