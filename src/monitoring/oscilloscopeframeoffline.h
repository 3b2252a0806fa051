// The oscilloscope window of a document opened from a file: the stored trace
// with the offline control panel.
#pragma once
#include "monitoring/oscilloscopeframe.h"

class OscilloscopeFrameOffline : public OscilloscopeFrame
{
public:
    static constexpr double HeightFactor = 1.0;

    OscilloscopeFrameOffline(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                             const wxString& name = "frame");
    ~OscilloscopeFrameOffline() override;

    wxDECLARE_CLASS(OscilloscopeFrameOffline);
};
