// The second family's link against the emulator's drives: the library
// instance that links on one port share, the registry of open links, and a
// drive that falls silent and comes back.
#include <gtest/gtest.h>

#include "nubraxo/drivesupportwrapper.h"
#include "nubraxo/nubraxoconnection.h"
#include "nubraxo/nubraxoconnectionregistry.h"
#include "support/nubraxoline.h"
#include "support/threadsupport.h"

#include <chrono>
#include <memory>

namespace
{
using kqtest::NubraxoLine;
using Nubraxo::DriveSupportWrapper;

// How often the library of a link was started and ended.
struct LibraryCalls
{
    int initialize = 0;
    int enable = 0;
    int disable = 0;
};

class CountingWrapper : public DriveSupportWrapper
{
public:
    explicit CountingWrapper(std::shared_ptr<LibraryCalls> calls)
        : m_calls(std::move(calls))
    {
    }
    ~CountingWrapper() override
    {
        // The base ends the communication after this destructor; count it here.
        if (IsCommunicationEnabled())
            ++m_calls->disable;
    }
    int InitializeDriveSupport(std::wstring* port, int32_t bluetooth) override
    {
        ++m_calls->initialize;
        return DriveSupportWrapper::InitializeDriveSupport(port, bluetooth);
    }
    int EnableCommunication() override
    {
        ++m_calls->enable;
        return DriveSupportWrapper::EnableCommunication();
    }

private:
    std::shared_ptr<LibraryCalls> m_calls;
};

class CountingConnection : public Nubraxo::Connection
{
public:
    std::shared_ptr<LibraryCalls> calls = std::make_shared<LibraryCalls>();

protected:
    std::shared_ptr<DriveSupportWrapper> MakeWrapper() override { return std::make_shared<CountingWrapper>(calls); }
};

int ConnectTo(Nubraxo::Connection& link, const wxString& portText)
{
    return link.ReopenWithPort(DevicePort(portText));
}

TEST(NubraxoConnectionWithEmulator, TwoBusAddressesOnOnePortShareOneLibraryInstance)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 6);
    const int freeBefore = Nubraxo::GetFreeDriveSupportLibraryCopies();
    NubraxoConnectionRegistry& registry = NubraxoConnectionRegistry::Get();
    {
        CountingConnection first;
        CountingConnection second;
        ASSERT_EQ(0, ConnectTo(first, line.PortText(NubraxoLine::StandardDrive)));
        ASSERT_EQ(0, ConnectTo(second, line.PortText(NubraxoLine::EDrive)));
        EXPECT_EQ(first.GetWrapper(), second.GetWrapper());
        EXPECT_EQ(freeBefore - 1, Nubraxo::GetFreeDriveSupportLibraryCopies());
        EXPECT_EQ(1, first.calls->initialize);
        EXPECT_EQ(1, first.calls->enable);
        EXPECT_EQ(0, second.calls->initialize) << "the second link made no wrapper";
        EXPECT_EQ((std::vector<int>{1, 2}), registry.GetBusAddresses(line.PortName()));
        EXPECT_EQ(std::vector<wxString>{line.PortName()}, registry.GetPortNames());

        EXPECT_EQ(0x0302, first.GetDriveId());
        EXPECT_EQ(Nubraxo::Connection::StandardSeries, first.GetDeviceType());
        EXPECT_EQ(L"NXS-2024-00017", first.GetSerialText());
        EXPECT_EQ(0x1105, second.GetDriveId());
        EXPECT_EQ(Nubraxo::Connection::ESeries, second.GetDeviceType());

        // The first link goes; the library stays open for the second.
        EXPECT_EQ(0, first.Disconnect());
        EXPECT_EQ(0, first.calls->disable);
        std::array<uint8_t, 44> status{};
        EXPECT_EQ(0, second.ReadDriveStatusBlock(status.data()));
        EXPECT_EQ(std::vector<int>{2}, registry.GetBusAddresses(line.PortName()));
        EXPECT_EQ(0, second.Disconnect());
        EXPECT_EQ(1, first.calls->disable) << "the last link ends the communication";
        EXPECT_EQ(freeBefore, Nubraxo::GetFreeDriveSupportLibraryCopies()) << "the copy went back";
        EXPECT_TRUE(registry.GetPortNames().empty());
    }
}

TEST(NubraxoConnectionWithEmulator, ADriveOfNeitherSeriesHasDeviceTypeZero)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 6);
    Nubraxo::Connection link;
    ASSERT_EQ(0, ConnectTo(link, line.PortText(NubraxoLine::OtherDrive)));
    EXPECT_EQ(0x0041, link.GetDriveId());
    EXPECT_EQ(Nubraxo::Connection::OtherSeries, link.GetDeviceType());
}

