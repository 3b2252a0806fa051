// The firmware update as the main frame's menu command and the batch job's
// update step run it: the pre-check of the file, the pause of the document's
// own communication, the port, and the update dialog.
#pragma once
#include "core/communicationpauseguard.h"

#include <wx/string.h>

class InverterDocument;
class wxWindow;

// 5100 when the firmware was written, else 5101. A file that fails the
// pre-check is reported ("E121") and ends it at once. The port is the
// connected document's, else the one that selectPort gives (5101 when it
// gives none); the document (may be null) stays paused for the whole run and
// the frame disabled while the dialog runs. Every record is read back and
// compared unless the access level is 5.
int RunFirmwareUpdate(wxWindow* frame, InverterDocument* document, const wxString& filePath,
                      const CommunicationPauseGuard::PortSelection& selectPort);
