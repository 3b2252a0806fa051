// The schematics the program ships, as a user sees them: the welcome page
// without a document, the cockpit on the simulated drive while it runs, the
// page of a parameter set opened from a file of either family and the
// cockpits of the second family's two series. Each loads without a single
// message box; the screenshots are kept in build/screenshots/ to be looked at.
#include <gtest/gtest.h>

#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/circularmeter.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/system/resourcefolder.h"
#include "common.wx/text/texthelpers.h"
#include "common.wx/widgets/gaugegeometry.h"
#include "control/controlitem.h"
#include "control/controlitembargraph.h"
#include "control/controlitemgauge.h"
#include "control/controlitempushbutton.h"
#include "control/controlitemstatus.h"
#include "control/controlitemtext.h"
#include "control/controlitemwithchoice.h"
#include "control/controlitemwithedit.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "core/documenttestsupport.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixdevicedocument.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "frames/brandtexts.h"
#include "shell/schematicmainpanel.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/valuefields.h"

#include <wx/bmpbuttn.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/image.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace
{
class ShippedSchematicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "schematic", wxPoint(10, 10), wxSize(1200, 780));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }
    void TearDown() override
    {
        if (panel)
        {
            frame->GetSizer()->Detach(panel->GetPaneWindow());
            panel->SetDocument(nullptr);
            panel->Destroy();
        }
        // Off the screen at once, so that the next test's screenshot shows its own window.
        frame->Hide();
        frame->Destroy();
        kqtest::RunEventsUntil([] { return wxTopLevelWindows.empty(); }, 3000);
    }
    void Show(const wxString& file, InverterDocument* document)
    {
        panel = new SchematicMainPanel(file, document, frame);
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        panel->Show();
        frame->Layout();
        kqtest::RunEventsUntil([] { return wxTopLevelWindows.empty(); }, 3000);
    }
    // The schematic in the centre pane that the main frame gives it at its
    // default size.
    void ShowInPane(const wxString& file, InverterDocument* document)
    {
        frame->SetClientSize(760, 560);
        Show(file, document);
    }
    // The part of an item that can be seen: its rectangle cut by every window
    // between it and the panel (a child window is drawn only inside its parent).
    wxRect Visible(wxWindow* item) const
    {
        wxRect rect(item->GetScreenPosition(), item->GetSize());
        for (wxWindow* parent = item->GetParent(); parent && parent != panel; parent = parent->GetParent())
            rect.Intersect(wxRect(parent->GetScreenPosition(), parent->GetSize()));
        return rect;
    }
    // The texts of the text items a user sees (more than a pixel of them), in
    // the order of the file.
    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (ControlItem* item : panel->GetItems())
            if (auto* text = dynamic_cast<ControlItemText*>(item))
                if (Visible(text).width > 1 && !text->GetText().empty())
                    texts.push_back(text->GetText());
        return texts;
    }
    // What the first choice item, manual control's source, shows.
    wxString SourceChoiceText() const
    {
        for (ControlItem* item : panel->GetItems())
            if (auto* choice = dynamic_cast<ControlItemWithChoice*>(item))
                return choice->GetChoiceCtrl()->GetText();
        return "(no choice item)";
    }
    bool ShowsText(const wxString& wanted) const
    {
        for (const wxString& text : Texts())
            if (text == wanted)
                return true;
        return false;
    }
    // The value shown right of a row's label.
    wxString ValueOf(const wxString& label) const
    {
        const std::vector<wxString> texts = Texts();
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i] == label)
                return texts[i + 1];
        return wxString();
    }
    // Every item lies whole inside the picture, no two items that can be
    // seen cover each other, and two texts side by side on one row stand
    // further apart than the words within a text: closer, they read as one.
    void ExpectItemsInsideThePictureAndApart() const
    {
        const wxRect picture(panel->GetSize());
        std::vector<std::pair<ControlItem*, wxRect>> seen;
        for (ControlItem* item : panel->GetItems())
        {
            const wxRect rect(panel->ScreenToClient(item->GetScreenPosition()), item->GetSize());
            EXPECT_TRUE(picture.Contains(rect)) << item->GetPropertyMap().GetText("label", "") << " at "
                                                << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
            const wxRect visible = Visible(item);
            if (visible.width > 1 && visible.height > 1)
                seen.emplace_back(item, visible);
        }
        for (size_t i = 0; i < seen.size(); ++i)
            for (size_t j = i + 1; j < seen.size(); ++j)
            {
                const wxRect& a = seen[i].second;
                const wxRect& b = seen[j].second;
                EXPECT_FALSE(a.Intersects(b)) << seen[i].first->GetPropertyMap().GetText("label", "") << " "
                                              << seen[i].first->GetPropertyMap().GetText("paramobjid", "") << " and "
                                              << seen[j].first->GetPropertyMap().GetText("label", "") << " "
                                              << seen[j].first->GetPropertyMap().GetText("paramobjid", "");
                auto* first = dynamic_cast<ControlItemText*>(seen[i].first);
                auto* second = dynamic_cast<ControlItemText*>(seen[j].first);
                if (!first || !second || a.GetBottom() < b.GetTop() || b.GetBottom() < a.GetTop())
                    continue;
                const int gap = a.x < b.x ? b.x - a.GetRight() - 1 : a.x - b.GetRight() - 1;
                EXPECT_GT(gap, 2 * kqx::GetTextExtent(first, " ").GetWidth())
                    << "\"" << first->GetText() << "\" and \"" << second->GetText() << "\" run together";
            }
    }
    // The all-off button shows its whole picture, or else its caption.
    void ExpectAllOffShown() const
    {
        int buttons = 0;
        for (ControlItem* item : panel->GetItems())
        {
            auto* allOff = dynamic_cast<ControlItemPushButton*>(item);
            if (!allOff)
                continue;
            ++buttons;
            if (auto* pictured = dynamic_cast<wxBitmapButton*>(allOff->GetButton()))
            {
                const wxSize picture = pictured->GetBitmap().GetSize();
                const wxSize room = kqtest::ButtonPictureSize(pictured);
                EXPECT_TRUE(room.x >= picture.x && room.y >= picture.y)
                    << "a " << picture.x << " x " << picture.y << " picture drawn in " << room.x << " x " << room.y;
            }
            else
                EXPECT_FALSE(allOff->GetButton()->GetLabel().empty()) << "a button without caption or picture";
        }
        EXPECT_EQ(1, buttons);
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::TempDir dir;
    kqtest::ExpectMessageBoxes boxes;
    fake::ScopedAccessLevel level{2};
    std::unique_ptr<MovrixDeviceDocument> fileDocument;
    wxFrame* frame = nullptr;
    SchematicMainPanel* panel = nullptr;
};
}


