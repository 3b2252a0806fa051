// The control items on real windows over a document of the test family: the
// factories, the item chosen for a value id, and what each item type shows,
// writes and refuses.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/bargraphcontrol.h"
#include "common.wx/widgets/circularmeter.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "common.wx/widgets/uint32withunitctrl.h"
#include "control/controlitem.h"
#include "control/controlitembargraph.h"
#include "control/controlitemdummy.h"
#include "control/controlitemfactory.h"
#include "control/controlitemgauge.h"
#include "control/controlitemimage.h"
#include "control/controlitemrect.h"
#include "control/controlitemspacer.h"
#include "control/controlitemstatus.h"
#include "control/controlitemtext.h"
#include "control/controlitemtool.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "control/controlitemwithchoice.h"
#include "control/controlitemwithedit.h"
#include "control/controlitemwithled.h"
#include "common.wx/widgets/awxled.h"
#include "frames/displayconstants.h"
#include "core/deviceport.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <chrono>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/menu.h>
#include <wx/image.h>

#include <memory>

namespace
{
using namespace kqx::ParamKey;

// Creates control items through the factories on a shown frame and checks their type, validity,
// display and what they write back. Set puts values into the fake document, Create builds an item
// on the pane, and the test then drives the item directly or changes the document and runs events
// until the item follows. An item that cannot work is still returned, with IsValid false and an
// error text, so null and invalid are separate results. Values must be in the document before an
// item bound to them is made. The pane owns the items, and they go with the frame.
class ControlItemsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // wxImage keeps its handlers in one global list, so looking for PNG first avoids
        // registering them again for each test.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "control items", wxPoint(30, 30), wxSize(600, 400));
        // Items are placed in screen coordinates: the frame must be where it
        // stays before the first one is.
        // The items lie on a pane as on a schematic's panel: a frame's only
        // child would be stretched over its whole client area.
        pane = new wxPanel(frame);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test places
        // items on a frame that did not appear; TearDown still runs.
        ASSERT_TRUE(kqtest::ShowAndWait(frame));
    }
    void TearDown() override
    {
        // The frame is deleted later, not inside Destroy. Flushing lets that happen before the
        // document and the drive, which are members, are destroyed.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Writes straight into the parameter store and clears the modified mark. Where an item has to
    // follow a change by itself, the tests call document.SetParameterAttribute instead; after Set
    // they call UpdateFromDocument or make the item afterwards.
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
        document.GetParameters()->ClearModified(id);
    }
    // Returns null for an element name the factory does not know. The tests use static_cast on the
    // result, which is right only while the name and the class belong together.
    ControlItem* Create(const wxString& type, const kq::PropertyMap& attributes, bool withDocument = true)
    {
        return CreateControlItem(type, attributes, withDocument ? &document : nullptr, pane);
    }

    // The order matters: the document refers to the drive and must be built after it and destroyed
    // before it. The windows are plain pointers because wxWidgets deletes them.
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::ExpectMessageBoxes boxes;
    fake::Drive drive;
    fake::FakeDocument document{drive};
    wxFrame* frame = nullptr;
    wxPanel* pane = nullptr;
};

// All values are texts, numbers too, so the items do the parsing: "0x60049" for an id, "40" for a
// width.
kq::PropertyMap Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    kq::PropertyMap map;
    for (const auto& p : pairs)
        map.SetString(p.first, p.second);
    return map;
}
}

