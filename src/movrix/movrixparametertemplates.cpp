/*
 * Keeps one program-wide set of parameter templates with its error, state and group texts, filled
 * from CSV files and then from built-in values. Nearly every access goes through Load, which reads
 * the files once and returns at once afterwards; Reload clears that mark and reads again. LoadNow
 * fixes the order: value info, actual values, device texts, EtherCAT types, then the built-in
 * templates, which override some properties and fill in labels that are still absent.
 * CheckTemplates works on whichever set it is given and also repairs its labels.
 */
#include "movrix/movrixparametertemplates.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/system/resourcefolder.h"
#include "common.wx/text/valuetable.h"
#include "core/applicationaccesslevel.h"
#include "core/templatecsvfile.h"
#include "core/movrixactualvaluesfilter.h"
#include "core/movrixtemplatetexts.h"
#include "movrix/movrixvalueids.h"

#include <algorithm>

namespace
{
const wchar_t* DeviceTextKind = L"devicetexts.csv";
const wchar_t* CustomDeviceTextKind = L"customdevicetexts.csv";

// The program-wide set and its text lists.
struct SharedTemplates
{
    bool loaded = false;
    kqx::ParameterObjectVector templates;
    wxArrayString errorTexts;
    wxArrayString stateTexts;
    InverterParameterTemplates::KeyedTextList groupTexts;
};

// A function-local static is built on the first call, so the set does not depend on the order in
// which other files' globals are initialised.
SharedTemplates& Shared()
{
    static SharedTemplates shared;
    return shared;
}

// The kinds whose fixed ids must all exist, and those whose values need a label.
const uint32_t FixedIdKinds[] = {21, 3, 4, 5, 8, 9, 10, 12, 13};
// Holds all of FixedIdKinds plus 24, 25, 6, 7 and 20: ids of those five may be absent without a
// report, but one that exists still needs a label.
const uint32_t LabelledKinds[] = {21, 3, 4, 5, 8, 9, 10, 12, 13, 24, 25, 6, 7, 20};

// Errors whose real text only the service staff see, with the access level they need.
struct GuardedError
{
    int32_t number;
    int level;
};
const GuardedError GuardedErrors[] = {{3, 3}, {5, 3}, {8, 3}, {9, 3}, {12, 3}, {37, 3},
                                      {7, 4}, {20, 4}, {28, 4}, {29, 4}, {30, 4}, {31, 4}};
// Index into the error texts, not a level: below level 4, error 7 yields the text of error 5.
constexpr int32_t StandInError = 5;

wxString NumberText(long number)
{
    return wxString::Format("%ld", number);
}

// "EtherCatDataTypes.csv": direction, type number, text; the input and the
// output types of the process data.
void ReadEtherCatDataTypes(wxWindow* parent, kqx::ParameterObjectVector& set)
{
    TemplateCsvFile file(parent, kq::ProgramFolder::File("resources", "EtherCatDataTypes.csv"));
    if (!file.Open())
        return;
    ::ValueTable inputs;
    ::ValueTable outputs;
    wxArrayString fields;
    while (file.NextRecord(fields))
    {
        // Blank records pass silently; records with fewer than three fields are reported and
        // skipped, so fields[2] is always there further down.
        if (fields.empty())
            continue;
        if (fields.size() < 3)
        {
            file.TooFewFields();
            continue;
        }
        ::ValueTable* table = nullptr;
        if (fields[0].CmpNoCase("Prozessda In") == 0)
            table = &inputs;
        else if (fields[0].CmpNoCase("Prozessda Out") == 0)
            table = &outputs;
        long number = 0;
        // The direction is tested first, so a record with an unknown direction and a bad number
        // gives one error, not two. The range test keeps the cast to int32_t lossless where long
        // has 64 bits.
        if (!table)
            file.UnknownKey(fields[0]);
        else if (!fields[1].ToLong(&number, 10) || number < 0 || number > INT32_MAX)
            file.InvalidFormat();
        else
            table->SetText(static_cast<int32_t>(number), fields[2]);
    }
    // Errors are collected and shown together after the last record. Bad records do not stop the
    // import: the tables are stored with the records that were valid.
    file.ShowErrors();
    // Both bounds are inclusive: the inputs go to the four ids 0x20086 to 0x20089, the outputs to
    // the eight ids 0x20070 to 0x20077. Each id gets the whole table as text.
    const auto store = [&set](uint32_t first, uint32_t last, const ::ValueTable& table) {
        for (uint32_t id = first; id <= last; ++id)
            set.SetProperty(id, kqx::ParamKey::EtherCatDataTypes, kq::TypedValue(table.ToText()), kq::CreateOrSet,
                            nullptr);
    };
    store(0x20086, 0x20089, inputs);
    store(0x20070, 0x20077, outputs);
}

// The templates that no file describes completely: access levels and display
// of some actual values and identification fields, and the control values of
// the control panels.
class BuiltInTemplates
{
public:
    explicit BuiltInTemplates(kqx::ParameterObjectVector& set) : m_set(set) {}