TEST(NubraxoConnectionWithEmulator, AllCopiesInUseGive4208UntilOneIsFree)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 6);
    std::vector<std::unique_ptr<DriveSupportWrapper>> held;
    while (Nubraxo::GetFreeDriveSupportLibraryCopies() > 0)
        held.push_back(std::make_unique<DriveSupportWrapper>());
    EXPECT_FALSE(IsDriveSupportLibraryAvailable());
    {
        Nubraxo::Connection link;
        EXPECT_EQ(Nubraxo::Connection::LibraryMissing, ConnectTo(link, line.PortText(1)));
        EXPECT_FALSE(link.IsOpen());
        held.clear();
        EXPECT_EQ(Nubraxo::Connection::LibraryMissing, link.Connect())
            << "the link keeps its incomplete wrapper";
    }
    Nubraxo::Connection link;
    EXPECT_EQ(0, ConnectTo(link, line.PortText(1))) << "a new link loads a free copy";
}

TEST(NubraxoConnectionWithEmulator, AFailedStartOfTheLibraryIsTriedAgain)
{
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator(kqtest::NubraxoOptions({}));
    Nubraxo::Connection link;
    EXPECT_EQ(2, ConnectTo(link, "serial.drivesupport:COM7[1]")) << "no such port yet";
    ASSERT_TRUE(link.GetWrapper());
    EXPECT_FALSE(link.GetWrapper()->IsInitialized());
    ASSERT_TRUE(ports.Link("COM7", emulator.Device()));
    EXPECT_EQ(0, link.Connect()) << "the same wrapper starts the library now";
    EXPECT_TRUE(link.IsOpen());
}

// Two drives on one port: while one link names its drive again after a
// silence, its library instance holds the port before the link is listed as
// open, and the other link, starting an instance of its own, finds the port
// in use. Once the first link is open again, the other one takes its
// instance: it reaches its drive while the first stays open.
TEST(NubraxoConnectionWithEmulator, ALinkThatFoundThePortInUseTakesTheInstanceOfTheLinkOpenOnIt)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 6);
    Nubraxo::Connection first;
    CountingConnection second;
    {
        DriveSupportWrapper naming;
        std::wstring portName = line.PortName().ToStdWstring();
        ASSERT_EQ(0, naming.InitializeDriveSupport(&portName, 0));
        ASSERT_EQ(0, naming.EnableCommunication());
        EXPECT_NE(0, ConnectTo(second, line.PortText(NubraxoLine::EDrive))) << "the port is in use";
        EXPECT_FALSE(second.IsOpen());
    }
    ASSERT_EQ(0, ConnectTo(first, line.PortText(NubraxoLine::StandardDrive)));
    EXPECT_EQ(0, second.Connect());
    EXPECT_TRUE(second.IsOpen());
    EXPECT_TRUE(first.GetWrapper() == second.GetWrapper()) << "one instance on the port";
    std::array<uint8_t, 44> status{};
    EXPECT_EQ(0, second.ReadDriveStatusBlock(status.data()));
    EXPECT_EQ((std::vector<int>{1, 2}), NubraxoConnectionRegistry::Get().GetBusAddresses(line.PortName()));
}

TEST(NubraxoConnectionWithEmulator, ASilentDriveIsLostAndComesBack)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 6);
    Nubraxo::Connection link;
    ASSERT_EQ(0, ConnectTo(link, line.PortText(1)));
    std::array<uint8_t, 44> status{};
    std::array<uint8_t, 24> value{};
    EXPECT_EQ(515, link.ReadParameter(99, 0, 0, value.data())) << "no parameter there";
    EXPECT_TRUE(link.IsOpen()) << "a drive that answers keeps its link";

    EXPECT_EQ("ok", line.Emulator().Control("silence on"));
    EXPECT_EQ(7, link.ReadDriveStatusBlock(status.data()));
    EXPECT_FALSE(link.IsOpen()) << "a read the drive leaves unanswered drops the link";
    EXPECT_TRUE(link.IsLinkChanged());
    EXPECT_TRUE(NubraxoConnectionRegistry::Get().GetPortNames().empty());

    EXPECT_EQ(7, link.ReadDriveStatusBlock(status.data())) << "re-opening finds no drive";
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ("ok", line.Emulator().Control("silence off"));
    EXPECT_EQ(0, link.ReadDriveStatusBlock(status.data()));
    EXPECT_TRUE(link.IsOpen());
    EXPECT_TRUE(link.IsLinkChanged()) << "the link came back";
    EXPECT_EQ(std::vector<int>{1}, NubraxoConnectionRegistry::Get().GetBusAddresses(line.PortName()));
}

