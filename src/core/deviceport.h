// What a document is connected to, in the text form that travels through the
// port selection, the command line, the document manager and the recent-files
// list: "serial.spf:COM4[2]|57600#bluetooth". A text without one of the four
// kind words is a plain name (a file path, a bare "COM3") and names no device.
#pragma once
#include <wx/string.h>

#include <cstdint>

class DevicePort
{
public:
    enum DeviceType : int32_t
    {
        None = 0,
        SerialAuto = 1,
        SerialSpf = 2,
        SerialDriveSupport = 3,
        SimulatorSpf = 4
    };

    DevicePort() = default;
    explicit DevicePort(const wxString& text);
    DevicePort(DeviceType type, const wxString& portName, const wxString& bracketText, const wxString& extraText);

    void Assign(const wxString& text);
    // The text form; a plain name is written bare.
    wxString ToString() const;

    DeviceType GetType() const { return m_type; }
    bool IsSerialAuto() const { return m_type == SerialAuto; }
    bool IsSerialSpf() const { return m_type == SerialSpf; }
    bool IsDriveSupport() const { return m_type == SerialDriveSupport; }
    bool IsSimulation() const { return m_type == SimulatorSpf; }
    bool IsValid() const { return m_type != None; }
    bool IsBluetooth() const { return m_bluetooth; }

    const wxString& GetPortName() const { return m_portName; }
    // The port name with the bracket text in brackets when there is one.
    wxString GetDisplayName() const;
    // The last one or two digits of the port name ("COM12" 12, "COM123" 23); 0
    // for a name of at most three characters or one that does not end in a digit.
    int GetPortNumber() const;
    // The text after "|" as a whole decimal number (the baud rate), else the default.
    int GetExtraNumber(int defaultValue) const;
    // The bracket text as a whole decimal number (the bus address), else 1.
    int GetBracketNumber() const;
    void SetExtraNumber(int value);

    void SetType(DeviceType type) { m_type = type; }
    void SetBluetooth(bool bluetooth) { m_bluetooth = bluetooth; }
    void Clear();

private:
    DeviceType m_type = None;
    wxString m_portName;
    wxString m_bracketText;
    wxString m_extraText;
    bool m_bluetooth = false;
};