TEST_F(ControlItemsTest, EachElementNameMakesItsItemTypeAndOnlyTheExactNameDoes)
{
    Set(0x60049, Value, 12.5);
    Set(0x70058, Value, kq::TypedValue(3u));
    struct Case
    {
        const char* type;
        kq::PropertyMap attributes;
        // IsKindOf also accepts a derived class, so this proves the family of the item rather than
        // its exact class.
        const wxClassInfo* cls;
        bool valid;
    };
    // Dummy and the picture with a missing file are made but not valid: the factory answers for
    // the name, the item for its attributes.
    const Case cases[] = {
        {"BarGraph", Attributes({{"paramobjid", "0x60049"}, {"width", "40"}, {"height", "120"}}),
         wxCLASSINFO(ControlItemBarGraph), true},
        {"Gauge", Attributes({{"paramobjid", "0x60049"}, {"width", "120"}, {"height", "120"}}),
         wxCLASSINFO(ControlItemGauge), true},
        {"Dummy", Attributes({}), wxCLASSINFO(ControlItemDummy), false},
        {"Rect", Attributes({{"width", "50"}, {"height", "20"}}), wxCLASSINFO(ControlItemRect), true},
        {"Spacer", Attributes({}), wxCLASSINFO(ControlItemSpacer), true},
        {"Status", Attributes({{"width", "120"}, {"height", "24"}}), wxCLASSINFO(ControlItemStatus), true},
        {"Text", Attributes({{"label", "Pump P3"}}), wxCLASSINFO(ControlItemText), true},
        {"EditwithLabel", Attributes({{"paramobjid", "0x60049"}}), wxCLASSINFO(ControlItemWithEdit), true},
        {"Image", Attributes({{"src", "missing.png"}}), wxCLASSINFO(ControlItemImage), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        ControlItem* item = Create(c.type, c.attributes);
        ASSERT_NE(nullptr, item);
        EXPECT_TRUE(item->IsKindOf(c.cls));
        EXPECT_EQ(c.valid, item->IsValid()) << item->GetErrorText();
        item->Destroy();
    }
    // Other case or a blank at either end gives null instead of an invalid item, so the names are
    // compared exactly.
    for (const char* name : {"editwithlabel", " EditwithLabel", "EditwithLabel ", "bargraph", ""})
        EXPECT_EQ(nullptr, Create(name, Attributes({}))) << '"' << name << '"';
}

TEST_F(ControlItemsTest, TheItemChosenForAValueIdFollowsItsKindAccessLevelAndDataSet)
{
    // Level 3 holds to the end of the test; the read and write levels below are chosen on both
    // sides of it.
    fake::ScopedAccessLevel level(3);
    Set(0x20001, Value, 50.0);       // a frequency, writable at level 2
    Set(0x20001, Value2, 45.0);
    Set(0x20001, "pwl_wr", kq::TypedValue(2));
    Set(0x20002, Value, 400.0);      // writable only from level 5
    Set(0x20002, "pwl_wr", kq::TypedValue(5));
    Set(0x20003, Value, kq::TypedValue(1));
    Set(0x20003, ValueTable, kq::TypedValue(wxString("0=off|1=on")));
    Set(0x20003, "pwl_wr", kq::TypedValue(2));
    Set(0x20004, Value, true);
    Set(0x20005, Value, kq::TypedValue(static_cast<short>(3)));
    Set(0x20006, Value, kq::TypedValue(1.5f));
    Set(0x20007, Value, kq::TypedValue(7u));
    Set(0x20008, Value, kq::TypedValue(wxString("Pump P3")));
    Set(0x20009, Value, 1.0);
    Set(0x20009, "pwl_rd", kq::TypedValue(4));  // not readable at level 3
    // This parameter has no second data set, so 0x10000A finds no item although the selection is
    // on.
    Set(0x2000A, Value, 2.0);
    Set(0x2000A, NoDataSet, true);
    Set(0xD005B, Value, 0.0);
    // Write level 9 is far above 3, yet the setpoint controller is still chosen and gets no
    // "readonly" attribute.
    Set(0xD005B, "pwl_wr", kq::TypedValue(9));
    Set(0xD005E, Value, false);
    Set(0x70077, Value, kq::TypedValue(0u));
    Set(0x2008A, Value, 1.0);  // the data-set selection is on

    struct Case
    {
        uint32_t id;
        const char* type;
        uint32_t paramObjId;
        const char* displayed;
        // Three states are needed, because an attribute that is absent differs from one that is
        // present and false.
        int readonly;  // -1: no "readonly" attribute
    };
    // 0x20002 needs level 5 to be written and becomes read-only at level 3. 0x20007 and 0x20008
    // have no write level and become read-only too. The short and the float get no item at all.
    // 0x100001 is the second data set of 0x20001: the item is bound to 0x20001 but displays
    // "value_2".
    const Case cases[] = {
        {0x20001, "EditwithLabel", 0x20001, "value", 0},
        {0x20002, "EditwithLabel", 0x20002, "value", 1},
        {0x20003, "ChoiceWithLabel", 0x20003, "value", 0},
        {0x20004, "ItemWithLed", 0x20004, "value", -1},
        {0x20005, "", 0, "", -1},
        {0x20006, "", 0, "", -1},
        {0x20007, "EditwithLabel", 0x20007, "value", 1},
        {0x20008, "EditwithLabel", 0x20008, "value", 1},
        {0x20009, "", 0, "", -1},
        {0x2000F, "", 0, "", -1},
        {0x100001, "EditwithLabel", 0x20001, "value_2", 0},
        {0x10000A, "", 0, "", -1},
        {0xD005B, "ItemSetpointController", 0xD005B, "value", -1},
        {0xD005E, "ItemPCOnOff", 0xD005E, "value", -1},
        {0x70077, "ListCtrlError", 0x70077, "value", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        kq::PropertyMap attributes;
        attributes.SetString("layout", "sidebar");
        // ChooseControlItemType adds to the map it is given. This copy is taken before the call
        // and must still hold just "layout" after it.
        const kq::PropertyMap callers = attributes;
        EXPECT_EQ(c.type, ChooseControlItemType(c.id, &document, attributes));
        // An empty type means no item, so the attributes are not looked at for those rows.
        if (*c.type == 0)
            continue;
        EXPECT_EQ(c.id, attributes.GetULong("valueid", 0));
        EXPECT_EQ(c.paramObjId, attributes.GetULong("paramobjid", 0));
        EXPECT_EQ(c.displayed, attributes.GetText("displayed property", ""));
        // Presence is checked apart from the value, so that a missing attribute cannot pass for
        // one that says false.
        EXPECT_EQ(c.readonly >= 0, attributes.Has("readonly"));
        if (c.readonly >= 0)
        {
            EXPECT_EQ(c.readonly == 1, attributes.IsBoolTrue("readonly"));
        }
        EXPECT_EQ("sidebar", attributes.GetText("layout", ""));
        wxArrayString keys;
        EXPECT_EQ(1u, callers.GetKeys(keys)) << "the caller's list is its own";
    }
    // Without a document no type can be chosen, even for an id that has an item above.
    kq::PropertyMap none;
    EXPECT_EQ("", ChooseControlItemType(0x20001, nullptr, none));

    // Without the selection the second data set has no item.
    Set(0x2008A, Value, 0.0);
    // A fresh map, so nothing left by an earlier call can influence the choice.
    kq::PropertyMap attributes;
    EXPECT_EQ("", ChooseControlItemType(0x100001, &document, attributes));

    // A placeholder stands in where nothing fits; a real item where one does.
    ControlItem* dummy = CreateControlItemForParameterOrDummy(0x2000F, &document, kq::PropertyMap(), pane);
    // The placeholder takes no space and is neither real nor valid, but it keeps the value id, so
    // the caller can still tell which value it stands for.
    ASSERT_NE(nullptr, dummy);
    EXPECT_FALSE(dummy->IsRealItem());
    EXPECT_FALSE(dummy->IsValid());
    EXPECT_EQ(wxSize(0, 0), dummy->GetSize());
    EXPECT_EQ(0x2000Fu, dummy->GetPropertyMap().GetULong("valueid", 0));
    ControlItem* edit = CreateControlItemForParameter(0x20001, &document, kq::PropertyMap(), pane);
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(edit->IsValid());
    // The value table turns this whole-number parameter into a choice instead of an edit field.
    ControlItem* choice = CreateControlItemForParameter(0x20003, &document, kq::PropertyMap(), pane);
    ASSERT_NE(nullptr, choice);
    EXPECT_TRUE(choice->IsKindOf(wxCLASSINFO(ControlItemWithChoice)));
    EXPECT_TRUE(choice->IsValid());
}

// A live value (an actual value, a state, a bit) of a document without a
// drive is the file's old value, not a running drive's: its text is grey and
// its lamp unlit. A parameter keeps its look; once a drive is connected and
// answers, the live value looks live again.
TEST_F(ControlItemsTest, ALiveValueOfADocumentWithoutADriveLooksOldAndItsLampIsUnlit)
{
    Set(0x60049, Value, -17.5);
    Set(0x20012, Value, 50.0);
    // The bit stays true in both passes, so a change of the lamp can only come from the
    // connection.
    Set(0x30100, Value, true);
    auto* live = static_cast<ControlItemWithEdit*>(Create("EditwithLabel", Attributes({{"paramobjid", "0x60049"}})));
    auto* parameter =
        static_cast<ControlItemWithEdit*>(Create("EditwithLabel", Attributes({{"paramobjid", "0x20012"}})));
    auto* lamp = static_cast<ControlItemWithLed*>(Create("ItemWithLed", Attributes({{"paramobjid", "0x30100"}})));
    ASSERT_TRUE(live->IsValid());
    ASSERT_TRUE(parameter->IsValid());
    ASSERT_TRUE(lamp->IsValid());
    // The pass without a drive must come first, because the port set in the second pass is not
    // taken back.
    for (const bool connected : {false, true})
    {
        SCOPED_TRACE(connected ? "with a drive" : "without a drive");
        if (connected)
        {
            document.SetDevicePort(DevicePort("serial.spf:COM3"));
            // The time stamp is the current time in milliseconds since the epoch, so the actual
            // value counts as just answered. The lamp's bit gets no time stamp and is expected to
            // light all the same.
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            Set(0x60049, Timestamp, kq::TypedValue(static_cast<uint64_t>(now.count())));
        }
        // Set does not tell the items, so each one is asked to read the document again.
        live->UpdateFromDocument();
        parameter->UpdateFromDocument();
        lamp->UpdateFromDocument();
        EXPECT_EQ(connected ? GetTextColour() : GetGreyTextColour(), live->GetValueCtrl()->GetForegroundColour());
        EXPECT_EQ(GetTextColour(), parameter->GetValueCtrl()->GetForegroundColour());
        EXPECT_EQ(connected ? awxLed::On : awxLed::Off, lamp->GetLed()->GetState());
    }
    kqtest::SaveScreenshot(frame, "controlitems_live_value_of_a_connected_drive");
}

TEST_F(ControlItemsTest, AnUnsignedValueFrom2To31UpIsShownAndWrittenUnsigned)
{
    fake::ScopedAccessLevel level(5);
    // 3000000000 is above 2147483647, the largest signed 32-bit number; read as signed it would be
    // -1294967296.
    Set(0x20010, Value, kq::TypedValue(3000000000u));
    Set(0x20010, "pwl_wr", kq::TypedValue(2));
    auto* item = static_cast<ControlItemWithEdit*>(Create("EditwithLabel", Attributes({{"paramobjid", "0x20010"}})));
    ASSERT_TRUE(item->IsValid());
    auto* field = dynamic_cast<kqx::UInt32WithUnitCtrl*>(item->GetValueCtrl());
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("3000000000", field->GetValueText());
    // SetValueFromText only fills the field; EnterValue then carries the value into the document.
    ASSERT_TRUE(field->SetValueFromText("4000000000"));
    item->EnterValue();
    const kq::TypedValue written = document.GetParameterValue(0x20010, Value, kq::TypedValue());
    EXPECT_EQ(4000000000u, written.ToULong(0));
    // A value stored as signed might still convert back to the right unsigned number, but as a
    // double it would be -294967296. Checking the sign catches that.
    EXPECT_GT(written.ToDouble(0.0), 0.0);
}

TEST_F(ControlItemsTest, AnEditRowScaledBelowItsNaturalHeightKeepsItsTextsInside)
{
    Set(0x20012, Value, 50.0);
    Set(0x20012, Unit, kq::TypedValue(wxString("Hz")));
    struct Case
    {
        const char* scaling;
        double scale;
        bool smaller;
    } cases[] = {{"auto", 0.6, true}, {"auto", 0.7, true}, {"auto", 1.0, false}, {"no", 0.6, false}};
    // With "auto" the fonts shrink at 0.6 and 0.7 but stay as they are at 1.0; with "no" they stay
    // even at 0.6. The texts must fit inside the row in all four cases.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scaling << " " << c.scale);
        auto* item = static_cast<ControlItemWithEdit*>(
            Create("EditwithLabel", Attributes({{"paramobjid", "0x20012"}, {"label", "Output frequency"}, {"width", "420"},
                                                 {"height", "29"}, {"scaling", c.scaling}})));
        ASSERT_TRUE(item->IsValid());
        // Both sizes are read before Place, which changes the fonts. The unit has a text font of
        // its own in the value control, so it is measured separately.
        const int points = item->GetFont().GetPointSize();
        const int unitPoints = item->GetValueCtrl()->GetTextFont().GetPointSize();
        item->Place(c.scale, 0, 0);
        kqtest::FlushEvents();
        // A child's rectangle is relative to its parent's client area, so the comparison starts at
        // (0, 0) and not at the item's position on the pane.
        const wxRect inside(item->GetClientSize());
        for (const wxWindow* child : item->GetChildren())
        {
            // A hidden child is not seen, so its rectangle does not have to fit.
            if (!child->IsShown())
                continue;
            EXPECT_TRUE(inside.Contains(child->GetRect())) << child->GetName() << " " << child->GetRect().y << "+"
                                                           << child->GetRect().height << " in " << inside.height;
            // The comparison works both ways: a row that expects no shrinking fails if a font
            // becomes smaller after all.
            EXPECT_EQ(c.smaller, child->GetFont().GetPointSize() < points) << child->GetName();
        }
        EXPECT_EQ(c.smaller, item->GetValueCtrl()->GetTextFont().GetPointSize() < unitPoints) << "the unit";
        item->Destroy();
    }
}

TEST_F(ControlItemsTest, AnEditItemWritesOnlyWhatTheSchematicAndTheAccessLevelAllow)
{
    Set(0x20011, Value, 10.0);
    Set(0x20011, "pwl_wr", kq::TypedValue(4));
    struct Case
    {
        const char* name;
        int level;
        const char* readonly;  // null: no attribute
        bool written;
    };
    // The first two rows turn on the level alone, 4 being just enough and 3 too low. The others
    // have level 5, so the attribute decides: "true" and "Yes" forbid writing, while "false"
    // leaves it to the level.
    const Case cases[] = {
        {"writable at the level", 4, nullptr, true},
        {"above the level", 3, nullptr, false},
        {"the schematic says read-only", 5, "true", false},
        {"the schematic says yes", 5, "Yes", false},
        {"the schematic says no", 5, "false", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The level lasts for one pass, so a row cannot inherit it from the row before.
        fake::ScopedAccessLevel level(c.level);
        // An earlier row may have written 20; without going back to 10 a refused write could not
        // be told from a successful one.
        Set(0x20011, Value, 10.0);
        kq::PropertyMap attributes = Attributes({{"paramobjid", "0x20011"}});
        if (c.readonly)
            attributes.SetString("readonly", c.readonly);
        auto* item = static_cast<ControlItemWithEdit*>(Create("EditwithLabel", attributes));
        ASSERT_TRUE(item->IsValid());
        EXPECT_EQ(!c.written, item->GetValueCtrl()->IsReadOnly());
        // The refused rows go through the same two calls. Afterwards the document must still hold
        // 10, and the field must have dropped the 20.
        item->SetValue(kq::TypedValue(20.0));
        item->EnterValue();
        EXPECT_DOUBLE_EQ(c.written ? 20.0 : 10.0, document.GetParameterDouble(0x20011, Value, 0.0));
        EXPECT_DOUBLE_EQ(c.written ? 20.0 : 10.0, item->GetValue().ToDouble(0.0)) << "the field shows the stored value";
        item->Destroy();
    }
}

TEST_F(ControlItemsTest, AnInvalidItemNamesItselfAndItsReason)
{
    // The parameter exists and has a unit, so the rows that name it fail for their suffix, layout
    // or missing document and not for an unknown id.
    Set(0x20005, Value, 12.5);
    Set(0x20005, Unit, kq::TypedValue(wxString("Hz")));
    Set(0x70058, Value, kq::TypedValue(2u));
    struct Case
    {
        const char* type;
        kq::PropertyMap attributes;
        bool withDocument;
        const char* error;
    };
    // A text that begins with "parameter:" must name a valid id and, if a third part follows, a
    // property it knows. A missing id is reported as '-'. Without a document the message is E1007,
    // even where the id itself would be good.
    const Case cases[] = {
        {"Text", Attributes({{"label", "parameter:abc"}}), true,
         "E1006 Control 'Text' has invalid value for attribute 'label': 'parameter:abc'!"},
        {"Text", Attributes({{"label", ""}}), true, "E1006 Control 'Text' has invalid value for attribute 'label': ''!"},
        {"Text", Attributes({{"label", "parameter:0x20005:nosuch"}}), true,
         "E1006 Control 'Text' has invalid value for attribute 'label': 'parameter:0x20005:nosuch'!"},
        {"Text", Attributes({{"label", "parameter:0x20005"}}), false, "E1007 No document for control item!"},
        {"EditwithLabel", Attributes({{"paramobjid", "0x20005"}, {"layout", "right"}}), true,
         "E1006 Control 'EditwithLabel' has invalid value for attribute 'layout': 'right'!"},
        {"BarGraph", Attributes({{"paramobjid", "0x60999"}}), true, "E1008 Unknown parameter '0x60999'!"},
        {"BarGraph", Attributes({}), true, "E1008 Unknown parameter '-'!"},
        {"Gauge", Attributes({{"paramobjid", "0x20005"}}), false, "E1007 No document for control item!"},
        {"Status", Attributes({}), false, "E1007 No document for control item!"},
        {"Image", Attributes({{"src", "nothing"}}), true, "E1003 Can not open 'nothing'!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        ControlItem* item = Create(c.type, c.attributes, c.withDocument);
        // An invalid item is a real object that has to be asked for its reason and destroyed like
        // any other.
        ASSERT_NE(nullptr, item);
        EXPECT_FALSE(item->IsValid());
        EXPECT_EQ(c.error, item->GetErrorText());
        item->Destroy();
    }
}

TEST_F(ControlItemsTest, ATextBoundToAParameterFollowsItAndKeepsItsRightEdge)
{
    // Value, unit and precision together make the text: 12.5 with one decimal and "Hz".
    Set(0x20005, Value, 12.5);
    Set(0x20005, Unit, kq::TypedValue(wxString("Hz")));
    Set(0x20005, Prec, kq::TypedValue(1));
    auto* text = static_cast<ControlItemText*>(
        Create("Text", Attributes({{"label", "parameter:0x20005"}, {"x", "300"}, {"y", "50"}, {"anchor", "right"}})));
    ASSERT_TRUE(text->IsValid());
    // Placed at the pane's origin, so the anchor's x is the right edge in the
    // pane's coordinates.
    const wxPoint origin = ControlItemScreenOrigin(pane);
    text->PlaceAtAnchor(1.0, origin.x, origin.y);
    EXPECT_EQ("12.5 Hz", text->GetText());
    const int right = text->GetRect().GetRight();
    // With the anchor at the right, the item starts at 300 minus its width, and GetRight names the
    // last pixel inside it: 300 - 1 = 299.
    EXPECT_EQ(299, right);
    // The longer text makes the item wider, so its left edge has to move for the right one to stay
    // at 299. The change arrives through events, hence the wait.
    document.SetParameterAttribute(0x20005, Value, kq::TypedValue(1234.5), false, nullptr, 0);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return text->GetText() == "1234.5 Hz"; }));
    EXPECT_EQ(right, text->GetRect().GetRight());

    // The third part of the label picks another property, so the text shows the unit alone instead
    // of the value.
    auto* unit = static_cast<ControlItemText*>(Create("Text", Attributes({{"label", "parameter:0x20005:unit"}})));
    EXPECT_EQ("Hz", unit->GetText());
    auto* fixed = static_cast<ControlItemText*>(Create("Text", Attributes({{"label", "Pump", }, {"fontsize", "10"}})));
    // A text that is not bound to a parameter has nothing to follow.
    EXPECT_FALSE(fixed->NeedsCyclicUpdate());
    fixed->Place(0.5, 0, 0);
    // The shrinking stops at 70 percent of the frame's font and never goes below 5 points. For a 9
    // point frame font 6.3 is cut to 6.
    EXPECT_EQ(std::max(static_cast<int>(frame->GetFont().GetPointSize() * 0.7), 5), fixed->GetTextPointSize());
}

