/*
 * Runs one update from start to end: check the file, pause the document's communication, find the
 * port, show the dialog. The file is checked first, so a bad one never interrupts the
 * communication. The line count from that check gives the dialog its total.
 */
#include "parameters/firmwareupdate.h"

#include "core/applicationaccesslevel.h"
#include "common.wx/ui/errorlog.h"
#include "parameters/firmwareupdatedialog.h"
#include "parameters/firmwareupdatetexts.h"
#include "parameters/srecordfile.h"

namespace
{
const int DeveloperLevel = 5;
}

int RunFirmwareUpdate(wxWindow* frame, InverterDocument* document, const wxString& filePath,
                      const CommunicationPauseGuard::PortSelection& selectPort)
{
    unsigned lines = 0;
    if (!CheckSRecordFile(filePath, lines))
    {
        LogError(frame, FirmwareUpdateText::NotAnSRecordFile.Format1(filePath));
        return FirmwareUpdateProcedure::NotWritten;
    }
    CommunicationPauseGuard pause(document);
    const wxString portText = pause.GetPortText(frame, selectPort);
    if (portText.empty())
        return FirmwareUpdateProcedure::NotWritten;
    // Declared after the pause guard and so destroyed before it: the dialog is gone by the time
    // the pause ends.
    FirmwareUpdateDialog dialog(frame, portText, filePath, GetApplicationAccessLevel() != DeveloperLevel);
    dialog.SetTotalLines(lines);
    if (frame)
        frame->Disable();
    const int result = dialog.ShowModal();
    if (frame)
        frame->Enable();
    return result;
}
