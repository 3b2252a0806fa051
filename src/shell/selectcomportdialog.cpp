/*
 * Lets the user pick a serial port, and where offered a device type, bus address and Bluetooth,
 * and turns the choice into a connection text. The list is first filled by FirstFill, from the
 * idle handler or the timer, whichever comes first; OnTimer then probes the remaining port numbers
 * in short slices so that the dialog stays usable. Type, port and address depend on each other: a
 * change of one refreshes the address list, the visible rows and the state of the OK button.
 * Controls that were not created stay null and are tested before use.
 */
#include "shell/selectcomportdialog.h"

#include "common.wx/system/comportlist.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/applicationaccesslevel.h"
#include "core/applicationproducts.h"
#include "core/deviceport.h"
#include "movrix/spf_lq.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxoconnectionregistry.h"
#include "frames/brandtexts.h"
#include "frames/paneltexts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>

wxBEGIN_EVENT_TABLE(SelectComPortDialog, wxDialog)
    EVT_BUTTON(wxID_OK, SelectComPortDialog::OnOk)
    EVT_BUTTON(wxID_CANCEL, SelectComPortDialog::OnCancel)
    EVT_LISTBOX(SelectComPortDialog::PortListId, SelectComPortDialog::OnPortSelected)
    EVT_LISTBOX_DCLICK(SelectComPortDialog::PortListId, SelectComPortDialog::OnPortDoubleClicked)
    EVT_CHOICE(SelectComPortDialog::TypeChoiceId, SelectComPortDialog::OnTypeSelected)
    EVT_CHOICE(SelectComPortDialog::AddressChoiceId, SelectComPortDialog::OnAddressSelected)
    EVT_TIMER(SelectComPortDialog::ProbeTimerId, SelectComPortDialog::OnTimer)
wxEND_EVENT_TABLE()

namespace
{
const int PortBorder = 10;
// Serves both as the pause between two probing slices and as the time limit of one slice.
const int ProbeIntervalMs = 100;
const int HighestBusAddress = 63;
const int PortListMinHeight = 160;
// Room beside the title for the window manager's buttons.
const int TitleMargin = 150;
// Type choice entries.
const int TypeAuto = 0;
const int TypeFirstFamily = 1;
const int TypeSecondFamily = 2;

bool IsPortOfSecondFamilyLink(const wxString& portName)
{
    const std::vector<wxString> ports = NubraxoConnectionRegistry::Get().GetPortNames();
    return std::find(ports.begin(), ports.end(), portName) != ports.end();
}
}

// Writes connectionText back after a cancel as well, and OnCancel has cleared the port name by
// then, so callers must check the result before they use the text.
int SelectComPortDialog::Run(wxWindow* parent, const wxString& title, const wxString& message,
                             wxString& connectionText, int presetType, const wxString& additionalPort)
{
    SelectComPortDialog dialog(parent, title, message, connectionText, presetType, additionalPort);
    const int result = dialog.ShowModal();
    connectionText = dialog.GetPortText();
    return result == wxID_OK ? wxID_OK : wxID_CANCEL;
}

SelectComPortDialog::SelectComPortDialog(wxWindow* parent, const wxString& title, const wxString& message,
                                         const wxString& connectionText, int presetType,
                                         const wxString& additionalPort)
    : wxDialog(parent, wxID_ANY, title, kqx::GetDialogPositionNearParent(parent), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, wxASCII_STR(wxDialogNameStr)),
      m_portName(DevicePort(connectionText).GetPortName()), m_additionalPort(additionalPort),
      m_timer(this, ProbeTimerId), m_presetType(presetType)
{
    // The controls must exist before the settings are loaded into them, and the stored type must
    // be in place before the address list and the visible rows are derived from it.
    CreateControls(message);
    LoadSettings();
    UpdateAddressChoice(wxString());
    UpdateControls();
    // Makes sure the list gets filled even if no idle event arrives while the dialog is shown.
    m_timer.StartOnce(ProbeIntervalMs);
}