TEST_F(ControlItemsTest, ABarGraphShowsItsShareAndAnEmptyBarForAZeroMaximum)
{
    Set(0x6004B, Value, 4.0);
    Set(0x6004B, Unit, kq::TypedValue(wxString("A")));
    Set(0x6004B, Prec, kq::TypedValue(1));
    Set(0x20146, Value, 8.0);
    Set(0x20147, Value, 0.0);
    auto* bar = static_cast<ControlItemBarGraph*>(Create(
        "BarGraph", Attributes({{"paramobjid", "0x6004B"}, {"maxValueID", "0x20146"}, {"width", "60"}, {"height", "150"}})));
    ASSERT_TRUE(bar->IsValid());
    // 4.0 of 8.0 is half, so 5000 of 10000.
    EXPECT_EQ(5000, bar->GetBar()->GetValue());
    // Only the maximum changes here, yet the bar has to notice: it follows both ids. The label
    // keeps the value, since a zero maximum empties only the bar.
    document.SetParameterAttribute(0x20146, Value, kq::TypedValue(0.0), false, nullptr, 0);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return bar->GetBar()->GetValue() == 0; }));
    EXPECT_EQ("4.0 A", bar->GetBar()->GetLabel());

    auto* unlimited =
        static_cast<ControlItemBarGraph*>(Create("BarGraph", Attributes({{"paramobjid", "0x6004B"}})));
    // 4.0 of 100 is 4 percent, so 400 of 10000.
    EXPECT_EQ(400, unlimited->GetBar()->GetValue()) << "without a maximum id the maximum is 100";
}

