/*
 * Joins the offline control panel to the common window when the document yields scope data;
 * otherwise the window keeps just its menu bar.
 */
#include "monitoring/oscilloscopeframeoffline.h"

#include "core/inverterdocument.h"
#include "monitoring/oscilloscopecontrolpaneloffline.h"

wxIMPLEMENT_CLASS(OscilloscopeFrameOffline, OscilloscopeFrame);

OscilloscopeFrameOffline::OscilloscopeFrameOffline(wxDocument* document, wxView* view, wxWindow* parent,
                                                   const wxString& title, const wxString& name)
    : OscilloscopeFrame(document, view, parent, title, name)
{
    if (kqx::ScopeData* scope = AcquireScopeData())
        Assemble(new OscilloscopeControlPanelOffline(scope, GetInverterDocument(), this,
                                                     "OscilloscopeControlPanelOffline"),
                 HeightFactor);
}

OscilloscopeFrameOffline::~OscilloscopeFrameOffline()
{
    // Done in this body because the window still exists here; the base destructors take it apart
    // afterwards.
    SaveGeometry();
}
