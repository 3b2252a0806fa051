// Which parameters a downloaded parameter file writes into a drive: by the
// file's container tag, the user's access level and, for an update file, the
// level the file itself asks for.
#pragma once
#include <wx/arrstr.h>

#include <cstdint>
#include <vector>

namespace ParameterFileDownload
{
// The container tags in the order they are tested; a tag's index is its kind.
enum Kind
{
    MotorFile = 0,      // "*VM*"
    DeviceFile = 1,     // "*VX*"
    UpdateFile = 2,     // "*U2*"
    NubraxoFile = 3,    // "*VN*"
};
wxArrayString ContainerTags();

struct Selection
{
    uint8_t level = 0;               // parameters whose write level is at most this
    std::vector<uint32_t> classes;   // value classes collected, in this order
    int deviceWriteLevel = 0;        // the drive's password level for the write
    int family = 1;
    std::vector<uint32_t> removedIds;  // never written (the other series' parameters)
};

// updateFileLevel: the update file's own level ("pwl_user" of 0xF0001), -1
// when it has none. eSeries: a second-family file with the E-series extension.
// An update file never writes above the user's access level: the file cannot
// grant rights its reader does not hold.
Selection Select(Kind kind, int accessLevel, long updateFileLevel, bool eSeries);
// A second-family file of the E series: by the same rule by which a document
// opens it, so that a file is written with the series it was read as.
bool IsESeriesFile(Kind kind, const wxString& path);
}
