// A motor parameter file ("*VM*"): the motor data of a drive. Changing it
// needs access level 3; below it the document can be viewed but not saved.
#pragma once
#include "movrix/movrixdocument.h"

class MovrixMotorDocument : public MovrixDocument
{
public:
    static constexpr int32_t RequiredAccessLevel = 3;

    MovrixMotorDocument() = default;

    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    // Only a document that opened asks to save.
    bool OnSaveModified() override;
    int32_t GetDocumentAccessLevel() const override { return RequiredAccessLevel; }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MovrixMotorDocument);
};
