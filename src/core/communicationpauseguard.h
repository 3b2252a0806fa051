// Pauses a connected document's own traffic for the length of some modal work
// (reading or writing whole parameter sets, downloads, batch steps), in one of
// two ways: the document's communication is stopped and reopened afterwards,
// or its thread is lent to the work and given back afterwards. Nothing is
// paused, and nothing resumed, for a document that was not connected or had
// no communication. All on the GUI thread.
#pragma once
#include "core/inverterdocument.h"

#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>

class InverterComThread;
class wxWindow;

class CommunicationPauseGuard
{
public:
    // Runs the port selection modally on the text (in and out); 5100 on OK.
    using PortSelection = std::function<int(wxString& portText)>;

    // PauseByStopping with the document (may be null).
    explicit CommunicationPauseGuard(InverterDocument* document);
    // Resume; a borrowed thread that is still held is then ended (DeleteThread).
    ~CommunicationPauseGuard();
    CommunicationPauseGuard(const CommunicationPauseGuard&) = delete;
    CommunicationPauseGuard& operator=(const CommunicationPauseGuard&) = delete;

    // Stops a connected document's communication (scope and thread).
    void PauseByStopping(InverterDocument* document);
    // Takes a connected document's idle thread, without a reply handler.
    void PauseByDetach(InverterDocument* document);
    // The borrowed thread, or null: the caller attaches itself as reply handler
    // and uses it, but never deletes it.
    InverterComThread* GetThread() const { return m_thread; }
    // Gives the borrowed thread back, or opens a new connection; false when
    // nothing was paused (or the new connection failed).
    bool Resume();
    // Ends a borrowed thread that is still held.
    void DeleteThread();
    // The document needs its link before the work ends (manual control ends
    // as the program ends): it gets it now, and the work has lost it. A
    // borrowed thread goes back at once; a stopped communication opens again
    // once whatever else is bound to the drive (the work's link of its own)
    // has stopped and let go of the port. Resume then has nothing left to do.
    bool ResumeAtOnce();
    // The port text for the work: the connected document's, else the user's
    // choice in the port selection, started from and kept under the window's
    // setting "FilterSelect"; empty when the selection is cancelled.
    wxString GetPortText(wxWindow* window, const PortSelection& selectPort) const;

private:
    bool CanPause(InverterDocument* document) const;

    bool m_paused = false;
    // The modal work may end with the document closed under it (a drive lost
    // on the way): nothing is resumed for a document that has gone.
    wxWeakRef<InverterDocument> m_document;
    InverterComThread* m_thread = nullptr;
};
