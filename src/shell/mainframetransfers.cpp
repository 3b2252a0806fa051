// The transfers of whole data sets into a device that the main frame runs for
// its menus and for the batch job: a parameter file by its container tag, a
// firmware update with the check of the device's version, and the device
// texts of one language. Each ends in a modal dialog of the parameter library
// and gives that dialog's result (5100 when everything was written).
#include "shell/mainframe.h"

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/errorlog.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/values/tolerance.h"
#include "core/applicationerrortexts.h"
#include "core/deviceport.h"
#include "core/communicationpauseguard.h"
#include "core/coretexts.h"
#include "core/documenttexts.h"
#include "core/inverterdocument.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixdevicedocument.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixparametertemplates.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spfconnection.h"
#include "movrix/spftableoperations.h"
#include "movrix/spfdatatypes.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxoeparametertemplates.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "nubraxo/nubraxovalueids.h"
#include "nubraxo/nubraxovaluewxevent.h"
#include "parameters/firmwarerecordreader.h"
#include "parameters/firmwareupdatedialog.h"
#include "parameters/firmwareupdatetexts.h"
#include "parameters/srecordfile.h"
#include "parameters/writelanguagetextdialog.h"
#include "parameters/writeparametersdialog.h"
#include "frames/applicationtexts.h"
#include "frames/brandtexts.h"
#include "shell/mainframetexts.h"
#include "shell/movrixpc.h"
#include "shell/parameterfiledownload.h"
#include "shell/selectcomportdialog.h"
#include "shell/temporarydevice.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstring>