    // Must run after the files are read. Set replaces what they gave, while Default keeps an
    // existing label; run earlier, the German labels here would already be in place when the
    // device texts arrive.
    void Apply()
    {
        for (const uint32_t id : {0x700B9u, 0x70098u})
        {
            Set(id, kqx::ParamKey::DisplayIntAsHex, true);
            Set(id, kqx::ParamKey::Prec, 4);
            Set(id, kqx::ParamKey::PwlRd, 2);
        }
        Set(0x700C1, kqx::ParamKey::PwlRd, 2);
        Set(0x700C1, kqx::ParamKey::ValueTableGenerateTemplate, wxString("$"));
        Set(0x30009, kqx::ParamKey::DisplayIntAsHex, true);
        Set(0x30009, kqx::ParamKey::Prec, 1);
        Set(0x700C2, kqx::ParamKey::PwlRd, 2);
        Set(0x700C2, kqx::ParamKey::GroupIndex, 27);
        for (const uint32_t id : {0x700A9u, 0x700A5u, 0x6004Eu, 0x60068u, 0x60049u, 0x60060u, 0x6004Au, 0x6004Bu,
                                  0x6009Eu, 0x60065u, 0x60064u, 0x6008Au, 0x6008Bu, 0x600B8u, 0x600AAu, 0x600ABu,
                                  0x600ACu, 0x600A6u, 0x600A7u, 0x600A8u, 0x40001u, 0x40002u, 0x40003u, 0x40004u,
                                  0x40005u, 0x40006u})
            Set(id, kqx::ParamKey::PwlRd, 2);
        Set(0x40007, kqx::ParamKey::PwlRd, 2);
        Set(0x40007, kqx::ParamKey::Unit, wxString("W"));
        for (const uint32_t id : {0x50001u, 0x50005u, 0x5000Au, 0x50006u, 0x5000Cu, 0xC0002u, 0xC0001u, 0xC0003u,
                                  0x5000Bu, 0x6004Du, 0x60061u})
            Set(id, kqx::ParamKey::PwlRd, 2);
        for (const uint32_t id : {0x50002u, 0x50004u, 0x50008u, 0x50009u, 0x50003u, 0x60062u, 0x6006Bu})
            Set(id, kqx::ParamKey::PwlRd, 4);
        Set(0x50007, kqx::ParamKey::PwlRd, 5);
        for (const uint32_t id : {0x6004Cu, 0x60066u, 0x6006Au})
            Set(id, kqx::ParamKey::PwlRd, 3);
        Set(0x20173, kqx::ParamKey::Prec, 2);
        // The second argument is a count of consecutive ids: 0xD000B with 4 covers 0xD000B to
        // 0xD000E, labelled 1 to 4.
        ControlValues(0xD000B, 4, "Setze Digitaleingang %d");
        ControlValues(0xD001F, 2, "Setze Digitalausgang %d");
        ControlValues(0xD0029, 2, "Setze Relais %d");
        ControlValues(0xD0001, 2, "Setze Analogeingang %d");
        ControlValue(0xD0015);
        Set(0xD0015, kqx::ParamKey::LimitLo, 0.0);
        Set(0xD0015, kqx::ParamKey::LimitHi, 10.0);
        Default(0xD0015, "Setze Analogausgang 1");
        ControlValue(0xD005B);
        Set(0xD005B, kqx::ParamKey::SpcIsStarted, false);
        Setpoint(0xD005B);
        Default(0xD005B, "Fernsteuerung");
        ControlValue(0xD005D);
        Setpoint(0xD005D);
        Default(0xD005D, "Sollwert");
        ControlValue(0xD005E);
        Default(0xD005E, "Freigabe");
        Set(0xD005C, kqx::ParamKey::BitmapFile, kq::GetResourceFilePath("controlstop.png"));
        Default(0xD005C, "Manuelle Steuerung Aus");
        // Set, not Default: this label also replaces one that came from the files.
        Set(0x160001, kqx::ParamKey::Label, wxString("Profinet Name"));
        Set(0x160001, kqx::ParamKey::MovrixId, wxString());
    }

private:
    void Set(uint32_t id, const wchar_t* key, const kq::TypedValue& value, int mode = kq::CreateOrSet)
    {
        m_set.CreateAndSetProperty(id, key, value, mode, nullptr);
    }
    // A label that the device texts did not give.
    void Default(uint32_t id, const wxString& label)
    {
        // CreateOrKeep leaves a label from the device texts, and so its language, untouched.
        Set(id, kqx::ParamKey::Label, kq::TypedValue(label), kq::CreateOrKeep);
    }
    void ControlValue(uint32_t id)
    {
        Set(id, kqx::ParamKey::PwlRd, 2);
        Set(id, kqx::ParamKey::PwlWr, 2);
    }
    void ControlValues(uint32_t first, int count, const char* labelFormat)
    {
        // The label number is one above the offset: i = 2 from 0xD000B gives id 0xD000D and "Setze
        // Digitaleingang 3".
        for (int i = 0; i < count; ++i)
        {
            ControlValue(first + i);
            Default(first + i, wxString::Format(labelFormat, i + 1));
        }
    }
    void Setpoint(uint32_t id)
    {
        Set(id, kqx::ParamKey::PermitZero, true);
        Set(id, kqx::ParamKey::MinValueNeg, 0.0);
        Set(id, kqx::ParamKey::MinValuePos, 0.0);
    }

