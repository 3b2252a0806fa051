// Helpers of the document tests: the notifications a window received, the
// application's access level, and stand-ins for the dialogs that the document
// runs.
#pragma once
#include "core/applicationaccesslevel.h"
#include "core/documentdialogs.h"
#include "replyrecorder.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace fake
{
// (event id, int, extra long) of each notification.
using Notifications = std::vector<std::tuple<int, int, long>>;

inline Notifications Received(ReplyRecorder& recorder)
{
    Notifications received;
    for (size_t i = 0; i < recorder.Count(); ++i)
    {
        const wxCommandEvent& event = recorder.At(i);
        EXPECT_EQ(wxEVT_COMMAND_ENTER, event.GetEventType());
        received.emplace_back(event.GetId(), event.GetInt(), event.GetExtraLong());
    }
    return received;
}

// The keys of the notifications, in order.
inline std::vector<uint32_t> NotifiedKeys(ReplyRecorder& recorder)
{
    std::vector<uint32_t> keys;
    for (size_t i = 0; i < recorder.Count(); ++i)
        keys.push_back(static_cast<uint32_t>(recorder.At(i).GetInt()));
    return keys;
}

class ScopedAccessLevel
{
public:
    explicit ScopedAccessLevel(int level) : m_previous(SetAccessLevelSource([level] { return level; })) {}
    ~ScopedAccessLevel() { SetAccessLevelSource(m_previous); }

private:
    AccessLevelSource m_previous;
};

// The write-parameters dialog: records every request and answers with the
// result; when the transfer asks for them, every id counts as written.
class ScopedWriteDialog
{
public:
    explicit ScopedWriteDialog(int32_t result = 5100)
        : m_previous(DocumentDialogs::SetWriteParametersRunner(
              [this, result](const DocumentDialogs::WriteParametersRequest& request) {
                  requests.push_back(request);
                  if (request.written)
                      *request.written = request.ids;
                  return result;
              }))
    {
    }
    ~ScopedWriteDialog() { DocumentDialogs::SetWriteParametersRunner(m_previous); }

    std::vector<DocumentDialogs::WriteParametersRequest> requests;

private:
    DocumentDialogs::WriteParametersRunner m_previous;
};

// The manual-control warning: counts the questions and answers with the result.
class ScopedControlWarning
{
public:
    explicit ScopedControlWarning(int answer)
        : m_previous(DocumentDialogs::SetControlWarningRunner([this, answer](wxWindow*) {
              ++shown;
              return answer;
          }))
    {
    }
    ~ScopedControlWarning() { DocumentDialogs::SetControlWarningRunner(m_previous); }

    int shown = 0;

private:
    DocumentDialogs::ControlWarningRunner m_previous;
};
}
