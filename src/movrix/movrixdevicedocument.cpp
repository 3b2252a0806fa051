/*
 * Opens, saves and closes a document whose source is a drive on a port, a parameter file or the
 * simulator. Opening tests the text as a port first, then loads it as a file, and a simulator file
 * goes on to a simulated connection. Closing passes through OnSaveModified, where each question
 * can veto, before OnCloseDocument marks the document closed.
 */
#include "movrix/movrixdevicedocument.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "core/documenttexts.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdocumentprocessor.h"
#include "movrix/movrixfiledocuments.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixsimulator.h"

#include <wx/app.h>

wxIMPLEMENT_DYNAMIC_CLASS(MovrixDeviceDocument, MovrixDocument);

namespace
{
const wxChar CustomParameterFile[] = wxT("resources/customParameter.xml");
const wxChar CustomParameterSimulatorFile[] = wxT("resources/customParameter.simulator.xml");
const wxChar CustomParameterFileFile[] = wxT("resources/customParameter.file.xml");

// The motor data that the simulator's derived values follow, in the order they are applied.
const uint32_t SimulatorMotorIds[] = {0x20147, 0x20149, 0x20146, 0x20144};
// Transfer's answer when the parameters were written.
const int32_t TransferWritten = 5100;

wxString ApplicationName()
{
    return wxTheApp ? wxTheApp->GetAppName() : wxString();
}
}

MovrixDeviceDocument::MovrixDeviceDocument() = default;

MovrixDeviceDocument::~MovrixDeviceDocument()
{
    // Stop pairs with the Start in StartSimulation; a document that never started the simulator
    // must not stop it.
    if (m_simulatorStarted)
        GetMovrixSimulator().Stop();
}

bool MovrixDeviceDocument::IsSimulatorFile(const wxString& path)
{
    return wxFileName(path).GetName().Upper().StartsWith(SimulatorFilePrefix);
}

bool MovrixDeviceDocument::OnSaveDocument(const wxString& path)
{
    if (!SaveDeviceParameterFile(path, MakeMovrixParameterFileDescription()))
        return false;
    if (!IsConnected())
        ClearModifiedAndNotify();
    // This clears the document's own modified flag even when connected, while the parameters keep
    // their marks for OnSaveModified to find.
    Modify(false);
    SetDocumentSaved(true);
    return true;
}

bool MovrixDeviceDocument::OnOpenDocument(const wxString& path)
{
    const DevicePort port(path);
    if (port.IsSerialAuto() || port.IsSerialSpf())
    {
        if (!OpenDevicePort(path))
            return false;
        UpdateAllViews();
        return true;
    }
    // Loading comes before the simulator test, so a file that fails to load starts no simulation.
    if (!LoadMovrixFileDocument(*this, path, MakeMovrixParameterFileDescription()))
        return false;
    if (IsSimulatorFile(path))
        StartSimulation();
    else
    {
        LoadCustomParameterVector(GetDocumentWindow(), CustomParameterFile);
        LoadCustomParameterVector(GetDocumentWindow(), CustomParameterFileFile);
        CompileFormulas();
    }
    UpdateAllViews();
    return true;
}

void MovrixDeviceDocument::StartSimulation()
{
    // The port must be set before OpenConnection, which is given no port of its own.
    SetDevicePort(DevicePort(DevicePort::SimulatorSpf, wxString(), wxString(), wxString()));
    MovrixSimulator& simulator = GetMovrixSimulator();
    simulator.Start();
    m_simulatorStarted = true;
    OpenConnection();
    InitControlValues();
    // Each motor value is announced as if it had just changed, in the array's order.
    for (uint32_t id : SimulatorMotorIds)
        OnParameterChanged(id);
    LoadCustomParameterVector(GetDocumentWindow(), CustomParameterFile);
    LoadCustomParameterVector(GetDocumentWindow(), CustomParameterSimulatorFile);
    // Compiled only after both custom parameter files have been loaded.
    CompileFormulas();
    SelectSchematic();
    if (MovrixDocumentProcessor* processor = TakeMovrixDocumentProcessor())
        processor->Process(this);
    UpdateFeatureProperties();
    // Comes last, so the simulator is handed the parameters as the steps above left them.
    simulator.SetUp(*GetParameters());
}

bool MovrixDeviceDocument::OnSaveModified()
{
    // A document that is not ready, or is already closing, agrees without asking.
    if (GetState() != StateReady || m_closed)
        return true;
    // The simulator keeps nothing that could be written back, but its edits
    // are the user's work: they get the file question like a file's.
    if (!IsSimulation() && IsConnected() && HasModifiedToWrite() && !AskToWriteChanges())
        return false;
    if (!InverterDocument::OnSaveModified())
        return false;
    // Reached only when no question vetoed the close, so a cancelled close leaves manual control
    // as it was.
    EndManualControlBeforeClosing();
    return true;
}

bool MovrixDeviceDocument::OnCloseDocument()
{
    // Set before the base call, since the views closing within it ask again.
    m_closed = true;
    return MovrixDocument::OnCloseDocument();
}

bool MovrixDeviceDocument::AskToWriteChanges()
{
    using namespace DocumentText;
    const wxString action = ActionClose.GetText();
    const wxArrayString changes = DescribeChanges(CollectModifiedToWrite());
    const int answer = kqx::ShowMessageBoxThreeButtons(
        GetDocumentWindow(), WriteQuestion.GetText(), SaveTitle.Format2(action, ApplicationName()),
        kqx::MsgIconQuestion | kqx::MsgCustom3Closes, WriteAnd.Format1(action), wxID_CLOSE,
        DiscardAnd.Format1(action), kqx::StdText::ButtonAbort.GetText(), &changes);
    switch (answer)
    {
    case wxID_SAVE:
        // Only 5100 lets the close go on; after any other result the document stays open with its
        // changes.
        return Transfer(GetDocumentWindow(), WriteModified, nullptr) == TransferWritten;
    case wxID_CLOSE:
        return true;
    default:
        return false;
    }
}
