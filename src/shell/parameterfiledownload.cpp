/*
 * Works out what a parameter download may write, from the kind of file and the levels involved. A
 * tag's index in ContainerTags is the Kind that Select takes, and Select fills a Selection whose
 * untouched fields keep their defaults, such as family 1.
 */
#include "shell/parameterfiledownload.h"

#include "core/familyrules.h"
#include "nubraxo/nubraxodevicedocument.h"

#include <algorithm>

namespace ParameterFileDownload
{
wxArrayString ContainerTags()
{
    wxArrayString tags;
    // The order must match Kind, as the index is the link between them.
    for (const char* tag : {"*VM*", "*VX*", "*U2*", "*VN*"})
        tags.Add(tag);
    return tags;
}

namespace
{
uint8_t ClampLevel(long level)
{
    return static_cast<uint8_t>(std::clamp<long>(level, 0, 255));
}
}

Selection Select(Kind kind, int accessLevel, long updateFileLevel, bool eSeries)
{
    Selection selection;
    switch (kind)
    {
    case MotorFile:
        selection.level = 3;
        selection.classes = {2, 24, 25};
        selection.deviceWriteLevel = 1;
        break;
    case DeviceFile:
        selection.level = ClampLevel(accessLevel);
        selection.classes = {2, 24, 25};
        break;
    case UpdateFile:
    {
        // A negative level counts as 5 and the lower of file and user level wins: none with user 3
        // gives 3, file 1 with user 3 gives 1.
        const long fileLevel = updateFileLevel < 0 ? 5 : std::min<long>(updateFileLevel, 255);
        selection.level = ClampLevel(std::min<long>(fileLevel, accessLevel));
        selection.classes = {2, 14, 24, 25};
        selection.deviceWriteLevel = AccessLevelToPasswordLevel(selection.level);
        break;
    }
    case NubraxoFile:
        selection.level = ClampLevel(accessLevel);
        selection.classes = {2};
        selection.family = 2;
        selection.removedIds = eSeries ? std::vector<uint32_t>{0x20072, 0x200F0, 0x20276}
                                       : std::vector<uint32_t>{0x2000E, 0x20025};
        break;
    }
    return selection;
}

bool IsESeriesFile(Kind kind, const wxString& path)
{
    return kind == NubraxoFile && NubraxoDeviceDocument::IsESeriesFile(path);
}
}
