// The device information window on the simulator: the identification values
// in their fixed order as far as the drive has them and the user may read
// them, the vendor's version item, the value shown only while it is not 0, the
// frame that fits its content, the copy to the side bar, and what it looks like.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "control/controlitem.h"
#include "core/documenttestsupport.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/deviceinfoframe.h"
#include "frames/brandtexts.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"
#include "support/valuefields.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

namespace
{
using namespace kqx::ParamKey;

constexpr uint32_t VendorVersion = 0x5000C;
constexpr uint32_t OptionalValue = 0x700C1;

// Chooses the first item of the context menu that opens next, with the keyboard.
class ContextMenuChooser : public wxTimer
{
public:
    ContextMenuChooser() { Start(400, wxTIMER_ONE_SHOT); }
    void Notify() override
    {
        kqtest::PressKey(WXK_DOWN);
        kqtest::PressKey(WXK_RETURN);
    }
};

// Sets the brand's vendor for its lifetime.
class ScopedVendor
{
public:
    explicit ScopedVendor(const wxString& vendor) { BrandText::Vendor.SetTranslation(vendor); }
    ~ScopedVendor() { BrandText::Vendor.SetTranslation(wxString()); }
};

class DeviceInfoFrameTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenSimulator(document));
        ASSERT_TRUE(document->HasDeviceInfo());
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(400, 300));
    }
    void TearDown() override
    {
        main->Destroy();
        kqtest::FlushEvents();
        document.reset();
    }
    DeviceInfoFrame* Open()
    {
        return new DeviceInfoFrame(document.get(), nullptr, main, wxID_ANY, "Device Info");
    }
    static std::vector<uint32_t> Ids(const DeviceInfoFrame& frame)
    {
        std::vector<uint32_t> ids;
        for (const ControlItem* item : frame.GetItems())
            ids.push_back(item->GetParamObjId());
        return ids;
    }
    // The table's ids that the document has and the level lets the user read, in order.
    std::vector<uint32_t> Readable(const std::vector<uint32_t>& table)
    {
        std::vector<uint32_t> ids;
        for (const uint32_t id : table)
            if (document->HasParameter(id) && document->IsParameterReadable(id))
                ids.push_back(id);
        return ids;
    }
    void Close(DeviceInfoFrame* frame)
    {
        frame->Destroy();
        kqtest::FlushEvents();
    }

    std::unique_ptr<MovrixDeviceDocument> document;
    wxFrame* main = nullptr;
};
}

TEST_F(DeviceInfoFrameTest, TheSimulatorsIdentificationStandsInTwoTablesInTheFixedOrder)
{
    fake::ScopedAccessLevel access{5};
    DeviceInfoFrame* frame = Open();
    std::vector<uint32_t> expected;
    for (const uint32_t id : Readable(DeviceInfoFrame::GetFirstTableIds()))
        if (id != VendorVersion && (id != OptionalValue || document->GetParameterULong(id, Value, 0) != 0))
            expected.push_back(id);
    const size_t firstTable = expected.size();
    for (const uint32_t id : Readable(DeviceInfoFrame::GetSecondTableIds()))
        expected.push_back(id);
    EXPECT_EQ(expected, Ids(*frame));
    // The drive's serial number and software version are there, with the first family's hardware data.
    for (const uint32_t id : {0x50006u, 0xC0001u, 0x50001u, 0x40001u})
        EXPECT_NE(Ids(*frame).end(), std::find(Ids(*frame).begin(), Ids(*frame).end(), id)) << std::hex << id;
    ASSERT_GT(firstTable, 0u);
    ASSERT_LT(firstTable, frame->GetItems().size());
    // The line lies between the tables.
    wxWindow* line = frame->GetPanel()->FindWindow("staticLine");
    ASSERT_NE(nullptr, line);
    EXPECT_LT(frame->GetItems()[firstTable - 1]->GetRect().GetBottom(), line->GetPosition().y);
    EXPECT_GT(frame->GetItems()[firstTable]->GetPosition().y, line->GetRect().GetBottom());
    // Two columns, filled row by row.
    EXPECT_EQ(frame->GetItems()[0]->GetPosition().y, frame->GetItems()[1]->GetPosition().y);
    EXPECT_LT(frame->GetItems()[0]->GetPosition().x, frame->GetItems()[1]->GetPosition().x);
    EXPECT_GT(frame->GetItems()[2]->GetPosition().y, frame->GetItems()[0]->GetPosition().y);

    // A frame that fits its content: not resizable, not maximisable.
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_EQ("frame", frame->GetName());
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ("&Device Info", bar->GetMenuLabel(0));
    EXPECT_NE(nullptr, bar->FindItem(wxID_EXIT));
    EXPECT_EQ(frame->GetManualFiles().empty() ? 1u : 2u, bar->GetMenuCount()) << "Help only with manuals";

    frame->Show();
    kqtest::ActivateAndWait(frame);
    kqtest::RunEventsUntil([] { return false; }, 500);
    // Every value shows whole, the drive's name and its thirteen-digit serial number among them.
    EXPECT_EQ(std::vector<std::string>(), kqtest::CutValueTexts(frame->GetItems()));
    EXPECT_TRUE(frame->GetClientRect().Contains(frame->GetPanel()->GetRect())) << "the frame fits its grown content";
    kqtest::SaveScreenshot(frame, "device_info_frame");
    frame->Close();
    kqtest::FlushEvents();
}

