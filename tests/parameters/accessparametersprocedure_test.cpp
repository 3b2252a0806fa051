// The transfer procedure without a window or a drive: the write filter of the
// second family, the end without ids, a borrowed-thread transfer without a
// thread, the hand-back of a borrowed thread, the gauge's range and the
// captions of ids in error texts.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "movrix/movrixcomthread.h"
#include "parameters/accessparametersprocedure.h"
#include "parameters/accessparameterstexts.h"
#include "parameters/queuedprocedure.h"
#include "parameters/readparametersprocedure.h"
#include "parameters/writeparametersprocedure.h"

#include <memory>
#include <vector>

namespace
{
using aptest::RecordingHost;

// A procedure whose steps the test makes.
class StepProcedure : public AccessParametersProcedure
{
public:
    using AccessParametersProcedure::AccessParametersProcedure;
    using AccessParametersProcedure::SetProgress;
    using AccessParametersProcedure::UpdateProgress;
    using AccessParametersProcedure::AdvanceIndex;

    // Public so that a test can fill it; GetParameters hands it to the base class, which takes the
    // captions of ids from it.
    kqx::ParameterObjectVector parameters;

protected:
    const kqx::ParameterObjectVector* GetParameters() const override { return &parameters; }
    StepResult TransferNext() override { return StepComplete; }
    wxString GetTransferText() const override { return "steps"; }
    const kqx::ResText& GetErrorText() const override;
};

const kqx::ResText& StepProcedure::GetErrorText() const
{
    // The caller gets a reference, so the text must outlive the call and cannot be a local object.
    return AccessParametersText::ReadParametersFailed;
}

struct FilterCase
{
    bool standard;
    std::vector<uint32_t> driveValues;
    int accessLevel;
    bool accepted;
    // The whole list after the call, order included. For a rejected case it is the unchanged
    // input.
    kqx::ValueIdList kept;
};
}

// The standard series needs two drive values and the E series three; with fewer the filter returns
// false and leaves the list alone.
TEST(WriteParametersProcedure, FilterWriteListOpensWhatTheDriveValuesAllow)
{
    // Parameters 14, 15, 50, 51 (standard); hundreds 1, 2, 6 and 0 (E series), and an MMI id that always stays.
    const kqx::ValueIdList standardIds = {0x2000E, 0x2000F, 0x20032, 0x20033, 0x2010E, 0xE0001};
    // 0x203E8 + 0x20 is 1032. Its hundreds digit is 0 once the thousands are dropped, so it stays
    // wherever number 5 stays.
    const kqx::ValueIdList eIds = {0x20064, 0x200C8, 0x20258, 0x20005, 0x203E8 + 0x20, 0xE0001};
    // Standard series at level 2: {200, 100} opens everything, {7, 7} drops 51 and 270, and {7, 8}
    // leaves just 14 and the MMI id, until level 3 opens all again. E series: a third value equal
    // to the first opens all, a second equal to the first drops only 600, and with neither equal
    // 200 goes too.
    const FilterCase cases[] = {
        {true, {200, 100}, 2, true, standardIds},
        {true, {7, 7}, 2, true, {0x2000E, 0x2000F, 0x20032, 0xE0001}},
        {true, {7, 8}, 2, true, {0x2000E, 0xE0001}},
        {true, {7, 8}, 3, true, standardIds},
        {true, {7}, 2, false, standardIds},
        {false, {5, 1, 5}, 2, true, eIds},
        {false, {5, 5, 1}, 2, true, {0x20064, 0x200C8, 0x20005, 0x203E8 + 0x20, 0xE0001}},
        {false, {5, 4, 1}, 2, true, {0x20064, 0x20005, 0x203E8 + 0x20, 0xE0001}},
        {false, {5, 4}, 2, false, eIds},
    };
    for (const FilterCase& c : cases)
    {
        // The filter edits the list in place, so each case works on its own copy.
        kqx::ValueIdList ids = c.standard ? standardIds : eIds;
        SCOPED_TRACE(testing::Message() << (c.standard ? "standard" : "E") << " " << c.driveValues.size() << " values, level "
                                        << c.accessLevel);
        EXPECT_EQ(c.accepted,
                  WriteParametersProcedure::FilterWriteList(ids, c.driveValues, c.standard, !c.standard, c.accessLevel));
        EXPECT_EQ(c.kept, ids);
    }
    kqx::ValueIdList ids = standardIds;
    // Three values would be enough for either series, but with both series flags false the call is
    // refused.
    EXPECT_FALSE(WriteParametersProcedure::FilterWriteList(ids, {1, 2, 3}, false, false, 2));
}

