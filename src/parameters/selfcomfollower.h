// Follows a self-commissioning that the user left while the drive measured:
// the drive goes on, and the motor values it identifies replace the ones the
// document holds only once it is done. The follower asks for the drive state
// as the wizard did and, when the measurement and the parameter
// initialisation have ended, has the document read the identified values
// again; a fault, a lost link, a closed document or a drive not seen
// measuring within ten seconds end it without a read. It deletes itself when
// it ends.
#pragma once
#include "parameters/selfcomsteps.h"

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

class InverterDocument;

// The family whose drive states the document's drive counts in (None without a document).
SelfComSteps::Family SelfComFamilyOf(InverterDocument* document);

class SelfComFollower : public wxEvtHandler
{
public:
    // Starts following the drive of the document, from its measurement
    // (initialising false) or its parameter initialisation, asking for its
    // state every pollMs milliseconds; nothing without a document of a
    // family or a period.
    static void Start(InverterDocument* document, bool initialising, int pollMs);

private:
    SelfComFollower(InverterDocument* document, bool initialising, int pollMs);
    ~SelfComFollower() override;
    void OnTimer(wxTimerEvent& event);
    void Follow();
    void End();

    wxWeakRef<InverterDocument> m_document;
    wxTimer m_timer;
    SelfComSteps::Family m_family;
    SelfComSteps::Measurement m_measurement;
    bool m_initialising;
    // The polls left for the drive to be seen measuring.
    int m_pollsUntilSeen;
    bool m_ended = false;
};
