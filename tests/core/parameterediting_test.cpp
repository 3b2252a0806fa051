/*
 * Edits parameters of a FakeDocument and checks the four traces an edit can leave: the stored
 * value, the modified mark, the keys notified to listeners and the writes meant for the drive.
 * Most edits enter through SetParameterAttribute, which may also change dependent values such as
 * the second data set or the characters of a text. A ReplyRecorder named grid collects the
 * notifications and document.writes collects the writes. Listeners have to be added before the
 * edit under test, and a device port has to be set before a write can be expected.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "documenttestsupport.h"
#include "fakedocument.h"
#include "support/manualcontrolids.h"
#include "support/testsupport.h"

namespace
{
using namespace kqx::ParamKey;
using fake::FakeDocument;
using fake::NotifiedKeys;
using fake::ReplyRecorder;
using Keys = std::vector<uint32_t>;

// Zero, or no such parameter at all, makes an edit of Value go to Value2 too; any other value used
// here keeps the two data sets apart.
const uint32_t DataSetSelection = 0x2008A;
const uint32_t TextParameter = 0x110401;
using namespace kqtest::manualcontrol;
// The answer to the control warning that refuses manual control; WarningContinue is the one that
// accepts it.
const int Cancel = 5101;

// Its derived values follow the I/O assignment: 0x60010 takes 0x20005's value.
class DerivingParameters : public InverterParameterObjectVector
{
public:
    void UpdateDerivedValues(kqx::ParameterObjectObserver* observer) override
    {
        // The observer is handed on because it is how the document learns that 0x60010 changed; a
        // value set with nullptr, as the tests do to prepare, notifies no listener.
        CreateAndSetProperty(0x60010, Value, GetValue(0x20005, Value, kq::TypedValue()), kq::CreateOrSet, observer);
    }
};

// Each test gets its own document, so a confirmed warning, a modified mark or a recorded write
// does not carry over to the next test.
class EditingTest : public ::testing::Test
{
protected:
    InverterParameterObjectVector& Parameters() { return *document.GetParameters(); }
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        // Stores the value as if it had been loaded rather than edited: no observer hears of it
        // and the modified mark is cleared afterwards. Otherwise a later check of IsModified could
        // not tell the edit under test from its preparation.
        Parameters().CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
        Parameters().ClearModified(id);
    }
    // A parameter with both data sets at 1.0, listened to by the grid.
    void AddTwoSetParameter(uint32_t id)
    {
        Set(id, Value, 1.0);
        Set(id, Value2, 1.0);
        document.AddListener(&grid, 6001, id);
    }
    // Reading does not empty the recorder. The list grows over the whole test, so later
    // expectations repeat the keys of earlier edits or look only at the end.
    Keys Notified() { return NotifiedKeys(grid); }

    // Declared before document, which is constructed from it; members are initialised in the order
    // of their declaration.
    fake::Drive drive;
    FakeDocument document{drive};
    ReplyRecorder grid;
};

void ListenToAll(FakeDocument& document, ReplyRecorder& grid, const Keys& keys)
{
    for (uint32_t key : keys)
        document.AddListener(&grid, 6001, key);
}
}

TEST_F(EditingTest, WithoutTheDataSetSelectionBothDataSetsFollowAnEdit)
{
    struct Case
    {
        const char* name;
        double selection;
        bool noDataSet;
        double value2;
    };
    // Value goes from 1.0 to 5.0 in each row. With selection 0 Value2 follows to 5.0, with 1 it
    // stays at 1.0, and with 2 it follows again because NoDataSet says that the parameter has a
    // single set.
    const Case cases[] = {
        {"selection off", 0.0, false, 5.0},
        {"selection on", 1.0, false, 1.0},
        {"selection on, one data set", 2.0, true, 5.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new document for each row, since NoDataSet from one row would otherwise change the
        // result of another.
        FakeDocument fresh(drive);
        fresh.GetParameters()->CreateAndSetProperty(DataSetSelection, Value, c.selection, kq::CreateOrSet, nullptr);
        auto& parameters = *fresh.GetParameters();
        parameters.CreateAndSetProperty(0x20010, Value, 1.0, kq::CreateOrSet, nullptr);
        parameters.CreateAndSetProperty(0x20010, Value2, 1.0, kq::CreateOrSet, nullptr);
        if (c.noDataSet)
            parameters.CreateAndSetProperty(0x20010, NoDataSet, true, kq::CreateOrSet, nullptr);
        EXPECT_EQ(0, fresh.SetParameterAttribute(0x20010, Value, kq::TypedValue(5.0), false, nullptr, -1));
        EXPECT_EQ(5.0, fresh.GetParameterDouble(0x20010, Value, 0.0));
        EXPECT_EQ(c.value2, fresh.GetParameterDouble(0x20010, Value2, 0.0));
    }
    // A parameter without a second data set gets none.
    Set(0x20011, Value, 1.0);
    EXPECT_EQ(0, document.SetParameterAttribute(0x20011, Value, kq::TypedValue(2.0), false, nullptr, -1));
    EXPECT_FALSE(document.HasParameterProperty(0x20011, Value2));
}

TEST_F(EditingTest, ARefusedValueChangesAndNotifiesNothing)
{
    AddTwoSetParameter(0x20010);
    // The stored type is unsigned char, so 0 to 255 fit. The 300 tried below must be refused, not
    // cut down to 44.
    Parameters().CreateAndSetProperty(0x20012, Value, kq::TypedValue(static_cast<unsigned char>(7)), kq::CreateOrSet,
                                      nullptr);
    document.AddListener(&grid, 6001, 0x20012);
    // A document without a port sends nothing, so only with a port does the empty write list below
    // show that a refused value is held back.
    document.SetDevicePort(DevicePort("serial.spf:COM1"));

    // Mode 1 creates nothing: a property the parameter lacks is refused.
    EXPECT_EQ(1, document.SetParameterAttribute(0x20010, Unit2, kq::TypedValue(wxString("V")), true, nullptr, -1));
    EXPECT_FALSE(document.HasParameterProperty(0x20010, Unit2));
    // A number outside the stored type's range, and a text that is no number.
    EXPECT_EQ(1, document.SetParameterAttribute(0x20012, Value, kq::TypedValue(300), true, nullptr, -1));
    EXPECT_EQ(7, document.GetParameterLong(0x20012, Value, 0));
    EXPECT_EQ(1, document.SetParameterAttribute(0x20010, Value, kq::TypedValue(wxString("fast")), true, nullptr, -1));
    EXPECT_EQ(1.0, document.GetParameterDouble(0x20010, Value, 0.0));
    // A parameter that does not exist is refused with the same result 1 as a bad value, and it is
    // not created.
    EXPECT_EQ(1, document.SetParameterAttribute(0x29999, Value, kq::TypedValue(1.0), true, nullptr, -1));

    EXPECT_TRUE(Notified().empty());
    EXPECT_TRUE(document.writes.empty());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(EditingTest, AnEditNotifiesExactlyTheChangedIds)
{
    AddTwoSetParameter(0x20010);
    AddTwoSetParameter(0x20011);
    // Selection off, so the first edit below changes both Value and Value2 of 0x20010.
    Set(DataSetSelection, Value, 0);
    ListenToAll(document, grid, {DataSetSelection, InverterDocument::KeyDataSetSelection,
                                 InverterDocument::KeyParameterTexts, 0x10001});

    document.SetParameterAttribute(0x20010, Value, kq::TypedValue(2.0), false, nullptr, -1);
    // One notification although two properties changed: listeners are told the id once per edit,
    // not once per property.
    EXPECT_EQ((Keys{0x20010}), Notified());
    EXPECT_EQ((kqx::ValueIdList{0x20010}), document.changedIds);

    document.SetParameterAttribute(DataSetSelection, Value, kq::TypedValue(1), false, nullptr, -1);
    // The leading 0x20010 is left from the first edit. The selection adds its document-wide key
    // first and its own id last; the listeners for the texts and for 0x10001 hear nothing.
    EXPECT_EQ((Keys{0x20010, InverterDocument::KeyDataSetSelection, DataSetSelection}), Notified());

    // Another property than "value" reaches no dependent values.
    document.SetParameterAttribute(0x20011, Value2, kq::TypedValue(3.0), false, nullptr, -1);
    EXPECT_EQ(0x20011u, Notified().back());
    // 0x20011 is missing here because its edit was to Value2: its listener was told, but the id
    // was not passed on for dependent values.
    EXPECT_EQ((kqx::ValueIdList{0x20010, DataSetSelection}), document.changedIds);
}

TEST_F(EditingTest, AnEditThatChangesNothingIsOnlySent)
{
    AddTwoSetParameter(0x20010);
    document.SetDevicePort(DevicePort("serial.spf:COM1"));
    // An unusual result, so that the 7 returned below can only come from the write itself:
    // SetParameterAttribute hands it back to the caller.
    document.writeResult = 7;
    ReplyRecorder item;
    // Both data sets already hold 1.0, so nothing is stored or notified. The value is still sent,
    // with the caller's handler and event id, so the answer goes to the item that asked.
    EXPECT_EQ(7, document.SetParameterAttribute(0x20010, Value, kq::TypedValue(1.0), true, &item, 6002));
    EXPECT_TRUE(Notified().empty());
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(1u, document.writes.size());
    EXPECT_EQ(0x20010u, document.writes[0].id);
    EXPECT_EQ(Value, document.writes[0].key);
    EXPECT_EQ(&item, document.writes[0].handler);
    EXPECT_EQ(6002, document.writes[0].eventId);

    // A file document sends nothing.
    document.SetDevicePort(DevicePort());
    EXPECT_EQ(0, document.SetParameterAttribute(0x20010, Value, kq::TypedValue(4.0), true, nullptr, -1));
    EXPECT_EQ(1u, document.writes.size());
}

// Every document whose values were edited asks the save question: a simulator
// document too, and an edit that changed only the mirrored second data set.
TEST_F(EditingTest, EditsOfSavedValuesMarkEveryDocumentModified)
{
    struct Case
    {
        const char* name;
        const char* port;
        uint32_t id;
        bool modified;
    };
    // The upper part of the id decides, not the port: 0x160001 has 0x16, which is class 22, and
    // counts as saved. Ids beginning with 6 (actual values) and D (control values) change without
    // marking the document.
    const Case cases[] = {
        {"file document, parameter", "", 0x20010, true},
        {"simulator, parameter", "simulator.spf:Simulator", 0x20010, true},
        {"simulator, MMI data", "simulator.spf:Simulator", 0xE0003, true},
        {"drive, class 22", "serial.spf:COM1", 0x160001, true},
        {"file document, actual value", "", 0x60010, false},
        {"file document, control value", "", 0xD0001, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeDocument fresh(drive);
        fresh.SetDevicePort(DevicePort(c.port));
        fresh.GetParameters()->CreateAndSetProperty(c.id, Value, 1.0, kq::CreateOrSet, nullptr);
        fresh.SetParameterAttribute(c.id, Value, kq::TypedValue(2.0), false, nullptr, -1);
        EXPECT_EQ(c.modified, fresh.IsModified());
    }

    // "value" already holds the edit, the second data set does not.
    Set(0x20010, Value, 2.0);
    // The selection parameter is absent in this document, so the edit is mirrored: Value stays at
    // 2.0 while Value2 goes from 1.0 to 2.0, and that alone must mark and notify.
    Set(0x20010, Value2, 1.0);
    document.AddListener(&grid, 6001, 0x20010);
    document.SetParameterAttribute(0x20010, Value, kq::TypedValue(2.0), false, nullptr, -1);
    EXPECT_EQ(2.0, document.GetParameterDouble(0x20010, Value2, 0.0));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ((Keys{0x20010}), Notified());
}

TEST_F(EditingTest, ManualControlIsConfirmedOncePerDocument)
{
    Set(0xD005D, Value, 0.0);
    Set(0xD005D, ManualOverride, false);
    document.AddListener(&grid, 6001, 0xD005D);
    {
        fake::ScopedControlWarning warning(Cancel);
        // A cancelled warning still returns 0: the user's refusal is not an error of the edit, and
        // the override simply stays off.
        EXPECT_EQ(0, document.SetParameterAttribute(0xD005D, ManualOverride, true, false, nullptr, -1));
        EXPECT_EQ(1, warning.shown);
        EXPECT_FALSE(document.IsManualOverride());
        // The control is told to show its old state again.
        EXPECT_EQ((Keys{0xD005D}), Notified());
        // Switching off never asks.
        document.SetParameterAttribute(0xD005D, ManualOverride, false, false, nullptr, -1);
        EXPECT_EQ(1, warning.shown);
    }
    // A new warning object with its own count. It lives to the end of the test, so a second
    // question after switching off and on would raise shown to 2.
    fake::ScopedControlWarning warning(WarningContinue);
    EXPECT_EQ(0, document.SetParameterAttribute(0xD005D, ManualOverride, true, false, nullptr, -1));
    EXPECT_TRUE(document.IsManualOverride());
    // The control value's "value" counts as edited with the override.
    EXPECT_TRUE(document.IsParameterPropertyModified(0xD005D, Value));
    document.SetParameterAttribute(0xD005D, ManualOverride, false, false, nullptr, -1);
    document.SetParameterAttribute(0xD005D, ManualOverride, true, false, nullptr, -1);
    // The confirmation outlasts the override: switching it off does not make the next switching on
    // ask again.
    EXPECT_EQ(1, warning.shown);
}

TEST_F(EditingTest, AnIpv4UnitGetsTheAddressLimits)
{
    Set(0x20030, Unit, "V");
    Set(0x20030, LimitLo, -10.0);
    document.SetParameterAttribute(0x20030, Unit, kq::TypedValue(wxString("ipv4")), false, nullptr, -1);
    // The old limit of -10 is replaced by the bounds of a 32-bit address, 0 to 4294967295, which
    // is 255.255.255.255. The default of -1 makes a missing limit fail instead of passing as 0.
    EXPECT_EQ(0.0, document.GetParameterDouble(0x20030, LimitLo, -1.0));
    EXPECT_EQ(4294967295.0, document.GetParameterDouble(0x20030, LimitHi, -1.0));
    EXPECT_EQ("", document.GetDisplayUnit(0x20030, Value));
}

TEST_F(EditingTest, DisplayUnitsAndTheActiveDataSet)
{
    Set(0x20001, Unit, "Hz");
    Set(0x20002, Unit, "V");
    Set(0x20002, Unit2, "mA");
    Set(0x20003, Unit, "int");
    // 0x20001 has no Unit2, so its second data set shows the first unit. 0x20002 has one and shows
    // it.
    EXPECT_EQ("Hz", document.GetDisplayUnit(0x20001, Value2));
    EXPECT_EQ("V", document.GetDisplayUnit(0x20002, Value));
    EXPECT_EQ("mA", document.GetDisplayUnit(0x20002, Value2));
    // "int" describes the kind of number and is not a unit to display, just as "ipv4" is not.
    EXPECT_EQ("", document.GetDisplayUnit(0x20003, Value));

    struct Case
    {
        int active;
        int selection;
        int expected;
    };
    // An active set of 1 or 2 reported in 0x700C2 wins, even with the selection off: 2/0 gives 2
    // and 1/2 gives 1. With 0 or -1 the selection decides if it is 1 or 2; a selection of 3 names
    // no fixed set and gives 0.
    const Case cases[] = {{2, 0, 2}, {0, 1, 1}, {0, 2, 2}, {0, 3, 0}, {-1, 2, 2}, {1, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.active << "/" << c.selection);
        Set(0x700C2, Value, c.active);
        Set(DataSetSelection, Value, c.selection);
        EXPECT_EQ(c.expected, document.GetActiveDataSet());
        EXPECT_EQ(c.selection != 0, document.IsDataSetSelectionOn());
    }
}

TEST_F(EditingTest, TheTextParameterIsSplitIntoItsCharacterParameters)
{
    struct Case
    {
        const char* text;
        const char* stored;  // the text afterwards
        const char* codes;   // the 20 positions
    };
    // The 25 letters are stored whole, but only the first 20 get a position. The tab and the tilde
    // become question marks in the stored text as well, while the closing brace is kept.
    const Case cases[] = {
        {"AB", "AB", "AB"},
        {"Pump 3", "Pump 3", "Pump 3"},
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
        {"a\tb}~", "a?b}?", "a?b}?"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        FakeDocument fresh(drive);
        auto& parameters = *fresh.GetParameters();
        parameters.CreateAndSetProperty(TextParameter, Value, kq::TypedValue(wxString(c.text)), kq::CreateOrSet,
                                        nullptr);
        // Every position starts as 32, a space, so the split has to write a zero into each unused
        // one; a position left alone would show up as a trailing space.
        for (uint32_t id = 0x20046; id <= 0x2004F; ++id)
            parameters.CreateAndSetProperty(id, Value, 32, kq::CreateOrSet, nullptr);
        for (uint32_t id = 0x20090; id <= 0x20099; ++id)
            parameters.CreateAndSetProperty(id, Value, 32, kq::CreateOrSet, nullptr);
        fresh.SplitTextParameter(false, nullptr, -1);
        EXPECT_EQ(c.stored, fresh.GetParameterString(TextParameter, Value, "?"));
        wxString codes;
        for (int j = 0; j < 20; ++j)
        {
            // The 20 positions lie in two separate id ranges. Position 9 is 0x2004F, and position
            // 10 is 0x20086 + 10 = 0x20090, up to 0x20099 for position 19.
            const uint32_t id = j < 10 ? 0x20046 + j : 0x20086 + j;
            const int32_t code = fresh.GetParameterLong(id, Value, -1);
            EXPECT_EQ("long", parameters.GetProperties(id).GetTypeName(Value));
            if (code != 0)
                codes += wxUniChar(code);
            // Checked after the character was added, so a zero is accepted only once the text has
            // ended. For "AB", position 1 sees a length of 2 and needs a code; position 2 needs a
            // zero.
            EXPECT_EQ(code == 0, static_cast<size_t>(j) >= codes.length()) << j;
        }
        EXPECT_EQ(c.codes, codes);
    }
}

TEST_F(EditingTest, EditingTheTextParameterWritesItsCharacters)
{
    Set(TextParameter, Value, wxString());
    for (int j = 0; j < 20; ++j)
        Set(j < 10 ? 0x20046 + j : 0x20086 + j, Value, 0);
    document.SetDevicePort(DevicePort("serial.spf:COM1"));
    document.SetParameterAttribute(TextParameter, Value, kq::TypedValue(wxString("Hi")), true, nullptr, -1);
    // Every character is sent, then the text itself.
    ASSERT_EQ(21u, document.writes.size());
    // The 18 unused positions are sent too, although their zeros did not change, so the drive
    // cannot keep the tail of a longer text. The text goes last, after all its characters.
    EXPECT_EQ(0x20046u, document.writes[0].id);
    EXPECT_EQ(0x20099u, document.writes[19].id);
    EXPECT_EQ(TextParameter, document.writes[20].id);
    EXPECT_EQ('H', document.GetParameterLong(0x20046, Value, 0));
    EXPECT_EQ('i', document.GetParameterLong(0x20047, Value, 0));
    // The modified marks sit on the characters that changed; the text follows from them and
    // carries none of its own after the edit.
    EXPECT_FALSE(document.IsParameterPropertyModified(TextParameter, Value));
    EXPECT_TRUE(document.IsParameterPropertyModified(0x20046, Value));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(EditingTest, TheCharacterParametersAreJoinedUpToTheFirstZero)
{
    // Without a text parameter the join does nothing; it must not create one.
    document.JoinTextParameter();
    EXPECT_FALSE(document.HasParameter(TextParameter));

    Set(TextParameter, Value, wxString("old"));
    document.AddListener(&grid, 6001, TextParameter);
    // The zero in 0x20048 ends the text, so 65 and 66 give "AB" and the 67 in 0x20049 is not read.
    const int codes[] = {65, 66, 0, 67};
    for (int j = 0; j < 4; ++j)
        Set(0x20046 + j, Value, codes[j]);
    document.JoinTextParameter();
    EXPECT_EQ("AB", document.GetParameterString(TextParameter, Value, "?"));
    EXPECT_FALSE(document.IsParameterPropertyModified(TextParameter, Value));
    EXPECT_EQ((Keys{TextParameter}), Notified());

    // A modified character keeps the text modified; one after the end does not count.
    Parameters().MarkPropertyModified(0x20049, Value);
    document.JoinTextParameter();
    EXPECT_FALSE(document.IsParameterPropertyModified(TextParameter, Value));
    // Set directly and not through the fixture's Set, which would clear the modified mark that the
    // join has to pick up from this character.
    Parameters().SetProperty(0x20047, Value, int('C'), kq::CreateOrSet, nullptr);
    document.JoinTextParameter();
    EXPECT_EQ("AC", document.GetParameterString(TextParameter, Value, "?"));
    EXPECT_TRUE(document.IsParameterPropertyModified(TextParameter, Value));
}

TEST_F(EditingTest, CompareValuesComeFromTheOtherSetsParameters)
{
    Set(0x20001, Value, 1.0);
    Set(0x20002, Value, 2.0);
    // An actual value present in both sets of parameters, to show further down that it gets no
    // compare value.
    Set(0x60001, Value, 3.0);
    document.AddListener(&grid, 6001, InverterDocument::KeyDataSetSelection);
    InverterParameterObjectVector other;
    other.CreateAndSetProperty(0x20001, Value, 10.0, kq::CreateOrSet, nullptr);
    other.CreateAndSetProperty(0x20001, Value2, 11.0, kq::CreateOrSet, nullptr);
    other.CreateAndSetProperty(0x20002, Value, 20.0, kq::CreateOrSet, nullptr);
    other.CreateAndSetProperty(0x60001, Value, 30.0, kq::CreateOrSet, nullptr);

    EXPECT_FALSE(document.HasCompareValues());
    document.SetCompareValues(other);
    EXPECT_TRUE(document.HasCompareValues());
    EXPECT_EQ(10.0, document.GetParameterDouble(0x20001, CompareValue, 0.0));
    EXPECT_EQ(11.0, document.GetParameterDouble(0x20001, CompareValue2, 0.0));
    EXPECT_EQ(20.0, document.GetParameterDouble(0x20002, CompareValue, 0.0));
    // A missing "value_2" compares as the empty value.
    EXPECT_TRUE(document.HasParameterProperty(0x20002, CompareValue2));
    // The default of 1.0 would come back if the property were missing; an empty value shows that
    // it exists and holds nothing.
    EXPECT_EQ(kq::TvNull, document.GetParameterValue(0x20002, CompareValue2, 1.0).GetType());
    EXPECT_FALSE(document.HasParameterProperty(0x60001, CompareValue));
    // One notification for the whole set of compare values, through the document-wide key.
    // Clearing them sends a second one, which the count at the end includes.
    EXPECT_EQ((Keys{InverterDocument::KeyDataSetSelection}), Notified());

    document.ClearCompareValues();
    EXPECT_FALSE(document.HasCompareValues());
    EXPECT_FALSE(document.HasParameterProperty(0x20001, CompareValue2));
    EXPECT_EQ(2u, grid.Count());
}

TEST_F(EditingTest, AnAnalogInputsTypeSetsUnitsLimitsAndScale)
{
    Set(0x20019, Value, 2.0);
    Set(0xD0001, Value, 5.0);
    Set(0xD0001, ManualOverride, true);
    kqx::ModifiedOrCreatedCollector collector;
    {
        fake::ScopedControlWarning warning(WarningContinue);
        // 0xD0002 does not exist in this document, and asking for its override must not create it:
        // the last check of this test relies on that.
        document.SetParameterAttribute(0xD0002, ManualOverride, true, false, nullptr, -1);
    }
    // The port comes after the preparation, so the single write expected below can only come from
    // applying the input type.
    document.SetDevicePort(DevicePort("serial.spf:COM1"));

    // 0x20005 is not the type parameter of an analog input, so the call reports false and leaves
    // everything as it is.
    EXPECT_FALSE(document.ApplyAnalogInputType(0x20005, &collector));
    EXPECT_TRUE(document.ApplyAnalogInputType(0x20019, &collector));
    EXPECT_EQ("mA", document.GetParameterString(0xD0001, Unit, ""));
    EXPECT_EQ(20.0, document.GetParameterDouble(0xD0001, LimitHi, 0.0));
    EXPECT_EQ(1, document.GetParameterLong(0xD0001, Prec, 0));
    // The 5.0 set under the old type is reset to zero, since it would mean something else in the
    // new unit and range.
    EXPECT_EQ(0.0, document.GetParameterDouble(0xD0001, Value, -1.0));
    EXPECT_EQ(2, document.GetParameterLong(0xD0001, AnalogInputType, 0));
    // The override confirmed before is switched off, and sent.
    EXPECT_FALSE(document.GetParameterBool(0xD0001, ManualOverride, true));
    // Only the override goes to the drive. Unit, limits, precision and the reset value change in
    // the document alone.
    ASSERT_EQ(1u, document.writes.size());
    EXPECT_EQ(ManualOverride, document.writes[0].key);
    // The actual value is made when missing.
    EXPECT_EQ("mA", document.GetParameterString(0x90001, Unit, ""));
    EXPECT_EQ(2.0, document.GetParameterDouble(0x90001, PhysSlop, 0.0));
    EXPECT_EQ((kqx::ValueIdList{0x90001, 0xD0001}), collector.GetIds());
    // The same type again changes nothing.
    EXPECT_FALSE(document.ApplyAnalogInputType(0x20019, &collector));

    // Input 2 has no control value; any other type is a voltage input.
    Set(0x20022, Value, 7.0);
    // The collector is optional. Type 7 is not a current input, so 0x90002 gets volts, two
    // decimals and a slope of 1.0, where type 2 gave input 1 a slope of 2.0.
    EXPECT_TRUE(document.ApplyAnalogInputType(0x20022, nullptr));
    EXPECT_EQ("V", document.GetParameterString(0x90002, Unit, ""));
    EXPECT_EQ(2, document.GetParameterLong(0x90002, Prec, 0));
    EXPECT_EQ(1.0, document.GetParameterDouble(0x90002, PhysSlop, 0.0));
    EXPECT_FALSE(document.HasParameter(0xD0002));
}

TEST(EditingDerivedValues, AnIoAssignmentNotifiesWhatItsDerivedValuesTouched)
{
    fake::Drive drive;
    // The document takes ownership of the parameters and calls their UpdateDerivedValues when an
    // I/O assignment changes.
    FakeDocument document(drive, nullptr, std::make_unique<DerivingParameters>());
    ReplyRecorder grid;
    ListenToAll(document, grid, {0x20005, 0x20006, 0x60010});
    document.GetParameters()->CreateAndSetProperty(0x20005, Value, 4, kq::CreateOrSet, nullptr);

    // This id is not one that starts the update of derived values, so 0x60010 is not even created
    // yet.
    document.OnIoAssignmentChanged(0x20006);
    EXPECT_EQ(0u, grid.Count());
    document.OnIoAssignmentChanged(0x20005);
    // Only the derived id is notified; 0x20005 itself, though listened to, was not changed by the
    // call.
    EXPECT_EQ((Keys{0x60010}), NotifiedKeys(grid));
    EXPECT_EQ(4, document.GetParameterLong(0x60010, Value, 0));
    // Nothing changed the second time.
    document.OnIoAssignmentChanged(0x20029);
    EXPECT_EQ(1u, grid.Count());
}

TEST_F(EditingTest, TheDrivesLanguageAndGroupNamesRenewTheTexts)
{
    Set(0x20101, DefName, wxString("de"));
    Set(0x20200, Group, 31);
    Set(0x20200, Label, wxString("Motor"));
    AddTwoSetParameter(0x20010);
    ListenToAll(document, grid, {InverterDocument::KeyParameterTexts, 0x20101, 0x20200});
    // The document hands out its templates by their base type; the cast reaches the reload counter
    // of the fake ones.
    auto& templates = static_cast<fake::FakeTemplates&>(*document.GetTemplates());

    document.SetParameterAttribute(0x20101, DefName, kq::TypedValue(wxString("en")), false, nullptr, -1);
    EXPECT_EQ("en", Parameters().GetDriveLanguage());
    // A new language reloads the templates exactly once, since their texts depend on it.
    EXPECT_EQ(1, templates.reloads);
    // Every parameter listener, the texts key, then the id itself.
    EXPECT_EQ((Keys{0x20010, 0x20101, 0x20200, InverterDocument::KeyParameterTexts, 0x20101}), Notified());

    document.SetParameterAttribute(0x20200, Label, kq::TypedValue(wxString("Pump")), false, nullptr, -1);
    // Entries 0 to 4 come from the language edit. The texts key follows at once as entry 5, so a
    // new label does not notify each parameter listener as a new language does.
    EXPECT_EQ(InverterDocument::KeyParameterTexts, Notified()[5]);
    EXPECT_EQ(0x20200u, Notified()[6]);
    // The label's modified mark is cleared at once.
    EXPECT_FALSE(document.IsParameterPropertyModified(0x20200, Label));
}