TEST(AccessParametersProcedure, AnEmptyListEndsCompleteWithAFullBarWithoutAConnection)
{
    RecordingHost host;
    StepProcedure procedure(host, wxString("serial.spf:COM9"));
    // No ids were set, so the procedure ends inside Start: the bar jumps to 100 and the host gets
    // 5100, the code of a complete transfer. The port is never opened and no thread is made.
    procedure.Start();
    EXPECT_EQ(std::vector<int>{100}, host.progress);
    EXPECT_EQ(std::vector<int>{5100}, host.ends);
    EXPECT_EQ(nullptr, procedure.GetThread());
    EXPECT_TRUE(host.messages.empty());
}

TEST(AccessParametersProcedure, ABorrowedTransferWithoutAThreadFailsCleanly)
{
    RecordingHost host;
    // The typed null pointer selects the constructor for a borrowed thread, not the one that takes
    // a port.
    StepProcedure procedure(host, static_cast<InverterComThread*>(nullptr));
    // An id is needed to reach the thread check; with an empty list the procedure would end as
    // complete.
    procedure.SetIds({0x20001});
    procedure.Start();
    // 5101 is the end code of a failed transfer.
    EXPECT_EQ(std::vector<int>{5101}, host.ends);
    ASSERT_EQ(1u, host.errors.size());
    EXPECT_EQ("Unable to start communication thread", host.errors[0]);
    // Starting again after the end must not report a second end to the host.
    procedure.Start();
    EXPECT_EQ(1u, host.ends.size());
}

TEST(AccessParametersProcedure, ABorrowedThreadKeepsNoReplyHandlerToAProcedureThatIsGone)
{
    std::unique_ptr<MovrixComThread> thread(CreateMovrixSimulatorComThread());
    ASSERT_TRUE(thread);
    RecordingHost host;
    {
        // The constructor already installs the procedure as reply handler, before any Start. The
        // inner scope destroys it while the thread lives on; a handler left behind would then
        // point to a dead object.
        ReadParametersProcedure procedure(host, thread.get(), nullptr);
        EXPECT_EQ(&procedure, thread->GetReplyHandler());
    }
    EXPECT_EQ(nullptr, thread->GetReplyHandler());
}

TEST(AccessParametersProcedure, ProgressStaysWithinTheGaugeAndReachesItOnlyWhenChanged)
{
    RecordingHost host;
    StepProcedure procedure(host, wxString());
    // 250 is cut to 100 and reported, the following 100 changes nothing and is not reported, and
    // -3 becomes 0.
    procedure.SetProgress(250);
    procedure.SetProgress(100);
    procedure.SetProgress(-3);
    procedure.SetIds({1, 2, 3});
    // No id is done yet, which gives 0 again and so no report. After one of three ids the value is
    // 33, rounded down.
    procedure.UpdateProgress();
    procedure.AdvanceIndex();
    procedure.UpdateProgress();
    // Six steps in all for three ids; the bar still stops at 100.
    for (int i = 0; i < 5; ++i)
        procedure.AdvanceIndex();
    procedure.UpdateProgress();
    EXPECT_EQ((std::vector<int>{100, 0, 33, 100}), host.progress);
}

TEST(AccessParametersProcedure, IdsAreDescribedByNumberAndLabelMmiIndexOrHex)
{
    RecordingHost host;
    StepProcedure procedure(host, wxString());
    // The number in the caption comes from this property, not from the id.
    procedure.parameters.CreateAndSetProperty(0x2000A, kqx::ParamKey::MovrixId, kq::TypedValue(wxString("P-010")),
                                              kq::CreateOrSet, nullptr);
    procedure.parameters.CreateAndSetProperty(0x2000A, kqx::ParamKey::Label, kq::TypedValue(wxString("Ramp")),
                                              kq::CreateOrSet, nullptr);
    EXPECT_EQ("Parameter P-010 Ramp:", procedure.DescribeValueId(0x2000A));
    EXPECT_EQ("Parameter -1 ???:", procedure.DescribeValueId(0x2FFFF));
    // The lower 16 bits of an MMI id are its index. Ids of other kinds, as in the next check,
    // appear as eight hex digits without a colon.
    EXPECT_EQ("MMI data 5:", procedure.DescribeValueId(0xE0005));
    EXPECT_EQ("#00180001", procedure.DescribeValueId(0x180001));
}
