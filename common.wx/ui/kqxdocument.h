// The base of every device document: a toolkit document that can refuse the
// Save and Save As commands. The document manager disables a command while
// its permission is false; a document that may only be viewed clears both.
#pragma once
#include <wx/docview.h>

namespace kqx
{
class Document : public wxDocument
{
public:
    Document();

    bool CanSave() const { return m_canSave; }
    bool CanSaveAs() const { return m_canSaveAs; }
    // The main frame sets both from the access level when it is built anew.
    void SetCanSave(bool canSave) { m_canSave = canSave; }
    void SetCanSaveAs(bool canSaveAs) { m_canSaveAs = canSaveAs; }

private:
    bool m_canSave = true;
    bool m_canSaveAs = true;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(Document);
};
}
