/*
 * Decides what the main frame offers and how it reacts, without touching a window. The functions
 * take a set of facts and return menu items, tool names, enable flags or an action, which the
 * caller then carries out, as MainFrame::UpdateLinkState does with DecideLinkReturn. They keep no
 * state between calls apart from the constant set of built commands. The menu and tool bar
 * functions share the IsControlOffered rule, and CommandEnables passes its results through
 * IsCommandBuilt, so a command without a handler is not enabled.
 */
#include "shell/mainframerules.h"

#include "common.wx/widgets/menuhelpers.h"

namespace
{
using namespace MainFrameId;

bool IsFirstFamilyDeviceOrDownload(const MainFrameFacts& facts)
{
    return facts.kind == FrameDocumentKind::MovrixDevice || facts.kind == FrameDocumentKind::MovrixDownload;
}

// The commands of the frame whose handlers this program has.
const std::set<int>& BuiltCommands()
{
    // Filled once, on the first call. A new command needs its id here as well as its handler, or
    // CommandEnables keeps it disabled.
    static const std::set<int> built = {Open,           Connect,          Close,       Save,     SaveAs,
                                        Exit,           DisconnectTool,   AutoWrite,   CloseDevice, Reset,
                                        DisconnectToggle, AccessLevel,    Language,    CloseAll, Manuals,
                                        About,          RefreshControl,   AutoWriteCheckBox, ReconnectDriveSupport,
                                        TaskBar,
                                        Parameters,     ParameterAdministration, MmiAdministration, SideBar,
                                        DeviceInfo,     ReadAll,          WriteValues, Download, FileDownload,
                                        FirmwareUpdate, LanguageTextDownload, SaveMotorParameter,
                                        SaveParameterUpdate, SaveEtherCatFile,
                                        ActualValues,   ErrorState, MainFrameId::SelfCommissioning, LookupTable,
                                        ProfinetName,   BluetoothName,    Control,
                                        Oscilloscope,   Custom1};
    return built;
}
}

// The vendor is compared in lower case, so its spelling does not matter. For the vendor named here
// control needs access level 3, so level 2 gets none; for others the level does not count.
bool IsControlOffered(const MainFrameFacts& facts)
{
    return facts.bound && facts.controlParameters && (facts.vendor.Lower() != "tirnel" || facts.accessLevel >= 3);
}

// Needs access level 4 and one of the two variants: at level 3 the table is not offered, whatever
// the variant.
bool IsLookupTableOffered(const MainFrameFacts& facts)
{
    return facts.lookupTable && facts.accessLevel >= 4 && (facts.variantQS || facts.variantQST);
}

std::vector<int> SelectionMenuItems(const MainFrameFacts& facts)
{
    if (!facts.IsReady() || facts.IsOscilloscopeFile())
        return {};
    std::vector<int> items;
    if (facts.actualValues)
        items.push_back(ActualValues);
    if (facts.parameters)
        items.push_back(Parameters);
    if (facts.deviceInfo)
        items.push_back(DeviceInfo);
    if (facts.errorState)
        items.push_back(ErrorState);
    // Added without looking at what surrounds it; the call at the end tidies up. With only
    // parameters present the list is Parameters, Separator, and the separator has nothing to
    // divide.
    items.push_back(Separator);
    if (IsControlOffered(facts))
        items.push_back(Control);
    if (facts.scope && facts.parameters)
        items.push_back(Oscilloscope);
    return kqx::WithoutRedundantSeparators(items, Separator);
}

// Empty below access level 3. A document that is neither a first family device nor a download
// keeps just the parameter administration, and the separator after it is left to the final call.
std::vector<int> AdministrationMenuItems(const MainFrameFacts& facts)
{
    if (!facts.IsReady() || facts.accessLevel < 3 || facts.IsOscilloscopeFile())
        return {};
    std::vector<int> items{ParameterAdministration};
    if (IsFirstFamilyDeviceOrDownload(facts))
        items.push_back(MmiAdministration);
    items.push_back(Separator);
    if (IsFirstFamilyDeviceOrDownload(facts))
        items.push_back(SaveMotorParameter);
    if (facts.kind == FrameDocumentKind::MovrixDevice)
        items.push_back(SaveParameterUpdate);
    return kqx::WithoutRedundantSeparators(items, Separator);
}

