// The control panel of a stored trace: the signals, the duration and the
// sample interval are those of the recording and stay fixed; the scales,
// positions and the time axis can be changed.
#pragma once
#include "monitoring/oscilloscopecontrolpanel.h"

class OscilloscopeControlPanelOffline : public OscilloscopeControlPanel
{
public:
    OscilloscopeControlPanelOffline(kqx::ScopeData* scope, InverterDocument* document, wxWindow* parent,
                                    const wxString& name = "OscilloscopeControlPanelOffline")
        : OscilloscopeControlPanel(scope, document, parent, name)
    {
    }
};
