// Whether a drive document's link is up: its communication thread runs and
// its link is open. False for a document of neither family and for none.
#pragma once

class InverterDocument;

bool IsDocumentLinkUp(InverterDocument* document);
