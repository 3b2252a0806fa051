// The "Help" menu of the document frames: the manuals found beside the program,
// each labelled with its file name.
#pragma once
#include <wx/arrstr.h>

class wxMenuBar;

// Lists the manuals into files and, when there is any, appends the help menu
// with their submenu (id manualsId; the manuals from firstId on, in the order
// of files). The frame binds the manuals' ids itself.
void AppendManualsMenu(wxMenuBar* menuBar, wxArrayString& files, int manualsId, int firstId);
// Opens manual index of the files with the desktop's viewer; nothing for an
// index outside them. Without a viewer a box says so and names the file.
void OpenManual(const wxArrayString& files, int index);
