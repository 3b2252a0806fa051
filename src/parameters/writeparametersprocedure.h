// Writes the values of a parameter set to a drive, one value id after the
// other: parameters (class 2), MMI data (class 14) and the lookup table
// (classes 24 and 25); other ids are passed over.
//
// On a borrowed thread the document's link is up and the writes start at
// once. On an own connection the connected drive's series is checked first
// (the pre-write check); a second-family write there reads a few values of
// the drive first and, below access level 3, removes from the list the
// parameters that those values do not open for writing.
#pragma once
#include "parameters/accessparametersprocedure.h"

#include <vector>

class InverterParameterObjectVector;
class MovrixParameterSetWxEvent;
class NubraxoParameterSetWxEvent;
class NubraxoValueWxEvent;

class WriteParametersProcedure : public AccessParametersProcedure
{
public:
    static constexpr uint32_t LookupTableId = 0x180001;

    // On an own connection to the port; the forward target (may be null)
    // receives the successful write replies.
    WriteParametersProcedure(Host& host, InverterParameterObjectVector* parameters, const wxString& portText,
                             int accessLevel, int writeMode, InverterDocument* forwardTarget);
    // On the document's borrowed thread, the document the forward target.
    WriteParametersProcedure(Host& host, InverterParameterObjectVector* parameters, InverterDocument* document,
                             InverterComThread* thread, int accessLevel, int writeMode);

    void OnMovrixParameterSet(MovrixParameterSetWxEvent& event);
    void OnNubraxoParameterSet(NubraxoParameterSetWxEvent& event);
    void OnNubraxoValue(NubraxoValueWxEvent& event);

    const std::vector<uint32_t>& GetDriveValues() const { return m_driveValues; }
    // The parameters not written because their values lie outside the drive's limits.
    const kqx::ValueIdList& GetRefusedIds() const { return m_refusedIds; }
    // The parameters not written because the drive has no such parameter.
    const kqx::ValueIdList& GetMissingIds() const { return m_missingIds; }

    // Removes from the ids the parameters that the drive values do not open
    // for writing below access level 3; false when the values do not suffice
    // or the set is of neither series.
    static bool FilterWriteList(kqx::ValueIdList& ids, const std::vector<uint32_t>& driveValues, bool standardSeries,
                                bool eSeries, int accessLevel);

protected:
    bool CheckBeforeTransfer() override;
    const kqx::ParameterObjectVector* GetParameters() const override;
    StepResult TransferNext() override;
    wxString GetTransferText() const override;
    const kqx::ResText& GetErrorText() const override;

private:
    enum PrepareResult
    {
        PrepareReady,
        PrepareWaiting,
        PrepareFailed
    };
    PrepareResult PrepareWrite();
    bool IsStandardSeries() const;
    bool IsESeries() const;
    bool IsMovrixFamily() const;
    // A set of another drive type than the drive's is written only when the user says so.
    bool CheckMovrixDriveType();
    StepResult WriteNubraxoParameter(uint32_t id);
    StepResult WriteMovrixParameter(uint32_t id);
    StepResult WriteMmiData(uint32_t id);
    // The drive has a lookup table: a QS or QST board.
    bool DriveHasLookupTable();
    // Queued, or the table was passed over (then the next id is due).
    bool WriteLookupTable(StepResult& result);
    // The write's result says the value lies outside the drive's limits (the
    // id is kept as refused) or that the drive has no such parameter (kept as
    // missing): trying again changes nothing.
    bool IsRefusedForGood(uint32_t id, bool outsideLimits, bool missing);

    InverterParameterObjectVector* m_parameters;
    uint8_t m_accessLevel;
    int m_writeMode;
    bool m_firstStep = true;
    bool m_lookupTableSent = false;
    std::vector<uint32_t> m_driveValues;
    kqx::ValueIdList m_refusedIds;
    kqx::ValueIdList m_missingIds;
};
