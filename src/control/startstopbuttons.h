// The "start" and "stop" toggles of the on/off and setpoint-controller items as
// windows: the pair's state (StartStopToggles) shown on two toggle buttons of
// the item, laid out in a row under the item's value field.
#pragma once
#include "control/startstoptoggles.h"

#include <wx/string.h>

class wxSizer;
class wxToggleButton;
class wxWindow;

class StartStopButtons
{
public:
    void Create(wxWindow* item, int startId, const wxString& start, int stopId, const wxString& stop);
    bool IsCreated() const { return m_start != nullptr; }
    // A spacer as wide as the value field, then the toggles, each as wide as
    // the label field.
    wxSizer* MakeRow(int valueFieldWidth, int labelFieldWidth, int border) const;

    // The document's on state.
    void Show(bool on);
    // A click: the new state shows at once and the other toggle takes the focus.
    void Press(bool on);
    // The write of the shown state failed: both toggles stay pressable. For a
    // stop, the text that tells the user the motor may still run; else empty.
    wxString WriteFailed();
    void WriteSucceeded();
    void SetToolTip(const wxString& text);
    // Bit 0 while start is pressed, bit 1 while stop is.
    int GetValue() const { return m_toggles.GetValue(); }

    wxToggleButton* GetStart() const { return m_start; }
    wxToggleButton* GetStop() const { return m_stop; }

private:
    void Apply();

    wxToggleButton* m_start = nullptr;
    wxToggleButton* m_stop = nullptr;
    StartStopToggles m_toggles;
};
