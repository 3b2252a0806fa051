// The modal dialog in which the user chooses a drive's serial port and, with
// the second device family configured, the family and the drive's bus address.
// The ports COM1 to COM39 that can be opened now are probed in timer ticks of
// at most about 100 ms while the dialog is shown; the ports that the program's
// own second-family links hold are offered as well.
#pragma once
#include <wx/dialog.h>
#include <wx/timer.h>

#include <vector>

class wxCheckBox;
class wxChoice;
class wxListBox;
class wxStaticText;

class SelectComPortDialog : public wxDialog
{
public:
    static constexpr int PortListId = 6001;
    static constexpr int TypeChoiceId = 6002;
    static constexpr int AddressChoiceId = 6003;
    static constexpr int BluetoothId = 6004;
    static constexpr int ProbeTimerId = 6006;
    // Ports 1 to LastPort - 1 are probed.
    static constexpr unsigned LastPort = 40;

    // Shows the dialog; the connection text's port is preselected, then the
    // text is replaced by the dialog's ("serial.spf:COM3",
    // "serial.drivesupport:COM4[2]#bluetooth"), the port part empty after
    // Cancel. Returns wxID_OK (5100) or wxID_CANCEL (5101). preset 0 lets the
    // user choose the type; 1 or 2 preselects and locks it.
    static int Run(wxWindow* parent, const wxString& title, const wxString& message, wxString& connectionText,
                   int presetType, const wxString& additionalPort);

    SelectComPortDialog(wxWindow* parent, const wxString& title, const wxString& message,
                        const wxString& connectionText, int presetType, const wxString& additionalPort);
    ~SelectComPortDialog() override;

    // The connection text of the dialog's current state.
    wxString GetPortText() const;

    // The number of a port name: the digits from its fourth character on
    // ("COM3x" 3); 0 for none.
    static unsigned GetComPortNumber(const wxString& name);

    wxListBox* GetPortList() const { return m_list; }
    wxChoice* GetTypeChoice() const { return m_typeChoice; }
    wxChoice* GetAddressChoice() const { return m_addressChoice; }
    wxCheckBox* GetBluetoothBox() const { return m_bluetooth; }
    wxButton* GetOkButton() const { return m_ok; }
    // True once every port has been probed.
    bool IsProbingDone() const { return m_nextPort >= LastPort; }
    const std::vector<unsigned>& GetFoundPorts() const { return m_foundPorts; }

    void OnInternalIdle() override;

private:
    void CreateControls(const wxString& message);
    void LoadSettings();
    void SaveSettings();
    void FirstFill();
    void AddPort(unsigned number, bool forced);
    void PortSelected();
    void UpdateAddressChoice(const wxString& portName);
    void UpdateControls();
    bool IsSelectionValid() const;
    int GetTypeIndex() const;
    void EnableOk();

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnPortSelected(wxCommandEvent& event);
    void OnPortDoubleClicked(wxCommandEvent& event);
    void OnTypeSelected(wxCommandEvent& event);
    void OnAddressSelected(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxListBox* m_list = nullptr;
    wxChoice* m_typeChoice = nullptr;
    wxChoice* m_addressChoice = nullptr;
    wxStaticText* m_addressLabel = nullptr;
    wxStaticText* m_bluetoothLabel = nullptr;
    wxCheckBox* m_bluetooth = nullptr;
    wxButton* m_ok = nullptr;
    wxArrayString m_addresses;
    wxString m_addressText;
    wxString m_portName;
    wxString m_additionalPort;
    bool m_firstIdle = true;
    unsigned m_nextPort = 1;
    std::vector<unsigned> m_foundPorts;
    wxTimer m_timer;
    int m_presetType;

    wxDECLARE_EVENT_TABLE();
};
