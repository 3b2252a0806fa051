// The oscilloscope window of a document bound to a drive: records through the
// online control panel; saving and exporting the trace are offered once a
// recording stopped with samples.
#pragma once
#include "monitoring/oscilloscopeframe.h"

class OscilloscopeControlPanelOnline;

class OscilloscopeFrameOnline : public OscilloscopeFrame
{
public:
    static constexpr double HeightFactor = 1.25;

    OscilloscopeFrameOnline(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                            const wxString& name = "frame");
    ~OscilloscopeFrameOnline() override;

    void SetDocument(wxDocument* document) override;
    // Saving (6018) and exporting (6020) are enabled exactly in the scope state 4.
    void UpdateContents() override;
    void SaveScopeSettings() override;

    OscilloscopeControlPanelOnline* GetOnlinePanel() const;

    wxDECLARE_CLASS(OscilloscopeFrameOnline);
};