TEST_F(DeviceInfoFrameTest, TheVendorsVersionItemAndTheOptionalValueDependOnTheBrandAndTheDrive)
{
    fake::ScopedAccessLevel access{5};
    document->GetParameters()->CreateAndSetProperty(VendorVersion, Value, kq::TypedValue(wxString("V 2.10")),
                                                    kq::CreateOrSet, nullptr);
    document->GetParameters()->CreateAndSetProperty(OptionalValue, Value, kq::TypedValue(0u), kq::CreateOrSet,
                                                    nullptr);
    ASSERT_TRUE(document->IsParameterReadable(VendorVersion));
    std::vector<uint32_t> ids = Ids(*Open());
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), VendorVersion)) << "another vendor";
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), OptionalValue)) << "its value is 0";
    {
        ScopedVendor vendor("VORSKA");
        document->GetParameters()->SetProperty(OptionalValue, Value, kq::TypedValue(3u), kq::CreateOrSet, nullptr);
        ids = Ids(*Open());
    }
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(VendorVersion, ids[document->HasParameter(0x50020) ? 1 : 0]) << "first, or behind 0x50020";
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), OptionalValue));
}

TEST_F(DeviceInfoFrameTest, AtALowerLevelTheValuesAboveItAreLeftOut)
{
    // One identification value needs the service level.
    document->GetParameters()->SetProperty(0x50006, PwlRd, kq::TypedValue(4), kq::CreateOrSet, nullptr);
    std::vector<uint32_t> high;
    {
        fake::ScopedAccessLevel access{5};
        high = Ids(*Open());
    }
    fake::ScopedAccessLevel access{1};
    const std::vector<uint32_t> low = Ids(*Open());
    EXPECT_NE(high.end(), std::find(high.begin(), high.end(), 0x50006u));
    EXPECT_EQ(low.end(), std::find(low.begin(), low.end(), 0x50006u));
    EXPECT_LT(low.size(), high.size());
    for (const uint32_t id : low)
        EXPECT_LE(document->GetParameterULong(id, PwlRd, 0), 1u) << std::hex << id;
}

TEST_F(DeviceInfoFrameTest, TheContextMenuOfAValueCopiesItToTheSideBar)
{
    fake::ScopedAccessLevel access{5};
    std::vector<wxString> commands;
    main->Bind(kqxEVT_COMMAND, [&](wxCommandEvent& event) { commands.push_back(event.GetString()); });
    main->Show();
    DeviceInfoFrame* frame = Open();
    frame->Show();
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_GE(frame->GetItems().size(), 3u);
    wxPanel* panel = frame->GetPanel();

    // Between the tables (on the line) there is no item.
    wxWindow* line = panel->FindWindow("staticLine");
    ASSERT_NE(nullptr, line);
    EXPECT_FALSE(frame->ShowContextMenu(panel->ClientToScreen(line->GetPosition() + wxPoint(2, 0))));
    EXPECT_EQ(-1, frame->GetContextItem());

    ControlItem* item = frame->GetItems()[2];
    {
        ContextMenuChooser chooser;
        EXPECT_TRUE(frame->ShowContextMenu(panel->ClientToScreen(item->GetPosition() + wxPoint(4, 4))));
    }
    EXPECT_EQ(2, frame->GetContextItem());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !commands.empty(); }, 3000));
    EXPECT_EQ(wxString::Format("add2sidebar(%d)", static_cast<int>(item->GetParamObjId())), commands[0]);
    Close(frame);
}

TEST_F(DeviceInfoFrameTest, WithoutADocumentTheTablesStayEmpty)
{
    auto* frame = new DeviceInfoFrame(nullptr, nullptr, main, wxID_ANY, "Device Info");
    EXPECT_TRUE(frame->GetItems().empty());
    ASSERT_NE(nullptr, frame->GetPanel());
    Close(frame);
}
