// The view of a secondary window of a device document, created by kind; the
// main frame finds an open window of a kind by the view's name.
#pragma once
#include <wx/docview.h>

class InverterView : public wxView
{
public:
    enum FrameType
    {
        ControlFrameType = 0,
        ActualValuesFrameType = 1,
        DeviceInfoFrameType = 2,
        ErrorStateFrameType = 3,
        OscilloscopeFrameType = 4,
        LookupTableFrameType = 5
    };

    explicit InverterView(int frameType) : m_frameType(frameType) {}

    int GetFrameType() const { return m_frameType; }

    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    // Creates the kind's window with the document's main frame as parent.
    // False without an InverterDocument, and for an unknown kind (reported).
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;

    // The view name of a kind ("control", "actValues", ...); empty for an unknown one.
    static wxString GetKindViewName(int frameType);

private:
    const int m_frameType;

    wxDECLARE_CLASS(InverterView);
};

// Creates the view and runs its OnCreate with the document; the view is
// returned whatever OnCreate answered.
InverterView* CreateInverterView(wxDocument* document, int frameType);
