// The read of the drive's parameters that a connect shows in its transfer
// dialog, when the drive's port goes away in the middle of it (an adapter
// pulled; here the emulator ends and its pseudo-terminal with it), for a drive
// of each family through its protocol library: the step fails at once with
// its error, and the user's Abort in the error's box ends the transfer. The
// document gets its link thread back and does not go online.
#include <gtest/gtest.h>

#include "accessparameterstestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "core/documentdialogs.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "parameters/readparameterlistdialog.h"
#include "parameters/readparametersdialog.h"
#include "parameters/writelanguagetextdialog.h"
#include "parameters/writeparametersdialog.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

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

// The table of a window's transfers against the faults of the line, for a
// drive of each family where the transfer applies: the drive's port gone
// before the transfer or in its middle (the emulator ends at a known request
// of it), or the drive refusing what is asked. Each failure is told once: the
// transfer's question, answered Abort; or, answered Ignore, the question and
// one report at the end of what was not transferred. Afterwards the document
// shows what the drive holds: a read does not go online, an edit that the
// write did not bring to the drive stays marked as not written.
namespace
{
enum class Transfer
{
    ReadEverything,  // the values of the drive's parameters
    ListRead,        // the second family's parameter list
    Write,           // every parameter, from a document read to online
    LanguageText,    // the texts of parameters, on an own connection
};

enum class LineFault
{
    GoneBefore,  // the port goes at the transfer's first request
    GoneMiddle,  // the port goes once the drive has answered `answers` requests of it
    Refused,     // the drive answers the requests of table `answers` with code 5
};

struct TransferFaultRow
{
    const char* name;
    Family family;
    Transfer transfer;
    LineFault fault;
    unsigned answers;
    // The answer to the transfer's question.
    int answer;
    // How its messages begin.
    const char* told;
};

void PrintTo(const TransferFaultRow& row, std::ostream* out)
{
    *out << row.name;
}

const uint32_t EditedId = 0x2000A;

class TransferFault : public testing::TestWithParam<TransferFaultRow>
{
protected:
    void SetUp() override
    {
        const TransferFaultRow& row = GetParam();
        if (row.family == Family::First)
        {
            RegisterMovrixFamily();
            movrix = std::make_unique<kqtest::DriveEmulator>();
            ASSERT_TRUE(movrix->IsRunning());
            ASSERT_TRUE(ports.Link("COM5", movrix->Device()));
            auto* document = new mxtest::TestMovrixDocument{[] { return new MovrixComThread; }};
            doc.reset(document);
            handle = [document] { return document->HandleQueued(); };
            open = [document](const wxString& port) { return document->OpenDevicePort(port); };
            portText = "serial.spf:COM5";
        }
        else
        {
            RegisterNubraxoFamily();
            nubraxo = std::make_unique<kqtest::NubraxoLine>(ports, 14);
            ASSERT_TRUE(nubraxo->Emulator().IsRunning());
            auto* document = new nxtest::TestNubraxoDocument;
            doc.reset(document);
            handle = [document] { return document->HandleQueued(); };
            open = [document](const wxString& port) { return document->OpenDevicePort(port); };
            portText = nubraxo->PortText(kqtest::NubraxoLine::StandardDrive);
        }
        InstallWriteParametersDialog([this](wxString& port) {
            port = portText;
            return wxID_OK;
        });
        if (row.transfer == Transfer::LanguageText)
            return;
        ASSERT_TRUE(open(portText));
        ASSERT_TRUE(HandleRepliesUntil([this] { return doc->GetState() != 5; }));
        ASSERT_EQ(InverterDocument::StateReading, doc->GetState());
        if (row.family == Family::Second && row.transfer != Transfer::ListRead)
        {
            ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, doc.get()));
            handle();
        }
        if (row.transfer == Transfer::Write)
        {
            ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, doc.get()));
            ASSERT_TRUE(HandleRepliesUntil([this] { return doc->GetState() == InverterDocument::StateReady; }));
            const double value = doc->GetParameterDouble(EditedId, "value", 0.0);
            ASSERT_EQ(0, doc->SetParameterAttribute(EditedId, "value", kq::TypedValue(value + 1.0), false, nullptr, -1));
            ASSERT_TRUE(doc->IsParameterPropertyModified(EditedId, "value"));
        }
    }
    void TearDown() override { DocumentDialogs::SetWriteParametersRunner({}); }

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

    int Run()
    {
        switch (GetParam().transfer)
        {
        case Transfer::ReadEverything: return ReadParametersDialog::Run(nullptr, doc.get());
        case Transfer::ListRead: return ReadParameterListDialog::Run(nullptr, doc.get());
        case Transfer::Write: return doc->Transfer(nullptr, InverterDocument::WriteAllParameters, &written);
        case Transfer::LanguageText:
        {
            kqx::ValueIdList ids;
            for (uint32_t id = 0x20001; id <= 0x20040; ++id)
            {
                ids.push_back(id);
                texts.CreateAndSetProperty(id, kqx::ParamKey::Label, kq::TypedValue(wxString::Format("Text %u", id)),
                                           kq::CreateOrSet, nullptr);
            }
            return WriteLanguageTextDialog::Run(nullptr, nullptr, &texts, ids, portText, {});
        }
        }
        return -1;
    }

    aptest::ScopedFastTiming timing;
    ScopedAbortTimeout abortTimeout;
    kqtest::ScopedPortsFolder ports;
    std::unique_ptr<kqtest::DriveEmulator> movrix;
    std::unique_ptr<kqtest::NubraxoLine> nubraxo;
    std::unique_ptr<InverterDocument> doc;
    std::function<size_t()> handle;
    std::function<bool(const wxString&)> open;
    wxString portText;
    kqx::ValueIdList written;
    kqx::ParameterObjectVector texts;
};
}

