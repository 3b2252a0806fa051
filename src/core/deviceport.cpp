/*
 * Converts between a port's single-line text form and its separate parts. Assign splits the text
 * and ToString joins it again in the same order, while the number getters read digits from the
 * stored parts on demand.
 */
#include "core/deviceport.h"

#include "common.wx/ui/kqxmessagebox.h"

namespace
{
// Indexed by DeviceType, so the order must follow the enum; the empty first entry stands for None.
const wchar_t* const KindWords[] = {L"", L"serial.auto", L"serial.spf", L"serial.drivesupport", L"simulator.spf"};
const wchar_t BluetoothMark[] = L"#bluetooth";

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

int DigitValue(wxUniChar c)
{
    return static_cast<int>(c.GetValue() - '0');
}

bool ReadWholeNumber(const wxString& text, int& value)
{
    long number = 0;
    // ToLong fails on empty text and on trailing characters. The range test matters where long is
    // wider than int.
    if (!text.ToLong(&number, 10) || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}
}

DevicePort::DevicePort(const wxString& text)
{
    Assign(text);
}

DevicePort::DevicePort(DeviceType type, const wxString& portName, const wxString& bracketText,
                       const wxString& extraText)
    : m_type(type), m_portName(portName), m_bracketText(bracketText), m_extraText(extraText)
{
}

void DevicePort::Assign(const wxString& text)
{
    // Parsing fills a fresh object, so no bracket, extra text or Bluetooth flag of the old port
    // survives.
    DevicePort port;
    port.m_portName = text;
    const int colon = text.Find(':');
    // A colon alone proves nothing: a file path such as "C:\a" has the unknown kind "C" and stays
    // whole as the port name.
    if (colon != wxNOT_FOUND)
    {
        const wxString kind = text.Left(colon);
        for (int type = SerialAuto; type <= SimulatorSpf; ++type)
        {
            if (kind == KindWords[type])
                port.m_type = static_cast<DeviceType>(type);
        }
    }
    if (port.m_type != None)
    {
        // For "serial.spf:COM4[2]|57600#bluetooth" the name is "COM4", the bracket text "2" and
        // the extra text "57600".
        port.m_portName = text.Mid(colon + 1).BeforeFirst('[').BeforeFirst('|').BeforeFirst('#');
        if (text.Contains("["))
            port.m_bracketText = text.AfterFirst('[').BeforeFirst(']');
        if (text.Contains("|"))
            port.m_extraText = text.AfterFirst('|').BeforeFirst('#');
        port.m_bluetooth = text.Contains(BluetoothMark);
    }
    *this = port;
}

wxString DevicePort::ToString() const
{
    if (m_type == None)
        return m_portName;
    wxString text;
    if (m_type >= SerialAuto && m_type <= SimulatorSpf)
        text = KindWords[m_type];
    else
        kqx::ReportDefaultCase(m_type, __FILE__, __LINE__);
    text << ':' << m_portName;
    if (!m_bracketText.empty())
        text << '[' << m_bracketText << ']';
    if (!m_extraText.empty())
        text << '|' << m_extraText;
    if (m_bluetooth)
        text << BluetoothMark;
    return text;
}

wxString DevicePort::GetDisplayName() const
{
    if (m_bracketText.empty())
        return m_portName;
    return m_portName + "[" + m_bracketText + "]";
}

int DevicePort::GetPortNumber() const
{
    const size_t length = m_portName.length();
    // More than three characters also guarantees that the second-last index below exists.
    if (length <= 3 || !IsDigit(m_portName[length - 1]))
        return 0;
    const int last = DigitValue(m_portName[length - 1]);
    if (!IsDigit(m_portName[length - 2]))
        return last;
    return DigitValue(m_portName[length - 2]) * 10 + last;
}

int DevicePort::GetExtraNumber(int defaultValue) const
{
    // With a default of 9600, "57600" gives 57600, while an empty or non-numeric text gives 9600.
    int value = 0;
    return ReadWholeNumber(m_extraText, value) ? value : defaultValue;
}

int DevicePort::GetBracketNumber() const
{
    int value = 0;
    return ReadWholeNumber(m_bracketText, value) ? value : 1;
}

void DevicePort::SetExtraNumber(int value)
{
    m_extraText = wxString::Format("%d", value);
}

void DevicePort::Clear()
{
    *this = DevicePort();
}
