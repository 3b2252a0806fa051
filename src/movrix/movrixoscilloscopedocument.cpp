/*
 * Loads a scope recording from an encoded XML file into the document's scope data and saves it
 * again. The document state ties the methods together: opening sets StateOpening, success ends in
 * StateReady, and a failed read leaves it short of ready, which OnSaveModified relies on.
 */
#include "movrix/movrixoscilloscopedocument.h"

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/scope/scopexml.h"
#include "core/documenttexts.h"
#include "core/movrixfileformat.h"

#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(MovrixOscilloscopeDocument, MovrixDocument);

bool MovrixOscilloscopeDocument::OnOpenDocument(const wxString& path)
{
    SetFilename(path, true);
    SetState(StateOpening);
    Modify(false);
    wxBusyCursor busy;
    const unsigned errorStyle = kqx::MsgIconError | kqx::MsgClose;
    kqxEncodedXMLFile file(MakeMovrixScopeFileDescription());
    const EncodedFileResult result = file.Read(path);
    if (EncodedFileResultCode(result) != EncodedFileOk)
    {
        kqx::ShowErrorMessageBox(GetDocumentWindow(), kqxEncodedXMLFile::GetErrorText(path, result), nullptr,
                                 errorStyle);
        return false;
    }
    const XmlNode root = file.GetRoot();
    // Another root element is no error; the document then opens without a trace.
    if (kqx::IsScopeXml(root))
    {
        kqx::ScopeData* scope = CreateScopeData(0, 0);
        wxString reason;
        // The trace is read only if scope data could be created; a failed read ends the opening
        // with the reason shown.
        if (scope && !kqx::ReadScopeXml(root, *scope, &reason))
        {
            kqx::ShowErrorMessageBox(GetDocumentWindow(), DocumentText::NoScopeDataIn(path, reason), nullptr,
                                     errorStyle);
            return false;
        }
    }
    SetState(StateReady);
    SetTitle(wxFileName(path).GetFullName());
    SetFilename(path, true);
    UpdateAllViews();
    return true;
}

bool MovrixOscilloscopeDocument::OnSaveDocument(const wxString& path)
{
    if (!SaveScopeFile(path))
        return false;
    Modify(false);
    return true;
}

bool MovrixOscilloscopeDocument::OnSaveModified()
{
    // Returning true lets a document that never became ready close without a question.
    return GetState() != StateReady || MovrixDocument::OnSaveModified();
}