TEST_P(TransferFault, IsToldOnceAndTheDocumentShowsWhatTheDriveHolds)
{
    const TransferFaultRow& row = GetParam();
    const bool gone = row.fault != LineFault::Refused;
    if (row.fault == LineFault::GoneBefore)
        ASSERT_TRUE(Emulator().Unplug());
    else if (row.fault == LineFault::Refused)
        ASSERT_EQ("ok", Emulator().Control("fail " + std::to_string(row.answers) + " 5"));
    kqtest::ExpectMessageBoxes boxes;
    boxes.Answer(row.answer);
    // In the middle: counted from the transfer's dialog on, when the line is
    // the transfer's alone (a document's own polls end while it lends its thread).
    bool armed = row.fault != LineFault::GoneMiddle;
    aptest::TransferWatch watch([&](AccessParametersDialog&) {
        if (!armed)
        {
            armed = true;
            EXPECT_TRUE(Emulator().UnplugAfter(row.answers));
        }
    });
    const int result = Run();
    EXPECT_TRUE(armed);
    if (gone)
    {
        EXPECT_EQ(0, Emulator().WaitForEnd()) << "the emulator ended at the transfer's request";
    }
    EXPECT_EQ(5101, result) << aptest::BoxTexts(boxes);
    ASSERT_TRUE(HandleRepliesUntil([this] { return !doc->IsConnected() || doc->GetComThread() != nullptr; }));
    ASSERT_FALSE(boxes.Boxes().empty()) << "the failure is told";
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith(wxString::FromUTF8(row.told))) << aptest::BoxTexts(boxes);
    if (row.answer == wxID_IGNORE && row.transfer != Transfer::ListRead)
    {
        // The question, then one report of what was not transferred.
        ASSERT_EQ(2u, boxes.Boxes().size()) << aptest::BoxTexts(boxes);
        const kqx::MessageBoxRequest& report = boxes.Boxes()[1];
        EXPECT_TRUE(report.message.StartsWith(wxString::FromUTF8(row.told))) << report.message;
        EXPECT_FALSE(report.details.empty()) << "the report lists what was not transferred";
    }
    else
    {
        EXPECT_EQ(1u, boxes.Boxes().size()) << aptest::BoxTexts(boxes);
    }
    if (row.transfer == Transfer::ReadEverything || row.transfer == Transfer::ListRead)
    {
        EXPECT_NE(InverterDocument::StateReady, doc->GetState()) << "a read with gaps does not go online";
    }
    if (row.transfer == Transfer::Write)
    {
        EXPECT_TRUE(doc->IsParameterPropertyModified(EditedId, "value")) << "the drive does not hold the edit";
        EXPECT_LT(written.size(), 100u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransferFault,
    testing::Values(
        TransferFaultRow{"FirstReadGoneBefore", Family::First, Transfer::ReadEverything, LineFault::GoneBefore, 0,
                         wxID_ABORT, "Reading parameter failed!\n"},
        TransferFaultRow{"FirstReadGoneMiddle", Family::First, Transfer::ReadEverything, LineFault::GoneMiddle, 30,
                         wxID_ABORT, "Reading parameter failed!\n"},
        TransferFaultRow{"FirstReadGoneMiddleIgnored", Family::First, Transfer::ReadEverything,
                         LineFault::GoneMiddle, 30, wxID_IGNORE, "Reading parameter failed!\n"},
        TransferFaultRow{"FirstReadRefusedIgnored", Family::First, Transfer::ReadEverything, LineFault::Refused, 9,
                         wxID_IGNORE, "Reading parameter failed!\n"},
        TransferFaultRow{"FirstWriteGoneMiddle", Family::First, Transfer::Write, LineFault::GoneMiddle, 10, wxID_ABORT,
                         "Writing parameter failed!\n"},
        TransferFaultRow{"FirstWriteGoneMiddleIgnored", Family::First, Transfer::Write, LineFault::GoneMiddle, 10,
                         wxID_IGNORE, "Writing parameter failed!\n"},
        TransferFaultRow{"FirstLanguageTextGoneMiddle", Family::First, Transfer::LanguageText, LineFault::GoneMiddle,
                         40, wxID_ABORT, "Writing failed!\n"},
        TransferFaultRow{"SecondListReadGoneBefore", Family::Second, Transfer::ListRead, LineFault::GoneBefore, 0,
                         wxID_ABORT, "Reading parameter list failed!\n"},
        // The list comes in one request: it has no middle.
        TransferFaultRow{"SecondListReadGoneBeforeIgnored", Family::Second, Transfer::ListRead, LineFault::GoneBefore, 0,
                         wxID_IGNORE, "Reading parameter list failed!\n"},
        TransferFaultRow{"SecondReadGoneBefore", Family::Second, Transfer::ReadEverything, LineFault::GoneBefore, 0,
                         wxID_ABORT, "Reading parameter failed!\n"},
        TransferFaultRow{"SecondReadGoneMiddle", Family::Second, Transfer::ReadEverything, LineFault::GoneMiddle, 20,
                         wxID_ABORT, "Reading parameter failed!\n"},
        TransferFaultRow{"SecondReadGoneMiddleIgnored", Family::Second, Transfer::ReadEverything,
                         LineFault::GoneMiddle, 20, wxID_IGNORE, "Reading parameter failed!\n"},
        TransferFaultRow{"SecondWriteGoneMiddle", Family::Second, Transfer::Write, LineFault::GoneMiddle, 5, wxID_ABORT,
                         "Writing parameter failed!\n"}),
    [](const testing::TestParamInfo<TransferFaultRow>& info) { return std::string(info.param.name); });
