// The base of every secondary window of a device document (control panel,
// actual values, device information, error state, oscilloscope, lookup table,
// parameter lists): it lets go of the document's listeners when it loses its
// document, and closes through its view.
#pragma once
#include "common.wx/ui/kqxdocviewframe.h"

class InverterDocument;

class InverterDocViewFrame : public kqx::DocViewFrame
{
public:
    InverterDocViewFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxASCII_STR(wxFrameNameStr));
    ~InverterDocViewFrame() override;

    // The frame's document when it is an InverterDocument, else null.
    InverterDocument* GetInverterDocument() const;
    // Removes this frame from the old document's listeners, then stores the new one.
    void SetDocument(wxDocument* document) override;

private:
    void OnCloseWindow(wxCloseEvent& event);

    wxDECLARE_CLASS(InverterDocViewFrame);
    wxDECLARE_EVENT_TABLE();
};