TEST_F(ControlItemsTest, AGaugeTakesItsScaleFromTheParameterUnlessItsOwnLimitsAreGiven)
{
    Set(0x6009E, Value, 1450.0);
    // These two attributes of the parameter become the limits of the scale as long as the element
    // gives none.
    Set(0x6009E, "scale_lo", 0.0);
    Set(0x6009E, "scale_hi", 3000.0);
    auto* gauge = static_cast<ControlItemGauge*>(
        Create("Gauge", Attributes({{"paramobjid", "0x6009E"}, {"width", "150"}, {"height", "150"}})));
    ASSERT_TRUE(gauge->IsValid());
    kq::PropertyMap settings = gauge->BuildMeterSettings();
    EXPECT_DOUBLE_EQ(0.0, settings.GetDouble("limit_lo", -1));
    EXPECT_DOUBLE_EQ(3000.0, settings.GetDouble("limit_hi", -1));
    // The end angle is set only when the scale comes from the parameter; the gauge with its own
    // limit below has none.
    EXPECT_DOUBLE_EQ(90.0, settings.GetDouble("end angle", -1));
    EXPECT_EQ(0xC0C0C0u, settings.GetULong("color pointer", 0)) << "light grey while the link is down";

    // One limit of its own is enough to leave the parameter's scale behind. The limit is passed on
    // as the text "-10", unchanged.
    auto* own = static_cast<ControlItemGauge*>(Create(
        "Gauge", Attributes({{"paramobjid", "0x6009E"}, {"limit_lo", "-10"}, {"width", "150"}, {"height", "150"}})));
    settings = own->BuildMeterSettings();
    EXPECT_FALSE(settings.Has("end angle"));
    EXPECT_EQ("-10", settings.GetText("limit_lo", ""));
    own->Place(0.5, 0, 0);
    // The scaled font at most: on a small dial it shrinks, down to 5 pt, where
    // the value would cross the scale's numbers or the pointer.
    const int scaledPoints = std::max(static_cast<int>(frame->GetFont().GetPointSize() * 0.7),
                                      static_cast<int>(frame->GetFont().GetPointSize() * 0.5 * 1.2 + 0.5));
    const int points = own->GetMeter()->GetFont().GetPointSize();
    EXPECT_LE(points, scaledPoints);
    // With a very small frame font the scaled size can itself be below 5; for 6 points it is 4.
    // The lower bound then drops to 4 as well, or it would lie above the upper one.
    EXPECT_GE(points, std::min(5, scaledPoints));
}

