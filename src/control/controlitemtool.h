// An icon with a label that runs one of the application's tool commands, like
// a tool-bar button: the hand cursor, a raised frame, the long help in the
// status bar and a tip after half a second while the pointer is over it.
#pragma once
#include "control/controlitem.h"

#include <wx/timer.h>

namespace kqx
{
class TipWindow;
}

class ControlItemTool : public ControlItem
{
public:
    static constexpr int TipTimerId = 6001;

    ControlItemTool(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                    const wxPoint& position, const wxSize& size, long style, const wxString& name);
    ~ControlItemTool() override;

    bool NeedsCyclicUpdate() override { return false; }
    // Only moves the item: a tool keeps its size.
    void Place(double scale, int originX, int originY) override;

    void ShowStatusHelp();
    void HideStatusHelp();
    void HideTip();
    int GetCommandId() const { return m_commandId; }
    int GetPointerInside() const { return m_pointerInside; }
    // Runs the tool's command in the top-level window, when that window
    // offers it now (its menus or tool bar hold the command, enabled, or the
    // window offers it as a CommandOfferer): a schematic reaches no command
    // that the access level hides.
    bool RunCommand();
    static bool IsCommandOffered(wxWindow* topLevel, int commandId);

private:
    void OnMouse(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnTipTimer(wxTimerEvent& event);

    int m_commandId = -1;
    int m_pointerInside = 0;
    wxString m_shortHelp;
    wxString m_longHelp;
    wxTimer m_tipTimer;
    bool m_statusPushed = false;
    kqx::TipWindow* m_tipWindow = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItemTool);
    wxDECLARE_EVENT_TABLE();
};