    // Borrowed, not owned; the set must outlive this object, which LoadNow uses only as a
    // temporary.
    kqx::ParameterObjectVector& m_set;
};
}

// The parent matters only for the instance that triggers the load; once the shared set is loaded,
// it is ignored.
MovrixParameterTemplates::MovrixParameterTemplates(wxWindow* parent)
{
    Load(parent);
}

wxString MovrixParameterTemplates::GetGroupText(int32_t number)
{
    // With duplicate numbers the first entry wins; a number not in the list gives an empty string.
    for (const KeyedText& entry : Shared().groupTexts)
        if (entry.number == number)
            return entry.text;
    return wxString();
}

// Changes the set as well as checking it. The first pass reports fixed ids that do not exist, the
// second walks the existing ids and settles their labels. The path serves only as text in the
// message, and no box appears when nothing was found.
void MovrixParameterTemplates::CheckTemplates(wxWindow* parent, const wxString& path, kqx::ParameterObjectVector& set)
{
    wxArrayString errors;
    std::vector<uint32_t> fixedIds;
    for (const uint32_t kind : FixedIdKinds)
        AddIdsOfKind(fixedIds, kind);
    for (const uint32_t id : fixedIds)
        if (!set.Has(id))
            errors.Add(MovrixTemplateText::ItemMissing.Format1(FormatIndexText(id)));
    for (size_t i = 0; i < set.Size(); ++i)
    {
        const uint32_t id = set.GetIdAt(i);
        // The upper 16 bits are the kind: 0xD0015 gives 13 and is checked, 0x160001 gives 22 and
        // is skipped.
        if (std::find(std::begin(LabelledKinds), std::end(LabelledKinds), id >> 16) == std::end(LabelledKinds))
            continue;
        // Afterwards no value of these kinds keeps a default label beside a real one: it is
        // dropped as redundant, or, after the report, renamed so that it takes the place of the
        // missing label.
        if (set.HasProperty(id, kqx::ParamKey::Label))
            set.RemoveProperty(id, kqx::ParamKey::DefaultLabel);
        else
        {
            errors.Add(MovrixTemplateText::LabelMissing.Format1(FormatIndexText(id)));
            set.RenameDefaultLabelProperty(id, kqx::ParamKey::Label);
        }
    }
    if (!errors.empty())
        kqx::ShowErrorMessageBox(parent, MovrixTemplateText::CheckErrors.Format1(path), &errors,
                                 kqx::MsgIconError | kqx::MsgClose);
}