TEST_F(ShippedSchematicTest, TheWelcomePageShowsWithoutADocumentAndWithoutAMessage)
{
    Show("schematics/welcome.xml", nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
    EXPECT_EQ("Welcome", panel->GetName());
    EXPECT_TRUE(panel->GetImage().IsOk());
    EXPECT_EQ(14u, panel->GetItems().size());
    EXPECT_FALSE(panel->HasActiveItems());
    EXPECT_GT(panel->GetScale(), 1.0) << "the page grows to the pane";
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "schematic_welcome").empty());
}

TEST_F(ShippedSchematicTest, TheCockpitShowsTheSimulatedDriveRunning)
{
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), dir.File("@SIMULATOR@.mxp")));
    auto document = std::make_unique<MovrixDeviceDocument>();
    ASSERT_TRUE(document->OnOpenDocument(dir.File("@SIMULATOR@.mxp")));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return document->IsLinkOnline(); }, 15000));
    ASSERT_EQ("schematics/cockpit.xml", document->GetSchematicFile().GetFullPath(wxPATH_UNIX));

    Show(document->GetSchematicFile().GetFullPath(), document.get());
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
    EXPECT_EQ("Cockpit", panel->GetName());
    EXPECT_EQ(31u, panel->GetItems().size()) << "every item of the cockpit was built";
    EXPECT_TRUE(panel->HasActiveItems());

    // The frame's refresh ticks, until the motor turns well.
    wxStopWatch watch;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            if (watch.Time() > 200)
            {
                panel->UpdateItems();
                watch.Start();
            }
            return document->GetParameterDouble(0x60049, "value", 0.0) > 20.0;
        },
        30000));
    kqtest::RunEventsUntil([] { return false; }, 1500);
    panel->UpdateItems();
    kqtest::RunEventsUntil([] { return false; }, 600);

    int gauges = 0;
    for (ControlItem* item : panel->GetItems())
    {
        if (auto* status = dynamic_cast<ControlItemStatus*>(item))
            EXPECT_FALSE(status->GetTextCtrl()->GetValue().empty());
        if (auto* gauge = dynamic_cast<ControlItemGauge*>(item))
            gauges += gauge->GetMeter() != nullptr;
    }
    EXPECT_EQ(4, gauges);
    EXPECT_EQ("1: Analog input 1", SourceChoiceText()) << "manual control offers the setpoint source";
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "schematic_cockpit_simulator").empty());
    panel->SetDocument(nullptr);
}

