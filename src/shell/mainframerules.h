// What the main frame offers for its document, without any window: which
// items the Selection, Administration, Device and Extra menus hold, which
// tools the tool bar holds, which commands are enabled, and what the frame
// does when its document reaches a new state. The frame gathers the facts of
// its document and applies the answers; tests check the answers as tables.
#pragma once
#include <wx/string.h>

#include <map>
#include <set>
#include <vector>

// Command and window ids of the main frame.
namespace MainFrameId
{
enum : int
{
    Open = 5000,
    Close = 5001,
    Save = 5003,
    SaveAs = 5004,
    Exit = 5006,
    Help = 5009,
    About = 5014,
    Connect = 6001,
    DisconnectTool = 6002,
    ReadAll = 6003,
    WriteValues = 6004,
    AutoWrite = 6005,
    Download = 6006,
    FileDownload = 6007,
    FactorySettings = 6008,
    ActualValues = 6012,
    Parameters = 6013,
    ErrorState = 6014,
    Control = 6015,
    Oscilloscope = 6016,
    LookupTable = 6017,
    Custom1 = 6037,
    Custom2 = 6038,
    Custom3 = 6039,
    Custom4 = 6040,
    GaugeField = 6041,
    StateField = 6042,
    StatusTextField = 6043,
    AccessLevelField = 6044,
    SaveMotorParameter = 8046,
    SaveParameterUpdate = 8047,
    RecentFiles = 8049,
    DeviceInfo = 8050,
    ParameterAdministration = 8051,
    MmiAdministration = 8052,
    CloseDevice = 8054,
    SelfCommissioning = 8055,
    FirmwareUpdate = 8056,
    LanguageTextDownload = 8057,
    Reset = 8058,
    DisconnectToggle = 8059,
    AccessLevel = 8060,
    Language = 8062,
    SaveEtherCatFile = 8063,
    ProfinetName = 8064,
    BluetoothName = 8065,
    SideBar = 8069,
    TaskBar = 8070,
    CloseAll = 8071,
    Manuals = 8072,
    FirstManual = 8073,
    RefreshControl = 8174,
    AutoWriteCheckBox = 8175,
    DocumentNotification = 8176,
    CyclicTimer = 8177,
    FirstTool = 8178,
    ReconnectDriveSupport = 8279,
    // The Window menu's entries of the open documents.
    FirstWindowEntry = 8280,
    LastWindowEntry = 8299,
    // A separator in the item lists below.
    Separator = -2
};
}

// The kind of the frame's document, as far as the frame tells kinds apart.
enum class FrameDocumentKind
{
    None,
    MovrixDevice,
    MovrixMotor,
    MovrixDownload,
    MovrixOscilloscope,
    MovrixOther,
    NubraxoDevice,
    NubraxoOther,
    Other
};

// Everything the rules look at: the document, the program and the frame.
struct MainFrameFacts
{
    FrameDocumentKind kind = FrameDocumentKind::None;
    int state = 0;
    bool bound = false;   // the document has a device port
    bool linkUp = false;  // its communication runs and the link is up
    bool actualValues = false;
    bool parameters = false;
    bool errorState = false;
    bool deviceInfo = false;
    bool controlParameters = false;
    bool lookupTable = false;
    bool scope = false;  // the oscilloscope can be shown
    bool variantQS = false;
    bool variantQST = false;
    bool profinetName = false;   // document property "FeatureProfiNetName"
    bool etherCatFile = false;   // document property "FeatureEthercatFile"
    bool bluetoothName = false;  // the document has the parameter 0x200BD
    bool factorySettings = false;  // document property "FactorySettings"
    int accessLevel = 2;
    wxString vendor;  // the Brand text "Vendor"
    bool communicationAvailable = false;
    bool sideBarShown = false;
    bool centreHasActiveItems = false;

