// The batch job of the main frame: the steps the command line names, run once
// at the frame's first idle time, each on a device connection of its own. In
// batch mode ("b") nobody is there to answer: the first step that did not do
// its work ends the program with the exit code 1, the last one ends it with
// 0, and no question of a document can keep it open.
#include "shell/mainframe.h"

#include "common.wx/system/comportlist.h"
#include "common.wx/ui/errorlog.h"
#include "common.wx/ui/kqxconsole.h"
#include "control/controlitemerror.h"
#include "core/applicationerrortexts.h"
#include "core/deviceport.h"
#include "core/inverterdocument.h"
#include "core/spferrorreport.h"
#include "movrix/movrixdevicedocument.h"
#include "movrix/movrixerrorackreplywxevent.h"
#include "nubraxo/nubraxoconnection.h"
#include "movrix/movrixparametertemplates.h"
#include "movrix/spfconnection.h"
#include "movrix/spftableoperations.h"
#include "parameters/firmwareupdatedialog.h"
#include "parameters/firmwareupdatetexts.h"
#include "parameters/readmmidatadialog.h"
#include "parameters/readparametersdialog.h"
#include "shell/batchjobrecord.h"
#include "shell/batchplan.h"
#include "frames/brandtexts.h"
#include "shell/mainframetexts.h"
#include "shell/movrixpc.h"
#include "shell/selectcomportdialog.h"
#include "frames/applicationtexts.h"
#include "shell/temporarydevice.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <chrono>
#include <csignal>

namespace
{
const int BatchStepDone = 5100;
const int BatchStepFailed = 5101;
const int AcknowledgeWaitMs = 5000;
const int AcknowledgeSettleMs = 500;
const int32_t NoAnswerError = 8;
const int32_t PortNotAvailableError = 10;
// The drive's state and its error words (errors 1-31 and 32-62).
const uint16_t DriveStateTable = 88;
const uint32_t FaultState = 5;
const uint16_t ErrorWord1Table = 117;
const uint16_t ErrorWord2Table = 119;

// The port of a worker: the given one, else the user's choice; empty when
// none was chosen.
wxString BatchWorkerPort(wxWindow* parent, const wxString& portText)
{
    wxString port = portText;
    if (port.empty())
        SelectComPortDialog::Run(parent, AppText::ConnectDialogTitle.GetText(), AppText::ConnectDialogComPort.GetText(),
                                 port, 0, wxString());
    return port;
}

// The name of the second-family drive that answers on the port (at the first
// bus address): a drive that batch mode does not serve; empty when none does.
wxString SecondFamilyDeviceAt(const wxString& portName)
{
    Nubraxo::Connection link;
    if (link.ReopenWithPort(DevicePort(DevicePort::SerialDriveSupport, portName, wxString(), wxString())) != 0)
        return wxString();
    return link.GetDeviceType() == Nubraxo::Connection::ESeries ? BrandText::Device3.GetText()
                                                                 : BrandText::Device2.GetText();
}

// The device a file of the second family is made for; empty for any other file.
wxString SecondFamilyDeviceOf(const wxString& file)
{
    const wxString extension = wxFileName(file).GetExt().Lower();
    const wxString standard = BrandText::FileExtension2.GetText().Lower();
    const wxString eSeries = BrandText::FileExtension3.GetText().Lower();
    if (!standard.empty() && extension == standard)
        return BrandText::Device2.GetText();
    if (!eSeries.empty() && extension == eSeries)
        return BrandText::Device3.GetText();
    return wxString();
}

// Opens the worker's device; false, after a message when the port does not
// exist or the device did not answer, when there is nothing to work on.
bool OpenBatchDevice(wxWindow* parent, TemporaryDevice& device, const wxString& portText)
{
    const DevicePort port(portText);
    const wxString prefix = port.GetPortName() + ":";
    // A port that is not there is told as such, not as a silent device, and
    // why, as the window tells it: another program holds it, or no such device.
    if (port.GetPortNumber() != 0 && !ComPortList::IsPortPresent(static_cast<uint16_t>(port.GetPortNumber())))
    {
        wxString message = InverterDocument::GetErrorText(PortNotAvailableError, prefix);
        if (const wxString reason = GetPortOpenReason(portText); !reason.empty())
            message << "\n" << reason;
        LogError(parent, message);
        return false;
    }
    if (!device.Open(portText))
        return false;
    // A drive that answers but does not take the connection (a refused
    // log-in) is told as such, not as a silence.
    if (const int32_t result = device.GetConnectResult(); result > 0 && result != SPF::NoAnswer)
    {
        LogError(parent, DescribeSpfError(portText, result));
        return false;
    }
    if (device.HasAnswered())
        return true;
    // It answered, but has nothing to work on until its firmware is written.
    if (device.HasIncompleteFirmware())
    {
        LogError(parent, MainFrameText::FirmwareIncomplete.Format1(port.GetPortName()).BeforeFirst('\n'));
        return false;
    }
    // The port is let go before another family's link asks on it.
    device.Close();
    if (const wxString other = SecondFamilyDeviceAt(port.GetPortName()); !other.empty())
        LogError(parent, MainFrameText::BatchOtherFamilyDrive.Format3(port.GetPortName(), other,
                                                                      BrandText::Device.GetText()));
    else
        LogError(parent, InverterDocument::GetErrorText(NoAnswerError, prefix));
    return false;
}
}