TEST_F(ShippedSchematicTest, TheCockpitsDialsKeepLabelAndValueClearOfNumbersAndPointerAtEverySize)
{
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), dir.File("@SIMULATOR@.mxp")));
    auto document = std::make_unique<MovrixDeviceDocument>();
    ASSERT_TRUE(document->OnOpenDocument(dir.File("@SIMULATOR@.mxp")));
    Show(document->GetSchematicFile().GetFullPath(), document.get());
    // The smallest scale the cockpit is drawn at, the pane's default and the whole screen.
    for (const wxSize& size : {wxSize(300, 200), wxSize(760, 560), wxDisplay(frame).GetClientArea().GetSize()})
    {
        frame->SetClientSize(size);
        kqtest::RunEventsUntil([] { return false; }, 300);
        SCOPED_TRACE(wxString::Format("scale %.1f", panel->GetScale()).ToStdString());
        if (size.x == 300)
            EXPECT_EQ(panel->GetMinScale(), panel->GetScale());
        int gauges = 0;
        for (ControlItem* item : panel->GetItems())
        {
            if (auto* gauge = dynamic_cast<ControlItemGauge*>(item); gauge && gauge->GetMeter())
            {
                ++gauges;
                EXPECT_EQ(std::vector<std::string>(), kqtest::CrossedDialTexts(*gauge->GetMeter()))
                    << std::hex << item->GetParamObjId();
            }
        }
        EXPECT_EQ(4, gauges);
        EXPECT_FALSE(
            kqtest::SaveScreenshot(frame, wxString::Format("schematic_cockpit_dials_%dx%d", size.x, size.y)).empty());
    }
    panel->SetDocument(nullptr);
}

