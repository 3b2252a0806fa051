// Several drives of one family open at once in one program, each on a COM name
// of its own, as in a plant: every link runs on a copy of the family's
// protocol library of its own, so a fourth drive connects beside three; where
// the program folder holds no copy left, the box says how many drives the
// program serves at once and that closing one frees a place.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "core/inverterdocument.h"
#include "support/documentwait.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"

#include <wx/filefn.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Connecting a drive over the emulated line, on a busy machine.
const int RoadTimeoutMs = 60000;

struct FamilyCase
{
    const char* name;
    const char* library;        // the protocol library's name in the program folder
    const char* portKind;       // the port text's kind
    const char* address;        // the bus address of the port text, for the second family
    std::vector<std::string> options;
};

void PrintTo(const FamilyCase& family, std::ostream* out)
{
    *out << family.name;
}

const FamilyCase Families[] = {
    {"FirstFamily", "Spf_LQ", "serial.spf", "", {}},
    {"SecondFamily", "DriveSupportWrapper", "serial.drivesupport", "[1]", {"--family", "nubraxo"}},
};

class DriveLinks : public testing::TestWithParam<FamilyCase>
{
protected:
    void TearDown() override
    {
        const kqx::MessageBoxResponder previous =
            kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest&) { return int(wxID_CLOSE); });
        application.Stop();
        kqx::SetMessageBoxResponder(previous);
        for (const std::unique_ptr<kqtest::DriveEmulator>& emulator : emulators)
            EXPECT_EQ(0, emulator->Stop());
    }

    // One emulated drive on each of COM5, COM6, ... and the program started.
    void StartDrives(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            emulators.push_back(std::make_unique<kqtest::DriveEmulator>(GetParam().options));
            ASSERT_TRUE(emulators.back()->IsRunning());
            ASSERT_TRUE(ports.Link(PortName(i).ToStdString(), emulators.back()->Device()));
        }
        ASSERT_TRUE(application.Start());
    }
    static wxString PortName(size_t i) { return wxString::Format("COM%zu", 5 + i); }
    // The document of the drive on the i-th port, opened as the port
    // selection opens it.
    InverterDocument* Open(size_t i)
    {
        const wxString text = wxString(GetParam().portKind) + ":" + PortName(i) + GetParam().address;
        return wxDynamicCast(application.App().GetDocManager()->CreateDocument(text, wxDOC_SILENT), InverterDocument);
    }
    // The program folder keeps the library and its first copies only.
    void KeepCopies(int copies)
    {
        for (int number = copies + 1;; ++number)
        {
            const wxString copy = folder.File(wxString(), wxString::Format("%s.%d.so", GetParam().library, number));
            if (!wxFileExists(copy))
                break;
            ASSERT_TRUE(wxRemoveFile(copy));
        }
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    std::vector<std::unique_ptr<kqtest::DriveEmulator>> emulators;
    shelltest::ScopedApplication application;
};
}

TEST_P(DriveLinks, AFourthDriveConnectsBesideThreeOthers)
{
    StartDrives(4);
    kqtest::ExpectMessageBoxes boxes;
    // One after the other, as a user opens them: each is read before the next.
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(PortName(i));
        InverterDocument* document = Open(i);
        ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().message;
        ASSERT_NE(nullptr, document);
        ASSERT_TRUE(kqtest::RunEventsWhileOpen(
            document, [&] { return document->GetState() == InverterDocument::StateReady; }, RoadTimeoutMs))
            << (boxes.Boxes().empty() ? wxString() : boxes.Boxes().front().message);
        EXPECT_TRUE(document->IsLinkOnline());
    }
}

TEST_P(DriveLinks, ADriveBeyondTheLastCopyIsToldTheLimitAndThatClosingADriveFreesAPlace)
{
    KeepCopies(1);
    StartDrives(3);
    for (size_t i = 0; i < 2; ++i)
    {
        InverterDocument* document = Open(i);
        ASSERT_NE(nullptr, document);
        ASSERT_TRUE(kqtest::RunEventsWhileOpen(
            document, [&] { return document->GetState() == InverterDocument::StateReady; }, RoadTimeoutMs));
    }
    kqtest::ExpectMessageBoxes boxes;
    Open(2);
    kqtest::FlushEvents();
    ASSERT_EQ(1u, boxes.Boxes().size());
    const wxString message = boxes.Boxes()[0].message;
    EXPECT_TRUE(message.Contains("at most 2 drives")) << message;
    EXPECT_TRUE(message.Contains("Closing a drive frees a place")) << message;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, DriveLinks, testing::ValuesIn(Families),
                         [](const testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });
