#pragma once

#include <wx/aui/framemanager.h>

// The main frame's docking manager. The toolkit's manager keeps a dock's width
// once set, whatever the frame's: a narrowed frame, or a pane that widened its
// dock, would leave the centre a strip. This one has the docks at the left and
// the right give way first, down to their panes' minimum widths. The frame's
// size event lays it out so: a pane that changed its dock's width sends one.
class MainFramePaneManager : public wxAuiManager
{
public:
    MainFramePaneManager();

private:
    // Narrows the side docks where the centre would be narrower than its
    // minimum; true when it did.
    bool GiveWayToCentre();
    void OnFrameSize(wxSizeEvent& event);
};