bool MainFrame::IsBatchDriveThere(const wxString& portText)
{
    const wxString port = BatchWorkerPort(this, portText);
    if (port.empty())
        return false;
    TemporaryDevice device;
    return OpenBatchDevice(this, device, port);
}

bool MainFrame::IsOtherFamilyDriveAt(const wxString& portText)
{
    const DevicePort port(portText);
    {
        // Whatever takes the first family's log-in is left to the update,
        // a drive that runs only its loader as well.
        SPF::Connection link;
        if (link.ReopenWithPort(port) == SPF::Ok)
            return false;
    }
    const wxString other = SecondFamilyDeviceAt(port.GetPortName());
    if (other.empty())
        return false;
    LogError(this, MainFrameText::BatchOtherFamilyDrive.Format3(port.GetPortName(), other, BrandText::Device.GetText()));
    return true;
}

void MainFrame::CutBatchStep(int signalNumber)
{
    if (m_batchStep.empty() || m_batchCut || !wxGetApp().IsBatchMode())
        return;
    m_batchCut = true;
    const char* name = signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGHUP ? "SIGHUP" : "SIGINT";
    kqx::ConsoleWriteError(MainFrameText::BatchStepCut.Format2(m_batchStep, name));
    // The drive's old firmware went when its programming began.
    if (m_firmwareDialog && m_firmwareDialog->GetProcedure().HasProgrammingBegun())
        kqx::ConsoleWriteError(FirmwareUpdateText::Incomplete.GetText());
    wxGetApp().SetBatchFailed();
}

void MainFrame::FlushLog()
{
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    Refresh();
    Update();
}

void MainFrame::EndBatchRun()
{
    // Every main frame goes, whatever its document: a batch run writes no file
    // that it was not asked for, and a save question would keep it open.
    const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
    for (kqx::DocFrame* frame : frames)
    {
        if (frame->IsBeingDeleted())
            continue;
        if (wxDocument* document = frame->GetDocument())
            document->Modify(false);
        frame->Close(true);
    }
    // Windows of no frame (a document's own windows) would keep the program
    // running: its main loop ends here as well.
    wxTheApp->CallAfter([] { wxTheApp->ExitMainLoop(); });
}

void MainFrame::FailBatch(bool& stop)
{
    if (!wxGetApp().IsBatchMode())
        return;
    wxGetApp().SetBatchFailed();
    EndBatchRun();
    stop = true;
}