std::set<int> DeviceMenuItemsShown(const MainFrameFacts& facts)
{
    std::set<int> shown;
    // A device document can be written without being bound, so this item appears earlier than
    // those for reading and auto write, which need a bound drive.
    if (facts.IsReady() && (facts.bound || facts.IsDeviceDocument()))
        shown.insert(WriteValues);
    if (facts.IsReadyAndBound())
    {
        shown.insert(ReadAll);
        shown.insert(AutoWrite);
        shown.insert(MainFrameId::SelfCommissioning);
    }
    if (facts.IsReady() && facts.IsMotorOrDownload())
        shown.insert(Download);
    return shown;
}

// The PROFINET name and the EtherCAT file need only a document, while the Bluetooth name waits
// until the document is ready.
std::set<int> ExtraMenuItemsShown(const MainFrameFacts& facts)
{
    std::set<int> shown;
    if (facts.HasDocument() && facts.profinetName)
        shown.insert(ProfinetName);
    if (facts.IsReady() && facts.bluetoothName)
        shown.insert(BluetoothName);
    if (facts.HasDocument() && facts.etherCatFile)
        shown.insert(SaveEtherCatFile);
    return shown;
}

std::vector<wxString> ToolBarEntries(const MainFrameFacts& all)
{
    // Every property of the document counts only once it is ready.
    MainFrameFacts facts = all;
    // The whole set of facts is replaced, so no test below has to ask for readiness itself, and a
    // document still being read does not show tools for what it already knows.
    if (!facts.IsReady())
        facts = MainFrameFacts{FrameDocumentKind::Other, 0};
    if (facts.IsOscilloscopeFile())
        return {};
    // A "|" stands for a separator. A ready, bound device with parameters only, at access level 2,
    // gets open, save, |, connect, write, read, |, para, |, refresh, |, autowrite; level 3 adds |
    // and disconnect.
    std::vector<wxString> tools{"open", "save", "|", "connect"};
    if (facts.IsDeviceDocument() || facts.bound)
        tools.push_back("write");
    if (facts.bound)
        tools.push_back("read");
    if (facts.IsMotorOrDownload())
        tools.push_back("download");
    if (facts.parameters || facts.actualValues || facts.errorState)
    {
        tools.push_back("|");
        if (facts.parameters)
            tools.push_back("para");
        if (facts.actualValues)
            tools.push_back("actval");
        if (facts.errorState)
            tools.push_back("error");
    }
    if (IsControlOffered(facts))
        tools.push_back("control");
    // The tool asks for the scope alone, whereas SelectionMenuItems also wants parameters for its
    // oscilloscope item.
    if (facts.scope)
        tools.push_back("oscilloscope");
    if (IsLookupTableOffered(facts))
        tools.push_back("lut");
    if (facts.bound)
    {
        tools.insert(tools.end(), {"|", "refresh", "|", "autowrite"});
        if (all.accessLevel >= 3)
            tools.insert(tools.end(), {"|", "disconnect"});
    }
    return tools;
}

