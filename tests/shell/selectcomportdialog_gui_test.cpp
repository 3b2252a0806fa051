// The port selection on pseudo-terminals linked as COM names: the ports that
// can be opened are listed in numeric order, a port held by a link is absent,
// the family and bus address end up in the result text, the ports of open
// second-family links are offered with their free addresses, and Cancel
// gives 5101 with an empty port.
#include <gtest/gtest.h>

#include "core/applicationaccesslevel.h"
#include "core/applicationproducts.h"
#include "movrix/spf_lq.h"
#include "nubraxo/nubraxoconnectionregistry.h"
#include "platform/comports.h"
#include "platform/serialport.h"
#include "shell/selectcomportdialog.h"
#include "support/guiwait.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>

#include <memory>

namespace
{
using DialogDriver = kqtest::DialogDriver<SelectComPortDialog>;

// Reads the list box itself, so the result is what the user would see at that moment. It changes
// while the ports are probed and again when a type is chosen, so take it afresh after each such
// change.
wxArrayString Ports(const SelectComPortDialog& dialog)
{
    return dialog.GetPortList()->GetStrings();
}

// A step that clicks a button as a user would, once the window manager has
// placed the dialog after its last change of size.
DialogDriver::Step ClickStep(int id)
{
    // The counter lives in the closure, hence `mutable`, and each ClickStep starts its own. The
    // first two calls return false, which asks the driver to call again; the third clicks and
    // returns true.
    return [id, ticks = 0](SelectComPortDialog& dialog) mutable {
        if (++ticks < 3)
            return false;
        kqtest::Click(dialog.FindWindow(id));
        return true;
    };
}

// wxWidgets sends no event when a selection is set from code, so the event a user's choice would
// cause is built and processed here. ProcessEvent runs the handlers before it returns, so callers
// can check the dialog's reaction on their next line. `index` is a position in the list, not the
// number shown there.
void Choose(wxChoice* choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(choice->GetSelection());
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

// Works as Choose does, but by text. If `port` is not listed the selection stays as it was and the
// event is sent all the same, so callers wait for the port to appear or check the selection
// afterwards.
void Select(wxListBox* list, const wxString& port)
{
    list->SetStringSelection(port);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetInt(list->GetSelection());
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
}

// Gives each test three linked ports, of which COM5 is held open, with the second family switched
// off. The members depend on their order: the links need the folder and the pseudo-terminals, and
// on the way out the held port closes first, before its terminal and the folder go.
class SelectComPortDialogTest : public testing::Test
{
protected:
    SelectComPortDialogTest()
    {
        // The links must exist before COM5 is opened below, since the port is opened by its linked
        // name.
        for (auto& [name, pty] : ptys)
            EXPECT_TRUE(ports.Link(name, pty->SlavePath()));
        SetProduct2Template(false);
        // The link of another program (or of this one) holds COM5.
        EXPECT_TRUE(heldPort.Open("COM5", 19200));
    }
    ~SelectComPortDialogTest() override
    {
        // The product switch and the access level source are set through free functions and
        // outlive the fixture object, so both are put back here. Otherwise a test that changed
        // them would alter the dialog for the next one.
        SetProduct2Template(false);
        SetAccessLevelSource({});
    }

    kqtest::ScopedConfig config;
    kqtest::ScopedPortsFolder ports;
    std::vector<std::pair<std::string, std::unique_ptr<kqtest::PtyPair>>> ptys = [] {
        std::vector<std::pair<std::string, std::unique_ptr<kqtest::PtyPair>>> list;
        // The names are out of order on purpose of the ordering check: as text COM12 sorts before
        // COM3, as numbers 3 comes before 12, so neither this order nor a plain text sort would
        // pass.
        for (const char* name : {"COM12", "COM3", "COM5"})
            list.emplace_back(name, std::make_unique<kqtest::PtyPair>());
        return list;
    }();
    // Declared last so that it is destroyed first, while the pseudo-terminal behind COM5 still
    // exists.
    kqp::SerialPort heldPort;
};

TEST_F(SelectComPortDialogTest, OpenablePortsAreListedInNumericOrderAPortHeldByALinkIsAbsentAndOkGivesThePort)
{
    // Filled inside the driver's step, because the dialog and its list are gone once Run returns.
    // The driver itself has to be set up before Run, which does not return until the dialog is
    // closed.
    wxArrayString listed;
    wxString preselected;
    DialogDriver driver({[&](SelectComPortDialog& dialog) {
                             // A step that returns false is tried again later; the list is
                             // complete only after probing, so an earlier look could miss ports or
                             // find COM5 absent merely because it was not yet tried.
                             if (!dialog.IsProbingDone())
                                 return false;
                             listed = Ports(dialog);
                             preselected = dialog.GetPortList()->GetStringSelection();
                             EXPECT_EQ(nullptr, dialog.GetTypeChoice()) << "no second family, level 2";
                             EXPECT_EQ(nullptr, dialog.GetBluetoothBox());
                             // OK needs a free copy of the first family's library.
                             EXPECT_EQ(SPF::SPF_LQ::IsSpfLibraryAvailable(), dialog.GetOkButton()->IsEnabled());
                             kqtest::SaveScreenshot(&dialog, "port_selection");
                             return true;
                         },
                         [&](SelectComPortDialog& dialog) {
                             // A double click confirms even while OK is disabled.
                             wxListBox* list = dialog.GetPortList();
                             wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
                             event.SetEventObject(list);
                             list->GetEventHandler()->ProcessEvent(event);
                             return true;
                         }});
    // The text goes both in and out. Coming in, it names the second family's kind and address 7,
    // and COM12 is preselected from it; going out, kind and address are replaced, which leaves
    // "serial.spf:COM12".
    wxString text = "serial.drivesupport:COM12[7]";
    const int result = SelectComPortDialog::Run(nullptr, "Connect to Device", "Select com port for device:", text, 0,
                                                wxString());
    EXPECT_FALSE(driver.timedOut);
    EXPECT_EQ(5100, result);
    EXPECT_EQ("serial.spf:COM12", text) << "only the incoming port was taken over";
    EXPECT_EQ("COM12", preselected);
    EXPECT_NE(wxNOT_FOUND, listed.Index("COM3"));
    EXPECT_NE(wxNOT_FOUND, listed.Index("COM12"));
    EXPECT_EQ(wxNOT_FOUND, listed.Index("COM5")) << "held by a link";
    // The comparison is strict, so two entries with the same number would fail as well. The
    // lookups above already make sure that the list holds at least COM3 and COM12, so the loop has
    // a pair to compare.
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_LT(SelectComPortDialog::GetComPortNumber(listed[i - 1]),
                  SelectComPortDialog::GetComPortNumber(listed[i]))
            << listed[i - 1] << " before " << listed[i];
}

TEST_F(SelectComPortDialogTest, CancelGives5101AndTheKindWordWithAnEmptyPort)
{
    DialogDriver driver({[&](SelectComPortDialog& dialog) {
                             Select(dialog.GetPortList(), "COM3");
                             // Until probing has listed COM3 the selection cannot take hold, so
                             // this step repeats until it does. Cancel is then clicked with a port
                             // really selected.
                             return dialog.GetPortList()->GetStringSelection() == "COM3";
                         },
                         ClickStep(wxID_CANCEL)});
    // Starts with a port in the text, so the empty port afterwards shows that Cancel cleared it
    // and did not just leave the text alone.
    wxString text = "serial.spf:COM3";
    EXPECT_EQ(5101, SelectComPortDialog::Run(nullptr, "Connect to Device", "Select com port for device:", text, 0,
                                             wxString()));
    EXPECT_FALSE(driver.timedOut);
    EXPECT_EQ("serial.spf:", text);
}

TEST_F(SelectComPortDialogTest, TheSecondFamilysTypeAndBusAddressAndBluetoothMakeTheResultText)
{
    SetProduct2Template(true);
    DialogDriver driver({[&](SelectComPortDialog& dialog) {
                             if (!dialog.IsProbingDone())
                                 return false;
                             wxChoice* type = dialog.GetTypeChoice();
                             EXPECT_NE(nullptr, type);
                             // The gtest ASSERT macros return without a value and cannot be used
                             // in a step that returns bool. Returning true instead moves on to the
                             // closing step, so a missing choice fails the test without a null
                             // access.
                             if (!type)
                                 return true;
                             EXPECT_EQ(0, type->GetSelection()) << "Auto";
                             EXPECT_FALSE(dialog.GetAddressChoice()->IsShown());
                             Select(dialog.GetPortList(), "COM3");
                             // The types are chosen by position: 0 is Auto, 1 the first family, 2
                             // the second. Only the last one brings up the address choice.
                             Choose(type, 2);
                             EXPECT_TRUE(dialog.GetAddressChoice()->IsShown());
                             EXPECT_EQ(63u, dialog.GetAddressChoice()->GetCount());
                             // The address is looked up by its text, since its position in the
                             // list is not the address itself and shifts when some addresses are
                             // taken.
                             Choose(dialog.GetAddressChoice(), dialog.GetAddressChoice()->FindString("7"));
                             dialog.GetBluetoothBox()->SetValue(true);
                             EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
                             return true;
                         },
                         [&, ticks = 0](SelectComPortDialog& dialog) mutable {
                             // Shown rows need a few cycles to be painted.
                             if (++ticks < 5)
                                 return false;
                             kqtest::SaveScreenshot(&dialog, "port_selection_second_family");
                             return true;
                         },
                         ClickStep(wxID_OK)});
    wxString text;
    EXPECT_EQ(5100, SelectComPortDialog::Run(nullptr, "Connect to Device", "Select com port for device:", text, 0,
                                             wxString()));
    EXPECT_FALSE(driver.timedOut);
    // The parts come from separate controls: the kind word from the type, COM3 from the list, [7]
    // from the address choice and the suffix from the Bluetooth box.
    EXPECT_EQ("serial.drivesupport:COM3[7]#bluetooth", text);

    // The type is kept for the next time; the bus address is not restored.
    DialogDriver again({[&](SelectComPortDialog& dialog) {
        if (dialog.GetPortList()->FindString("COM3") == wxNOT_FOUND)
            return false;
        EXPECT_EQ(2, dialog.GetTypeChoice()->GetSelection());
        EXPECT_TRUE(dialog.GetBluetoothBox()->GetValue());
        Select(dialog.GetPortList(), "COM3");
        EXPECT_EQ("1", dialog.GetAddressChoice()->GetStringSelection());
        return true;
    }, ClickStep(wxID_OK)});
    // `text` still holds the first run's result with [7], so the address 1 seen in the second run
    // shows that not even an address in the incoming text is taken over.
    EXPECT_EQ(5100, SelectComPortDialog::Run(nullptr, "Connect to Device", "Select com port for device:", text, 0,
                                             wxString()));
    EXPECT_FALSE(again.timedOut);
    EXPECT_EQ("serial.drivesupport:COM3[1]#bluetooth", text);
}

// With both families the Bluetooth row belongs to the second family's type,
// at every level, the developer's included: Auto and the first family hide it.
// A tick made there stays and marks the port as a Bluetooth port also while
// the row is hidden.
TEST_F(SelectComPortDialogTest, WithBothFamiliesTheBluetoothRowShowsForTheSecondFamilysTypeAtEveryLevel)
{
    SetProduct2Template(true);
    for (const int level : {2, 5})
    {
        SCOPED_TRACE(level);
        // The level is captured by value because the source stays set after this pass of the loop,
        // until the next pass or the fixture's destructor replaces it.
        SetAccessLevelSource([level] { return level; });
        DialogDriver driver({[&](SelectComPortDialog& dialog) {
                                 if (dialog.GetPortList()->FindString("COM3") == wxNOT_FOUND)
                                     return false;
                                 wxChoice* type = dialog.GetTypeChoice();
                                 EXPECT_NE(nullptr, type);
                                 EXPECT_NE(nullptr, dialog.GetBluetoothBox());
                                 if (!type || !dialog.GetBluetoothBox())
                                     return true;
                                 Select(dialog.GetPortList(), "COM3");
                                 // Each type is chosen explicitly, so the second pass does not
                                 // depend on the type left behind by the first.
                                 for (const int index : {0, 1, 2})
                                 {
                                     Choose(type, index);
                                     EXPECT_EQ(index == 2, dialog.GetBluetoothBox()->IsShown()) << "type " << index;
                                 }
                                 dialog.GetBluetoothBox()->SetValue(true);
                                 // Switching to the first family after the tick hides the row
                                 // again. The result then takes its kind word from type 1 but
                                 // keeps the suffix: "serial.spf:COM3#bluetooth".
                                 Choose(type, 1);
                                 return true;
                             },
                             ClickStep(wxID_OK)});
        wxString text;
        EXPECT_EQ(5100, SelectComPortDialog::Run(nullptr, "Connect to Device", "Select com port for device:", text, 0,
                                                 wxString()));
        EXPECT_FALSE(driver.timedOut);
        EXPECT_EQ("serial.spf:COM3#bluetooth", text);
    }
}

TEST_F(SelectComPortDialogTest, APortOfAnOpenSecondFamilyLinkOffersItsFreeAddressesAndLeavesTheFirstFamilysList)
{
    SetProduct2Template(true);
    // The second family's link on COM3 holds the port and serves bus addresses 1 and 2.
    kqp::SerialPort linkPort;
    // With the port held, probing cannot open COM3, so its place in the list has to come from the
    // registry entries made below. This assertion stands before them so that an early return
    // leaves nothing registered.
    ASSERT_TRUE(linkPort.Open("COM3", 19200));
    // Only the addresses of these two integers matter, as distinct keys for Register and
    // Unregister. No connection object stands behind them, so nothing reached by this test may
    // call through the pointers.
    int dummy[2] = {};
    auto* first = reinterpret_cast<Nubraxo::Connection*>(&dummy[0]);
    auto* second = reinterpret_cast<Nubraxo::Connection*>(&dummy[1]);
    NubraxoConnectionRegistry::Get().Register(DevicePort("serial.drivesupport:COM3[1]"), first);
    NubraxoConnectionRegistry::Get().Register(DevicePort("serial.drivesupport:COM3[2]"), second);

    DialogDriver driver({[&](SelectComPortDialog& dialog) {
                             if (!dialog.IsProbingDone())
                                 return false;
                             EXPECT_NE(wxNOT_FOUND, Ports(dialog).Index("COM3")) << "the link's port is offered";
                             Select(dialog.GetPortList(), "COM3");
                             // Nobody chose a type here: selecting a port that belongs to a
                             // second-family link moves the choice from Auto to type 2 by itself.
                             EXPECT_EQ(2, dialog.GetTypeChoice()->GetSelection());
                             wxChoice* addresses = dialog.GetAddressChoice();
                             EXPECT_TRUE(addresses->IsShown());
                             // The full list has 63 addresses; 1 and 2 are in use on this port,
                             // which leaves 61 and makes 3 the first one free.
                             EXPECT_EQ(61u, addresses->GetCount());
                             EXPECT_EQ(wxNOT_FOUND, addresses->FindString("1"));
                             EXPECT_EQ(wxNOT_FOUND, addresses->FindString("2"));
                             EXPECT_EQ("3", addresses->GetStringSelection()) << "the first free address";

                             // The first family cannot share a port held by the other family's
                             // link, so COM3 drops out while the free COM12 stays. Going back to
                             // Auto lists it again, so the filter is applied anew at each change
                             // of type.
                             Choose(dialog.GetTypeChoice(), 1);
                             EXPECT_EQ(wxNOT_FOUND, Ports(dialog).Index("COM3")) << "no first-family link there";
                             EXPECT_NE(wxNOT_FOUND, Ports(dialog).Index("COM12"));
                             Choose(dialog.GetTypeChoice(), 0);
                             EXPECT_NE(wxNOT_FOUND, Ports(dialog).Index("COM3"));
                             return true;
                         },
                         ClickStep(wxID_CANCEL)});
    wxString text;
    EXPECT_EQ(5101, SelectComPortDialog::Run(nullptr, "Connect to Device", "Select com port for device:", text, 0,
                                             wxString()));
    EXPECT_FALSE(driver.timedOut);
    // The registry is shared by the whole process and the keys point into this function's stack,
    // so both entries must be gone before the test ends.
    NubraxoConnectionRegistry::Get().Unregister(first);
    NubraxoConnectionRegistry::Get().Unregister(second);
}

TEST_F(SelectComPortDialogTest, ADoubleClickConfirmsAtOnceAndTheBluetoothRowShowsFromLevelFour)
{
    // The second family stays off here, so there is no type choice, and it is the level alone that
    // brings the Bluetooth box; at the default level the first test finds none.
    SetAccessLevelSource([] { return 4; });
    DialogDriver driver({[&](SelectComPortDialog& dialog) {
        // Waits for COM3 alone and not for the end of probing, so the double click may arrive
        // while other ports are still being tried.
        if (dialog.GetPortList()->FindString("COM3") == wxNOT_FOUND)
            return false;
        EXPECT_EQ(nullptr, dialog.GetTypeChoice());
        EXPECT_NE(nullptr, dialog.GetBluetoothBox());
        dialog.GetBluetoothBox()->SetValue(true);
        wxListBox* list = dialog.GetPortList();
        // No selection event is sent here, unlike in Select, so the dialog has to take the port
        // from the list when the double click arrives. That click also closes the dialog, which is
        // why no further step follows.
        list->SetStringSelection("COM3");
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
        return true;
    }});
    wxString text;
    EXPECT_EQ(5100, SelectComPortDialog::Run(nullptr, "Connect to Device", "Select com port for device:", text, 0,
                                             wxString()));
    EXPECT_FALSE(driver.timedOut);
    EXPECT_EQ("serial.spf:COM3#bluetooth", text);
}

TEST_F(SelectComPortDialogTest, WithoutAnyPortTheDialogWarnsAndClosesAsCancelled)
{
    // This folder takes the place of the fixture's for the length of the test; through the
    // fixture's links COM3 and COM12 could still be opened.
    kqtest::ScopedPortsFolder empty;
    heldPort.Close();
    // A port whose device is missing, and the machine's own serial devices
    // linked and held, as by other programs: nothing can be opened.
    ASSERT_TRUE(empty.Link("COM1", "/nonexistent/ttyX"));
    // Declared after the folder, so the held ports are closed before the folder with their links
    // is removed.
    std::vector<std::unique_ptr<kqp::SerialPort>> held;
    // Numbering starts at 20 to keep clear of COM1, which is already linked above. A machine
    // without serial devices skips the loop and leaves COM1 as the one linked name.
    unsigned number = 20;
    for (const kqp::SerialDevice& device : kqp::EnumerateSerialDevices())
    {
        const std::string name = kqp::ComPortName(number++);
        ASSERT_TRUE(empty.Link(name, device.path));
        held.push_back(std::make_unique<kqp::SerialPort>());
        // The result is left unchecked on purpose of the setup: a device that cannot be opened
        // here is of no use to the dialog either, so both outcomes serve.
        held.back()->Open(name, 9600);
    }
    // Should a device of this machine still open, the dialog is cancelled
    // after its probing, and the missing box fails the test.
    DialogDriver driver({[](SelectComPortDialog& dialog) { return dialog.IsProbingDone(); }});
    kqtest::ExpectMessageBoxes boxes;
    wxString text = "serial.spf:COM1";
    const int result =
        SelectComPortDialog::Run(nullptr, "Connect to Device", "Select com port for device:", text, 0, wxString());
    EXPECT_EQ(5101, result);
    EXPECT_EQ("serial.spf:", text);
    // Asserted rather than expected, because the checks below read the first box and must not run
    // on an empty list.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("No serial port available!", boxes.Boxes()[0].message);
    EXPECT_EQ("Notification", boxes.Boxes()[0].caption);
    EXPECT_EQ(0x10001u, boxes.Boxes()[0].style);
}

TEST(SelectComPortDialogNumbersTest, ThePortNumberIsTheLeadingDigitsFromTheFourthCharacter)
{
    // Counting starts after three characters, whatever they are. "COM3x" leaves "3x", and reading
    // stops at the x with 3; "COM039" gives 39, so a leading zero does not turn the number octal.
    // Names that are too short or have no digit there give 0, not an error.
    const std::pair<const char*, unsigned> cases[] = {{"COM3", 3}, {"COM12", 12}, {"COM3x", 3}, {"COM", 0},
                                                      {"", 0},      {"COMx", 0},   {"COM039", 39}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(number, SelectComPortDialog::GetComPortNumber(name)) << name;
}
}
