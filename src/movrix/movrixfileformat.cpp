/*
 * Builds the descriptions by which motor files and update files are told apart; both go through
 * one helper and differ only in the tag, family and key passed in.
 */
#include "movrix/movrixfileformat.h"

namespace
{
const uint8_t MotorFileKey = 0x4D;
const uint8_t UpdateFileKey = 0x55;

kqxEncodedFile MakeDescription(const wxString& tag, const wxString& family, uint8_t key)
{
    kqxEncodedFile description;
    description.SetTag(tag);
    description.SetFamily(family);
    description.SetKey(key);
    return description;
}
}

kqxEncodedFile MakeMovrixMotorFileDescription()
{
    return MakeDescription("*VM*", "MovrixMotorParameter", MotorFileKey);
}

kqxEncodedFile MakeMovrixUpdateFileDescription()
{
    return MakeDescription("*U2*", "MovrixParameterUpdate", UpdateFileKey);
}
