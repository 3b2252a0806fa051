#pragma once

#include <wx/aui/framemanager.h>

#include <functional>
#include <map>
#include <tuple>

// The main frame's docking manager. The toolkit's manager keeps a dock's width
// once set, whatever the frame's: a narrowed frame, or a pane that widened its
// dock, would leave the centre a strip, and a frame widened again would leave
// the docks narrowed. This one lays the docks at the left and the right out
// anew at each size of the frame, from the width each dock wants (the widest
// of what its panes ask for and what it was given by the user or a pane):
// first they give the room beyond their panes' contents to what the centre
// shows, then, down to their panes' readable widths, what the centre's values
// and its minimum need, and only for the values down to their least widths;
// a wider frame gives them their width back. The
// frame's size event lays it out so: a pane that changed its dock's width
// sends one.
class MainFramePaneManager : public wxAuiManager
{
public:
    MainFramePaneManager();

    // The widths the centre's panel wants (MainPanel::GetWantedWidths):
    // essential, then whole; 0 for any width.
    using CentreWidths = std::function<void(int& essential, int& whole)>;
    void SetCentreWidths(CentreWidths widths) { m_centreWidths = std::move(widths); }
    // The width down to which a side pane's window stays readable (0: its
    // least width): a dock gives way below it only for the centre's minimum.
    using ReadableWidth = std::function<int(wxWindow* window)>;
    void SetReadableWidth(ReadableWidth width) { m_readableWidth = std::move(width); }
    // The toolkit's update, then the docks' widths for the frame's width.
    void Update();

private:
    // Sets the side docks' widths for the frame's width; true when one changed.
    bool FitDocks();
    void OnFrameSize(wxSizeEvent& event);

    struct DockWidth
    {
        // The width last set here; another one came from the toolkit, the user or a pane.
        int set = -1;
        int wanted = 0;
    };
    std::map<std::tuple<int, int, int>, DockWidth> m_widths;
    CentreWidths m_centreWidths;
    ReadableWidth m_readableWidth;
};
