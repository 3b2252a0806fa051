// The device and file commands of the main frame: reading everything,
// writing values, downloading all data, the file download, the saves of the
// motor, parameter-update and EtherCAT files, the firmware update and the
// language-text download; and the binding of the frame's topic handlers.
#include "shell/mainframe.h"

#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "common.wx/widgets/filewildcard.h"
#include "common.wx/widgets/statusbar.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdocument.h"
#include "movrix/movrixparametertemplates.h"
#include "nubraxo/nubraxodocument.h"
#include "parameters/bluetoothnamedialog.h"
#include "parameters/devicenametexts.h"
#include "parameters/profinetnamedialog.h"
#include "parameters/readparameterlistdialog.h"
#include "parameters/readparametersdialog.h"
#include "frames/applicationtexts.h"
#include "frames/brandtexts.h"
#include "shell/mainframetexts.h"
#include "frames/mainpanel.h"
#include "shell/movrixpc.h"
#include "shell/selectcomportdialog.h"
#include "parameters/documentlink.h"

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/weakref.h>

namespace
{
// The dialogs and transfers below report success with this one value. Any other result, cancelling
// included, is treated as not done.
const int DeviceCommandDone = 5100;

// One file dialog of the frame: it starts in the folder kept under the key
// and keeps the folder it ends in; empty when cancelled.
wxString AskFrameFile(wxWindow* frame, const wxString& title, const wxString& key, const wxString& wildcard,
                      long style)
{
    wxString folder;
    kqx::ReadWindowConfigString(frame, key, folder);
    wxFileDialog dialog(frame, title, folder, wxString(), wildcard, style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    wxString path;
    if (kqx::RunFileDialog(dialog, path) != wxID_OK)
        return wxString();
    // Reached only after OK, so a cancelled dialog leaves the remembered folder as it was. Only
    // the folder is kept: picking "/data/a/set.x" stores "/data/a", not the file name.
    kqx::WriteWindowConfigString(frame, key, wxFileName(path).GetPath());
    return path;
}
}

// Ties the frame's menu ids to their handlers. Call it once per frame: a second call would add
// each binding again, and OnSize, which skips its event, would then run twice for each size
// change.
void MainFrame::BindDeviceCommands()
{
    using namespace MainFrameId;
    // Bound without an id, so every command event of this type that reaches the frame goes to
    // DispatchCommand, whichever window posted it.
    Bind(kqxEVT_COMMAND, &MainFrame::DispatchCommand, this);
    Bind(wxEVT_MENU, &MainFrame::OnReadAll, this, ReadAll);
    Bind(wxEVT_MENU, &MainFrame::OnWriteValues, this, WriteValues);
    Bind(wxEVT_MENU, &MainFrame::OnDownload, this, Download);
    Bind(wxEVT_MENU, &MainFrame::OnFileDownload, this, FileDownload);
    Bind(wxEVT_MENU, &MainFrame::OnSaveMotorParameter, this, SaveMotorParameter);
    Bind(wxEVT_MENU, &MainFrame::OnSaveParameterUpdate, this, SaveParameterUpdate);
    Bind(wxEVT_MENU, &MainFrame::OnSaveEtherCatFile, this, SaveEtherCatFile);
    Bind(wxEVT_MENU, &MainFrame::OnFirmwareUpdate, this, FirmwareUpdate);
    Bind(wxEVT_MENU, &MainFrame::OnLanguageTextDownload, this, LanguageTextDownload);
    Bind(wxEVT_MENU, &MainFrame::OnProfinetName, this, ProfinetName);
    Bind(wxEVT_MENU, &MainFrame::OnBluetoothName, this, BluetoothName);
    Bind(wxEVT_SIZE, &MainFrame::OnSize, this);
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    FitToolBarToWidth();
    if (m_centrePanel)
        m_centrePanel->Refresh();
    // The default handling of the size event must still run after this, or the frame would not lay
    // out its own bars and child windows.
    event.Skip();
}

// Runs up to two modal dialogs and then picks one of three ends: a finished read goes on to
// StartReadAll, a document still stuck in its reading state is taken offline, and a document past
// that state keeps its connection when the read is broken off.
void MainFrame::OnReadAll(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !document->IsConnected())
        return;
    // A close that waited for a dialog of the read (the program was asked
    // to end meanwhile) may have taken the document when the dialog ended.
    wxWeakRef<InverterDocument> alive(document);
    // Set only when the list dialog of a Nubraxo document did not finish and the document is still
    // reading. The test of alive comes before GetState because the document may have gone during
    // the dialog; giveUp is then true as well, but the check that follows returns before it is
    // used.
    bool giveUp = false;
    if (document->IsNubraxoDocument() && ReadParameterListDialog::Run(this, document) != DeviceCommandDone &&
        (!alive || document->GetState() == InverterDocument::StateReading))
        giveUp = true;
    if (!alive)
        return;
    if (!giveUp)
    {
        // Also run when the list dialog failed on a document that is already past its first read.
        // The weak reference is tested again afterwards, since this dialog runs an event loop of
        // its own.
        const int read = ReadParametersDialog::Run(this, document);
        if (!alive)
            return;
        if (read == DeviceCommandDone)
        {
            document->StartReadAll();
            return;
        }
        // Breaking off a repeated read costs nothing: only a document still in its first read
        // falls through to being disconnected.
        if (document->GetState() != InverterDocument::StateReading)
            return;
    }
    // A connection that did not get through its first read is given up.
    document->LeaveState(InverterDocument::StateNotConnected);
    UpdateFromDocument();
}