namespace
{
const int TransferDone = 5100;
const int TransferFailed = 5101;
const int TransferDeveloperLevel = 5;
// The versions allow the update (a result of no transfer).
const int FirmwareVersionsCompared = 0;
const uint32_t InvalidVersion = 0xFFFFFFFFu;
const uint32_t UpdateLevelId = 0xF0001;
// The highest level that may write anything; a parameter above it is nobody's to write.
const int HighestWriteLevel = 5;
const uint32_t LookupHeaderClass = 24;
const uint32_t LookupPointClass = 25;

// "major.minor" of a version word, both with two digits at least.
wxString FormatDeviceVersion(uint32_t version)
{
    return wxString::Format("%02d.%02d", static_cast<int>(version >> 16), static_cast<int>(version & 0xFFFF));
}

// The port question of the transfers: the device kind 0 (any), 1 (first
// family) or 2 (second family).
CommunicationPauseGuard::PortSelection AskTransferPort(wxWindow* parent, int kind)
{
    return [parent, kind](wxString& port) {
        return SelectComPortDialog::Run(parent, AppText::ConnectDialogTitle.GetText(),
                                        AppText::ConnectDialogComPort.GetText(), port, kind, wxString());
    };
}

// The drive at the port is released or its motor turns. A drive that does
// not answer is left to the update, which reports it.
bool IsMotorRunning(const wxString& portText)
{
    const uint16_t DriveStateTable = 88;
    const uint16_t OutputFrequencyTable = 73;
    const uint32_t StateReleased = 3;
    SPF::Connection link;
    if (link.ReopenWithPort(DevicePort(portText)) != SPF::Ok)
        return false;
    uint32_t state = 0;
    float frequency = 0.0f;
    const bool released = SPF::ReadTableBytes(link, DriveStateTable, &state, sizeof(state)) == SPF::Ok &&
                          (state & 0xFF) == StateReleased;
    const bool turning = SPF::ReadTableBytes(link, OutputFrequencyTable, &frequency, sizeof(frequency)) == SPF::Ok &&
                         frequency != 0.0f;
    return released || turning;
}

// The two values are one within the precision that the drive keeps them in.
bool IsSameValue(double a, double b)
{
    const double FloatPrecision = 1.1920929e-07;
    return kq::IsNearlyEqual(a, b, FloatPrecision, FLT_MIN);
}

// A record's value field: the same bits (an address is kept as its bits), or
// the same number.
bool IsSameRecordValue(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0 || IsSameValue(a, b);
}

// The drive's set holds the file's values of the parameter already, in both data sets.
bool HoldsSameValues(const kqx::ParameterObjectVector& file, const kqx::ParameterObjectVector& drive, uint32_t id)
{
    for (const wchar_t* key : {kqx::ParamKey::Value, kqx::ParamKey::Value2})
    {
        const kq::TypedValue own = file.GetValue(id, key, kq::TypedValue());
        const kq::TypedValue held = drive.GetValue(id, key, kq::TypedValue());
        const bool numbers = own.GetType() != kq::TvNull && held.GetType() != kq::TvNull && !own.IsString() &&
                             !held.IsString();
        if (numbers ? !IsSameValue(own.ToDouble(0.0), held.ToDouble(0.0)) : !(own == held))
            return false;
    }
    return true;
}

// The first-family drive at the port holds the values of the parameter
// records that the set would write (both data sets).
kqx::ValueIdList ReadIdsTheDriveHolds(const MovrixParameterObjectVector& set, const kqx::ValueIdList& ids,
                                      const wxString& portText)
{
    kqx::ValueIdList same;
    SPF::Connection link;
    if (ids.empty() || link.ReopenWithPort(DevicePort(portText)) != SPF::Ok)
        return same;
    for (const uint32_t id : ids)
    {
        SpfParameterRecord own{};
        SpfParameterRecord drive{};
        if (set.BuildParameterWriteRecord(id, own) &&
            SPF::ReadParameterDescriptor(link, own.header.Number(), drive) == SPF::Ok &&
            IsSameRecordValue(own.value, drive.value) && IsSameRecordValue(own.value2, drive.value2))
            same.push_back(id);
    }
    return same;
}

// The second-family drive at the port holds the values of the parameters
// that the set would write: each read over the drive's own link and stored
// in a copy of the set, as a document stores what it reads.
kqx::ValueIdList ReadIdsTheDriveHolds(const NubraxoParameterObjectVector& set, const kqx::ValueIdList& ids,
                                      const wxString& portText)
{
    kqx::ValueIdList same;
    Nubraxo::Connection link;
    if (ids.empty() || link.ReopenWithPort(DevicePort(portText)) != 0)
        return same;
    NubraxoParameterObjectVector drive;
    drive.SetESeries(set.IsNubraxoESet());
    for (size_t i = 0; i < set.Size(); ++i)
    {
        auto copy = std::make_unique<kqx::ParameterObject>(*set.GetAt(i));
        drive.Adopt(copy);
    }
    kqx::ValueIdList read;
    for (const uint32_t id : ids)
    {
        const uint32_t group = GetNubraxoValueGroupId(id);
        NubraxoCoordinates coordinates;
        bool held = std::find(read.begin(), read.end(), group) != read.end();
        if (!held && GetNubraxoCoordinates(link.GetDriveId(), group, coordinates))
        {
            NubraxoParameterObjectVector::ValueRecord record{};
            std::array<uint8_t, NubraxoValueWxEvent::BufferSize> buffer{};
            if (link.ReadParameter(coordinates.c1, coordinates.c2, coordinates.c3, buffer.data()) == 0)
            {
                std::memcpy(record.data(), buffer.data(), sizeof(record));
                drive.StoreParameterReply(group, record, nullptr);
                read.push_back(group);
                held = true;
            }
        }
        if (held && HoldsSameValues(set, drive, id))
            same.push_back(id);
    }
    return same;
}

kqxEncodedFile DescriptionOf(ParameterFileDownload::Kind kind)
{
    switch (kind)
    {
    case ParameterFileDownload::MotorFile: return MakeMovrixMotorFileDescription();
    case ParameterFileDownload::DeviceFile: return MakeMovrixParameterFileDescription();
    case ParameterFileDownload::UpdateFile: return MakeMovrixUpdateFileDescription();
    case ParameterFileDownload::NubraxoFile: break;
    }
    return MakeNubraxoFileDescription();
}
}

std::vector<UnwrittenParameter> MainFrame::AboveLevelAndDiffering(const InverterParameterObjectVector& set,
                                                                   const kqx::ValueIdList& aboveLevel,
                                                                   const wxString& portText)
{
    // A connected document holds what its drive holds, unless it is the set
    // itself (a file being written to the drive); else a first-family drive
    // at the port is asked.
    kqx::ValueIdList same;
    const InverterDocument* document = GetInverterDocument();
    if (document && document->IsConnected() && document->GetParameters() && document->GetParameters() != &set)
    {
        for (const uint32_t id : aboveLevel)
            if (HoldsSameValues(set, *document->GetParameters(), id))
                same.push_back(id);
    }
    else if (const auto* movrix = dynamic_cast<const MovrixParameterObjectVector*>(&set);
             movrix && DevicePort(portText).IsValid())
        same = ReadIdsTheDriveHolds(*movrix, aboveLevel, portText);
    else if (const auto* nubraxo = dynamic_cast<const NubraxoParameterObjectVector*>(&set);
             nubraxo && DevicePort(portText).IsValid())
        same = ReadIdsTheDriveHolds(*nubraxo, aboveLevel, portText);
    std::vector<UnwrittenParameter> differing;
    for (const uint32_t id : aboveLevel)
        if (std::find(same.begin(), same.end(), id) == same.end())
            differing.push_back({id, UnwrittenParameter::AccessLevel});
    return differing;
}