TEST_F(ShippedSchematicTest, AFirstFamilyParameterFileShowsItsKeyValues)
{
    // Owned by the fixture: the panel lets it go in TearDown.
    fileDocument = std::make_unique<MovrixDeviceDocument>();
    ASSERT_TRUE(fileDocument->LoadDocumentFile(folder.File("files", "@SIMULATOR@.mxp"),
                                               MakeMovrixParameterFileDescription()));
    ASSERT_EQ("schematics/standard.xml", fileDocument->GetSchematicFile().GetFullPath(wxPATH_UNIX));

    ShowInPane(fileDocument->GetSchematicFile().GetFullPath(), fileDocument.get());
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
    EXPECT_EQ("Parameter set", panel->GetName());
    // The headings, then the drive's own labels and values top-down; the set's
    // parameters under the second family's ids show nowhere.
    const char* const labels[] = {"Max. frequency", "Min. frequency", "Accel. time 1", "Decel. time 1", "Rated voltage",
                                  "Rated current",  "Rated power",    "Rated speed",   "Rated frequency"};
    const std::vector<wxString> texts = Texts();
    ASSERT_EQ(3u + 2 * std::size(labels), texts.size());
    for (size_t row = 0; row < std::size(labels); ++row)
        EXPECT_EQ(labels[row], texts[3 + 2 * row]);
    EXPECT_TRUE(ValueOf("Rated voltage").StartsWith("400")) << ValueOf("Rated voltage");
    EXPECT_TRUE(ValueOf("Rated current").StartsWith("7.9")) << ValueOf("Rated current");
    EXPECT_TRUE(ValueOf("Max. frequency").StartsWith("50")) << ValueOf("Max. frequency");
    EXPECT_TRUE(ValueOf("Accel. time 1").StartsWith("5")) << ValueOf("Accel. time 1");
    ExpectItemsInsideThePictureAndApart();
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "schematic_standard_first_family").empty());
}

namespace
{
struct SecondFamilySet
{
    const char* name;
    bool eSeries;
    // The set's key values: maximum and minimum frequency, ramps, rated current, voltage, frequency and speed.
    std::vector<std::pair<uint32_t, double>> values;
    // The labels of the rows that the page shows, top-down.
    std::vector<const char*> labels;
};

void PrintTo(const SecondFamilySet& set, std::ostream* out)
{
    *out << set.name;
}

// A second-family document whose values the test stores, as a file or a read leaves them.
class SecondFamilyDocumentTest : public ShippedSchematicTest
{
protected:
    void Store(uint32_t id, double value)
    {
        NubraxoParameterObjectVector& set = *document.GetNubraxoParameters();
        set.Create(id, nullptr);
        set.SetProperty(id, kqx::ParamKey::Value, kq::TypedValue(value), kq::CreateOrSet, nullptr);
        set.ClearModified(id);
    }

    nxtest::TestNubraxoDocument document;
};

class SecondFamilySchematicTest : public SecondFamilyDocumentTest, public testing::WithParamInterface<SecondFamilySet>
{
};

const SecondFamilySet SecondFamilySets[] = {
    {"StandardSeries",
     false,
     {{0x20001, 50}, {0x20002, 5}, {0x20004, 30}, {0x20005, 30}, {0x20007, 10}, {0x20008, 400}, {0x20009, 50},
      {0x2000A, 1450}, {0x2000B, 2}},
     {"Maximum frequency", "Minimum frequency", "Motor rated speed", "Torque boost", "Acceleration time",
      "Deceleration time", "Motor rated current", "Motor rated voltage", "Motor rated frequency"}},
    {"ESeries",
     true,
     {{0x20065, 50}, {0x20066, 5}, {0x20068, 15}, {0x20069, 15}, {0x2006B, 16}, {0x2006C, 400}, {0x2006D, 50},
      {0x2006E, 1460}},
     {"Maximum frequency", "Minimum frequency", "Motor rated speed", "Motor rated frequency", "Acceleration time",
      "Deceleration time", "Motor rated current", "Motor rated voltage"}},
};
}