void MovrixParameterTemplates::Reload(wxWindow* parent)
{
    ResetLoaded();
    Load(parent);
}

// Returns the shared object itself, so changes reach every user. A reload empties and refills the
// same object, so the reference stays valid but its contents do not.
kqx::ParameterObjectVector& MovrixParameterTemplates::GetTemplateVector()
{
    Load(nullptr);
    return Shared().templates;
}

wxString MovrixParameterTemplates::GetStateText(int32_t number)
{
    Load(nullptr);
    const wxArrayString& texts = Shared().stateTexts;
    // Negative numbers are sorted out before the cast to size_t, which would turn them into huge
    // indexes. Unlike in GetErrorText, 0 is a valid index here.
    if (number < 0 || static_cast<size_t>(number) >= texts.size())
        return MovrixTemplateText::UnknownError.Format1(NumberText(number));
    return texts[static_cast<size_t>(number)];
}

void MovrixParameterTemplates::CollectActualValueIds(kqx::ValueIdList& list, int32_t version)
{
    Load(nullptr);
    const MovrixActualValuesFilter filter(static_cast<uint32_t>(version));
    Shared().templates.CollectIds(list, &filter);
}

wxString MovrixParameterTemplates::GetErrorText(int32_t number)
{
    Load(nullptr);
    const wxArrayString& texts = Shared().errorTexts;
    if (number <= 0 || static_cast<size_t>(number) >= texts.size())
        return MovrixTemplateText::UnknownError.Format1(NumberText(number));
    // The access level is asked for on each call, so a change of level takes effect here without a
    // reload.
    for (const GuardedError& guarded : GuardedErrors)
        if (guarded.number == number && GetApplicationAccessLevel() < guarded.level)
            return texts[StandInError];
    return texts[static_cast<size_t>(number)];
}

void MovrixParameterTemplates::Load(wxWindow* parent)
{
    SharedTemplates& shared = Shared();
    if (shared.loaded)
        return;
    // Set before reading, so a call that comes back here during the load, for instance while a
    // message box is open, gets the partly filled set instead of starting a second load.
    shared.loaded = true;
    LoadNow(parent);
}

void MovrixParameterTemplates::LoadNow(wxWindow* parent)
{
    SharedTemplates& shared = Shared();
    shared.templates.DeleteAll();
    shared.groupTexts.clear();
    ReadValueInfo(parent, DeviceMovrix, shared.templates, "valueinfo.csv");
    // The access level is passed in at load time; after a change of level, the actual values are
    // read with the new one only through Reload.
    ReadActualValues(parent, GetApplicationAccessLevel(), shared.templates);
    LoadDeviceTexts(parent, shared.templates, DeviceMovrix, shared.errorTexts, shared.stateTexts, DeviceTextKind,
                    CustomDeviceTextKind, shared.groupTexts, false, kqx::ResText::GetLanguageId());
    ReadEtherCatDataTypes(parent, shared.templates);
    BuiltInTemplates(shared.templates).Apply();
}

void MovrixParameterTemplates::ResetLoaded()
{
    // Clears only the mark; the old templates and texts stay in place until the next Load replaces
    // them.
    Shared().loaded = false;
}

// Only the parameter texts go to the caller's set. The error, state and group lists handed over
// are the shared ones, so what GetErrorText, GetStateText and GetGroupText return can follow this
// language too. The loaded mark is neither tested nor changed.
bool MovrixParameterTemplates::LoadDeviceTextsFrom(wxWindow* parent, kqx::ParameterObjectVector& set,
                                                   const wxString& languageId)
{
    SharedTemplates& shared = Shared();
    return LoadDeviceTexts(parent, set, DeviceMovrix, shared.errorTexts, shared.stateTexts, DeviceTextKind,
                           CustomDeviceTextKind, shared.groupTexts, true, languageId);
}

wxArrayString MovrixParameterTemplates::ListDeviceTextLanguages()
{
    return kqx::ResText::ListLanguages(DeviceTextKind);
}
