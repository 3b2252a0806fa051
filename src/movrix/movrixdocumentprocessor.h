// A hook through which another window customises the next simulator document
// once it is open. The processor belongs to whoever registers it; the next
// simulator document calls it once and forgets it.
#pragma once

class MovrixDocument;

class MovrixDocumentProcessor
{
public:
    virtual ~MovrixDocumentProcessor() = default;
    virtual void Process(MovrixDocument* document);
};

// Registers the processor for the next simulator document (replacing any
// earlier one); null clears it.
void SetMovrixDocumentProcessor(MovrixDocumentProcessor* processor);
// Hands out the registered processor and clears the registration.
MovrixDocumentProcessor* TakeMovrixDocumentProcessor();
