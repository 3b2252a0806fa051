// MovrixDocument: control values, the drive's features and variants, and the
// drive state.
#include "movrix/movrixdocument.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/widgettexts.h"
#include "core/documenttexts.h"
#include "movrix/movrixdocumentinternal.h"
#include "movrix/spfdatatypes.h"
#include "core/spferrorreport.h"

#include <wx/window.h>

using namespace kqx::ParamKey;

using namespace MovrixDocumentInternal;

namespace
{
const uint32_t VariantId = 0x5000C;
const uint32_t EtherCatParameterId = 0x20077;
const uint32_t WriteStationNameVersion = 0x30058;
const uint32_t ExtendedStationNameVersion = 0x3005A;
}

void MovrixDocument::InitControlValues()
{
    // Ties a control value to the drive parameter it depends on. The direct StoreValue calls
    // further down pass 0, as they name no such parameter.
    struct ControlValue
    {
        uint32_t required;
        uint32_t id;
        kq::TypedValue value;
    };
    const ControlValue values[] = {
        {0x30001, 0xD000B, kq::TypedValue(false)}, {0x30002, 0xD000C, kq::TypedValue(false)},
        {0x30003, 0xD000D, kq::TypedValue(false)}, {0x30004, 0xD000E, kq::TypedValue(false)},
        {0x80001, 0xD001F, kq::TypedValue(false)}, {0x80002, 0xD0020, kq::TypedValue(false)},
        {0x80003, 0xD0029, kq::TypedValue(false)}, {0x80004, 0xD002A, kq::TypedValue(false)},
        {0x90001, 0xD0001, kq::TypedValue(0.0)},   {0x90002, 0xD0002, kq::TypedValue(0.0)},
        {0x90003, 0xD0015, kq::TypedValue(0.0)},
    };
    for (const ControlValue& control : values)
        StoreValue(control.required, control.id, control.value);
    // Drives with a PC setpoint and PC on/off take those; older ones the controller setpoint.
    if (GetParameterULong(0x20007, LimitHi, 0) >= 14)
    {
        // The upper limit of 0x20007 decides: 14 or more leads here, while a drive without that
        // limit reads as 0 and gets the controller setpoint.
        StoreValue(0, 0xD005D, kq::TypedValue(0.0));
        StoreValue(0, 0xD005E, kq::TypedValue(false));
    }
    else
        StoreValue(0, 0xD005B, kq::TypedValue(0.0));
    StoreValue(0, 0xD005C, kq::TypedValue(false));
    // Runs the change rules of these ids by hand. It has to follow the stores above, because a
    // rule changes nothing on a parameter that is missing.
    for (uint32_t id : {0x20000u, 0x20001u, 0x20019u, 0x20022u})
        OnParameterChanged(id);
}

void MovrixDocument::UpdateFeatureProperties()
{
    const uint32_t feature = GetParameterULong(FeatureValueId, Value, 0);
    const uint32_t version = GetDeviceVersion();
    const bool online = GetState() == StateReady && m_thread;
    // NoFirmware is excluded so that a drive without firmware does not pass for one with an old
    // version.
    const bool oldFirmware = version != NoFirmware && version < FeatureVersion;
    // Old firmware offers the name unless the mark is stored, which TakeOverIdentity does for odd
    // versions; otherwise the feature value itself must name the kind. Offline it is not offered.
    SetDocumentProperty("FeatureProfiNetName",
                        kq::TypedValue(online && (feature == StationNameFeatureKind ||
                                                  (oldFirmware && feature != NoStationNameMark))));
    // These two depend on the version alone, not on the link. Both bounds are inclusive: 0x30059
    // allows writing the name but not the extended form, 0x3005A allows both.
    SetDocumentProperty("FeatureWriteProfiNetName", kq::TypedValue(version >= WriteStationNameVersion));
    SetDocumentProperty("FeatureProfiNetNameExtended", kq::TypedValue(version >= ExtendedStationNameVersion));
    SetDocumentProperty("FeatureEthercatFile", kq::TypedValue(GetState() == StateReady && IsDeviceDocument() &&
                                                               HasParameter(EtherCatParameterId)));
}

void MovrixDocument::GetDeviceIdentification(DeviceIdentification& block)
{
    // The loop only sets bits, so the block must start cleared.
    block.fill(0);
    const size_t bytesPerMap = block.size() / m_availability.size();
    for (size_t map = 0; map < m_availability.size(); ++map)
    {
        for (size_t bit = 0; bit < m_availability[map].size(); ++bit)
        {
            // The lowest bit comes first. With 32 bytes per map, bit 10 of map 1 sets 0x04 in byte
            // 33 (32 + 10 / 8, mask 1 << 2).
            if (m_availability[map].test(bit))
                block[map * bytesPerMap + bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
        }
    }
}

bool MovrixDocument::IsVariant(const wxChar* variant) const
{
    // The texts must match exactly, case included; a drive whose variant has not been read gives
    // an empty text and matches none of the three.
    return GetParameterString(VariantId, Value, wxString()) == variant;
}

bool MovrixDocument::IsVariantQLQR()
{
    return IsVariant(wxT("QL/QR"));
}

bool MovrixDocument::IsVariantQS()
{
    return IsVariant(wxT("QS"));
}

bool MovrixDocument::IsVariantQST()
{
    return IsVariant(wxT("QST"));
}

// The drive state.

MovrixDocument::DriveStateLook MovrixDocument::GetDriveStateLook()
{
    // Indexed by the drive state, so the seven colours also define the known states, 0 to 6. A new
    // state needs a colour here or it is treated as unknown.
    static const wxColour StateColours[] = {
        wxColour(255, 128, 0), wxColour(255, 128, 0), wxColour(152, 255, 152), wxColour(0, 255, 0),
        wxColour(0, 255, 255), wxColour(255, 64, 64), wxColour(255, 128, 0)};
    const uint32_t state = GetParameterULong(DriveStateId, Value, 0);
    DriveStateLook look;
    // Comes before the state is used: a missing state reads as 0 and would otherwise be shown as a
    // regular one.
    if (m_firmwareIncomplete)
    {
        look.text = DocumentText::FirmwareIncomplete.GetText();
        // As the fault state shows: the drive cannot run.
        look.background = wxColour(255, 64, 64);
        look.foreground = *wxBLACK;
        return look;
    }
    if (state >= WXSIZEOF(StateColours))
    {
        look.known = false;
        look.background = *wxWHITE;
        look.foreground = *wxBLACK;
        // The display refreshes with every answer: one report for the state.
        if (m_reportedDriveState != state)
        {
            // Noted before the report, so that a repaint caused by the report finds the state
            // already known and does not report it again.
            m_reportedDriveState = state;
            kqx::ReportDefaultCase(static_cast<long>(state), __FILE__, __LINE__);
        }
        return look;
    }
    // Forgets the unknown state once a known one shows: the sequence 9, 9 is reported once, but 9,
    // 2, 9 twice.
    m_reportedDriveState = -1;
    look.text = GetActualStateText(static_cast<int32_t>(state));
    // With the link down the last known state's text stays, and only the colours and the tooltip
    // tell that it may be out of date.
    if (IsLinkOnline())
    {
        look.background = StateColours[state];
        look.foreground = *wxBLACK;
    }
    else
    {
        look.background = *wxYELLOW;
        look.foreground = *wxRED;
        look.toolTip = kqx::GetDisconnectedText();
    }
    return look;
}