SelectComPortDialog::~SelectComPortDialog()
{
    m_timer.Stop();
}

void SelectComPortDialog::CreateControls(const wxString& message)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, PortBorder);
    m_list = new wxListBox(this, PortListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    // Room for several ports without scrolling.
    m_list->SetMinSize(wxSize(-1, PortListMinHeight));
    sizer->Add(m_list, 1, wxEXPAND | wxALL, PortBorder);

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    if (HasProduct2Template())
    {
        grid->Add(new wxStaticText(this, wxID_ANY, PanelText::PortType.GetText()), 0, wxEXPAND | wxRIGHT, PortBorder);
        // The order must match the constants TypeAuto, TypeFirstFamily and TypeSecondFamily,
        // because the selected index is compared with them.
        const wxString types[] = {PanelText::PortTypeAuto.GetText(), BrandText::Device.GetText(),
                                  BrandText::Device2.GetText()};
        m_typeChoice = new wxChoice(this, TypeChoiceId, wxDefaultPosition, wxDefaultSize, 3, types);
        // A preset outside 0 to 2 selects nothing, and IsSelectionValid then keeps OK disabled.
        m_typeChoice->SetSelection(m_presetType >= 0 && m_presetType <= 2 ? m_presetType : wxNOT_FOUND);
        grid->Add(m_typeChoice, 0, wxEXPAND);
        m_addressLabel = new wxStaticText(this, wxID_ANY, PanelText::PortAddress.GetText());
        grid->Add(m_addressLabel, 0, wxEXPAND | wxRIGHT, PortBorder);
        m_addressChoice = new wxChoice(this, AddressChoiceId);
        grid->Add(m_addressChoice, 0, wxEXPAND);
    }
    if (HasProduct2Template() || GetApplicationAccessLevel() >= 4)
    {
        m_bluetoothLabel = new wxStaticText(this, wxID_ANY, PanelText::PortBluetooth.GetText());
        grid->Add(m_bluetoothLabel, 0, wxEXPAND | wxRIGHT, PortBorder);
        m_bluetooth = new wxCheckBox(this, BluetoothId, wxString());
        m_bluetooth->SetToolTip(PanelText::PortBluetoothTip.GetText());
        grid->Add(m_bluetooth, 0, wxEXPAND);
    }
    sizer->Add(grid, 0, wxEXPAND | wxALL, PortBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_ok = new wxButton(this, wxID_OK, kqx::StdText::ButtonOk.GetText());
    m_ok->Disable();
    buttons->Add(m_ok, 0, wxALL, PortBorder);
    buttons->Add(new wxButton(this, wxID_CANCEL, kqx::StdText::ButtonCancel.GetText()), 0, wxALL, PortBorder);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    // The controls alone make the dialog narrower than its title.
    kqx::FitWidthToTitle(this);
}

void SelectComPortDialog::LoadSettings()
{
    int type = 0;
    // The stored type counts just for preset 0; any other preset is the caller's decision and
    // stays.
    if (m_typeChoice && m_presetType == 0 && kqx::ReadWindowConfigInt(this, "Type", type))
        m_typeChoice->SetSelection(type >= 0 && type <= 2 ? type : wxNOT_FOUND);
    bool bluetooth = false;
    if (m_bluetooth && kqx::ReadWindowConfigBool(this, "Bluetooth", bluetooth))
        m_bluetooth->SetValue(bluetooth);
}

void SelectComPortDialog::SaveSettings()
{
    if (m_typeChoice)
    {
        kqx::WriteWindowConfigInt(this, "Type", m_typeChoice->GetSelection());
        // For the other types the stored address and Bluetooth setting keep their values, as their
        // rows are hidden then.
        if (m_typeChoice->GetSelection() != TypeSecondFamily)
            return;
    }
    if (m_addressChoice)
        kqx::WriteWindowConfigInt(this, "Address", m_addressChoice->GetSelection());
    if (m_bluetooth)
        kqx::WriteWindowConfigBool(this, "Bluetooth", m_bluetooth->GetValue());
}

// Skips the first three characters and reads digits up to the first other character, so "COM12"
// gives 1, then 12. Without digits, or above 65535, the result is 0, which AddPort ignores.
// Checking after each digit also keeps a long number from overflowing.
unsigned SelectComPortDialog::GetComPortNumber(const wxString& name)
{
    unsigned number = 0;
    for (size_t i = 3; i < name.length() && wxIsdigit(name[i]); ++i)
    {
        number = number * 10 + static_cast<unsigned>(name[i] - '0');
        if (number > 0xFFFF)
            return 0;
    }
    return number;
}

// Adds a port once, in numeric order. A forced port is listed without asking whether it is present
// and is not remembered in m_foundPorts; the others are, so that OnTypeSelected can rebuild the
// list without probing again.
void SelectComPortDialog::AddPort(unsigned number, bool forced)
{
    if (number == 0 || number > 0xFFFF)
        return;
    const wxString name = ComPortList::GetPortName(static_cast<uint16_t>(number));
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetString(i).IsSameAs(name, false))
            return;
    if (!forced && !ComPortList::IsPortPresent(static_cast<uint16_t>(number)))
        return;
    unsigned position = m_list->GetCount();
    // Compares numbers and not names, since as text "COM10" would sort before "COM7". In a list of
    // COM3 and COM10, port 7 stops at COM10 and is inserted at position 1.
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
        if (GetComPortNumber(m_list->GetString(i)) > number)
        {
            position = i;
            break;
        }
    m_list->Insert(name, position);
    if (!forced)
        m_foundPorts.push_back(number);
}

void SelectComPortDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    // Waits until the dialog is visible; FirstFill clears the flag, so this happens once.
    if (m_firstIdle && IsShown())
        FirstFill();
}

void SelectComPortDialog::FirstFill()
{
    wxBusyCursor busy;
    m_firstIdle = false;
    if (!m_additionalPort.empty())
    {
        // Listed by its given name without a presence test, as the caller vouches for it. Its
        // number is remembered so that it comes back after a change of type.
        m_list->Append(m_additionalPort);
        m_foundPorts.push_back(GetComPortNumber(m_additionalPort));
    }
    for (const wxString& port : NubraxoConnectionRegistry::Get().GetPortNames())
        AddPort(GetComPortNumber(port), true);
    // The port of the earlier connection is put in ahead of the probing so that it can be selected
    // right away, but just if it is present.
    AddPort(GetComPortNumber(m_portName), false);
    const int index = m_list->FindString(m_portName);
    if (!m_portName.empty() && index != wxNOT_FOUND)
    {
        m_list->SetSelection(index);
        PortSelected();
    }
    // Restarts the timer for the first probing slice, replacing a start that may still be pending
    // from the constructor.
    m_timer.StartOnce(ProbeIntervalMs);
    Layout();
}

void SelectComPortDialog::OnTimer(wxTimerEvent&)
{
    // The timer was faster than the first idle event. FirstFill starts it again, so probing begins
    // with the next tick.
    if (m_firstIdle)
    {
        FirstFill();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    while (m_nextPort < LastPort)
    {
        AddPort(m_nextPort, false);
        ++m_nextPort;
        // The time is checked after a port has been tried, so each slice gets at least one port
        // further however slow the system answers. m_nextPort keeps the place for the next slice,
        // and the pause lets the dialog handle input.
        if (m_nextPort < LastPort &&
            std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(ProbeIntervalMs))
        {
            m_timer.StartOnce(ProbeIntervalMs);
            return;
        }
    }
    // Reached when the whole range has been probed. Ports of existing links were listed by
    // FirstFill, so the message appears just when there are none of these either.
    if (m_list->IsEmpty())
    {
        kqx::ShowMessageBox(this, kqx::StdText::ErrorNoComPort.GetText(), kqx::StdText::TitleNotification.GetText(),
                            kqx::MsgIconWarning | kqx::MsgOk);
        // Closed as if the user cancelled.
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        OnCancel(cancel);
    }
}

void SelectComPortDialog::PortSelected()
{
    if (!m_list)
    {
        m_portName.clear();
        m_ok->Disable();
        return;
    }
    m_portName = m_list->GetStringSelection();
    // A port already used by a second-family link can serve that family alone, so the type is
    // switched over. For other ports the address goes back to "1".
    if (IsPortOfSecondFamilyLink(m_portName) && m_typeChoice)
    {
        m_typeChoice->SetSelection(TypeSecondFamily);
        if (m_addressChoice)
            m_addressChoice->Enable();
        UpdateControls();
    }
    else
        m_addressText = "1";
    // Must run before EnableOk, because a second-family selection is valid just with an address
    // selected.
    UpdateAddressChoice(m_portName);
    EnableOk();
}

void SelectComPortDialog::EnableOk()
{
    const bool valid = IsSelectionValid();
    m_ok->Enable(valid);
    if (valid)
        m_ok->SetFocus();
}

// wxNOT_FOUND stands for two cases, no type choice in the dialog or nothing selected in it;
// IsSelectionValid tells them apart by m_typeChoice.
int SelectComPortDialog::GetTypeIndex() const
{
    return m_typeChoice ? m_typeChoice->GetSelection() : wxNOT_FOUND;
}

void SelectComPortDialog::UpdateAddressChoice(const wxString& portName)
{
    if (!m_addressChoice)
        return;
    const int type = GetTypeIndex();
    m_addresses.clear();
    std::vector<int> used;
    // Addresses in use on this port are left out for the second family; the other types get the
    // full range from 1 to 63.
    if (type == TypeSecondFamily)
        used = NubraxoConnectionRegistry::Get().GetBusAddresses(portName);
    for (int address = 1; address <= HighestBusAddress; ++address)
        if (std::find(used.begin(), used.end(), address) == used.end())
            m_addresses.Add(wxString::Format("%d", address));
    m_addressChoice->Set(m_addresses);
    if (type == TypeSecondFamily)
    {
        if (m_addressText.empty())
            m_addressText = "1";
        const int index = m_addressChoice->FindString(m_addressText);
        if (index != wxNOT_FOUND)
            m_addressChoice->SetSelection(index);
        else if (!m_addressChoice->IsEmpty())
        {
            // The wanted address is taken, so the first free one replaces it: with 1 and 2 in use
            // and "1" wanted, the list starts at "3" and m_addressText becomes "3". The text must
            // follow, since GetPortText uses it and not the selection.
            m_addressChoice->SetSelection(0);
            m_addressText = m_addressChoice->GetString(0);
        }
    }
    else if (type == TypeFirstFamily)
        m_addressChoice->SetSelection(wxNOT_FOUND);
    else if (type == TypeAuto)
    {
        m_addressText = "1";
        m_addressChoice->SetSelection(m_addressChoice->FindString("1"));
    }
}

void SelectComPortDialog::UpdateControls()
{
    if (m_typeChoice)
    {
        // A type fixed by the caller is shown but cannot be changed.
        m_typeChoice->Enable(m_presetType == 0);
        const bool second = GetTypeIndex() == TypeSecondFamily;
        for (wxWindow* window : std::initializer_list<wxWindow*>{m_addressLabel, m_addressChoice, m_bluetoothLabel,
                                                                 m_bluetooth})
            if (window)
                window->Show(second);
    }
    m_ok->Enable(IsSelectionValid());
    // The rows shown or hidden change the height the dialog needs; the width
    // stays at least that of the title.
    const wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
    const int width = std::max(fitting.x, kqx::GetTextExtent(this, GetTitle()).x + TitleMargin);
    SetMinSize(fitting);
    // The height follows the visible rows while the width does not shrink. With a fitting width of
    // 260 and a title of 200 the dialog needs 350; if it is already 400 wide, it stays so.
    SetSize(wxSize(std::max(width, GetSize().x), fitting.y));
    Layout();
}

bool SelectComPortDialog::IsSelectionValid() const
{
    if (!m_list || m_list->GetStringSelection().empty())
        return false;
    switch (GetTypeIndex())
    {
    case wxNOT_FOUND:
        if (m_typeChoice)
            return false;
        // Without a type choice the port is a first-family one, which matches the SerialSpf type
        // that GetPortText starts from.
        return SPF::SPF_LQ::IsSpfLibraryAvailable();
    case TypeFirstFamily: return SPF::SPF_LQ::IsSpfLibraryAvailable();
    case TypeSecondFamily:
        return IsDriveSupportLibraryAvailable() && m_addressChoice && m_addressChoice->GetSelection() != wxNOT_FOUND;
    // Automatic detection may end up with either family, so both libraries must be there.
    case TypeAuto: return SPF::SPF_LQ::IsSpfLibraryAvailable() && IsDriveSupportLibraryAvailable();
    default: return false;
    }
}

void SelectComPortDialog::OnPortSelected(wxCommandEvent&)
{
    PortSelected();
}

void SelectComPortDialog::OnPortDoubleClicked(wxCommandEvent& event)
{
    OnOk(event);
}

void SelectComPortDialog::OnTypeSelected(wxCommandEvent&)
{
    UpdateAddressChoice(m_portName);
    m_list->Clear();
    // The ports must be added as forced: otherwise AddPort would append to m_foundPorts while this
    // loop runs over it, and would probe each port again.
    for (unsigned number : m_foundPorts)
        AddPort(number, true);
    // Ports of existing second-family links are of no use to the first family and are offered for
    // the other types alone.
    if (GetTypeIndex() != TypeFirstFamily)
        for (const wxString& port : NubraxoConnectionRegistry::Get().GetPortNames())
            AddPort(GetComPortNumber(port), true);
    const int index = m_list->FindString(m_portName);
    // If the port is not in the new list, index is wxNOT_FOUND and the selection is cleared;
    // UpdateControls then disables OK.
    m_list->SetSelection(m_portName.empty() ? wxNOT_FOUND : index);
    UpdateControls();
}

void SelectComPortDialog::OnAddressSelected(wxCommandEvent&)
{
    m_addressText = m_addressChoice->GetStringSelection();
    EnableOk();
}

void SelectComPortDialog::OnOk(wxCommandEvent&)
{
    if (m_list)
        m_portName = m_list->GetStringSelection();
    else
    {
        m_portName.clear();
        m_addressText.clear();
    }
    SaveSettings();
    // Keeps a pending slice from probing while the dialog closes.
    m_timer.Stop();
    if (IsModal())
        EndModal(wxID_OK);
}

void SelectComPortDialog::OnCancel(wxCommandEvent&)
{
    // Cleared so that no earlier port or address remains in the text that Run hands back. OnTimer
    // comes through here too when no port was found.
    m_portName.clear();
    m_addressText.clear();
    m_timer.Stop();
    if (IsModal())
        EndModal(wxID_CANCEL);
}

wxString SelectComPortDialog::GetPortText() const
{
    DevicePort port(DevicePort::SerialSpf, m_portName, wxString(), wxString());
    switch (GetTypeIndex())
    {
    case TypeAuto: port.SetType(DevicePort::SerialAuto); break;
    // Builds a new port and so drops what was set before; the Bluetooth flag therefore has to
    // follow the switch. The address goes into the text for this type alone.
    case TypeSecondFamily: port = DevicePort(DevicePort::SerialDriveSupport, m_portName, m_addressText, wxString()); break;
    default: break;
    }
    if (m_bluetooth)
        port.SetBluetooth(m_bluetooth->GetValue());
    return port.ToString();
}