int MainFrame::DownloadParameterFile(const wxString& path, const wxString& portText)
{
    int index = -1;
    const EncodedFileResult detected = kqxEncodedFile::DetectTag(path, ParameterFileDownload::ContainerTags(), index);
    if (EncodedFileResultCode(detected) != EncodedFileOk)
    {
        LogError(this, kqxEncodedFile::GetErrorText(path, detected));
        return TransferFailed;
    }
    if (index < ParameterFileDownload::MotorFile || index > ParameterFileDownload::NubraxoFile)
    {
        LogError(this, kqx::StdText::ErrorFileType.Format1(path));
        return TransferFailed;
    }
    const auto kind = static_cast<ParameterFileDownload::Kind>(index);
    const bool eSeries = ParameterFileDownload::IsESeriesFile(kind, path);
    std::unique_ptr<InverterParameterObjectVector> parameters;
    std::unique_ptr<InverterParameterTemplates> templates;
    if (kind == ParameterFileDownload::NubraxoFile)
    {
        auto nubraxo = std::make_unique<NubraxoParameterObjectVector>();
        nubraxo->SetESeries(eSeries);
        parameters = std::move(nubraxo);
        if (eSeries)
            templates = std::make_unique<NubraxoEParameterTemplates>(this);
        else
            templates = std::make_unique<NubraxoParameterTemplates>(this);
    }
    else
    {
        parameters = std::make_unique<MovrixParameterObjectVector>();
        templates = std::make_unique<MovrixParameterTemplates>(this);
    }
    parameters->SetTemplates(templates.get());
    kqxEncodedXMLFile file(DescriptionOf(kind));
    const EncodedFileResult read = file.Read(path);
    if (EncodedFileResultCode(read) != EncodedFileOk)
    {
        LogError(this, kqxEncodedXMLFile::GetErrorText(path, read));
        return TransferFailed;
    }
    if (!parameters->LoadFromXml(file.GetRoot()))
    {
        LogError(this, DocumentText::ErrorAddParameters.GetText());
        return TransferFailed;
    }
    const long updateLevel = parameters->HasProperty(UpdateLevelId, kqx::ParamKey::PwlUser)
                                 ? parameters->GetLong(UpdateLevelId, kqx::ParamKey::PwlUser, 5)
                                 : -1;
    const ParameterFileDownload::Selection selection =
        ParameterFileDownload::Select(kind, wxGetApp().GetAccessLevel(), updateLevel, eSeries);
    // What the file holds for any level; what the selection leaves out is told with the reason.
    kqx::ValueIdList held;
    for (const uint32_t valueClass : selection.classes)
        parameters->CollectIdsByLevel(held, HighestWriteLevel, valueClass, 0);
    kqx::ValueIdList ids;
    kqx::ValueIdList aboveLevel;
    std::vector<UnwrittenParameter> leftOut;
    for (const uint32_t id : held)
    {
        if (std::find(selection.removedIds.begin(), selection.removedIds.end(), id) != selection.removedIds.end())
            leftOut.push_back({id, UnwrittenParameter::NotOnDrive});
        else if (parameters->GetLong(id, kqx::ParamKey::PwlWr, HighestWriteLevel) > selection.level)
            aboveLevel.push_back(id);
        else
            ids.push_back(id);
    }
    // The drive is compared with the file once it is known: the port is chosen
    // here when neither a connected document nor the caller names it.
    const CommunicationPauseGuard::PortSelection askPort = AskTransferPort(this, selection.family == 2 ? 2 : 1);
    InverterDocument* document = GetInverterDocument();
    wxString port = portText;
    if (!(document && document->IsConnected()) && !DevicePort(port).IsValid())
    {
        port = CommunicationPauseGuard(nullptr).GetPortText(this, askPort);
        if (port.empty())
            return TransferFailed;
    }
    const std::vector<UnwrittenParameter> differing = AboveLevelAndDiffering(*parameters, aboveLevel, port);
    leftOut.insert(leftOut.end(), differing.begin(), differing.end());
    kqx::ValueIdList written;
    kqx::ValueIdList refused;
    kqx::ValueIdList missing;
    const int result = WriteParametersDialog::Run(this, document, parameters.get(), ids, selection.level,
                                                  selection.deviceWriteLevel, &written, askPort, port, &refused,
                                                  &missing);
    if (result != TransferDone)
        return result;
    // What the drive refused comes first: those are the lines a user has to act on.
    std::vector<UnwrittenParameter> unwritten;
    auto contains = [](const kqx::ValueIdList& list, uint32_t id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // The table goes as a whole; the write tells itself why it left the table out.
    bool tableLeftOut = false;
    for (const uint32_t id : ids)
    {
        const uint32_t valueClass = id >> 16;
        const bool tablePart = valueClass == LookupHeaderClass || valueClass == LookupPointClass;
        if (tablePart && !contains(written, id))
            tableLeftOut = true;
        if (contains(refused, id))
            unwritten.push_back({id, UnwrittenParameter::OutsideLimits});
        else if (contains(missing, id))
            unwritten.push_back({id, UnwrittenParameter::NotOnDrive});
        else if (!tablePart && !contains(written, id))
            unwritten.push_back({id, UnwrittenParameter::ReadOnly});
    }
    unwritten.insert(unwritten.end(), leftOut.begin(), leftOut.end());
    if (unwritten.empty())
        return tableLeftOut ? TransferFailed : TransferDone;
    ReportUnwritten(wxFileName(path).GetFullName(), *parameters, unwritten);
    return TransferFailed;
}

void MainFrame::ReportUnwritten(const wxString& fileName, const kqx::ParameterObjectVector& set,
                                const std::vector<UnwrittenParameter>& unwritten, bool ofFile)
{
    const kqx::ResText& text = ofFile ? MainFrameText::ParametersNotWritten : MainFrameText::SetParametersNotWritten;
    const wxString message = text.Format2(fileName, wxString::Format("%zu", unwritten.size()));
    wxArrayString lines;
    for (const UnwrittenParameter& parameter : unwritten)
        lines.Add(parameter.Describe(set));
    kqx::ConsoleWriteError(message + "\n" + wxJoin(lines, '\n', '\0'));
    FlushLog();
    if (!kqx::AreMessageBoxesQuiet())
        kqx::ShowErrorMessageBox(this, message, &lines, kqx::MsgIconWarning | kqx::MsgClose);
}

int MainFrame::UpdateFirmware(const wxString& path, const wxString& versionText, const wxString& portText)
{
    unsigned lines = 0;
    if (!CheckSRecordFile(path, lines))
    {
        LogError(this, FirmwareUpdateText::NotAnSRecordFile.Format1(path));
        return TransferFailed;
    }
    InverterDocument* document = GetInverterDocument();
    int result = TransferFailed;
    {
        CommunicationPauseGuard pause(document);
        wxString port = portText;
        if (port.empty())
            port = pause.GetPortText(this, AskTransferPort(this, 0));
        if (port.empty())
            return TransferFailed;
        // The reset of the update would stop a running motor uncontrolled.
        if (IsMotorRunning(port))
        {
            LogError(this, MainFrameText::FirmwareMotorRunning.GetText());
            return TransferFailed;
        }
        const int compared = CompareFirmwareVersions(path, versionText, port);
        if (compared != FirmwareVersionsCompared)
            return compared;
        FirmwareUpdateDialog dialog(this, port, path, wxGetApp().GetAccessLevel() != TransferDeveloperLevel);
        dialog.SetTotalLines(lines);
        Disable();
        m_firmwareDialog = &dialog;
        result = dialog.ShowModal();
        m_firmwareDialog = nullptr;
        Enable();
        // The drive may be away now: its state field tells what the update left.
        if (document && dialog.GetProcedure().HasLeftFirmwareIncomplete() &&
            document->GetDevicePort().GetPortName() == DevicePort(port).GetPortName())
            document->NoteFirmwareIncomplete();
    }
    if (InverterDocument* current = GetInverterDocument())
        current->ClearManualOverrides(nullptr, 0);
    if (m_batchJob && result == TransferDone)
    {
        wxFileName download(path);
        download.SetExt(BrandText::DownloadFileExtension.GetText());
        if (download.FileExists())
        {
            kqx::ConsoleWriteLine(MainFrameText::FileDownload.Format1(download.GetFullPath()));
            FlushLog();
            wxMilliSleep(1000);
            return DownloadParameterFile(download.GetFullPath(), portText);
        }
    }
    return result;
}

int MainFrame::CompareFirmwareVersions(const wxString& path, const wxString& versionText, const wxString& port)
{
    // The version to compare: the one the batch step names, else the one the
    // file's image carries. A file that names none is written unasked.
    uint32_t fileVersion = InvalidVersion;
    wxString fileVersionText = versionText;
    if (!versionText.empty())
    {
        fileVersion = ParseVersionText(versionText);
        if (fileVersion == InvalidVersion)
        {
            LogError(this, AppError::InvalidVersion.Format1(versionText));
            FlushLog();
            return FirmwareVersionsCompared;
        }
    }
    else
    {
        uint16_t word = 0;
        if (!FirmwareRecordReader::ReadInformationWord(path, word) ||
            (fileVersion = FirmwareVersionFromWord(word)) == InvalidVersion)
            return FirmwareVersionsCompared;
        fileVersionText = FormatDeviceVersion(fileVersion);
    }
    TemporaryDevice device;
    const bool opened = device.Open(port);
    // A drive without its firmware has no version: the update is what it needs.
    if (opened && device.HasIncompleteFirmware())
        return FirmwareVersionsCompared;
    if (!opened || !device.HasAnswered())
    {
        // The version the batch step names cannot be compared: nothing is
        // written. Without one the update itself tells why it fails.
        if (versionText.empty())
            return FirmwareVersionsCompared;
        LogError(this, InverterDocument::GetErrorText(8, DevicePort(port).GetPortName() + ":"));
        return TransferFailed;
    }
    const uint32_t deviceVersion = device.GetDeviceVersion();
    const wxString deviceVersionText = FormatDeviceVersion(deviceVersion);
    kqx::ConsoleWriteLine(MainFrameText::FirmwareVersion.Format1(deviceVersionText));
    FlushLog();
    const unsigned question = kqx::MsgYes | kqx::MsgNo | kqx::MsgIconQuestion | kqx::MsgFocusNo;
    if (deviceVersion == fileVersion)
    {
        // A batch run has what it asked for; a user may want the same version again.
        if (!versionText.empty() || wxGetApp().IsBatchMode())
        {
            kqx::ConsoleWriteLine(MainFrameText::FirmwareUpdateSkipped.GetText());
            FlushLog();
            return TransferDone;
        }
        if (kqx::ShowMessageBox(this,
                                MainFrameText::FirmwareSameVersionQuestion.Format2(deviceVersionText, fileVersionText),
                                wxTheApp->GetAppDisplayName(), question) != wxID_YES)
            return TransferFailed;
    }
    // Declined: the device keeps its newer firmware, and the update has not been done.
    if (deviceVersion > fileVersion &&
        kqx::ShowMessageBox(this, MainFrameText::FirmwareUpdateQuestion.Format2(deviceVersionText, fileVersionText),
                            wxTheApp->GetAppDisplayName(), question) != wxID_YES)
        return TransferFailed;
    return FirmwareVersionsCompared;
}

int MainFrame::DownloadLanguageText(const wxString& language, const wxString& languageName, const wxString& portText)
{
    kqx::ParameterObjectVector texts;
    MovrixParameterTemplates templates(this);
    if (!templates.LoadDeviceTextsFrom(this, texts, language))
        return TransferFailed;
    InverterDocument* document = GetInverterDocument();
    if (document && document->IsConnected() && document->CheckMissingLabels(texts, languageName) != TransferDone)
        return TransferFailed;
    kqx::ValueIdList ids;
    for (size_t i = 0; i < texts.Size(); ++i)
    {
        const uint32_t id = texts.GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        if ((valueClass == 2 || valueClass == 14) && !texts.GetString(id, kqx::ParamKey::Label, wxString()).empty())
            AddUniqueValueId(ids, id);
    }
    return WriteLanguageTextDialog::Run(this, document, &texts, ids, portText, AskTransferPort(this, 1));
}
