/*
 * Fills one series' shared template set on demand and answers text queries from it. Load is the
 * gate: it runs LoadNow only while the loaded flag is clear. LoadNow empties the set, reads the
 * device texts, adds the fixed control values, names the templates from their ids and finally
 * marks a few special values. This order matters, because naming reaches only templates that exist
 * by then.
 */
#include "nubraxo/nubraxoseriestemplates.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/system/resourcefolder.h"
#include "core/movrixtemplatetexts.h"

#include <iterator>
#include <vector>

namespace
{
// Every second-family device-text file offers this language.
const wchar_t* const NubraxoTextLanguage = L"en_US";

struct SeriesFiles
{
    const wchar_t* deviceTexts;
    const wchar_t* customDeviceTexts;
};
const SeriesFiles StandardFiles = {L"devicetexts2.csv", L"customdevicetexts2.csv"};
const SeriesFiles EFiles = {L"devicetexts3.csv", L"customdevicetexts3.csv"};

// The actual values that show their parts as hexadecimal words.
const uint32_t StandardHexValues[] = {0x603FD, 0x607E5, 0x60BCD, 0x60FB5, 0x603FE, 0x607E6, 0x60BCE, 0x60FB6};
// In decimal these indexes are 1051 to 4051 and 1052 to 4052, so the naming pass calls them
// P0-51[1] to P0-52[4]; the standard list is P00-21[1] to P00-22[4] in the same way.
const uint32_t EHexValues[] = {0x6041B, 0x60803, 0x60BEB, 0x60FD3, 0x6041C, 0x60804, 0x60BEC, 0x60FD4};
const wchar_t* const ValueTolerable = L"value_tolerable";

wxString NumberText(int32_t number)
{
    return wxString::Format("%d", number);
}

void SetTemplate(kqx::ParameterObjectVector& set, uint32_t id, const wchar_t* key, const kq::TypedValue& value,
                 int mode = kq::CreateOrSet)
{
    set.CreateAndSetProperty(id, key, value, mode, nullptr);
}

void SetLevels(kqx::ParameterObjectVector& set, uint32_t id, int32_t read, int32_t write)
{
    set.SetProperty(id, kqx::ParamKey::PwlRd, kq::TypedValue(read), kq::CreateOrSet, nullptr);
    set.SetProperty(id, kqx::ParamKey::PwlWr, kq::TypedValue(write), kq::CreateOrSet, nullptr);
}

// Derives the properties from the decimal digits of the index: the last two are the number r, the
// thousands are the part t. Index 2013 gives r = 13 and t = 2. Kinds other than 2, 6 and 7 are
// left as they are.
void NameTemplate(kqx::ParameterObjectVector& set, uint32_t id, bool eSeries)
{
    using namespace kqx::ParamKey;
    const uint32_t kind = id >> 16;
    // Indexes count as signed 16-bit numbers divided with truncation.
    const int32_t n = static_cast<int16_t>(id & 0xFFFF);
    const int32_t r = n % 100;
    const int32_t t = n / 1000;
    const auto setLong = [&](const wchar_t* key, int32_t value) {
        set.SetProperty(id, key, kq::TypedValue(value), kq::CreateOrSet, nullptr);
    };
    wxString name;
    if (kind == 2 && !eSeries)
    {
        setLong(Group, r <= 14 ? 0 : r <= 50 ? 1 : 2);
        // Numbers up to 14 keep the access levels they already had.
        if (r > 14)
            SetLevels(set, id, 3, 3);
        // Keeps the parts of one parameter together: index 2016 gives 2 + 160 = 162, ahead of 170
        // for number 17.
        setLong(GroupIndex, t + r * 10);
        name = wxString::Format("P-%02d", r);
    }
    else if (kind == 2)
    {
        // The hundreds digit is the group: index 1105 gives 11 - 10 = 1, so with r = 5 the name is
        // P1-05[1] and the place 1 + 105 * 10 = 1051.
        const int32_t h = n / 100 - (n / 1000) * 10;
        setLong(Group, h);
        setLong(GroupIndex, t + (h * 100 + r) * 10);
        const int32_t level = h == 6 || h == 7 || h == 9 ? 4 : 2;
        SetLevels(set, id, level, level);
        name = wxString::Format("P%d-%02d", h, r);
    }
    else if (kind == 6)
    {
        // Index 2013 gives 2 + 130 + 500 = 632.
        setLong(GroupIndex, t + r * 10 + 500);
        name = wxString::Format(eSeries ? "P0-%02d" : "P00-%02d", r);
        // The standard series keeps its loaded read level. In the E series numbers from 50 need
        // level 4, which includes the hexadecimal values 51 and 52.
        if (eSeries)
            setLong(PwlRd, r > 49 ? 4 : 2);
    }
    else if (kind == 7)
    {
        setLong(GroupIndex, n);
        setLong(PwlRd, 2);
        // Leaves before the name is set, so a kind 7 value keeps the one it had.
        return;
    }
    else
        return;
    // Part 0 has no suffix: index 13 stays P0-13 in the E series.
    if (t > 0)
        name << wxString::Format("[%d]", t);
    set.SetProperty(id, MovrixId, kq::TypedValue(name), kq::CreateOrSet, nullptr);
}
}

