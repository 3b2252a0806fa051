// The first family's device document, as its document template creates it:
// one class for a drive on a serial port (the "file name" is a port text), a
// device parameter file, and the built-in drive simulator (a parameter file
// whose name begins with "@SIMULATOR@"). It adds the toolkit's open, save and
// close behaviour for these sources; everything else is MovrixDocument's.
#pragma once
#include "movrix/movrixdocument.h"

class MovrixDeviceDocument : public MovrixDocument
{
public:
    // The base name that makes a parameter file the simulator's.
    static constexpr const wchar_t* SimulatorFilePrefix = L"@SIMULATOR@";

    MovrixDeviceDocument();
    // A simulation lets go of the simulator.
    ~MovrixDeviceDocument() override;

    // Writes the device parameter file. A document without a drive behind it
    // then holds its parameters as saved; a connected one keeps the marks of
    // the edits that have not reached the drive.
    bool OnSaveDocument(const wxString& path) override;
    // A port text connects to the drive; anything else is a device parameter
    // file, the simulator's one starting the simulator.
    bool OnOpenDocument(const wxString& path) override;
    // Asks before a ready document closes: for a drive on a port, whether to
    // write the changed parameters to it, then the file question; false
    // vetoes the close.
    bool OnSaveModified() override;
    // A document that closes asks its questions once: the toolkit asks again
    // for each of its views as they close after it.
    bool OnCloseDocument() override;
    bool IsDeviceDocument() override { return true; }

    // The base name of the path (no folder, no extension) begins with the
    // simulator prefix in any letter case.
    static bool IsSimulatorFile(const wxString& path);

private:
    // The rest of a simulator file's open: the simulated drive is connected and set up.
    void StartSimulation();
    // The three-button question on the changes for the drive; false vetoes the close.
    bool AskToWriteChanges();

    // The simulator counts this document among its users.
    bool m_simulatorStarted = false;
    bool m_closed = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MovrixDeviceDocument);
};