// With a connection this is a plain transfer. Without one, the user picks a port, all parameters
// are written there, and the offline set then turns into the connected document of that drive, or
// goes offline again if the transfer did not finish.
void MainFrame::OnWriteValues(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    if (document->IsConnected())
    {
        document->Transfer(this, InverterDocument::WriteModifiedValuesOrAll, nullptr);
        return;
    }
    wxString portText;
    // OnDownload reads the same key, so both port dialogs start from the same stored choice. The
    // text goes into the dialog as the preset and is read again afterwards as the chosen port.
    kqx::ReadWindowConfigString(this, "FilterSelect", portText);
    if (SelectComPortDialog::Run(this, AppText::ConnectDialogTitle.GetText(), AppText::ConnectDialogComPort.GetText(),
                                 portText, document->IsNubraxoDocument() ? 2 : 1, wxString()) != wxID_OK)
        return;
    document->SetDevicePort(DevicePort(portText));
    // Filled by the transfer and used twice: to work out which parameters are missing from it, and
    // to cut the document down to those that are in it.
    kqx::ValueIdList written;
    if (document->Transfer(this, InverterDocument::WriteAllParameters, &written) == DeviceCommandDone)
    {
        // What the drive did not take stays the drive's: the user is told which,
        // and why; what the drive refused first, then what the level left out
        // with another value than the drive's.
        std::vector<UnwrittenParameter> unwritten;
        kqx::ValueIdList aboveLevel;
        for (uint32_t id : document->CollectUnwrittenParameters(written))
        {
            // Sorts the ids by reason. If 10, 20 and 30 were not written and only 20 is above the
            // access level, 10 and 30 go straight into the report, while 20 waits in aboveLevel
            // and is reported only if the comparison below returns it.
            const UnwrittenParameter::Reason reason =
                UnwrittenParameter::ReasonOf(*document->GetParameters(), id, document->GetEffectiveAccessLevel());
            if (reason == UnwrittenParameter::AccessLevel)
                aboveLevel.push_back(id);
            else
                unwritten.push_back({id, reason});
        }
        const std::vector<UnwrittenParameter> differing =
            AboveLevelAndDiffering(*document->GetParameters(), aboveLevel, portText);
        unwritten.insert(unwritten.end(), differing.begin(), differing.end());
        // A set that no file holds (a drive's, named after its serial number)
        // is named by the port it was written to.
        if (!unwritten.empty() && document->GetDocumentSaved())
            ReportUnwritten(wxFileName(document->GetFilename()).GetFullName(), *document->GetParameters(), unwritten);
        else if (!unwritten.empty())
            ReportUnwritten(DevicePort(portText).GetDisplayName(), *document->GetParameters(), unwritten, false);
        // The order matters: the report above still needs the parameters that were not written, so
        // it precedes KeepOnlyParameters, and the secondary views are closed before the set
        // beneath them changes.
        CloseSecondaryViews();
        document->KeepOnlyParameters(written);
        document->Connect(wxString());
    }
    else
    {
        // Here the parameter set is left whole, so the user can try again with the same values.
        document->Disconnect();
    }
    UpdateFromDocument();
}

