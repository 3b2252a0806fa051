/*
 * Lets wxWidgets create the document by class name at run time.
 */
#include "common.wx/kqxdocument.h"

wxIMPLEMENT_DYNAMIC_CLASS(kqx::Document, wxDocument);

kqx::Document::Document() : wxDocument(nullptr)
{
}