void MainFrame::ExecuteBatch()
{
    const bool batchMode = wxGetApp().IsBatchMode();
    if (!m_batchJob && !batchMode)
        return;
    // In batch mode without a record only the program's first frame answers
    // for the command line; frames of documents that it opened do not.
    if (!m_batchJob && kqx::DocFrame::GetFrameList().front() != this)
        return;
    ShowLogPane();
    FlushLog();
    const wxString port = wxGetApp().GetDownloadPortText();
    bool stop = false;
    if (batchMode)
    {
        kqx::ConsoleWriteLine(MainFrameText::BatchMode.GetText());
        FlushLog();
        if (wxGetApp().GetDownloadInterface().empty())
        {
            LogError(this, AppError::InterfaceMissing.GetText());
            FailBatch(stop);
            return;
        }
    }
    if (!m_batchJob)
    {
        LogError(this, AppError::NothingToDo.GetText());
        wxGetApp().SetBatchFailed();
        EndBatchRun();
        return;
    }
    const BatchExtensions extensions{BrandText::DownloadFileExtension.GetText(), BrandText::FileExtension.GetText(),
                                     BrandText::MotorFileExtension.GetText()};
    const std::vector<BatchStep> steps = BatchPlan::Make(*m_batchJob, extensions);
    // Outside batch mode an empty interface names no port: a step that needs
    // the drive ends as cancelled instead of waiting on a port without a name.
    const bool portNamed = !DevicePort(port).GetPortName().empty();
    bool unknownFiles = false;
    for (size_t i = 0; i < steps.size() && !stop; ++i)
    {
        const BatchStep& step = steps[i];
        if (!portNamed && step.kind != BatchStep::UnknownFile)
        {
            FailBatch(stop);
            continue;
        }
        int result = BatchStepDone;
        switch (step.kind)
        {
        case BatchStep::Firmware:
            m_batchStep = MainFrameText::FirmwareUpdate.Format1(step.text);
            kqx::ConsoleWriteLine(m_batchStep);
            FlushLog();
            result = IsOtherFamilyDriveAt(port) ? BatchStepFailed : UpdateFirmware(step.file, step.version, port);
            break;
        case BatchStep::ParameterDownload:
            m_batchStep = MainFrameText::FileDownload.Format1(step.file);
            kqx::ConsoleWriteLine(m_batchStep);
            FlushLog();
            result = IsBatchDriveThere(port) ? DownloadParameterFile(step.file, port) : BatchStepFailed;
            break;
        case BatchStep::UnknownFile:
            if (const wxString device = SecondFamilyDeviceOf(step.file); !device.empty())
                LogError(this, MainFrameText::BatchOtherFamilyFile.Format3(step.file, device,
                                                                           BrandText::Device.GetText()));
            else
                LogError(this, AppError::InvalidDownloadFileType.Format1(step.file));
            unknownFiles = true;
            break;
        case BatchStep::ResetError:
            m_batchStep = MainFrameText::ResetError.GetText();
            kqx::ConsoleWriteLine(m_batchStep);
            FlushLog();
            result = ResetDeviceError(port);
            break;
        case BatchStep::LanguageText:
            m_batchStep = MainFrameText::LanguageTextDownload.Format1(step.text);
            kqx::ConsoleWriteLine(m_batchStep);
            FlushLog();
            result = IsBatchDriveThere(port) ? DownloadLanguageText(step.text, step.text, port) : BatchStepFailed;
            break;
        case BatchStep::Export:
            m_batchStep = MainFrameText::FileSave.Format1(step.text);
            kqx::ConsoleWriteLine(m_batchStep);
            FlushLog();
            result = ExportDeviceData(step.text, port);
            break;
        case BatchStep::EolFile:
            m_batchStep = MainFrameText::EolFileSave.Format1(step.file);
            kqx::ConsoleWriteLine(m_batchStep);
            FlushLog();
            result = SaveEolFile(step.file, port);
            break;
        }
        m_batchStep.clear();
        // A step cut short by a signal has not done its work, whatever it gave.
        if (m_batchCut)
            result = BatchStepFailed;
        if (result != BatchStepDone)
            FailBatch(stop);
        // The files of no known kind are all reported before the job fails.
        const bool lastUnknown = i + 1 == steps.size() || steps[i + 1].kind != BatchStep::UnknownFile;
        if (!stop && unknownFiles && lastUnknown)
        {
            unknownFiles = false;
            FailBatch(stop);
        }
    }
    if (stop)
        return;
    if (batchMode)
    {
        EndBatchRun();
        return;
    }
    m_batchJob = nullptr;
    RemoveCentrePane();
}

