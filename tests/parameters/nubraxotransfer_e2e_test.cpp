// The transfer dialogs of the second family against the emulator's drives:
// "&Read everything" (the parameter list, then the values) to online, a write
// of the modified parameters seen at the drive, a write on an own connection
// to a drive of the other series, a fault in the middle of a read, and the
// restore of the default parameter set.
#include <gtest/gtest.h>

#include "accessparameterstestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "core/documentdialogs.h"
#include "core/inverterparameterobjectvector.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "parameters/readparameterlistdialog.h"
#include "parameters/readparametersdialog.h"
#include "parameters/resetparametersetdialog.h"
#include "parameters/writeparametersdialog.h"
#include "support/nubraxoline.h"
#include "support/testsupport.h"

#include <algorithm>

using namespace kqx::ParamKey;

namespace
{
using kqtest::NubraxoLine;
const int Port = 14;
const uint32_t AccelerationId = 0x20004;

class NubraxoTransfer : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterNubraxoFamily();
        ASSERT_TRUE(line.Emulator().IsRunning());
        InstallWriteParametersDialog({});
    }
    void TearDown() override { DocumentDialogs::SetWriteParametersRunner({}); }

    void Connect(nxtest::TestNubraxoDocument& document, int address)
    {
        ASSERT_TRUE(document.OpenDevice(line.PortText(address)));
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return document.GetState() != 5; }));
        ASSERT_EQ(InverterDocument::StateReading, document.GetState());
    }
    // "&Read everything": the parameter list, then the values, then online.
    void ReadToOnline(nxtest::TestNubraxoDocument& document, int address)
    {
        Connect(document, address);
        ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, &document));
        // The list handed on reaches the document before the values are read, as in the program's loop.
        document.HandleQueued();
        ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, &document));
        ASSERT_TRUE(aptest::HandleRepliesUntil(document, [&] { return document.GetState() == 10; }));
    }
    double DriveValue(uint32_t id)
    {
        nxtest::TestNubraxoDocument fresh;
        ReadToOnline(fresh, NubraxoLine::StandardDrive);
        return fresh.GetParameterDouble(id, Value, -1.0);
    }

    aptest::ScopedFastTiming timing;
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line{ports, Port};
    nxtest::TestNubraxoDocument doc;
};
}

TEST_F(NubraxoTransfer, ReadEverythingGoesOnlineWithProgress)
{
    kqtest::ExpectMessageBoxes boxes;
    Connect(doc, NubraxoLine::StandardDrive);
    aptest::TransferWatch watch;
    ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, &doc));
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Reading parameter list"));
    doc.HandleQueued();
    ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, &doc)) << aptest::BoxTexts(boxes);
    EXPECT_EQ(2, watch.dialogs);
    for (int value : watch.progress)
        EXPECT_LE(value, 100);
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetState() == 10; }));
    EXPECT_DOUBLE_EQ(30.0, doc.GetParameterDouble(AccelerationId, Value, 0.0));
    EXPECT_NE(nullptr, doc.GetComThread());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoTransfer, ModifiedParametersAreWrittenAndTheDefaultsRestored)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationId, Value, kq::TypedValue(45.0), false, nullptr, -1));
    kqx::ValueIdList written;
    ASSERT_EQ(5100, doc.Transfer(nullptr, InverterDocument::WriteModified, &written)) << aptest::BoxTexts(boxes);
    EXPECT_NE(written.end(), std::find(written.begin(), written.end(), AccelerationId));
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetComThread() != nullptr; }));
    doc.Disconnect();
    EXPECT_DOUBLE_EQ(45.0, DriveValue(AccelerationId));

    nxtest::TestNubraxoDocument other;
    ReadToOnline(other, NubraxoLine::StandardDrive);
    aptest::TransferWatch watch;
    ASSERT_EQ(5100, ResetParameterSetDialog::Run(nullptr, &other));
    EXPECT_NE(watch.messages.end(), std::find(watch.messages.begin(), watch.messages.end(), "Reset parameter set"));
    for (int value : watch.progress)
        EXPECT_LE(value, 100);
    // The document connects again after the dialog.
    ASSERT_TRUE(aptest::HandleRepliesUntil(other, [&] { return other.IsLinkOnline(); }));
    other.Disconnect();
    EXPECT_DOUBLE_EQ(30.0, DriveValue(AccelerationId));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoTransfer, ASetOfOneSeriesIsNotWrittenToADriveOfTheOther)
{
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    doc.Disconnect();
    kqtest::ExpectMessageBoxes boxes;
    kqx::ValueIdList written;
    EXPECT_EQ(5101, WriteParametersDialog::Run(nullptr, nullptr, doc.GetParameters(), {AccelerationId}, 2, 0,
                                               &written, {}, line.PortText(NubraxoLine::EDrive)));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E414 Invalid device!", boxes.Boxes()[0].message);
    EXPECT_TRUE(written.empty());
}

TEST_F(NubraxoTransfer, AnOwnConnectionWriteReadsTheDriveFirst)
{
    kqtest::ExpectMessageBoxes boxes;
    ReadToOnline(doc, NubraxoLine::StandardDrive);
    doc.Disconnect();
    kqx::ValueIdList written;
    ASSERT_EQ(0, doc.SetParameterAttribute(AccelerationId, Value, kq::TypedValue(40.0), false, nullptr, -1));
    EXPECT_EQ(5100, WriteParametersDialog::Run(nullptr, nullptr, doc.GetParameters(), {AccelerationId, 0x2000B}, 2,
                                               0, &written, {}, line.PortText(NubraxoLine::StandardDrive)));
    // The drive opens every parameter: the first value it gives is the second plus 100.
    EXPECT_EQ((kqx::ValueIdList{AccelerationId, 0x2000B}), written);
    EXPECT_DOUBLE_EQ(40.0, DriveValue(AccelerationId));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoTransfer, SilenceInTheMiddleOfTheReadEndsItWithItsError)
{
    Connect(doc, NubraxoLine::StandardDrive);
    ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, &doc));
    doc.HandleQueued();
    bool injected = false;
    aptest::TransferWatch watch([&](AccessParametersDialog& dialog) {
        if (!injected && dialog.GetGauge()->GetValue() >= 20)
        {
            injected = true;
            EXPECT_EQ("ok", line.Emulator().Control("silence on"));
        }
    });
    {
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(wxID_ABORT);
        EXPECT_EQ(5101, ReadParametersDialog::Run(nullptr, &doc));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("Reading parameter failed!\n")) << boxes.Boxes()[0].message;
    }
    ASSERT_EQ("ok", line.Emulator().Control("silence off"));
    ASSERT_TRUE(aptest::HandleRepliesUntil(doc, [&] { return doc.GetComThread() != nullptr; }));
    EXPECT_NE(10, doc.GetState());
}
