// The view that binds a document to its main frame: every document template
// of the program names it. The main frame outlives it.
#pragma once
#include <wx/docview.h>

class InverterViewMain : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    // Refreshes the main frame from its document.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    // The main frame's title from the document manager.
    void OnChangeFilename() override;
    // Binds the document to a free main frame, or to a new cascaded one.
    bool OnCreate(wxDocument* document, long flags) override;
    // After the toolkit's closing (which may be refused), the frame forgets
    // its view and document.
    bool Close(bool deleteWindow = true) override;

private:
    wxDECLARE_DYNAMIC_CLASS(InverterViewMain);
};
