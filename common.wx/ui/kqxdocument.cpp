/*
 * Registers the document class with the toolkit; documents get no parent.
 */
#include "common.wx/ui/kqxdocument.h"

wxIMPLEMENT_DYNAMIC_CLASS(kqx::Document, wxDocument);

kqx::Document::Document() : wxDocument(nullptr)
{
}