// Builds the map in three steps: flags with a condition, then commands that are enabled by
// default, then the filter for built commands. A command without an entry is not decided here, so
// the caller must not read its absence as disabled.
std::map<int, bool> CommandEnables(const MainFrameFacts& facts)
{
    const bool ready = facts.IsReady();
    const bool scopeReady = ready && facts.IsOscilloscopeFile();
    const bool available = facts.communicationAvailable;
    // Without a document a free connection or a link is enough; an open document must also belong
    // to the Movrix family.
    const bool firstFamilyOk = (available || facts.linkUp) && (!facts.HasDocument() || facts.IsMovrixFamily());
    std::map<int, bool> enables;
    enables[RefreshControl] = ready && (facts.sideBarShown || facts.centreHasActiveItems);
    enables[SaveAs] = ready && facts.parameters;
    // Closing a drive's window is File > Close's: also for a drive not read
    // completely, as one left with incomplete firmware.
    enables[CloseDevice] = facts.HasDocument() && facts.bound;
    enables[ReadAll] = facts.linkUp;
    enables[MainFrameId::SelfCommissioning] = facts.linkUp;
    enables[SideBar] = ready && facts.actualValues;
    enables[TaskBar] =
        !scopeReady && ready && (facts.parameters || facts.actualValues || facts.errorState || facts.scope);
    enables[CloseAll] = facts.HasDocument() && !scopeReady;
    enables[Connect] = available;
    if (facts.HasDocument())
    {
        // A bound drive is written over its own link, and Download gets no entry. Unbound, both
        // depend on whether communication is available. Without a document neither is entered.
        if (facts.bound)
            enables[WriteValues] = facts.linkUp;
        else
            enables[WriteValues] = enables[Download] = available;
    }
    enables[FirmwareUpdate] = enables[LanguageTextDownload] = firstFamilyOk;
    enables[FileDownload] = available || facts.linkUp;
    // What the open menus show of these two is decided when they open.
    enables[Reset] = facts.HasDocument() && facts.bound;
    enables[FactorySettings] = facts.HasDocument() && facts.bound && facts.factorySettings;
    // emplace leaves an existing entry alone, so an id that was decided above keeps its flag even
    // if it is listed here too.
    for (const int id : {ActualValues, Parameters, DeviceInfo, ErrorState, Control, Oscilloscope, LookupTable,
                         ParameterAdministration, MmiAdministration, SaveMotorParameter, SaveParameterUpdate,
                         AutoWrite, AccessLevel, Language, ProfinetName, BluetoothName, SaveEtherCatFile, About,
                         Custom1})
        enables.emplace(id, true);
    // Has to stay last: an entry added after this loop would escape the check.
    for (auto& entry : enables)
        entry.second = entry.second && IsCommandBuilt(entry.first);
    return enables;
}

// A Nubraxo device gets 1.0 at every access level. For other documents level 3 gives 0.2 and level
// 4 gives 0.02.
double MinimumRefreshInterval(const MainFrameFacts& facts)
{
    if (facts.kind == FrameDocumentKind::NubraxoDevice)
        return 1.0;
    return facts.accessLevel < 4 ? 0.2 : 0.02;
}

bool IsCommandBuilt(int id)
{
    // The manuals take the ids from FirstManual up to, but not including, RefreshControl. An id
    // newly placed in that range counts as built without being in the set.
    if (id >= FirstManual && id < RefreshControl)
        return true;
    return BuiltCommands().count(id) != 0;
}

// Answers only to a change, so the caller has to remember the state it passed last; the same state
// twice gives None. State 2 asks for a reconnect when both flags are true and otherwise reports a
// failure, as state 1 does.
FrameStateAction ReactToState(int lastSeen, int state, bool secondFamilyAvailable, bool serialAutoPort)
{
    if (state == lastSeen)
        return FrameStateAction::None;
    switch (state)
    {
    case 2:
        if (secondFamilyAvailable && serialAutoPort)
            return FrameStateAction::ReconnectDriveSupport;
        return FrameStateAction::ReportFailure;
    case 1: return FrameStateAction::ReportFailure;
    case 5: return FrameStateAction::ShowConnectPane;
    case 7: return FrameStateAction::ShowSchematicPane;
    case 10: return FrameStateAction::BuildReadyLayout;
    default: return FrameStateAction::None;
    }
}

// The questions come in a fixed order: has the drive named itself, is it the same one, may it be
// written. A serial number read before the first is answered could still be that of the drive
// before the loss.
LinkReturnAction DecideLinkReturn(const LinkReturnFacts& facts)
{
    const bool wouldWrite =
        facts.autoWrite && facts.bound && facts.linkUp && facts.state == 10 && !facts.attaching;
    // Waiting pays only if a write could follow. UpdateLinkState then keeps the loss on record and
    // asks again at its next call; the other answers end the matter there.
    if (!facts.named)
        return wouldWrite ? LinkReturnAction::Wait : LinkReturnAction::Connected;
    // A drive that gave no serial number cannot be told from another one.
    const bool sameDrive =
        facts.simulation || (!facts.serialBefore.empty() && facts.serialNow == facts.serialBefore);
    // The other drive is reported only with auto write on, since only then would values have been
    // expected to go to it.
    if (!sameDrive)
        return facts.autoWrite ? LinkReturnAction::OtherDrive : LinkReturnAction::Connected;
    return wouldWrite ? LinkReturnAction::WriteModifiedValues : LinkReturnAction::Connected;
}
