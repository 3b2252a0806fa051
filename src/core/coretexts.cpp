/*
 * Defines the shared text objects, each built from a group name, a key and English wording in
 * which $1 to $4 mark places for arguments.
 */
#include "core/coretexts.h"

namespace CoreText
{
kqx::ResTextError ErrorCannotOpen("Application", "E1003", "E1003 Can not open '$1'!");
kqx::ResTextError ErrorKeyId("Application", "E8005", "E8005 Key ='$1' ID = $2");
kqx::ResTextError ErrorValueNotRead("Application", "E1303",
                                    "E1303 Value of parameter $1, key '$2' not read: '$3' does not fit the type '$4'!");
kqx::ResText ParameterCaption("Application", "Parameter", "Parameter $1 $2:");
kqx::ResText MmiDataCaption("Application", "MMI data", "MMI data $1:");
}
