// The first family's kinds of container file: each is a container description
// with its own type tag, family name and scramble key.
#pragma once
#include "common.wx/kqxencodedfile.h"

// Motor parameter files: "*VM*", "MovrixMotorParameter".
kqxEncodedFile MakeMovrixMotorFileDescription();
// Parameter-update files: "*U2*", "MovrixParameterUpdate".
kqxEncodedFile MakeMovrixUpdateFileDescription();
