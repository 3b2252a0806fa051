/*
 * Holds one unowned pointer in a global slot; registering overwrites it and taking empties it, so
 * each registration is handed out at most once.
 */
#include "movrix/movrixdocumentprocessor.h"

namespace
{
// GUI thread only.
MovrixDocumentProcessor* g_processor = nullptr;
}

void MovrixDocumentProcessor::Process(MovrixDocument*)
{
}

void SetMovrixDocumentProcessor(MovrixDocumentProcessor* processor)
{
    g_processor = processor;
}

MovrixDocumentProcessor* TakeMovrixDocumentProcessor()
{
    MovrixDocumentProcessor* processor = g_processor;
    g_processor = nullptr;
    return processor;
}