NubraxoSeriesTemplates::NubraxoSeriesTemplates(SharedSet& shared, wxWindow* parent) : m_shared(shared)
{
    Load(parent);
}

// Does not trigger a load, so after the flag was cleared it still answers from the old list. The
// first entry with the number wins; an unknown number gives an empty string.
wxString NubraxoSeriesTemplates::GetGroupText(int32_t number)
{
    for (const KeyedText& entry : m_shared.groupTexts)
        if (entry.number == number)
            return entry.text;
    return wxString();
}

void NubraxoSeriesTemplates::Reload(wxWindow* parent)
{
    // Load returns at once while the flag is set, so it must be cleared first.
    m_shared.loaded = false;
    Load(parent);
}

// Hands out the shared set itself, not a copy: a change is seen by every instance of the series,
// and a later load empties the set under a kept reference.
kqx::ParameterObjectVector& NubraxoSeriesTemplates::GetTemplateVector()
{
    Load(nullptr);
    return m_shared.templates;
}

wxString NubraxoSeriesTemplates::GetStateText(int32_t number)
{
    Load(nullptr);
    const wxArrayString& texts = m_shared.stateTexts;
    // The negative test comes before the cast, where -1 would turn into a huge index. StateCount
    // cuts off a longer list, and the size check covers a shorter one: with four texts loaded,
    // state 5 is unknown.
    if (number < 0 || number >= StateCount || static_cast<size_t>(number) >= texts.size())
        return MovrixTemplateText::UnknownError.Format1(NumberText(number));
    return texts[static_cast<size_t>(number)];
}

wxString NubraxoSeriesTemplates::GetErrorText(int32_t number)
{
    Load(nullptr);
    const wxArrayString& texts = m_shared.errorTexts;
    // No fixed upper limit here: the length of the loaded list decides, and an empty list makes
    // every number unknown.
    if (number < 0 || static_cast<size_t>(number) >= texts.size())
        return MovrixTemplateText::UnknownError.Format1(NumberText(number));
    return texts[static_cast<size_t>(number)];
}

// The parent matters only to the call that really loads; the getters pass null.
void NubraxoSeriesTemplates::Load(wxWindow* parent)
{
    if (m_shared.loaded)
        return;
    // Set first, so that a load that met errors is not repeated on every use.
    m_shared.loaded = true;
    LoadNow(parent);
}

