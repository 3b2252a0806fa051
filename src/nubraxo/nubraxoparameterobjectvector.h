// The parameter set of a second-family document: every parameter, actual
// value and drive-information value of one drive or parameter file. It stores
// the drive's records (drive information, status, drive variables, single
// parameter and actual values with the special decoding of each series, the
// access flags of the parameter list), gives speeds and frequencies their
// display unit and scale from the drive's rated speed and frequency, and
// builds the 16-bit raw values that the drive-support library writes; a
// standard-series parameter that the drive keeps as one word is shown as two
// or three parts and written as that word again.
//
// Properties from the drive are set in mode CreateOrConvert (with the
// caller's observer where a value changes), derived ones in mode CreateOrSet
// and then marked not modified. Used on the GUI thread only.
#pragma once
#include "core/inverterparameterobjectvector.h"

#include <array>
#include <cstdint>
#include <vector>

class NubraxoParameterObjectVector : public InverterParameterObjectVector
{
public:
    // One parameter value record as the library reads it: value, maximum,
    // minimum, decimals, and two words of packed parts (in the E series the
    // last one is 109 for a value shown as an integer).
    using ValueRecord = std::array<int32_t, 6>;
    // The three blocks as the library reads them (44 bytes each).
    using BlockRecord = std::array<uint8_t, 44>;

    // A composed standard-series parameter: its parts, their masks and shifts.
    struct ComposedPart
    {
        uint32_t id;
        uint32_t mask;
        uint32_t shift;
    };
    // The parts of a composed parameter; empty for any other id.
    static std::vector<ComposedPart> GetComposedParts(uint32_t id);

    bool IsNubraxoSet() const override { return true; }
    bool IsNubraxoStandardSet() const override { return !m_eSeries; }
    bool IsNubraxoESet() const override { return m_eSeries; }
    void SetESeries(bool eSeries) { m_eSeries = eSeries; }
    bool IsESeries() const { return m_eSeries; }

    // The template's properties for a parameter without a label, and a
    // parameter's filter group from its group.
    void UpdateParameter(uint32_t id) override { UpdateDerivedProperties(id); }
    void UpdateDerivedProperties(uint32_t id);
    // A placeholder of kind 2 (empty unit, group 0, index, all access levels
    // 5, value 0.0 and the widest limits) or of another kind; false for id 0
    // and an existing id.
    bool CreateFromNative(uint32_t kind, uint16_t index, bool markModified) override;
    // Labels and value tables from the templates again, then the derived
    // properties and the speed units.
    void RefreshFromTemplates() override;

    // The drive's records; always true.
    bool StoreDriveInfo(const BlockRecord& record, kqx::ParameterObjectObserver* observer);
    bool StoreDriveStatus(const BlockRecord& record, kqx::ParameterObjectObserver* observer);
    bool StoreDriveVariables(const BlockRecord& record, kqx::ParameterObjectObserver* observer);
    // The access flags that came with the parameter list, by the series' numbering.
    void ApplyParameterListAccess(const std::vector<int32_t>& values, kqx::ParameterObjectObserver* observer);

    // A parameter or actual value record, decoded by the series' rules.
    bool StoreParameterReply(uint32_t id, const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    // The general rule: value, limits and decimals, scaled.
    bool StoreParameterValue(uint32_t id, const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    // The 16-bit raw value to write. False (and 0) for an id outside
    // 0x20000-0x2FFFF, and for a value that the word cannot carry: outside
    // the parameter's limits, outside the 16-bit range (signed when the
    // lower limit is negative), or a part too wide for its bits. Nothing is
    // ever cut to fit.
    bool GetRawParameterValue(uint32_t id, uint16_t& out) const;
    // The value of the parameter, or of one of its composed parts, lies outside the limits the set holds.
    bool IsOutsideLimits(uint32_t id) const;
    static ValueRecord SplitValue(const ValueRecord& record, uint32_t mask, uint32_t shift);
    static uint32_t PackBits(uint32_t value, uint32_t mask, uint32_t shift);

    // Speeds and frequencies.
    bool IsScaledValueId(uint32_t id) const;
    double GetFrequencyScale() const;
    double GetSetpointScale() const;
    void ApplySpeedUnit(uint32_t id, kqx::ParameterObjectObserver* observer);
    void ApplySpeedUnitToAll(kqx::ParameterObjectObserver* observer);
    void ApplySpeedLimits(kqx::ParameterObjectObserver* observer);
    uint32_t GetSpeedParameterId() const { return m_eSeries ? 0x2006E : 0x2000A; }
    uint32_t GetFrequencyParameterId() const { return m_eSeries ? 0x2006D : 0x20009; }

private:
    // The raw value of one id without the composed parameters; false when it does not fit.
    bool GetRawWord(uint32_t id, int64_t& raw) const;
    bool IsWithinLimits(uint32_t id, double number) const;
    bool StoreStandardReply(uint32_t id, const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    bool StoreEReply(uint32_t id, const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    void StoreOperatingTime(uint32_t id, const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    void StoreCurrentErrors(const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    void StoreErrorTime(uint32_t id, const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    void StoreFourParts(uint32_t id, const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    void StoreNumberText(uint32_t id, const ValueRecord& record, kqx::ParameterObjectObserver* observer);
    void StampArrival(uint32_t id, kqx::ParameterObjectObserver* observer);
    void SetDerived(uint32_t id, const wchar_t* key, const kq::TypedValue& value);
    void SetListAccess(uint32_t id, int32_t flag, kqx::ParameterObjectObserver* observer);

    bool m_eSeries = false;
};
