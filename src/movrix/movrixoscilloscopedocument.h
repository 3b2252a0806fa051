// A recorded oscilloscope trace ("*VS*"). The document holds the trace alone:
// no parameters, no templates, no link.
#pragma once
#include "movrix/movrixdocument.h"

class MovrixOscilloscopeDocument : public MovrixDocument
{
public:
    MovrixOscilloscopeDocument() = default;

    // A file without a trace opens as an empty one.
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    // Only a document that opened asks to save.
    bool OnSaveModified() override;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MovrixOscilloscopeDocument);
};