TEST_F(ControlItemsTest, APictureTakesPngThenJpgAndItsSizeFromRescale)
{
    kqtest::TempDir dir;
    // The odd height shows the rounding: 101 x 0.5 = 50.5 becomes 50.
    wxImage image(200, 101);
    ASSERT_TRUE(image.SaveFile(dir.File("pump.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(image.SaveFile(dir.File("valve.jpg"), wxBITMAP_TYPE_JPEG));
    // This file is never written; only its folder matters, as the place where pictures are looked
    // for.
    const wxString base = dir.File("panel.xml");
    EXPECT_EQ(dir.File("pump.png"), ControlItemImage::ResolvePictureFile(base, "pump"));
    EXPECT_EQ(dir.File("valve.jpg"), ControlItemImage::ResolvePictureFile(base, "valve"));
    // With neither a png nor a jpg there, the plain name in that folder comes back, and opening it
    // is left to fail later.
    EXPECT_EQ(dir.File("motor"), ControlItemImage::ResolvePictureFile(base, "motor"));

    // The buffer from utf8_str lives only to the end of this statement. That is enough, because
    // Attributes copies each text into the map before it returns.
    auto* picture = static_cast<ControlItemImage*>(
        Create("Image", Attributes({{"src", "pump"}, {"basepath", base.utf8_str()}, {"rescale", "0.5"}})));
    ASSERT_TRUE(picture->IsValid()) << picture->GetErrorText();
    EXPECT_EQ(wxSize(100, 50), picture->GetSize());
    // The size worked out from the picture is written back as width and height, so it can be read
    // like a size given in the schematic.
    EXPECT_EQ(100, picture->GetPropertyMap().GetLong("width", 0));
    EXPECT_EQ(50, picture->GetPropertyMap().GetLong("height", 0));
    picture->Place(2.0, 0, 0);
    // Scaling starts from the rescaled 100 x 50, so the result is 200 x 100 and not the file's 200
    // x 101.
    EXPECT_EQ(wxSize(200, 100), picture->GetSize());
    EXPECT_EQ(wxSize(200, 100), picture->GetShownImage().GetSize());

    kqtest::TempDir other;
    ASSERT_TRUE(wxCopyFile(dir.File("pump.png"), other.File("broken.png")));
    // Opening for writing empties the copied file first, and the temporary wxFile closes it at the
    // end of the statement. The item thus finds a file that exists but is no picture, which gives
    // E1004 and not E1003.
    wxFile(other.File("broken.png"), wxFile::write).Write("not a picture", 13);
    ControlItem* broken = Create("Image", Attributes({{"src", "broken.png"}, {"basepath", other.File("x.xml").utf8_str()}}));
    EXPECT_EQ("E1004 Invalid bitmap file 'broken.png'!", broken->GetErrorText());
}

TEST_F(ControlItemsTest, AClickableSendsItsCommandAndOnlyWebAddressesGoToTheBrowser)
{
    std::vector<wxString> opened;
    // The launcher is shared by all clickable items and this one refers to a local vector, so the
    // previous launcher must be put back before the test returns.
    const auto previous = ControlItemClickable::SetBrowserLauncher([&](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<wxString> commands;
    // Command events travel up through the parent windows, so a handler on the frame receives what
    // an item on the pane sends.
    frame->Bind(kqxEVT_COMMAND, [&](wxCommandEvent& event) { commands.push_back(event.GetString()); });
    // Each text takes one of three ways. The two full web addresses reach the launcher, the
    // schematic call and the file address reach the frame, and "http:/etc/passwd" and the empty
    // text reach neither.
    for (const char* command : {"schematic(cockpit.xml)", "http://example.com/manual", "https://example.com/",
                                "http:/etc/passwd", "file:///etc/passwd", ""})
    {
        kq::PropertyMap attributes = Attributes({{"width", "40"}, {"height", "20"}});
        attributes.SetString("command", command);
        auto* rect = static_cast<ControlItemRect*>(Create("Rect", attributes));
        ASSERT_TRUE(rect->IsValid());
        rect->Activate();
        // Flushed before the item is destroyed, so a command still waiting in the queue is
        // delivered first.
        kqtest::FlushEvents();
        rect->Destroy();
    }
    ControlItemClickable::SetBrowserLauncher(previous);
    EXPECT_EQ((std::vector<wxString>{"http://example.com/manual", "https://example.com/"}), opened);
    EXPECT_EQ((std::vector<wxString>{"schematic(cockpit.xml)", "file:///etc/passwd"}), commands)
        << "other texts go up to the window that dispatches commands";
}

TEST_F(ControlItemsTest, AToolRunsOnlyACommandThatTheWindowOffersNow)
{
    // The menu bar takes over the menu, and the frame takes over the menu bar, so neither is
    // deleted here.
    auto* menuBar = new wxMenuBar;
    auto* menu = new wxMenu;
    menu->Append(6001, "&Connect");
    menuBar->Append(menu, "&Device");
    frame->SetMenuBar(menuBar);
    int received = 0;
    // Counts the commands that really arrive, in addition to what RunCommand returns.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++received; }, 6001);

    auto* tool = static_cast<ControlItemTool*>(Create("Tool", Attributes({{"tool", "connect"}})));
    ASSERT_TRUE(tool->IsValid()) << tool->GetErrorText();
    EXPECT_EQ(6001, tool->GetCommandId());
    EXPECT_TRUE(tool->RunCommand());
    // Switched off after the tool was made, so RunCommand has to ask the menu at the moment of the
    // call and cannot rely on an earlier answer.
    menuBar->Enable(6001, false);
    EXPECT_FALSE(tool->RunCommand()) << "a command the menus disable";
    auto* open = static_cast<ControlItemTool*>(Create("Tool", Attributes({{"tool", "open"}})));
    EXPECT_FALSE(open->RunCommand()) << "a command the menus do not hold";
    kqtest::FlushEvents();
    // Three calls were made but only the first was allowed, so exactly one command arrives. The
    // flush comes first, so that late ones would be counted too.
    EXPECT_EQ(1, received);

    ControlItem* unknown = Create("Tool", Attributes({{"tool", "nosuch"}}));
    // A name that is no tool makes the item itself invalid, whereas "connect" stays a valid item
    // even while its command is disabled.
    EXPECT_FALSE(unknown->IsValid());
    EXPECT_EQ("E1005 Invalid tool 'nosuch'!", unknown->GetErrorText());
    const wxSize size = tool->GetSize();
    tool->Place(2.0, 0, 0);
    EXPECT_EQ(size, tool->GetSize()) << "a tool keeps its size";
}
