// Language texts of the application that the parameter model shows.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace CoreText
{
extern kqx::ResTextError ErrorCannotOpen;      // E1003, $1 the path
extern kqx::ResTextError ErrorKeyId;           // E8005, $1 the value class name, $2 the index
extern kqx::ResTextError ErrorValueNotRead;    // E1303, $1 the id, $2 the key, $3 the value, $4 the kept type
extern kqx::ResText ParameterCaption;          // $1 the number, $2 the label
extern kqx::ResText MmiDataCaption;            // $1 the index
}
