// The parameter set of a first-family document: the drive's answers (parameter
// descriptors, MMI records, status blocks, identification, errors, lookup
// table, single values) spread over value ids and properties, and the write
// records built back from the properties. Besides what the drive sends, the
// set derives the display label (the drive's name in the drive's language,
// else the template's), the filter group, the "group.index" number text, the
// help text, the drive's group names and the I/O cross-reference texts.
//
// Properties from the drive are set in mode CreateOrConvert, so a type that a
// template gave stays; derived ones in mode CreateOrSet and then marked not
// modified, so they never count as edits. Used on the GUI thread only.
#pragma once
#include "core/inverterparameterobjectvector.h"
#include "movrix/spfrecords.h"

struct SpfAnswerRecord;

class MovrixParameterObjectVector : public InverterParameterObjectVector
{
public:
    // Moves the parameters over and derives their properties.
    void TakeParameters(kqx::ParameterObjectVector& source, const kqx::ValueIdList* list) override;
    // The I/O cross-references ("infotext" of the I/O status values).
    void UpdateDerivedValues(kqx::ParameterObjectObserver* observer) override;
    // Label, filter group, number text, help text and group name of a
    // parameter or MMI entry; nothing for other ids.
    void UpdateParameter(uint32_t id) override;
    // A placeholder parameter (kind 2) or MMI entry (kind 14) that holds only
    // its number; false for other kinds, numbers of 1024 and up and existing ids.
    bool CreateFromNative(uint32_t nativeKind, uint16_t nativeIndex, bool markModified) override;
    // E541 for each readable value below access level 5 whose template has no label.
    void CheckTexts(wxArrayString& report) override;
    // Labels and value tables from the templates again, then the derived properties.
    void RefreshFromTemplates() override;
    bool IsMovrixSet() const override { return true; }

    // Descriptors and MMI records of the drive; always true.
    bool StoreParameterDescriptor(const SpfParameterRecord& record, kqx::ParameterObjectObserver* observer);
    bool StoreMmiRecord(const SpfMmiDataRecord& record, kqx::ParameterObjectObserver* observer);
    // The records to write; false (the record zero, respectively marked
    // invalid) for an id of another kind.
    bool BuildParameterWriteRecord(uint32_t id, SpfParameterRecord& record) const;
    bool BuildMmiDataRecord(uint32_t id, SpfMmiDataRecord& record) const;

    // The block answers. The firmware is the drive's version number, the
    // feature the drive's feature byte: values that a drive lacks are left out.
    // The answer's variant 1 is the short form of a block.
    bool StoreBlock66(const SpfAnswerRecord& answer, uint32_t firmware, uint32_t feature,
                      kqx::ParameterObjectObserver* observer);
    bool StoreBlock85(const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer);
    bool StoreIdentification(const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer);
    bool StoreStatusBits(uint32_t word, uint32_t firmware, uint32_t feature, kqx::ParameterObjectObserver* observer);
    bool StoreBlock115(const SpfAnswerRecord& answer, uint32_t feature, kqx::ParameterObjectObserver* observer);
    bool StoreBlock84(const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer);
    bool StoreVersionBlock(const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer);
    // A current error (ids 0xB0000-0xBFFFF); false for another id.
    bool StoreErrorRecord(uint32_t id, const SpfFloatRecord& record, kqx::ParameterObjectObserver* observer);
    // The 64 counters of the error history (the first is unused).
    bool StoreErrorCounters(const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer);
    bool StoreBlock188(const SpfAnswerRecord& answer, uint32_t feature, kqx::ParameterObjectObserver* observer);
    bool StoreLutHeader(const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer);
    // Eight points read with the block id (0x190000-0x19FFFF) go to the ids
    // after it; false for another id.
    bool StoreLutBlock(uint32_t id, const SpfAnswerRecord& answer, kqx::ParameterObjectObserver* observer);
    // A single value with the time of its arrival; the observer hears of the
    // id even when the value did not change.
    bool StoreTableValue(uint32_t id, uint32_t value, kqx::ParameterObjectObserver* observer);
    bool StoreTableFloatValue(double value, uint32_t id, kqx::ParameterObjectObserver* observer);
    // The raw reading of analog input 0x90001 or 0x90002 scaled by its "phys
    // slop", and its process value (0x90005, 0x90006) by that one's slope and
    // intercept; false without a slope or for another id ("unscaled_value" is
    // stored all the same).
    bool StorePhysicalValue(double raw, uint32_t id, kqx::ParameterObjectObserver* observer);

    // The EtherCAT data type of a process-data parameter's value, else the default.
    wxString GetEtherCatTypeText(uint32_t id, const wxString& def) const;
    // The I/O stimulation of the control values, for tables 153, 154 and 155.
    void BuildIoStimulationRecords(IoStimulationMask& mask, IoStimulationValues& values,
                                   IoStimulationSettings& settings) const;

private:
    void StoreHeader(uint32_t id, const SpfRecordHeader& header, kqx::ParameterObjectObserver* observer);
    void BuildHeader(uint32_t id, SpfRecordHeader& header) const;
    bool Store(uint32_t id, const wxString& key, const kq::TypedValue& value, kqx::ParameterObjectObserver* observer);
    // A derived property: set and marked not modified.
    void SetDerived(uint32_t id, const wxString& key, const kq::TypedValue& value);
    void StoreGroupName(uint32_t id);
    void StampArrival(uint32_t id, kqx::ParameterObjectObserver* observer);
};

// The 0-10 V value that stands for an analog input's value on the stimulation:
// the input's range (-20 to 20 for type 2, current; else -10 to 10) mapped
// onto 5 V to 0 V.
float AnalogStimulationValue(int32_t type, float value);