// Unlike OnWriteValues, the offline case does not turn the document into the connected one. The
// file is written, closed, and replaced by a new document opened on the same port.
void MainFrame::OnDownload(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    if (document->IsConnected())
    {
        document->Transfer(this, InverterDocument::WriteAll, nullptr);
        return;
    }
    // Asks about unsaved changes before anything is written. Cancelling stops the whole command;
    // this is the only chance to save, because the document is later marked unmodified and closed
    // by force.
    if (!document->OnSaveModified())
        return;
    wxString portText;
    kqx::ReadWindowConfigString(this, "FilterSelect", portText);
    if (SelectComPortDialog::Run(this, AppText::ConnectDialogTitle.GetText(), AppText::ConnectDialogComPort.GetText(),
                                 portText, 1, wxString()) != wxID_OK)
        return;
    document->SetDevicePort(DevicePort(portText));
    kqx::ValueIdList written;
    const int result = document->Transfer(this, InverterDocument::WriteAll, &written);
    // Comes before the result is checked, so that the document gives up its connection after a
    // failed transfer too, and ConnectToPort does not find it still connected.
    document->Disconnect();
    if (result != DeviceCommandDone)
        return;
    // The written file becomes the online document of that drive: the
    // document manager opens the port, and the file goes without a question.
    document->Modify(false);
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    // The document must not be used after this call. The port text is a local copy and is all that
    // the reconnect needs.
    manager->CloseDocument(document, true);
    ConnectToPort(portText);
}

