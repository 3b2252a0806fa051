// Waits on a document that can close itself meanwhile: a document whose read
// fails (the line broke, the drive fell silent) closes and is deleted, and a
// wait that then asked it for its state would read freed memory.
#pragma once
#include <gtest/gtest.h>

#include <functional>

class wxDocument;

namespace kqtest
{
// True while the application's document manager holds the document.
bool IsDocumentOpen(const wxDocument* document);
// Dispatches the events until the condition holds, as RunEventsUntil does; the
// condition is asked only while the document is open. Fails at once, naming
// the document, when the document closed meanwhile, and at the time limit
// otherwise.
testing::AssertionResult RunEventsWhileOpen(const wxDocument* document, const std::function<bool()>& condition,
                                            int timeoutMs = 5000);
}