// The views read the open flag from other threads to show whether the drive
// is online. A read on a lost link connects again first, and while that
// connect is still identifying a drive that stays silent, the link is not
// open: else a silent drive would show as online for most of the time.
TEST(NubraxoConnectionWithEmulator, ALinkConnectingAgainIsOpenOnlyOnceTheDriveIsIdentified)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 6);
    Nubraxo::Connection link;
    ASSERT_EQ(0, ConnectTo(link, line.PortText(1)));
    EXPECT_EQ("ok", line.Emulator().Control("silence on"));
    std::array<uint8_t, 44> status{};
    ASSERT_EQ(7, link.ReadDriveStatusBlock(status.data()));
    ASSERT_FALSE(link.IsOpen());

    // Another thread's view of the flag while the read connects again; the
    // read ends by the library's own answer time-outs.
    const auto readWhileSampling = [&link, &status] {
        return kqtest::SampleWhileRunning([&] { return link.ReadDriveStatusBlock(status.data()); },
                                          [&] { return link.IsOpen(); }, std::chrono::milliseconds(1));
    };
    const kqtest::SampledWork silent = readWhileSampling();
    EXPECT_EQ(7, silent.result);
    EXPECT_EQ(0, silent.held) << "open in " << silent.held << " of " << silent.samples
                              << " samples while the silent drive was being identified";
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(NubraxoConnectionRegistry::Get().GetPortNames().empty());

    EXPECT_EQ("ok", line.Emulator().Control("silence off"));
    EXPECT_EQ(0, readWhileSampling().result);
    EXPECT_TRUE(link.IsOpen()) << "the drive that answers again is online";
    EXPECT_TRUE(link.IsLinkChanged());
    EXPECT_EQ(L"NXS-2024-00017", link.GetSerialText());
}

TEST(NubraxoConnectionWithEmulator, BusAddressesOfPortTexts)
{
    Nubraxo::Connection link;
    link.ReopenWithPort(DevicePort("serial.drivesupport:COM99"));
    EXPECT_EQ(1, link.GetBusAddress());
    link.ReopenWithPort(DevicePort("serial.drivesupport:COM99[3]"));
    EXPECT_EQ(3, link.GetBusAddress());
}
}

namespace
{
// A link that keeps the library instances it makes, as a connect still
// naming its silent drive holds its instance, and with it the port.
class KeepingConnection : public Nubraxo::Connection
{
public:
    std::shared_ptr<DriveSupportWrapper> made;

protected:
    std::shared_ptr<DriveSupportWrapper> MakeWrapper() override { return made = std::make_shared<DriveSupportWrapper>(); }
};
}

// Two drives on one port fall silent; one link connects again, and its
// instance holds the port while the other link connects again too: the other
// takes that instance, and learns that its drive does not answer, not that
// the port cannot be opened.
TEST(NubraxoConnectionWithEmulator, LinksConnectingAgainOnOnePortShareTheInstanceThatHoldsIt)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 6);
    KeepingConnection first;
    Nubraxo::Connection second;
    ASSERT_EQ(0, ConnectTo(first, line.PortText(NubraxoLine::StandardDrive)));
    ASSERT_EQ(0, ConnectTo(second, line.PortText(NubraxoLine::EDrive)));
    ASSERT_EQ("ok", line.Emulator().Control("silence on"));
    std::array<uint8_t, 44> status{};
    ASSERT_EQ(7, first.ReadDriveStatusBlock(status.data()));
    ASSERT_EQ(7, second.ReadDriveStatusBlock(status.data()));
    ASSERT_FALSE(first.IsOpen() || second.IsOpen());
    first.made.reset();

    EXPECT_EQ(7, first.ReadDriveStatusBlock(status.data())) << "connecting again finds no drive";
    ASSERT_TRUE(first.made && first.made->IsInitialized()) << "its instance holds the port";
    EXPECT_EQ(7, second.RunOrStop(false)) << "the drive does not answer; the port is open";

    first.made.reset();
    ASSERT_EQ("ok", line.Emulator().Control("silence off"));
    EXPECT_EQ(0, second.RunOrStop(false));
    EXPECT_EQ(0, first.ReadDriveStatusBlock(status.data()));
    EXPECT_TRUE(first.GetWrapper() == second.GetWrapper()) << "one instance on the port";
}
