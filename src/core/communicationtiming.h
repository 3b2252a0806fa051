// The waits of the document core around its communication threads. The
// program keeps the values below; tests shorten them through Set.
#pragma once

struct CommunicationTiming
{
    // Ending a communication thread: tries of the stop wait and their interval.
    int stopTries = 100;
    int stopIntervalMs = 50;
    // Before a thread is stopped on purpose (close, disconnect): how long it
    // may still send the commands already queued.
    int commandFinishMs = 2000;
    // Waiting for a recording to stop: checks and their interval.
    int scopeStopChecks = 40;
    int scopeStopIntervalMs = 50;
    // A first-family drive restarting after the reboot command: rounds of the
    // wait on its communication thread and their length.
    int rebootWaits = 120;
    int rebootWaitIntervalMs = 100;

    static const CommunicationTiming& Get();
    // Installs the values for the whole process and returns those before.
    static CommunicationTiming Set(const CommunicationTiming& timing);
};
