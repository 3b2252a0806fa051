/*
 * Composes the message for an invalid control, taking the registered error text if it can be found
 * and filling the placeholders of a built-in English text otherwise.
 */
#include "shell/schematictexts.h"

namespace SchematicText
{
kqx::ResText UnknownType("Application", "SchematicUnknownType", "unknown type");

wxString FormatInvalidControl(const wxString& file, const wxString& type, const wxString& reason)
{
    if (const kqx::ResText* text = kqx::ResText::Find("Error", "Application", "E1002"))
        return text->Format3(file, type, reason);
    wxString message = "E1002 Invalid control '$2'\nin XML-File '$1':\n  $3";
    message.Replace("$1", file);
    message.Replace("$2", type);
    message.Replace("$3", reason);
    return message;
}
}
