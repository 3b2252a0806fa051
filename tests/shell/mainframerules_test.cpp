// What the main frame offers per document kind, state, access level and
// edition, and how it reacts to its document's states: the rules as tables.
#include <gtest/gtest.h>

#include "shell/mainframerules.h"

#include <functional>

namespace
{
using namespace MainFrameId;
using Kind = FrameDocumentKind;

// Checks rule functions that take plain facts and return lists, sets, maps or an action, so no
// window or document is created. Ready gives the facts of a document in state 10 with
// communication available, and Full adds the kinds of values on top. The tests copy such facts,
// change the few that a case is about and compare the result with the expected one. The last two
// tests feed state changes and the facts of a returned link to the functions that choose the
// frame's next action.
MainFrameFacts Ready(Kind kind, bool bound, int level = 2)
{
    MainFrameFacts facts;
    facts.kind = kind;
    facts.state = 10;
    facts.bound = bound;
    facts.accessLevel = level;
    facts.vendor = "Fixture Works";
    facts.communicationAvailable = true;
    return facts;
}

// A drive or file with every kind of value.
MainFrameFacts Full(Kind kind, bool bound, int level = 2)
{
    // The lookup table, the QS variant, the link and the items of the Extra menu are not set here;
    // a case that needs one sets it itself.
    MainFrameFacts facts = Ready(kind, bound, level);
    facts.actualValues = facts.parameters = facts.errorState = facts.deviceInfo = true;
    facts.controlParameters = facts.scope = true;
    return facts;
}

// Puts one space between the entries and none before the first, so an empty list gives an empty
// text, as the oscilloscope file expects. The bars in the expected texts are not added here; they
// have to come from the rule's own entries.
wxString Join(const std::vector<wxString>& names)
{
    wxString text;
    for (const wxString& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// In these rows "read", "refresh" and "autowrite" appear only for bound documents in state 10: the
// first-family file has "write" but none of the three.
TEST(MainFrameRules, TheToolBarFollowsKindBindingLevelAndEdition)
{
    struct Case
    {
        const char* what;
        MainFrameFacts facts;
        const char* tools;
    };
    // The same drive at levels 2 and 3: the higher level adds "control" and "disconnect" and
    // changes nothing else.
    MainFrameFacts tirnel = Full(Kind::MovrixDevice, true, 2);
    tirnel.vendor = "TirNel";
    MainFrameFacts tirnelOem = tirnel;
    tirnelOem.accessLevel = 3;
    // With the lookup table and the QS variant both set, "lut" is expected at level 5 and not at
    // level 3. Level 4 is not pinned down here.
    MainFrameFacts lut5 = Full(Kind::MovrixDevice, true, 5);
    lut5.lookupTable = lut5.variantQS = true;
    MainFrameFacts lut3 = lut5;
    lut3.accessLevel = 3;
    // State 7 with every other fact of a full drive at level 5, which shows that the state alone
    // cuts the bar down to "open save | connect".
    MainFrameFacts notReady = Full(Kind::MovrixDevice, true, 5);
    notReady.state = 7;
    const Case cases[] = {
        {"a first-family file", Full(Kind::MovrixDevice, false),
         "open save | connect write | para actval error oscilloscope"},
        {"a bound second-family drive at level 2", Ready(Kind::NubraxoDevice, true),
         "open save | connect write read | refresh | autowrite"},
        {"a bound first-family drive at level 3", Full(Kind::MovrixDevice, true, 3),
         "open save | connect write read | para actval error control oscilloscope | refresh | autowrite | "
         "disconnect"},
        {"a motor file", Ready(Kind::MovrixMotor, false), "open save | connect download"},
        {"the edition tirnel at level 2", tirnel,
         "open save | connect write read | para actval error oscilloscope | refresh | autowrite"},
        {"the edition tirnel at level 3", tirnelOem,
         "open save | connect write read | para actval error control oscilloscope | refresh | autowrite | "
         "disconnect"},
        {"a QS drive with a lookup table at level 5", lut5,
         "open save | connect write read | para actval error control oscilloscope lut | refresh | autowrite | "
         "disconnect"},
        {"the same at level 3", lut3,
         "open save | connect write read | para actval error control oscilloscope | refresh | autowrite | "
         "disconnect"},
        {"an oscilloscope file", Full(Kind::MovrixOscilloscope, false), ""},
        {"a drive not ready yet", notReady, "open save | connect"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxString(c.tools), Join(ToolBarEntries(c.facts))) << c.what;
    // The second family stays at 1.0 even at level 5. The first family goes from 0.2 at level 3 to
    // 0.02 at level 4, so these two rows mark the exact step.
    EXPECT_DOUBLE_EQ(1.0, MinimumRefreshInterval(Ready(Kind::NubraxoDevice, true, 5)));
    EXPECT_DOUBLE_EQ(0.2, MinimumRefreshInterval(Ready(Kind::MovrixDevice, true, 3)));
    EXPECT_DOUBLE_EQ(0.02, MinimumRefreshInterval(Ready(Kind::MovrixDevice, true, 4)));
}

// The lists are vectors, so the order of the items and the place of the separator count, not just
// which items are there.
TEST(MainFrameRules, SelectionAndAdministrationMenusFollowTheDocument)
{
    struct Case
    {
        const char* what;
        MainFrameFacts facts;
        std::vector<int> selection;
        std::vector<int> administration;
    };
    // Only the control parameters are present, so the group before the separator is empty. The
    // expected list is Control alone, without a separator at its start.
    MainFrameFacts empty = Ready(Kind::MovrixDevice, true, 3);
    empty.controlParameters = true;
    MainFrameFacts tirnel = Full(Kind::MovrixDevice, true, 2);
    // Written in lower case here and as "TirNel" in the tool bar test; both spellings expect no
    // Control at level 2.
    tirnel.vendor = "tirnel";
    MainFrameFacts connecting = Full(Kind::MovrixDevice, true, 5);
    // State 5 at level 5 with all values: both menus stay empty until the document is further on.
    connecting.state = 5;
    const Case cases[] = {
        {"a bound first-family drive at level 3", Full(Kind::MovrixDevice, true, 3),
         {ActualValues, Parameters, DeviceInfo, ErrorState, Separator, Control, Oscilloscope},
         {ParameterAdministration, MmiAdministration, Separator, SaveMotorParameter, SaveParameterUpdate}},
        {"a drive without values starts with Control, not a separator", empty, {Control},
         {ParameterAdministration, MmiAdministration, Separator, SaveMotorParameter, SaveParameterUpdate}},
        {"the edition tirnel at level 2 has no Control and no Administration", tirnel,
         {ActualValues, Parameters, DeviceInfo, ErrorState, Separator, Oscilloscope},
         {}},
        {"a file has no Control", Full(Kind::MovrixDevice, false, 2),
         {ActualValues, Parameters, DeviceInfo, ErrorState, Separator, Oscilloscope},
         {}},
        {"a download file at level 4", Full(Kind::MovrixDownload, false, 4),
         {ActualValues, Parameters, DeviceInfo, ErrorState, Separator, Oscilloscope},
         {ParameterAdministration, MmiAdministration, Separator, SaveMotorParameter}},
        {"a second-family drive at level 5", Full(Kind::NubraxoDevice, true, 5),
         {ActualValues, Parameters, DeviceInfo, ErrorState, Separator, Control, Oscilloscope},
         {ParameterAdministration}},
        {"an oscilloscope file", Full(Kind::MovrixOscilloscope, false, 5), {}, {}},
        {"a drive still connecting", connecting, {}, {}},
    };
    // A wrong row does not stop the loop, and the text of the case tells which one failed.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.selection, SelectionMenuItems(c.facts)) << c.what;
        EXPECT_EQ(c.administration, AdministrationMenuItems(c.facts)) << c.what;
    }
}

// Here the expected items are sets: the rules say which items are shown, while their order plays
// no part.
TEST(MainFrameRules, TheDeviceAndExtraMenusShowTheirRunTimeItems)
{
    struct Case
    {
        const char* what;
        MainFrameFacts facts;
        std::set<int> device;
    };
    // Facts as they are by default, standing for a frame without a document.
    MainFrameFacts none;
    const Case cases[] = {
        {"no document", none, {}},
        {"a bound drive", Ready(Kind::MovrixDevice, true), {WriteValues, ReadAll, AutoWrite, SelfCommissioning}},
        {"a device file", Ready(Kind::NubraxoDevice, false), {WriteValues}},
        {"a motor file", Ready(Kind::MovrixMotor, false), {Download}},
        {"a scope file", Ready(Kind::MovrixOscilloscope, false), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.device, DeviceMenuItemsShown(c.facts)) << c.what;

    // The same facts are asked twice and only the state changes, from 10 to 7, so the one item
    // that disappears depends on the state and the two that remain do not.
    MainFrameFacts features = Ready(Kind::MovrixDevice, true);
    features.profinetName = features.etherCatFile = features.bluetoothName = true;
    EXPECT_EQ((std::set<int>{ProfinetName, BluetoothName, SaveEtherCatFile}), ExtraMenuItemsShown(features));
    features.state = 7;
    EXPECT_EQ((std::set<int>{ProfinetName, SaveEtherCatFile}), ExtraMenuItemsShown(features))
        << "the Bluetooth name needs a ready document";
}

TEST(MainFrameRules, CommandsAreEnabledForTheirDocumentAndOnlyWhenTheProgramHasThem)
{
    MainFrameFacts none;
    // Communication is available, so the commands below are off for want of a document and not for
    // want of a port.
    none.communicationAvailable = true;
    // The map is a snapshot of the facts and has to be fetched again after each change to them.
    // Reading it with [] gives false for a command it does not hold, so a true check also proves
    // that the command has an entry.
    std::map<int, bool> enables = CommandEnables(none);
    EXPECT_FALSE(enables[CloseDevice]);
    EXPECT_FALSE(enables[SaveAs]);
    EXPECT_FALSE(enables[CloseAll]);
    EXPECT_FALSE(enables[Reset]);

    MainFrameFacts drive = Full(Kind::MovrixDevice, true, 5);
    enables = CommandEnables(drive);
    EXPECT_TRUE(enables[CloseDevice]);
    EXPECT_TRUE(enables[SaveAs]);
    EXPECT_TRUE(enables[CloseAll]);
    EXPECT_TRUE(enables[Reset]);
    EXPECT_TRUE(enables[AccessLevel]);
    EXPECT_TRUE(enables[Language]);

    // The device's transfers follow its link; a file's write asks for a port.
    drive.linkUp = true;
    enables = CommandEnables(drive);
    for (const int id : {ReadAll, WriteValues, FileDownload, FirmwareUpdate, LanguageTextDownload, DeviceInfo})
        EXPECT_TRUE(enables[id]) << id;
    // Both the link and the communication are taken away, so neither way of writing is left.
    // DeviceInfo is not in this second list.
    drive.linkUp = false;
    drive.communicationAvailable = false;
    enables = CommandEnables(drive);
    for (const int id : {ReadAll, WriteValues, FileDownload, FirmwareUpdate, LanguageTextDownload})
        EXPECT_FALSE(enables[id]) << id << " without a link";
    // A motor file is not bound and has no link, yet it may write and download, because Ready
    // marks communication as available.
    enables = CommandEnables(Full(Kind::MovrixMotor, false, 5));
    EXPECT_TRUE(enables[WriteValues]);
    EXPECT_TRUE(enables[Download]);

    // The scope file is full and at level 5 like the drive above, so its kind and missing binding
    // make the difference for CloseAll and CloseDevice.
    MainFrameFacts scope = Full(Kind::MovrixOscilloscope, false, 5);
    enables = CommandEnables(scope);
    EXPECT_FALSE(enables[CloseAll]) << "an oscilloscope file";
    EXPECT_FALSE(enables[CloseDevice]);

    // A command whose window the program lacks is never enabled.
    for (const MainFrameFacts& facts : {none, drive, scope})
        for (const auto& [id, enabled] : CommandEnables(facts))
            if (!IsCommandBuilt(id))
                EXPECT_FALSE(enabled) << id;
}

// An action belongs to a change of state: 0 to 5 shows the connect pane, while 5 to 5 does
// nothing.
TEST(MainFrameRules, EachStateIsActedOnOnceAndAFailedAutomaticPortTriesTheSecondFamily)
{
    using A = FrameStateAction;
    struct Case
    {
        int lastSeen;
        int state;
        bool secondFamily;
        bool serialAuto;
        FrameStateAction action;
    };
    // State 2 after 5 leads to a reconnect only with both flags set; with either one off it is
    // reported as a failure. From 0 straight to 10 the ready layout is still built, so the states
    // between need not have been seen.
    const Case cases[] = {
        {0, 5, false, false, A::ShowConnectPane},  {5, 5, false, false, A::None},
        {5, 7, false, false, A::ShowSchematicPane}, {7, 10, false, false, A::BuildReadyLayout},
        {10, 10, false, false, A::None},            {7, 1, false, false, A::ReportFailure},
        {5, 2, true, true, A::ReconnectDriveSupport}, {5, 2, false, true, A::ReportFailure},
        {5, 2, true, false, A::ReportFailure},      {0, 6, true, true, A::None},
        {0, 10, false, false, A::BuildReadyLayout},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.action, ReactToState(c.lastSeen, c.state, c.secondFamily, c.serialAuto))
            << c.lastSeen << " -> " << c.state;
}
TEST(MainFrameRules, AReturningLinkGetsTheModifiedValuesOnlyWhenItsDriveIsTheSameOne)
{
    using A = LinkReturnAction;
    // The ready, bound document whose link is up again, with auto write on and
    // the same drive at the link; each case changes one fact.
    const auto base = [] {
        // Built anew on each call, so that the change made by one case does not reach the next.
        LinkReturnFacts facts;
        facts.bound = true;
        facts.linkUp = true;
        facts.named = true;
        facts.state = 10;
        facts.autoWrite = true;
        facts.serialBefore = "2331700042318";
        facts.serialNow = "2331700042318";
        return facts;
    };
    struct Case
    {
        const char* name;
        // Changes the facts from base in place; the first case changes nothing and so tests base
        // itself.
        std::function<void(LinkReturnFacts&)> change;
        LinkReturnAction action;
    };
    const Case cases[] = {
        {"the same drive", [](LinkReturnFacts&) {}, A::WriteModifiedValues},
        {"another drive", [](LinkReturnFacts& f) { f.serialNow = "9999900000001"; }, A::OtherDrive},
        {"another drive, auto write off",
         [](LinkReturnFacts& f) {
             // With auto write off there is nothing to send, so another serial number no longer
             // matters and the result is Connected instead of OtherDrive.
             f.serialNow = "9999900000001";
             f.autoWrite = false;
         },
         A::Connected},
        {"another drive took the document's port", [](LinkReturnFacts& f) {
             // The binding and the link are gone too, and the result is still OtherDrive. The last
             // case, with the link down but the serial numbers equal, gives Connected, so the
             // differing number decides here.
             f.serialNow = "9999900000001";
             f.bound = false;
             f.linkUp = false;
         },
         A::OtherDrive},
        {"no serial number read before", [](LinkReturnFacts& f) { f.serialBefore.clear(); }, A::OtherDrive},
        {"a drive without serial number", [](LinkReturnFacts& f) { f.serialNow.clear(); }, A::OtherDrive},
        {"the simulator", [](LinkReturnFacts& f) {
             // The simulator has no serial numbers. Two empty ones count as the same drive only
             // with this flag; in the two cases above, one empty number is enough for OtherDrive.
             f.simulation = true;
             f.serialBefore.clear();
             f.serialNow.clear();
         },
         A::WriteModifiedValues},
        {"not named yet", [](LinkReturnFacts& f) { f.named = false; }, A::Wait},
        {"not named yet, auto write off", [](LinkReturnFacts& f) {
             // Waiting for the name makes sense only if values would be written afterwards, so
             // without auto write the answer is Connected at once.
             f.named = false;
             f.autoWrite = false;
         },
         A::Connected},
        {"auto write off", [](LinkReturnFacts& f) { f.autoWrite = false; }, A::Connected},
        {"not ready", [](LinkReturnFacts& f) { f.state = 7; }, A::Connected},
        {"taking a thread back", [](LinkReturnFacts& f) { f.attaching = true; }, A::Connected},
        {"link down again", [](LinkReturnFacts& f) { f.linkUp = false; }, A::Connected},
    };
    for (const Case& c : cases)
    {
        LinkReturnFacts facts = base();
        c.change(facts);
        EXPECT_EQ(c.action, DecideLinkReturn(facts)) << c.name;
    }
}
}
