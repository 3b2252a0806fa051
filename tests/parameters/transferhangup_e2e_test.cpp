// The read of the drive's parameters that a connect shows in its transfer
// dialog, when the drive's port goes away in the middle of it (an adapter
// pulled; here the emulator ends and its pseudo-terminal with it), for a drive
// of each family through its protocol library: the step fails at once with
// its error, and the user's Abort in the error's box ends the transfer. The
// document gets its link thread back and does not go online.
#include <gtest/gtest.h>

#include "accessparameterstestsupport.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "parameters/readparameterlistdialog.h"
#include "parameters/readparametersdialog.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace
{
enum class Family
{
    First,
    Second,
};

struct HangUpRead
{
    const char* name;
    Family family;
};

void PrintTo(const HangUpRead& row, std::ostream* out)
{
    *out << row.name;
}

// A transfer that has not ended this long after the drive went waits on the
// gone line.
const auto EndBound = std::chrono::seconds(20);

class ScopedAbortTimeout
{
public:
    ScopedAbortTimeout()
    {
        AccessParametersTiming timing = AccessParametersTiming::Get();
        timing.abortTimeoutMs = 120000;
        m_previous = AccessParametersTiming::Set(timing);
    }
    ~ScopedAbortTimeout() { AccessParametersTiming::Set(m_previous); }
    ScopedAbortTimeout(const ScopedAbortTimeout&) = delete;
    ScopedAbortTimeout& operator=(const ScopedAbortTimeout&) = delete;

private:
    AccessParametersTiming m_previous;
};

class TransferHangUp : public testing::TestWithParam<HangUpRead>
{
protected:
    void SetUp() override
    {
        if (GetParam().family == Family::First)
        {
            RegisterMovrixFamily();
            // A line paced as a real one, so that the read lasts while the drive goes.
            movrix = std::make_unique<kqtest::DriveEmulator>(std::vector<std::string>{"--line-timing"});
            ASSERT_TRUE(movrix->IsRunning());
            ASSERT_TRUE(ports.Link("COM5", movrix->Device()));
            auto* document = new mxtest::TestMovrixDocument{[] { return new MovrixComThread; }};
            doc.reset(document);
            handle = [document] { return document->HandleQueued(); };
            ASSERT_TRUE(document->OpenDevicePort("serial.spf:COM5"));
        }
        else
        {
            RegisterNubraxoFamily();
            nubraxo = std::make_unique<kqtest::NubraxoLine>(ports, 14, kqtest::NubraxoOptions({"--line-timing"}));
            ASSERT_TRUE(nubraxo->Emulator().IsRunning());
            auto* document = new nxtest::TestNubraxoDocument;
            doc.reset(document);
            handle = [document] { return document->HandleQueued(); };
            ASSERT_TRUE(document->OpenDevicePort(nubraxo->PortText(kqtest::NubraxoLine::StandardDrive)));
        }
        ASSERT_TRUE(HandleRepliesUntil([this] { return doc->GetState() != 5; }));
        ASSERT_EQ(InverterDocument::StateReading, doc->GetState());
        if (GetParam().family == Family::Second)
        {
            // The parameter list comes first; the values' read is the long one.
            ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, doc.get()));
            handle();
        }
    }

    template <typename Condition>
    bool HandleRepliesUntil(Condition condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kqtest::GenerousTimeoutMs);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            wxTheApp->ProcessPendingEvents();
            if (handle() == 0)
                wxMilliSleep(2);
        }
        return true;
    }

    kqtest::DriveEmulator& Emulator() { return movrix ? *movrix : nubraxo->Emulator(); }

    aptest::ScopedFastTiming timing;
    // The abort timer, which ends a transfer without its reply, comes long after the bound.
    ScopedAbortTimeout abortTimeout;
    kqtest::ScopedPortsFolder ports;
    std::unique_ptr<kqtest::DriveEmulator> movrix;
    std::unique_ptr<kqtest::NubraxoLine> nubraxo;
    std::unique_ptr<InverterDocument> doc;
    std::function<size_t()> handle;
};
}

TEST_P(TransferHangUp, TheReadEndsWithItsErrorAndTheDocumentStaysOffline)
{
    kqtest::ExpectMessageBoxes boxes;
    boxes.Answer(wxID_ABORT);
    bool gone = false;
    bool ended = true;
    std::chrono::steady_clock::time_point goneAt;
    aptest::TransferWatch watch([&](AccessParametersDialog& dialog) {
        if (!gone && dialog.GetGauge()->GetValue() >= 20)
        {
            // The line goes while the read waits for the answer to its next request.
            EXPECT_TRUE(Emulator().Unplug());
            gone = true;
            goneAt = std::chrono::steady_clock::now();
        }
        else if (gone && ended && std::chrono::steady_clock::now() - goneAt > EndBound)
        {
            ended = false;
            dialog.EndModal(-1);
        }
    });
    const int result = ReadParametersDialog::Run(nullptr, doc.get());
    ASSERT_TRUE(gone) << "the drive went in the middle of the read";
    EXPECT_EQ(0, Emulator().WaitForEnd()) << "the emulator ended at the read's next request";
    if (!ended || !HandleRepliesUntil([this] { return doc->GetComThread() != nullptr; }))
    {
        // The document's link thread waits on the gone line and cannot be
        // joined: the process ends now rather than at its time limit.
        ADD_FAILURE() << "the read did not end after the drive went; the dialog said \""
                      << (watch.messages.empty() ? wxString() : watch.messages.back()) << "\"";
        std::fflush(nullptr);
        std::_Exit(1);
    }
    EXPECT_EQ(5101, result) << aptest::BoxTexts(boxes);
    ASSERT_EQ(1u, boxes.Boxes().size()) << aptest::BoxTexts(boxes);
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("Reading parameter failed!\n")) << boxes.Boxes()[0].message;
    EXPECT_NE(10, doc->GetState());
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, TransferHangUp,
    testing::Values(HangUpRead{"FirstFamily", Family::First}, HangUpRead{"SecondFamily", Family::Second}),
    [](const testing::TestParamInfo<HangUpRead>& info) { return std::string(info.param.name); });
