/*
 * Keeps polling a drive after the wizard has gone and triggers one read of the identified values
 * when the drive is done. Each timer tick judges the state already held by the document, then asks
 * for a new one, so a decision lags its request by a tick. The object owns itself: it is created
 * by the static start function and destroyed through its own end routine.
 */
#include "parameters/selfcomfollower.h"

#include "core/inverterdocument.h"
#include "parameters/documentlink.h"

#include <wx/app.h>

using namespace SelfComSteps;

namespace
{
const int LongestUnseenMs = 10000;
}

Family SelfComFamilyOf(InverterDocument* document)
{
    if (document && document->IsMovrixDocument())
        return Family::Movrix;
    if (document && document->IsNubraxoDocument())
        return Family::Nubraxo;
    return Family::None;
}

void SelfComFollower::Start(InverterDocument* document, bool initialising, int pollMs)
{
    if (SelfComFamilyOf(document) != Family::None && pollMs > 0)
        new SelfComFollower(document, initialising, pollMs);
}

// With a period of 500 ms the count is 10000 / 500 + 1 = 21, so a drive never seen running is
// given up at the 21st tick. The division relies on the caller having refused a period of zero.
SelfComFollower::SelfComFollower(InverterDocument* document, bool initialising, int pollMs)
    : m_document(document), m_timer(this), m_family(SelfComFamilyOf(document)), m_initialising(initialising),
      m_pollsUntilSeen(LongestUnseenMs / pollMs + 1)
{
    // The measurement may already run: a state other than running from then
    // on is its end.
    m_measurement.runningSeen = IsRunning(m_family, document->GetParameterULong(DriveStateId, "value", 0));
    Bind(wxEVT_TIMER, &SelfComFollower::OnTimer, this);
    m_timer.Start(pollMs);
}

SelfComFollower::~SelfComFollower()
{
    m_timer.Stop();
}

void SelfComFollower::OnTimer(wxTimerEvent&)
{
    Follow();
}

void SelfComFollower::Follow()
{
    if (m_ended)
        return;
    InverterDocument* document = m_document.get();
    if (!document || !IsDocumentLinkUp(document))
    {
        End();
        return;
    }
    // The state answered since the last tick decides; then the next is asked for.
    const uint32_t state = document->GetParameterULong(DriveStateId, "value", 0);
    const Go go = m_initialising ? FromProcessReset(m_family, state) : FromProcessActive(m_family, state, m_measurement);
    if (go == Go::ProcessReset)
        m_initialising = true;
    else if (go == Go::Done)
    {
        document->ReadFilterGroupParameters();
        End();
        return;
    }
    else if (go == Go::Error || (!m_initialising && !m_measurement.runningSeen && --m_pollsUntilSeen <= 0))
    {
        End();
        return;
    }
    document->ReadParameter(DriveStateId);
}

void SelfComFollower::End()
{
    m_ended = true;
    m_timer.Stop();
    // Ending usually happens inside this object's own timer handler, so deletion is left to the
    // application's idle processing. Until then m_ended turns away further ticks.
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(this);
    else
        delete this;
}
