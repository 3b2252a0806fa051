// The oscilloscope of a device document as a window of its own: the control
// panel beside the diagram, a menu bar with the trace's file commands, Exit
// and Copy. The online and offline kinds choose the control panel and the
// first size; both keep their geometry between sessions.
#pragma once
#include "frames/inverterdocviewframe.h"

class OscilloscopeControlPanel;
class OscilloscopeDiagramPanel;

namespace kqx
{
class ScopeData;
}

class OscilloscopeFrame : public InverterDocViewFrame
{
public:
    enum
    {
        ExitId = 5006,
        CopyId = 5032
    };

    OscilloscopeFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                      const wxString& name);

    // The focus goes to the control panel.
    void SetFocus() override;
    // Without a document the diagram lets go of the scope data, which stops
    // its refresh timer.
    void SetDocument(wxDocument* document) override;
    // The settings of an online frame's control panel go into the
    // configuration; nothing for other frames.
    virtual void SaveScopeSettings() {}
    // The control panel's rows changed (the drive oscilloscope's mode came or
    // went): the window's smallest size follows them, and a window smaller
    // than that grows, so that every row keeps the height it needs.
    void FitControlPanel();

    OscilloscopeDiagramPanel* GetDiagramPanel() const { return m_diagram; }
    OscilloscopeControlPanel* GetControlPanel() const { return m_controlPanel; }
    kqx::ScopeData* GetScopeData() const { return m_scope; }

protected:
    // The document's scope data, made when it has none yet; null without them.
    kqx::ScopeData* AcquireScopeData();
    // Puts the control panel beside a new diagram, fits the frame to them and
    // gives it the width 1.5 and the height heightFactor times the fitted
    // height; then the saved geometry, if any, wins.
    void Assemble(OscilloscopeControlPanel* panel, double heightFactor);

private:
    void CreateMenus();
    void OnExit(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    OscilloscopeDiagramPanel* m_diagram = nullptr;
    kqx::ScopeData* m_scope = nullptr;
    OscilloscopeControlPanel* m_controlPanel = nullptr;

    wxDECLARE_CLASS(OscilloscopeFrame);
    wxDECLARE_EVENT_TABLE();
};
