// The About box's words (domain "About"); read when the box is built.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace AboutText
{
extern kqx::ResText Title;       // "About $1": the application name
extern kqx::ResText Version;     // "$1\nVersion $2 (Build $3)": name, version, build
extern kqx::ResText Description; // $1 the product, $2 the vendor's long name
extern kqx::ResText Copyright;   // the vendor line; $1 the vendor's long name
extern kqx::ResText SoftwareBy;  // the label above a maker's logo
}