void NubraxoSeriesTemplates::LoadNow(wxWindow* parent)
{
    SharedSet& shared = m_shared;
    // Emptied first, so that a reload starts afresh instead of adding to the templates of the
    // earlier load.
    shared.templates.DeleteAll();
    shared.groupTexts.clear();
    const SeriesFiles& files = shared.eSeries ? EFiles : StandardFiles;
    LoadDeviceTexts(parent, shared.templates, DeviceNubraxo, shared.errorTexts, shared.stateTexts, files.deviceTexts,
                    files.customDeviceTexts, shared.groupTexts, false, NubraxoTextLanguage);
    PrepareNubraxoTemplateExtras(shared.templates);
    // Visits only the ids present now; a template first created by the steps below stays unnamed.
    NameNubraxoTemplates(shared.templates, shared.eSeries);
    kqx::ParameterObjectVector& set = shared.templates;
    // By the naming rule these are P1-10 and P6-08 in the E series and P-10 in the standard one;
    // P1-10 and P-10 are the ids that GetSpeedParameterId returns.
    for (const uint32_t id : shared.eSeries ? std::vector<uint32_t>{0x2006E, 0x20260} : std::vector<uint32_t>{0x2000A})
        SetTemplate(set, id, ValueTolerable, kq::TypedValue(0));
    const std::vector<uint32_t> hexValues = shared.eSeries
                                                ? std::vector<uint32_t>(std::begin(EHexValues), std::end(EHexValues))
                                                : std::vector<uint32_t>(std::begin(StandardHexValues),
                                                                        std::end(StandardHexValues));
    for (const uint32_t id : hexValues)
    {
        SetTemplate(set, id, kqx::ParamKey::DisplayIntAsHex, kq::TypedValue(true));
        SetTemplate(set, id, kqx::ParamKey::Prec, kq::TypedValue(4));
    }
}

// Works on fixed ids, so it needs no series. The read levels set here survive the naming pass,
// which has no rule for kinds 5, 0xD and 0x17.
void NubraxoSeriesTemplates::PrepareNubraxoTemplateExtras(kqx::ParameterObjectVector& set)
{
    using namespace kqx::ParamKey;
    SetTemplate(set, 0x70102, Prec, kq::TypedValue(1));
    for (const uint32_t id : {0x50006u, 0x50033u, 0x50034u, 0x50035u, 0x50037u})
        SetTemplate(set, id, PwlRd, kq::TypedValue(2));
    for (const uint32_t id : {0x50032u, 0x50038u, 0x50039u, 0x5003Au, 0x5003Bu, 0x5003Cu, 0x170001u, 0x170002u,
                              0x170003u, 0x170004u, 0x170005u, 0x170006u, 0x170007u})
        SetTemplate(set, id, PwlRd, kq::TypedValue(4));
    SetTemplate(set, 0xD005D, PwlRd, kq::TypedValue(2));
    SetTemplate(set, 0xD005D, PwlWr, kq::TypedValue(2));
    SetTemplate(set, 0xD005D, PermitZero, kq::TypedValue(true));
    // CreateOrKeep makes this a fallback: a label from the device texts stays.
    SetTemplate(set, 0xD005D, Label, kq::TypedValue(wxString("Sollwert")), kq::CreateOrKeep);
    SetTemplate(set, 0xD005E, PwlRd, kq::TypedValue(2));
    SetTemplate(set, 0xD005E, PwlWr, kq::TypedValue(2));
    SetTemplate(set, 0xD005E, Label, kq::TypedValue(wxString("Freigabe")), kq::CreateOrKeep);
    SetTemplate(set, 0xD005C, BitmapFile, kq::TypedValue(kq::GetResourceFilePath("controlstop.png")));
    SetTemplate(set, 0xD005C, Label, kq::TypedValue(wxString("Manuelle Steuerung Aus")), kq::CreateOrKeep);
}

void NubraxoSeriesTemplates::NameNubraxoTemplates(kqx::ParameterObjectVector& set, bool eSeries)
{
    // A kind without a naming rule passes through unchanged.
    for (size_t i = 0; i < set.Size(); ++i)
        NameTemplate(set, set.GetIdAt(i), eSeries);
}