TEST_P(SecondFamilySchematicTest, ASecondFamilyParameterFileShowsItsKeyValues)
{
    const SecondFamilySet& set = GetParam();
    document.SetSeries(set.eSeries);
    for (const auto& [id, value] : set.values)
        Store(id, value);
    document.SelectSchematic();
    ASSERT_EQ("schematics/standard.xml", document.GetSchematicFile().GetFullPath(wxPATH_UNIX));

    ShowInPane(document.GetSchematicFile().GetFullPath(), &document);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
    // The first family's rows are left out without a word.
    EXPECT_EQ(3u + 2 * set.labels.size(), panel->GetItems().size());
    EXPECT_FALSE(panel->HasActiveItems());
    const std::vector<wxString> texts = Texts();
    ASSERT_EQ(3u + 2 * set.labels.size(), texts.size());
    for (size_t row = 0; row < set.labels.size(); ++row)
    {
        EXPECT_EQ(set.labels[row], texts[3 + 2 * row]);
        EXPECT_FALSE(texts[4 + 2 * row].empty()) << set.labels[row];
    }
    EXPECT_TRUE(texts[4].StartsWith("50")) << texts[4];
    EXPECT_TRUE(texts[8].StartsWith("14")) << texts[8];
    EXPECT_TRUE(ValueOf("Motor rated voltage").StartsWith("400")) << ValueOf("Motor rated voltage");
    ExpectItemsInsideThePictureAndApart();
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, wxString("schematic_standard_") + set.name).empty());
}

namespace
{
struct SecondFamilyCockpit
{
    const char* name;
    bool eSeries;
    const char* schematic;
    // The drive's parameters and live values, as a read to online leaves them:
    // the output current is the motor current, and the output power what it
    // gives at the output voltage and a power factor of about 0.8.
    std::vector<std::pair<uint32_t, double>> values;
};

const SecondFamilyCockpit SecondFamilyCockpits[] = {
    {"StandardSeries",
     false,
     "schematics/cockpit2.xml",
     {{0x20001, 50}, {0x20007, 10}, {0x20008, 400}, {0x70058, 1}, {0x70101, 42.5}, {0x70102, 6.3},
      {0x60001, 6.3}, {0x60004, 560}, {0x60005, 310}, {0x60006, 41}, {0x60007, 55}, {0x60008, 2.7},
      {0x6000F, 400}, {0x60013, 35}, {0x60014, 48}, {0x2000C, 1}}},
    {"ESeries",
     true,
     "schematics/cockpit3.xml",
     {{0x20065, 50}, {0x2006B, 16}, {0x2006C, 400}, {0x70058, 1}, {0x70101, 42.5}, {0x70102, 15.2},
      {0x60001, 15.2}, {0x60002, 560}, {0x60005, 310}, {0x60006, 45}, {0x60008, 6.9}, {0x60009, 61},
      {0x6000A, 52}, {0x6000B, 15.2}, {0x6000E, 44}, {0x6000F, 400}, {0x20070, 1}}},
};

void PrintTo(const SecondFamilyCockpit& cockpit, std::ostream* out)
{
    *out << cockpit.name;
}

class SecondFamilyCockpitCases : public SecondFamilyDocumentTest,
                                 public testing::WithParamInterface<SecondFamilyCockpit>
{
protected:
    // The cockpit's title names the device from the brand file, which the
    // program reads at its start.
    void SetUp() override
    {
        BrandText::Device2.SetTranslation("Nubraxo frequency inverter");
        BrandText::Device3.SetTranslation("Nubraxo E frequency inverter");
        SecondFamilyDocumentTest::SetUp();
    }
    void TearDown() override
    {
        SecondFamilyDocumentTest::TearDown();
        BrandText::Device2.SetTranslation(wxString());
        BrandText::Device3.SetTranslation(wxString());
    }
};
}