    bool HasDocument() const { return kind != FrameDocumentKind::None; }
    bool IsReady() const { return HasDocument() && state == 10; }
    bool IsReadyAndBound() const { return IsReady() && bound; }
    bool IsOscilloscopeFile() const { return kind == FrameDocumentKind::MovrixOscilloscope; }
    bool IsDeviceDocument() const
    {
        return kind == FrameDocumentKind::MovrixDevice || kind == FrameDocumentKind::NubraxoDevice;
    }
    bool IsMovrixFamily() const
    {
        return kind == FrameDocumentKind::MovrixDevice || kind == FrameDocumentKind::MovrixMotor ||
               kind == FrameDocumentKind::MovrixDownload || kind == FrameDocumentKind::MovrixOscilloscope ||
               kind == FrameDocumentKind::MovrixOther;
    }
    bool IsMotorOrDownload() const
    {
        return kind == FrameDocumentKind::MovrixMotor || kind == FrameDocumentKind::MovrixDownload;
    }
};

// The control entries appear for a bound document with control values, for
// the edition "tirnel" (any letter case) only from access level 3 on.
bool IsControlOffered(const MainFrameFacts& facts);
// The lookup table is offered from access level 4 on, for the QS variants.
bool IsLookupTableOffered(const MainFrameFacts& facts);

// The items of the "&Selection" and "&Administration" menus in order, with
// redundant separators removed; empty when the menu is not inserted.
std::vector<int> SelectionMenuItems(const MainFrameFacts& facts);
std::vector<int> AdministrationMenuItems(const MainFrameFacts& facts);
// The run-time items of the "&Device" menu that are shown.
std::set<int> DeviceMenuItemsShown(const MainFrameFacts& facts);
// The run-time items of the "&Extra" menu that are shown.
std::set<int> ExtraMenuItemsShown(const MainFrameFacts& facts);
// The tool bar's entries by tool name in order: "|" a separator, "refresh"
// the refresh control, "autowrite" the check box; empty: no tool bar.
std::vector<wxString> ToolBarEntries(const MainFrameFacts& facts);
// The enabled state of every command the frame decides on.
std::map<int, bool> CommandEnables(const MainFrameFacts& facts);
// The shortest refresh interval of the tool bar's refresh control in seconds.
double MinimumRefreshInterval(const MainFrameFacts& facts);

// The commands whose windows or operations this program has; the frame
// disables every other one, so that it never offers a command that does
// nothing.
bool IsCommandBuilt(int id);

// What the frame does when it sees its document in a state.
enum class FrameStateAction
{
    None,                   // the state was seen already, or is no state the frame acts on
    ReconnectDriveSupport,  // state 2 with the second family at hand: the same port again through it
    ReportFailure,          // state 1 (or 2 without the second family): error, then close
    ShowConnectPane,        // state 5
    ShowSchematicPane,      // state 7
    BuildReadyLayout        // state 10
};
// lastSeen: the state the frame acted on last (0: none).
FrameStateAction ReactToState(int lastSeen, int state, bool secondFamilyAvailable, bool serialAutoPort);

// A link that the frame saw lost and that is up again, with auto write on:
// the modified values go to the drive only when it is the drive they were
// read from, and another drive on the port gets nothing.
struct LinkReturnFacts
{
    bool bound = false;      // the document still has its device port
    bool linkUp = false;     // and its link is up
    bool named = false;      // the drive at the link named itself since the frame saw the link lost
    int state = 0;           // the document's state
    bool autoWrite = false;  // the tool bar's auto-write box exists and is checked
    bool attaching = false;  // the document takes a borrowed thread back
    bool simulation = false; // the simulated drive is always the same
    wxString serialBefore;   // the serial number read from the drive into the document
    wxString serialNow;      // the serial number the drive at the link gave
};
enum class LinkReturnAction
{
    Wait,                // the link is up but its drive has not named itself yet: the write waits
    Connected,           // nothing to write: the frame shows the link as up
    WriteModifiedValues, // the same drive: its modified values are written to it
    OtherDrive           // another drive: nothing is written, and the log says so
};
LinkReturnAction DecideLinkReturn(const LinkReturnFacts& facts);
