/*
 * Joins the online control panel to the common window and keeps the panel's document, its saved
 * settings and the file commands in step with the window. A change of document first saves the
 * settings, then passes the new document, possibly null, to the frame and the panel. Without scope
 * data there is no panel, and these steps do nothing for it.
 */
#include "monitoring/oscilloscopeframeonline.h"

#include "common.wx/scope/scopedata.h"
#include "core/inverterdocument.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "monitoring/oscilloscopemenu.h"

#include <wx/menu.h>

wxIMPLEMENT_CLASS(OscilloscopeFrameOnline, OscilloscopeFrame);

OscilloscopeFrameOnline::OscilloscopeFrameOnline(wxDocument* document, wxView* view, wxWindow* parent,
                                                 const wxString& title, const wxString& name)
    : OscilloscopeFrame(document, view, parent, title, name)
{
    kqx::ScopeData* scope = AcquireScopeData();
    if (!scope)
        return;
    Assemble(new OscilloscopeControlPanelOnline(scope, GetInverterDocument(), this, "OscilloscopeControlPanelOnline"),
             HeightFactor);
    // Gives the file commands their first state, which needs the scope pointer stored above.
    UpdateContents();
}

OscilloscopeFrameOnline::~OscilloscopeFrameOnline()
{
    SaveGeometry();
}

OscilloscopeControlPanelOnline* OscilloscopeFrameOnline::GetOnlinePanel() const
{
    // The cast holds because the constructor passes no other kind of panel to Assemble; a null
    // panel stays null.
    return static_cast<OscilloscopeControlPanelOnline*>(GetControlPanel());
}

void OscilloscopeFrameOnline::SetDocument(wxDocument* document)
{
    // The panel keeps its settings by its document and scope data, both of
    // which it loses here when the window closes through its view.
    if (document != GetDocument())
        SaveScopeSettings();
    OscilloscopeFrame::SetDocument(document);
    if (OscilloscopeControlPanelOnline* panel = GetOnlinePanel())
        panel->SetDocument(GetInverterDocument());
}

void OscilloscopeFrameOnline::UpdateContents()
{
    wxMenuBar* menuBar = GetMenuBar();
    kqx::ScopeData* scope = GetScopeData();
    if (!menuBar || !scope)
        return;
    const bool stopped = scope->GetState() == kqx::ScopeData::StateStopped;
    // The save command is in the menu only if the document was connected when the menu was built,
    // and enabling an id that the menu bar lacks is an error in wxWidgets, so each id is looked up
    // first.
    for (const int id : { int(OscilloscopeMenu::SaveScopeDataId), int(OscilloscopeMenu::ExportDataId) })
        if (menuBar->FindItem(id))
            menuBar->Enable(id, stopped);
}

void OscilloscopeFrameOnline::SaveScopeSettings()
{
    if (OscilloscopeControlPanelOnline* panel = GetOnlinePanel())
        panel->SaveSettings();
}
