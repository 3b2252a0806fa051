/*
 * Opens, saves and closes a document that stands for a drive or for a parameter file. Opening a
 * file sets the name, the state and the series before the content is read, and puts back what was
 * there when the read fails. Closing goes through the write question, the file question and the
 * end of manual control in this order, and a refusal in either question stops the rest.
 */
#include "nubraxo/nubraxodevicedocument.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/documenttexts.h"
#include "core/inverterparameterobjectvector.h"
#include "core/movrixfileformat.h"
#include "nubraxo/nubraxoparameterobjectvector.h"

#include <wx/app.h>
#include <wx/filename.h>

wxIMPLEMENT_DYNAMIC_CLASS(NubraxoDeviceDocument, NubraxoDocument);

namespace
{
// Transfer's answer when the parameters were written.
const int32_t TransferWritten = 5100;

wxString ApplicationName()
{
    return wxTheApp ? wxTheApp->GetAppName() : wxString();
}
}

bool NubraxoDeviceDocument::IsESeriesFile(const wxString& path)
{
    // GetExt gives the extension without its dot, so the brand's text has to be without one as
    // well.
    return wxFileName(path).GetExt() == kqx::ResText::Lookup("Text", "Brand", "FileExtension3");
}

bool NubraxoDeviceDocument::OnOpenDocument(const wxString& path)
{
    const DevicePort port(path);
    if (port.IsDriveSupport())
    {
        if (!OpenDevicePort(path))
            return false;
        UpdateAllViews();
        return true;
    }
    // What the document was, should the file not be read.
    const wxString previousName = GetFilename();
    const int32_t previousState = GetState();
    const bool previousModified = IsModified();
    const bool previousSeries = IsESeries();
    const bool hadTemplates = GetTemplates() != nullptr;

    // The series is set before the load, so that the file is read with the templates of its own
    // series installed.
    SetFilename(path, true);
    SetState(StateOpening);
    Modify(false);
    SetSeries(IsESeriesFile(path));
    if (LoadDocumentFile(path, MakeNubraxoFileDescription()))
    {
        UpdateAllViews();
        return true;
    }
    if (hadTemplates)
        SetSeries(previousSeries);
    else
    {
        // Missing templates tell TakeOverDrive that no series is chosen yet. Templates left over
        // from the failed file would make it refuse a drive of the other series.
        SetTemplates(nullptr);
        GetNubraxoParameters()->SetESeries(previousSeries);
    }
    SetFilename(previousName, true);
    SetState(previousState);
    Modify(previousModified);
    return false;
}

bool NubraxoDeviceDocument::OnSaveDocument(const wxString& path)
{
    if (!SaveDeviceParameterFile(path, MakeNubraxoFileDescription()))
        return false;
    if (!IsConnected())
        ClearModifiedAndNotify();
    Modify(false);
    SetDocumentSaved(true);
    return true;
}

bool NubraxoDeviceDocument::OnSaveModified()
{
    // Returns before the manual control step too, so that step runs only for a ready document that
    // is not simulated.
    if (GetState() != StateReady || IsSimulation())
        return true;
    // Only values that the drive does not hold are asked of: a value that
    // Auto write has sent and a read brought back is the drive's, though the
    // read marks what it brought (the drive's raw word) as new.
    if (IsConnected() && !CollectModifiedValuesToWrite().empty() && !AskToWriteChanges())
        return false;
    if (!InverterDocument::OnSaveModified())
        return false;
    EndManualControlBeforeClosing();
    return true;
}

bool NubraxoDeviceDocument::AskToWriteChanges()
{
    using namespace DocumentText;
    const wxString action = ActionClose.GetText();
    const wxArrayString changes = DescribeChanges(CollectModifiedValuesToWrite());
    const int answer = kqx::ShowMessageBoxThreeButtons(
        GetDocumentWindow(), WriteQuestion.GetText(), SaveTitle.Format2(action, ApplicationName()),
        kqx::MsgIconQuestion | kqx::MsgCustom3Closes, WriteAnd.Format1(action), wxID_CLOSE,
        DiscardAnd.Format1(action), kqx::StdText::ButtonAbort.GetText(), &changes);
    switch (answer)
    {
    case wxID_SAVE:
        // Any other result of the transfer vetoes the close, so values that did not reach the
        // drive are still in the open document.
        return Transfer(GetDocumentWindow(), WriteModified, nullptr) == TransferWritten;
    case wxID_CLOSE:
        return true;
    default:
        return false;
    }
}
