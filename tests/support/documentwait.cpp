/*
 * Runs events until a condition holds, while those same events may close and delete the document.
 * Membership in the document manager's list is tested by pointer before each use of the document,
 * and the last name read is kept for the failure message.
 */
#include "support/documentwait.h"

#include "support/guiwait.h"

#include <wx/docview.h>

namespace kqtest
{
bool IsDocumentOpen(const wxDocument* document)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    return document && manager && manager->GetDocuments().Member(document);
}

testing::AssertionResult RunEventsWhileOpen(const wxDocument* document, const std::function<bool()>& condition,
                                            int timeoutMs)
{
    // The name as it was last seen: once the document is closed it cannot be asked.
    wxString name = document ? wxString() : wxString("(none)");
    bool open = IsDocumentOpen(document);
    const bool met = RunEventsUntil(
        [&] {
            open = IsDocumentOpen(document);
            if (!open)
                return true;
            name = document->GetUserReadableName();
            return condition();
        },
        timeoutMs);
    // Tested before met: a closed document also ends the wait with true, without the condition
    // having held.
    if (!open)
        return testing::AssertionFailure() << "the document \"" << name << "\" closed while the test waited on it";
    if (!met)
        return testing::AssertionFailure() << "the document \"" << name << "\" is still open, but what the test "
                                           << "waited for did not come within " << timeoutMs << " ms";
    return testing::AssertionSuccess();
}
}