// Offers only the file kinds that fit the connected drive, or all known kinds when no drive
// narrows the choice. It works without a document too.
void MainFrame::OnFileDownload(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    const wxString parameter = BrandText::FileExtension.GetText();
    const wxString motor = BrandText::MotorFileExtension.GetText();
    const wxString download = BrandText::DownloadFileExtension.GetText();
    const wxString standard = BrandText::FileExtension2.GetText();
    const wxString eSeries = BrandText::FileExtension3.GetText();
    const bool product2 = wxGetApp().HasProduct2Template();
    kqx::FileWildcard wildcard;
    // A connected document whose link is down counts as offline here and gets the wide choice of
    // files.
    const bool online = document && document->IsConnected() && IsDocumentLinkUp(document);
    // Called after the combined entry has been added, so that "all download files" comes ahead of
    // the single kinds.
    auto addFirstFamily = [&] {
        wildcard.Add(BrandText::Files.GetText(), parameter);
        wildcard.Add(BrandText::MotorFiles.GetText(), motor);
        wildcard.Add(BrandText::DownloadFiles.GetText(), download);
    };
    if (online && !document->IsNubraxoDocument())
    {
        wildcard.AddThreePatterns(MainFrameText::AllDownloadFilesKind.GetText(), parameter, motor, download);
        addFirstFamily();
    }
    else if (online && product2)
    {
        // A connected Nubraxo drive gets one extension only, chosen by its variant, so the
        // combined entry and the single one match the same files.
        wxArrayString extensions;
        if (document->IsNubraxoVariantA())
            extensions.Add(standard);
        else
            extensions.Add(eSeries);
        wildcard.AddPatterns(MainFrameText::AllDownloadFilesKind.GetText(), extensions);
        if (document->IsNubraxoVariantA())
            wildcard.Add(BrandText::Files2.GetText(), standard);
        else
            wildcard.Add(BrandText::Files3.GetText(), eSeries);
    }
    else
    {
        // Also taken by a connected Nubraxo drive when the second product's template is absent.
        // With that template the combined entry covers five extensions and the list has six
        // entries; without it, three extensions and four entries.
        wxArrayString extensions;
        for (const wxString& extension : {parameter, motor, download})
            extensions.Add(extension);
        if (product2)
        {
            extensions.Add(standard);
            extensions.Add(eSeries);
        }
        wildcard.AddPatterns(MainFrameText::AllDownloadFilesKind.GetText(), extensions);
        addFirstFamily();
        if (product2)
        {
            wildcard.Add(BrandText::Files2.GetText(), standard);
            wildcard.Add(BrandText::Files3.GetText(), eSeries);
        }
    }
    const wxString path = AskFrameFile(this, MainFrameText::DownloadFileTitle.GetText(), "PathParameter", wildcard,
                                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    // Without a drive's window nothing else shows that the drive took it.
    if (DownloadParameterFile(path, wxString()) == DeviceCommandDone && !document)
        kqx::ShowMessageBox(this, MainFrameText::FileWritten.Format1(wxFileName(path).GetFullName()),
                            wxTheApp->GetAppDisplayName(), kqx::MsgOk | kqx::MsgIconInformation);
}

void MainFrame::OnSaveMotorParameter(wxCommandEvent&)
{
    kqx::FileWildcard wildcard;
    wildcard.Add(BrandText::MotorFiles.GetText(), BrandText::MotorFileExtension.GetText());
    const wxString path = AskFrameFile(this, MainFrameText::MotorParameterFileTitle.GetText(), "PathMotorParameter",
                                       wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The document is fetched after the dialog has closed, so no pointer is held across its event
    // loop. An empty path means cancelled, and nothing is written.
    if (InverterDocument* document = GetInverterDocument(); document && !path.empty())
        document->SaveMotorParameterFile(path);
}

void MainFrame::OnSaveParameterUpdate(wxCommandEvent&)
{
    kqx::FileWildcard wildcard;
    wildcard.Add(BrandText::DownloadFiles.GetText(), BrandText::DownloadFileExtension.GetText());
    // Has a folder key of its own, apart from the "PathParameter" of OnFileDownload, so saving
    // here does not move the folder where downloads start.
    const wxString path = AskFrameFile(this, MainFrameText::ParameterUpdateFileTitle.GetText(), "PathParameterUpdate",
                                       wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (InverterDocument* document = GetInverterDocument(); document && !path.empty())
        document->SaveParameterUpdateFile(path);
}

void MainFrame::OnSaveEtherCatFile(wxCommandEvent&)
{
    kqx::FileWildcard wildcard;
    wildcard.AddXml();
    const wxString path = AskFrameFile(this, MainFrameText::EtherCatFileTitle.GetText(), "PathEtherCATFile", wildcard,
                                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (InverterDocument* document = GetInverterDocument(); document && !path.empty())
        document->ExportEtherCatTemplate(path);
}

void MainFrame::OnFirmwareUpdate(wxCommandEvent&)
{
    kqx::FileWildcard wildcard;
    wildcard.Add(MainFrameText::FirmwareFileKind.GetText(), "rec");
    wildcard.AddAllFiles();
    const wxString path = AskFrameFile(this, MainFrameText::FirmwareFileTitle.GetText(), "FirmwarePath", wildcard,
                                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    // Closed only once a file is chosen, so cancelling the file dialog leaves the views open.
    CloseSecondaryViews();
    UpdateFirmware(path, wxString(), wxString());
}

// Meant to be called on every update of the views: the status text is refreshed each time, but the
// offer is made once per link-up.
void MainFrame::ShowIncompleteFirmware(InverterDocument* document)
{
    if (!document->IsFirmwareIncomplete() || document->GetState() != InverterDocument::StateReading)
        return;
    if (kqx::StatusBar* statusBar = GetKqStatusBar())
        document->UpdateDriveStateDisplay(statusBar->GetTextField(MainFrameId::StatusTextField));
    // Document and link-up count together identify one offer. At count 3 the first call offers and
    // later calls return here; when the link comes up again and the count is 4, the user is asked
    // once more.
    if (m_firmwareOfferDocument == document && m_firmwareOfferLinkUps == document->GetLinkUpCount())
        return;
    // Recorded before the deferred call is queued, so that further updates arriving before it runs
    // do not queue a second offer.
    m_firmwareOfferDocument = document;
    m_firmwareOfferLinkUps = document->GetLinkUpCount();
    // Not from inside the views' update: the offer may run the update.
    CallAfter([this, document] { OfferFirmwareUpdate(document); });
}

void MainFrame::OfferFirmwareUpdate(const InverterDocument* document)
{
    // The call was deferred, so the pointer may be out of date. It is compared with the current
    // document first and used only if they match; a drive whose firmware is complete by now needs
    // no offer.
    if (GetInverterDocument() != document || !document->IsFirmwareIncomplete())
        return;
    const wxString message = MainFrameText::FirmwareIncomplete.Format1(document->GetDevicePort().GetDisplayName());
    // Nobody can answer a question in batch mode, so only the first line of the message goes to
    // the console: "A\nB" is written as "A".
    if (wxGetApp().IsBatchMode())
    {
        kqx::ConsoleWriteError(message.BeforeFirst('\n'));
        return;
    }
    if (kqx::ShowMessageBox(this, message, wxTheApp->GetAppDisplayName(),
                            kqx::MsgYes | kqx::MsgNo | kqx::MsgIconWarning) != wxID_YES)
        return;
    // Takes the same route as the menu item, ending in OnFirmwareUpdate. The event is handled
    // before ProcessWindowEvent returns, so a local object is enough.
    wxCommandEvent update(wxEVT_MENU, MainFrameId::FirmwareUpdate);
    update.SetEventObject(this);
    ProcessWindowEvent(update);
}

// Each entry is text split by bars, with the shown name first and the language code second:
// "Deutsch|de|x" gives "Deutsch" for the list and "de" for the download.
void MainFrame::OnLanguageTextDownload(wxCommandEvent&)
{
    wxArrayString languages = MovrixParameterTemplates::ListDeviceTextLanguages();
    // Takes English out of the choice. The loop stops at the first match, as removing an entry
    // shifts the indexes of those after it.
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].AfterFirst('|').BeforeFirst('|') == "en")
        {
            languages.RemoveAt(i);
            break;
        }
    // Built after the removal and in the same order, so that the index selected in the dialog also
    // fits the languages array.
    wxArrayString names;
    for (const wxString& entry : languages)
        names.Add(entry.BeforeFirst('|'));
    wxSingleChoiceDialog dialog(this, MainFrameText::LanguageDownloadMessage.GetText(),
                                MainFrameText::LanguageDownloadTitle.GetText(), names);
    // The selection is negative when nothing is selected, for example in an empty list, and must
    // not reach the cast to an unsigned index below.
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() < 0)
        return;
    const wxString& entry = languages[static_cast<size_t>(dialog.GetSelection())];
    DownloadLanguageText(entry.AfterFirst('|').BeforeFirst('|'), entry.BeforeFirst('|'), wxString());
}

void MainFrame::OnProfinetName(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    // Needs a document but does not check here for a connection. The dialog is modal and lives on
    // the stack, so it is gone when the handler returns.
    ProfinetNameDialog dialog(document, this, wxID_ANY,
                              ProfinetNameText::Name.GetText() + " : " + wxTheApp->GetAppDisplayName(),
                              wxDefaultPosition, wxDefaultSize, 0, "frame");
    dialog.ShowModal();
}

void MainFrame::OnBluetoothName(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    // Built like the Profinet dialog, with the application's name after the colon in the title.
    BluetoothNameDialog dialog(document, this, wxID_ANY,
                               BluetoothNameText::Name.GetText() + " : " + wxTheApp->GetAppDisplayName(),
                               wxDefaultPosition, wxDefaultSize, 0, "frame");
    dialog.ShowModal();
}
