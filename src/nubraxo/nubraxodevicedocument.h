// The second family's device document, as its document templates create it:
// one class for a drive on a serial port (the "file name" is a port text) and
// for a parameter file of either series. A file's series is told by its
// extension alone: the brand's "FileExtension3" (compared exactly) is the E
// series, any other the standard series. It adds the toolkit's open, save and
// close behaviour; everything else is NubraxoDocument's.
#pragma once
#include "nubraxo/nubraxodocument.h"

class kqxEncodedFile;

class NubraxoDeviceDocument : public NubraxoDocument
{
public:
    NubraxoDeviceDocument() = default;

    // Writes the "*VN*" parameter file. A document without a drive behind it
    // then holds its parameters as saved; a connected one keeps the marks of
    // the edits that have not reached the drive.
    bool OnSaveDocument(const wxString& path) override;
    // A "serial.drivesupport" port text connects to the drive; anything else
    // is a parameter file. A file that cannot be read leaves the document as
    // it was.
    bool OnOpenDocument(const wxString& path) override;
    // Asks before an online document closes: whether to write the changed
    // parameters to the drive, then the file question; then manual control
    // ends. False vetoes the close.
    bool OnSaveModified() override;
    bool IsDeviceDocument() override { return true; }

    // The path's extension equals the brand's "FileExtension3".
    static bool IsESeriesFile(const wxString& path);

private:
    bool AskToWriteChanges();

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(NubraxoDeviceDocument);
};
