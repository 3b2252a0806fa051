// The first family's kinds of container file: each is a container description
// with its own type tag, family name and scramble key.
#pragma once
#include "common.wx/files/kqxencodedfile.h"

// Type tags written after the container's magic.
extern const wchar_t* const MovrixParameterFileTag; // "*VX*"
extern const wchar_t* const MovrixMotorFileTag;     // "*VM*"
extern const wchar_t* const MovrixUpdateFileTag;    // "*U2*"
extern const wchar_t* const MovrixScopeFileTag;     // "*VS*"
extern const wchar_t* const NubraxoParameterFileTag; // "*VN*", the second family's device files

// Device parameter files: "*VX*", "Movrix".
kqxEncodedFile MakeMovrixParameterFileDescription();
// Motor parameter files: "*VM*", "MovrixMotorParameter".
kqxEncodedFile MakeMovrixMotorFileDescription();
// Parameter-update files: "*U2*", "MovrixParameterUpdate".
kqxEncodedFile MakeMovrixUpdateFileDescription();
// Scope files: "*VS*", "MovrixScope".
kqxEncodedFile MakeMovrixScopeFileDescription();
// The second family's device parameter files of both series: "*VN*", "Nubraxo".
kqxEncodedFile MakeNubraxoFileDescription();

// Which of the four kinds the file is, from its head alone. False for a file
// of another kind (no text) or one that cannot be read (the container's text
// goes to errorText when given).
bool DetectMovrixFileType(const wxString& path, kqxEncodedFile& description, wxString* errorText);