TEST_P(SecondFamilyCockpitCases, AConnectedDriveShowsItsLiveValues)
{
    const SecondFamilyCockpit& cockpit = GetParam();
    document.SetSeries(cockpit.eSeries);
    document.Bind("serial.drivesupport:COM9", InverterDocument::StateReady);
    for (const auto& [id, value] : cockpit.values)
        Store(id, value);
    // A read's parameters bound the live values' dials, as after a read to online.
    for (const auto& [id, value] : cockpit.values)
        document.OnParameterChanged(id);
    // The control values as the series' templates and a read's end leave them.
    NubraxoParameterObjectVector& set = *document.GetNubraxoParameters();
    for (const auto& [id, value] : {std::make_pair(0xD005Du, kq::TypedValue(0.0)),
                                    std::make_pair(0xD005Eu, kq::TypedValue(false)),
                                    std::make_pair(0xD005Cu, kq::TypedValue(false))})
    {
        set.CreateAndSetProperty(id, kqx::ParamKey::Value, value, kq::CreateOrSet, nullptr);
        set.SetProperty(id, kqx::ParamKey::ManualOverride, kq::TypedValue(false), kq::CreateOrSet, nullptr);
        set.ClearModified(id);
    }
    set.SetProperty(0xD005D, kqx::ParamKey::LimitLo, kq::TypedValue(-50.0), kq::CreateOrSet, nullptr);
    set.SetProperty(0xD005D, kqx::ParamKey::LimitHi, kq::TypedValue(50.0), kq::CreateOrSet, nullptr);
    set.SetProperty(0xD005D, kqx::ParamKey::Unit, kq::TypedValue(wxString("Hz")), kq::CreateOrSet, nullptr);
    set.SetProperty(0xD005C, kqx::ParamKey::BitmapFile, kq::TypedValue(kq::GetResourceFilePath("controlstop.png")),
                    kq::CreateOrSet, nullptr);
    document.SelectSchematic();
    ASSERT_EQ(cockpit.schematic, document.GetSchematicFile().GetFullPath(wxPATH_UNIX));

    ShowInPane(document.GetSchematicFile().GetFullPath(), &document);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
    EXPECT_EQ("Cockpit", panel->GetName());
    EXPECT_EQ(25u, panel->GetItems().size()) << "every item of the cockpit was built";
    EXPECT_TRUE(panel->HasActiveItems());
    EXPECT_TRUE(ShowsText(cockpit.eSeries ? "Nubraxo E frequency inverter" : "Nubraxo frequency inverter"));

    int gauges = 0;
    int bars = 0;
    int fields = 0;
    for (ControlItem* item : panel->GetItems())
    {
        if (auto* status = dynamic_cast<ControlItemStatus*>(item))
        {
            EXPECT_EQ("Running", status->GetTextCtrl()->GetValue());
        }
        if (auto* gauge = dynamic_cast<ControlItemGauge*>(item); gauge && gauge->GetMeter())
        {
            ++gauges;
            // A drive near its rating keeps the pointer on the dial.
            const double value = document.GetParameterDouble(item->GetParamObjId(), "value", 0.0);
            const kq::PropertyMap& dial = gauge->GetMeter()->GetSettings();
            EXPECT_LE(dial.GetDouble("start value", 0.0), value) << std::hex << item->GetParamObjId();
            EXPECT_GE(dial.GetDouble("end value", 0.0), value) << std::hex << item->GetParamObjId();
        }
        bars += dynamic_cast<ControlItemBarGraph*>(item) != nullptr;
        if (item->GetPropertyMap().GetText("type", "") == "EditwithLabel")
        {
            ++fields;
            const uint32_t id = item->GetParamObjId();
            EXPECT_NEAR(document.GetParameterDouble(id, "value", -1.0), item->GetValue().ToDouble(-2.0), 0.01)
                << std::hex << id;
        }
    }
    EXPECT_EQ(4, gauges);
    EXPECT_EQ(3, bars);
    EXPECT_EQ(6, fields);
    EXPECT_EQ("1: Analog input 1", SourceChoiceText()) << "manual control offers the setpoint source";
    ExpectItemsInsideThePictureAndApart();
    ExpectAllOffShown();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, wxString("schematic_cockpit_") + cockpit.name).empty());

    // Enlarged, the schematic scales its rows with their texts: the value codes keep their first letter.
    frame->SetSize(wxDisplay(frame).GetClientArea().GetSize());
    kqtest::RunEventsUntil([] { return false; }, 500);
    // A dial large enough holds its label where the pointer never points.
    for (ControlItem* item : panel->GetItems())
    {
        if (auto* gauge = dynamic_cast<ControlItemGauge*>(item); gauge && gauge->GetMeter())
        {
            EXPECT_EQ(std::vector<std::string>(), kqtest::CrossedDialTexts(*gauge->GetMeter())) << std::hex << item->GetParamObjId();
        }
    }
    for (ControlItem* item : panel->GetItems())
    {
        auto* row = dynamic_cast<ControlItemWithEdit*>(item);
        for (const wxStaticText* text : {row ? row->GetNumberText() : nullptr, row ? row->GetLabelTextCtrl() : nullptr})
        {
            if (!text)
                continue;
            const wxSize extent = kqx::GetTextExtent(text, text->GetLabel());
            EXPECT_GE(text->GetSize().GetWidth(), extent.GetWidth()) << text->GetLabel();
            EXPECT_GE(text->GetSize().GetHeight(), extent.GetHeight()) << text->GetLabel();
        }
    }
    ExpectAllOffShown();
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, wxString("schematic_cockpit_enlarged_") + cockpit.name).empty());
    panel->SetDocument(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Series, SecondFamilySchematicTest, testing::ValuesIn(SecondFamilySets),
                         [](const testing::TestParamInfo<SecondFamilySet>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Series, SecondFamilyCockpitCases, testing::ValuesIn(SecondFamilyCockpits),
                         [](const testing::TestParamInfo<SecondFamilyCockpit>& info) { return info.param.name; });


// The amortisation page of a customer's simulated drive with the customer's
// files: every item built, the setpoint controller seen on the page, at full
// size and in the main frame's narrow centre pane (the smallest scale).
TEST_F(ShippedSchematicTest, TheAmortisationPageShowsTheCustomersValuesAndTheSetpointController)
{
    struct Case
    {
        wxSize client;
        double scale;
        const char* screenshot;
    };
    const Case cases[] = {
        {wxSize(1200, 740), 1.0, "schematic_amortisation"},
        {wxSize(430, 680), 0.6, "schematic_amortisation_narrow_pane"},
    };
    ASSERT_TRUE(wxCopyFile(folder.File("custom1", "@SIMULATOR@7.5kW.mxp"), dir.File("@SIMULATOR@7.5kW.mxp")));
    // Owned by the fixture: the panel lets it go in TearDown.
    fileDocument = std::make_unique<MovrixDeviceDocument>();
    ASSERT_TRUE(fileDocument->OnOpenDocument(dir.File("@SIMULATOR@7.5kW.mxp")));
    for (const char* file :
         {"custom1/customparameter.xml", "custom1/loads/cooling.xml", "custom1/machines/cooling-pump-7.5kW.xml"})
        fileDocument->LoadCustomParameterVector(frame, file);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.screenshot);
        if (panel)
        {
            frame->GetSizer()->Detach(panel->GetPaneWindow());
            panel->SetDocument(nullptr);
            panel->Destroy();
        }
        frame->SetClientSize(c.client);
        Show("schematics/amortisation.xml", fileDocument.get());
        EXPECT_DOUBLE_EQ(c.scale, panel->GetScale());
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
        EXPECT_EQ("Amortisation", panel->GetName());
        EXPECT_EQ(18u, panel->GetItems().size()) << "every item of the page was built";
        ControlItem* controller = nullptr;
        for (ControlItem* item : panel->GetItems())
            if (item->GetParamObjId() == 0xD005B)
                controller = item;
        ASSERT_NE(nullptr, controller);
        EXPECT_EQ(panel, controller->GetWindow()->GetParent()) << "the controller lies on no other item";
        EXPECT_GT(Visible(controller->GetWindow()).GetHeight(), 20 * c.scale) << "the controller is seen";
        EXPECT_FALSE(kqtest::SaveScreenshot(frame, c.screenshot).empty());
    }
}
