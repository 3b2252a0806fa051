// A parameter-update file ("*U2*"), the parameters meant to be written into
// drives. The file names the access level needed to change it: below that
// level the document can be viewed but not saved.
#pragma once
#include "movrix/movrixdocument.h"

class movrixDownloadDocument : public MovrixDocument
{
public:
    movrixDownloadDocument() = default;

    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    // Only a document that opened asks to save.
    bool OnSaveModified() override;

    // "pwl_user" of 0xF0001 of the opened file; 3 without one.
    int32_t GetRequiredAccessLevel() const { return m_requiredAccessLevel; }
    int32_t GetDocumentAccessLevel() const override { return m_requiredAccessLevel; }

private:
    int32_t m_requiredAccessLevel = 3;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(movrixDownloadDocument);
};
