// The batch steps that the command line names, filled once at start-up and
// run by the main frame's batch job at its first idle time.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class BatchJobRecord
{
public:
    // True when no step is named: no reset, no texts, no files to download.
    bool IsEmpty() const;

    bool resetError = false;      // switch "r"
    wxString mmiLanguage;         // option "m"
    wxString exportTarget;        // option "x"
    wxString firmwareUpdate;      // option "u"
    wxString eolFile;             // option "e"
    wxArrayString downloadFiles;  // the parameters, with the switch "d"
};
