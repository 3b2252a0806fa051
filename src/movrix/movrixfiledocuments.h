// The steps that the first family's documents of a file share.
#pragma once
#include <wx/string.h>

class kqxEncodedFile;
class MovrixDocument;

// Opens a container file of the description into the document: the file
// name, the state opening, the family's templates when there are none, then
// the load. False when the load failed (it has shown its message).
bool LoadMovrixFileDocument(MovrixDocument& document, const wxString& path, const kqxEncodedFile& description);
// After a save: the parameters and the document are no longer modified.
void MarkMovrixFileDocumentSaved(MovrixDocument& document);