int MainFrame::ResetDeviceError(const wxString& portText)
{
    const wxString port = BatchWorkerPort(this, portText);
    if (port.empty())
        return BatchStepFailed;
    // The reply handler outlives the device, whose thread may still answer.
    wxEvtHandler replies;
    bool answered = false;
    int32_t code = 0;
    replies.Bind(EVT_MOVRIX_ERROR_ACK_REPLY, [&](MovrixErrorAckReplyWxEvent& event) {
        answered = true;
        code = event.GetResult();
    });
    {
        TemporaryDevice device;
        if (!OpenBatchDevice(this, device, port))
            return BatchStepFailed;
        if (!device.Get()->AcknowledgeError(&replies))
        {
            LogError(this, AppError::AcknowledgeFailed.GetText());
            return BatchStepFailed;
        }
        // The acknowledgement counts only once the device has confirmed it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(AcknowledgeWaitMs);
        while (!answered && std::chrono::steady_clock::now() < end)
        {
            wxTheApp->ProcessPendingEvents();
            if (!answered)
                wxMilliSleep(10);
        }
        if (!answered || code != 0)
        {
            LogError(this, AppError::AcknowledgeFailed.GetText());
            return BatchStepFailed;
        }
        wxMilliSleep(AcknowledgeSettleMs);
    }
    // An error whose cause is still present outlives its acknowledgement: the
    // drive stays in fault, and the step has not done its work. A drive whose
    // state cannot be read afterwards (its port gone) has not shown that its
    // error is cleared either.
    int32_t linkResult = SPF::Ok;
    const wxString error = ReadErrorOfDriveInFault(port, linkResult);
    const wxString portName = DevicePort(port).GetPortName();
    if (linkResult != SPF::Ok)
    {
        LogError(this, MainFrameText::StateUnreadAfterReset.Format1(portName) + "\n" +
                           DescribeSpfError(port, linkResult));
        return BatchStepFailed;
    }
    if (error.empty())
        return BatchStepDone;
    LogError(this, MainFrameText::StillInFault.Format2(portName, error));
    return BatchStepFailed;
}

wxString MainFrame::ReadErrorOfDriveInFault(const wxString& portText, int32_t& linkResult)
{
    SPF::Connection link;
    uint32_t state = 0;
    linkResult = link.ReopenWithPort(DevicePort(portText));
    if (linkResult == SPF::Ok)
        linkResult = SPF::ReadTableBytes(link, DriveStateTable, &state, sizeof(state));
    if (linkResult != SPF::Ok || (state & 0xFF) != FaultState)
        return wxString();
    ControlItemError::Words words;
    if (SPF::ReadTableBytes(link, ErrorWord1Table, &words.firstError, sizeof(words.firstError)) != SPF::Ok ||
        SPF::ReadTableBytes(link, ErrorWord2Table, &words.secondError, sizeof(words.secondError)) != SPF::Ok)
        words = ControlItemError::Words();
    for (const ControlItemError::Row& row : ControlItemError::MakeRows(words, false))
        if (row.number != 0 && !row.warning)
            return wxString::Format("%d ", row.number) + MovrixParameterTemplates(this).GetErrorText(row.number);
    // In fault without a pending error in the words: the state alone says it.
    return wxString::Format("%u", state & 0xFF);
}

int MainFrame::ExportDeviceData(const wxString& target, const wxString& portText)
{
    const wxString port = BatchWorkerPort(this, portText);
    if (port.empty())
        return BatchStepFailed;
    TemporaryDevice device;
    if (!OpenBatchDevice(this, device, port))
        return BatchStepFailed;
    MovrixDeviceDocument* document = device.Get();
    if (ReadParametersDialog::Run(this, document) != BatchStepDone ||
        ReadMMIDataDialog::Run(this, document) != BatchStepDone)
        return BatchStepFailed;
    if (m_batchCut)
        return BatchStepFailed;
    wxString path;
    bool saved = false;
    switch (BatchPlan::ParseExportTarget(target, path))
    {
    case BatchPlan::ExportKind::ParameterXml: saved = document->SaveParameterXml(path, true); break;
    case BatchPlan::ExportKind::ParameterXmlValues: saved = document->SaveParameterXml(path, false); break;
    case BatchPlan::ExportKind::ParameterUpdateFile: saved = document->SaveParameterUpdateFile(path); break;
    case BatchPlan::ExportKind::DeviceParameterFile: saved = document->OnSaveDocument(path); break;
    }
    return saved ? BatchStepDone : BatchStepFailed;
}

int MainFrame::SaveEolFile(const wxString& file, const wxString& portText)
{
    const wxString port = BatchWorkerPort(this, portText);
    if (port.empty())
        return BatchStepFailed;
    TemporaryDevice device;
    if (!OpenBatchDevice(this, device, port))
        return BatchStepFailed;
    if (ReadParametersDialog::RunBatch(this, device.Get()) != BatchStepDone || m_batchCut)
        return BatchStepFailed;
    return device.Get()->ExportParameterText(file) ? BatchStepDone : BatchStepFailed;
}
