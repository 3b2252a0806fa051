// The question at the close of a second-family drive's document whether to
// write the changed parameters to the drive asks only of values that the
// drive does not hold. With Auto write on, an edit goes to the drive at once
// and is read back from it: the close asks nothing of it. An edit made while
// Auto write was off stays the PC's alone: the close asks of it, and lists it
// alone.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/documenttexts.h"
#include "core/inverterdocument.h"
#include "secondfamilyprogram.h"
#include "shell/mainframe.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/weakref.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using kqx::ParamKey::RawValue;
using kqx::ParamKey::Value;

// Acceleration and deceleration time of the standard drive, in tenths of a second at the drive.
const uint32_t AccelerationId = 0x20004;
const uint32_t DecelerationId = 0x20005;

struct Edit
{
    uint32_t id;
    double value;
    // Auto write is on when the edit is made.
    bool autoWrite;
};

struct Case
{
    const char* name;
    std::vector<Edit> edits;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class CloseQuestion : public testing::TestWithParam<Case>
{
protected:
    shelltest::SecondFamilyProgram program{kqtest::NubraxoLine::StandardDrive};
};

TEST_P(CloseQuestion, AsksOnlyOfWhatTheDriveDoesNotHold)
{
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(program.Start(frame));
    InverterDocument* document = shelltest::DocumentOf(frame);
    ASSERT_NE(nullptr, document);
    const auto driveHolds = [&](const Edit& edit) {
        std::istringstream reply(
            program.Line().ParameterValue(kqtest::NubraxoLine::StandardDrive, static_cast<int>(edit.id & 0xFF), 0, 0));
        std::string ok;
        double value = -1.0;
        return reply >> ok >> value && ok == "ok" && std::abs(value - edit.value) < 1e-6;
    };
    std::vector<wxString> unwritten;
    for (const Edit& edit : GetParam().edits)
    {
        document->SetAutoWrite(edit.autoWrite);
        ASSERT_EQ(0, document->SetParameterAttribute(edit.id, Value, kq::TypedValue(edit.value), true, nullptr, -1));
        if (!edit.autoWrite)
        {
            unwritten.push_back(document->MakeParameterCaption(edit.id));
            continue;
        }
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [&] { return driveHolds(edit) && !document->IsParameterPropertyModified(edit.id, Value); }, 20000))
            << "Auto write sent the value: " << edit.id;
        // The value read back from the drive, as the parameter page's refresh
        // reads it: the document keeps the drive's word, in tenths.
        ASSERT_TRUE(document->ReadParameter(edit.id));
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [&] { return document->GetParameterLong(edit.id, RawValue, -1) == std::lround(edit.value * 10.0); }, 20000))
            << "the drive answered the read of " << edit.id;
    }
    kqtest::FlushEvents();

    // Each question of the close is answered "close without".
    std::vector<kqx::MessageBoxRequest> writeQuestions;
    const kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
        if (box.message == DocumentText::WriteQuestion.GetText())
            writeQuestions.push_back(box);
        return wxID_CLOSE;
    });
    wxWeakRef<wxWindow> window(frame);
    const bool closed = kqtest::ActivateAndWait(frame) && kqtest::ChooseMenu(frame, {"Device", "Close"}) &&
                        kqtest::RunEventsUntil([&] { return !window || !frame->GetDocument(); }, 20000);
    kqx::SetMessageBoxResponder(previous);
    ASSERT_TRUE(closed);
    if (unwritten.empty())
    {
        for (const kqx::MessageBoxRequest& box : writeQuestions)
            ADD_FAILURE() << "asked of values the drive holds:\n" << wxJoin(box.details, '\n');
        return;
    }
    ASSERT_EQ(1u, writeQuestions.size());
    ASSERT_EQ(unwritten.size(), writeQuestions[0].details.size()) << wxJoin(writeQuestions[0].details, '\n');
    for (size_t i = 0; i < unwritten.size(); ++i)
        EXPECT_TRUE(writeQuestions[0].details[i].StartsWith(unwritten[i])) << writeQuestions[0].details[i];
}

INSTANTIATE_TEST_SUITE_P(
    SecondFamily, CloseQuestion,
    testing::Values(Case{"AutoWritten", {{AccelerationId, 45.0, true}}},
                    Case{"OneUnwrittenBesideAnAutoWritten",
                         {{DecelerationId, 12.5, false}, {AccelerationId, 45.0, true}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
}
