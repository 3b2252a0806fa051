// The first-family document's reactions to changed values: the fixed rules
// (setpoint limits, display scales, analog input calibration, the name text,
// the preset speed) and the formulas that parameters carry, with the spline
// tables they look values up in.
#include <gtest/gtest.h>

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/formulas/rpncalc.h"
#include "core/documenttestsupport.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/spfanswerrecord.h"
#include "movrix/spfrecords.h"
#include "movrixdocumenttestsupport.h"
#include "support/fakespflibrary.h"
#include "support/testsupport.h"

#include <cmath>
#include <limits>

namespace
{
using namespace kqx::ParamKey;

// NaN marks a property that must not exist. It compares equal to nothing, itself included, so it
// is detected with std::isnan, and as the fallback of a read it makes EXPECT_NEAR fail when an
// expected property is missing.
const double Absent = std::numeric_limits<double>::quiet_NaN();

// Records the writes to the drive instead of sending them.
class RulesDocument : public mxtest::TestMovrixDocument
{
public:
    using TestMovrixDocument::TestMovrixDocument;

    // Returns 0, as for an accepted write, and keeps the id and key but not the value; a test
    // reads the value from the document's parameter set instead.
    int32_t WriteParameterValue(uint32_t id, const wxString& key, wxEvtHandler*, int32_t) override
    {
        writes.emplace_back(id, key);
        return 0;
    }

    std::vector<std::pair<uint32_t, wxString>> writes;
};

struct Property
{
    uint32_t id;
    const wchar_t* key;
    double value; // Absent: the property must not exist
};

// Loads parameter values, triggers a rule by calling OnParameterChanged or compiling the formulas,
// and compares the resulting properties. Read stores into the parameter set directly, so a test
// can put all its values in place before it reports one change.
class MovrixDocumentRulesTest : public testing::Test
{
protected:
    // Stores the property as a value read from the drive (not modified).
    void Read(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        InverterParameterObjectVector& set = *doc.GetParameters();
        set.Create(id, nullptr);
        set.SetProperty(id, key, value, kq::CreateOrSet, nullptr);
        // The mark has to go, because rules treat a modified value as an edit the drive has not
        // taken yet and leave limits and scales alone.
        set.ClearModified(id);
    }
    void Read(const std::vector<Property>& properties)
    {
        for (const Property& property : properties)
            Read(property.id, property.key, kq::TypedValue(property.value));
    }
    void ExpectProperties(const std::vector<Property>& expected)
    {
        for (const Property& property : expected)
        {
            SCOPED_TRACE(testing::Message() << std::hex << property.id << " " << wxString(property.key));
            if (std::isnan(property.value))
                EXPECT_FALSE(doc.HasParameterProperty(property.id, property.key));
            else
                EXPECT_NEAR(property.value, doc.GetParameterDouble(property.id, property.key, Absent), 1e-9);
        }
    }
    void Formula(uint32_t id, const wxString& text, double value)
    {
        Read(id, Value, kq::TypedValue(value));
        Read(id, kqx::ParamKey::Formula, kq::TypedValue(text));
    }
    // The document connected, with the drive's feature byte taken over.
    void ConnectWithFeature(uint8_t feature)
    {
        // The table is filled before the link connects, because connecting and the connect
        // information that follows pass the byte on to the document.
        drive.tables[179] = {feature};
        doc.Bind("serial.spf:COM3", 5);
        ASSERT_EQ(0, static_cast<MovrixComThread*>(doc.GetComThread())->GetLink().Connect());
        doc.DeliverConnectInfo(0);
        ASSERT_EQ(feature, doc.GetFeatureByte());
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    // Stands before doc because the thread factory reaches it through this: members are destroyed
    // in reverse order, so the drive outlives the document.
    kqtest::FakeSpfDrive drive;
    RulesDocument doc{[this] { return new MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(drive)); }};
    fake::ReplyRecorder listener;
};
}

TEST_F(MovrixDocumentRulesTest, FixedRulesFollowTheDrivesValues)
{
    // 1.5 times power over angular speed: 1500 * 6.28 / 60 is 157, and 6000 / 157 is about 38.22.
    // The rule's 6.28 has to be used here as well; an exact 2 pi would give about 38.20, far
    // outside the tolerance of 1e-9.
    const double torque = 1.5 * 4000 / (1500 * 6.28 / 60);
    struct Case
    {
        const char* name;
        std::vector<Property> given;
        uint32_t changed;
        bool edited; // the changed value is an edit not yet written
        std::vector<Property> expected;
    };
    // Calibration voltages are stored in tenths: 20 and 100 mean 2 V and 10 V. Mapping them to 0
    // and 50 gives the slope 50 / (10 - 2) = 6.25 and the intercept 0 - 2 * 6.25 = -12.5. Equal
    // voltages of 5 V would divide by zero; slope 1 is used instead and the line runs through the
    // upper point, 50 - 5 = 45. The current scale is twice the motor power, 8000 for 4000, and a
    // maximum frequency of 60 turns a setpoint of -70 into -60.
    const Case cases[] = {
        {"maximum frequency 0 counts as 50 and clamps the setpoint",
         {{0xD005D, Value, 70}, {0x60049, Value, 0}, {0x20001, Value, 0}},
         0x20001,
         false,
         {{0xD005D, LimitLo, -50}, {0xD005D, LimitHi, 50}, {0xD005D, Value, 50}, {0x60049, ScaleLo, -50},
          {0x60049, ScaleHi, 50}}},
        {"a negative setpoint is clamped to the lower limit",
         {{0xD005D, Value, -70}, {0x20001, Value, 60}},
         0x20001,
         false,
         {{0xD005D, LimitLo, -60}, {0xD005D, Value, -60}}},
        {"without a PC setpoint the controller setpoint takes the limits",
         {{0xD005B, Value, 10}, {0x20001, Value, 40}},
         0x20001,
         false,
         {{0xD005B, LimitHi, 40}, {0xD005B, Value, 10}}},
        {"an unwritten edit of the maximum frequency changes no limits",
         {{0xD005D, Value, 70}, {0xD005D, LimitHi, 80}, {0x60049, Value, 0}, {0x20001, Value, 0}},
         0x20001,
         true,
         {{0xD005D, LimitHi, 80}, {0xD005D, Value, 70}, {0x60049, ScaleHi, Absent}}},
        {"minimum frequency", {{0xD005D, Value, 0}, {0x20000, Value, 5}}, 0x20000, false,
         {{0xD005D, MinValueNeg, -5}, {0xD005D, MinValuePos, 5}}},
        {"motor power 0 gives the current scales 10",
         {{0x60061, Value, 0}, {0x60064, Value, 0}, {0x60065, Value, 0}, {0x20147, Value, 0}},
         0x20147,
         false,
         {{0x60061, ScaleLo, -10}, {0x60061, ScaleHi, 10}, {0x60064, ScaleLo, -10}, {0x60064, ScaleHi, 10},
          {0x60065, ScaleLo, -50}, {0x60065, ScaleHi, 50}}},
        {"motor power and speed give the current and torque scales",
         {{0x60061, Value, 0}, {0x60065, Value, 0}, {0x20149, Value, 1500}, {0x20147, Value, 4000}},
         0x20147,
         false,
         {{0x60061, ScaleHi, 8000}, {0x60065, ScaleLo, -torque}, {0x60065, ScaleHi, torque}}},
        {"motor speed 0 gives the torque scale 50",
         {{0x60065, Value, 0}, {0x20147, Value, 4000}, {0x20149, Value, 0}},
         0x20149,
         false,
         {{0x60065, ScaleLo, -50}, {0x60065, ScaleHi, 50}}},
        {"an unwritten edit of the motor speed changes no scale",
         {{0x60065, Value, 0}, {0x20149, Value, 0}},
         0x20149,
         true,
         {{0x60065, ScaleHi, Absent}}},
        {"0x20146 = 4 gives the scales 0 to 6",
         {{0x6004B, Value, 0}, {0x60062, Value, 0}, {0x20146, Value, 4}},
         0x20146,
         false,
         {{0x6004B, ScaleLo, 0}, {0x6004B, ScaleHi, 6}, {0x60062, ScaleLo, 0}, {0x60062, ScaleHi, 6}}},
        {"0x20144 gives 0x6004A the scale 0 to 500", {{0x6004A, Value, 0}, {0x20144, Value, 3}}, 0x20144, false,
         {{0x6004A, ScaleLo, 0}, {0x6004A, ScaleHi, 500}}},
        {"calibration 0 to 10 V as 0 to 50",
         {{0x90001, Value, 0}, {0x2001A, Value, 0}, {0x2001B, Value, 100}, {0x20068, Value, 0}, {0x20069, Value, 50}},
         0x20069,
         false,
         {{0x90005, PhysSlop, 5}, {0x90005, PhysYIntercept, 0}, {0x90005, Prec, 1}, {0x90005, LimitLo, 0},
          {0x90005, ScaleLo, -50}, {0x90005, ScaleHi, 50}, {0x90001, ScaleLo, -10}, {0x90001, ScaleHi, 10}}},
        {"calibration 2 to 10 V raises the lower scale to 0",
         {{0x2001A, Value, 20}, {0x2001B, Value, 100}, {0x20068, Value, 0}, {0x20069, Value, 50}},
         0x2001A,
         false,
         {{0x90005, PhysSlop, 6.25}, {0x90005, PhysYIntercept, -12.5}, {0x90005, LimitLo, 2}, {0x90005, ScaleLo, 0},
          {0x90005, ScaleHi, 50}}},
        {"equal calibration voltages give slope 1",
         {{0x2001A, Value, 50}, {0x2001B, Value, 50}, {0x20068, Value, 0}, {0x20069, Value, 50}},
         0x2001B,
         false,
         {{0x90005, PhysSlop, 1}, {0x90005, PhysYIntercept, 45}}},
        {"a full scale of 0 has no decimals",
         {{0x2001A, Value, 0}, {0x2001B, Value, 100}, {0x20068, Value, 100}, {0x20069, Value, 0}},
         0x20069,
         false,
         {{0x90005, PhysSlop, -10}, {0x90005, Prec, 0}}},
        {"a current input has the raw scale 0 to 20 mA",
         {{0x90001, Value, 0}, {0x20019, Value, 2}},
         0x20019,
         false,
         {{0x90001, ScaleLo, 0}, {0x90001, ScaleHi, 20}}},
        {"the raw scale keeps following the signal type when a calibration value changes",
         {{0x90001, Value, 0}, {0x20019, Value, 2}, {0x2001A, Value, 0}},
         0x2001A,
         false,
         {{0x90001, ScaleLo, 0}, {0x90001, ScaleHi, 20}}},
        {"analog input 2",
         {{0x2006A, Value, 0}, {0x20023, Value, 0}, {0x20024, Value, 100}, {0x2006B, Value, 0}, {0x2006C, Value, 20}},
         0x2006C,
         false,
         {{0x90006, PhysSlop, 2}, {0x90006, ScaleHi, 20}, {0x90005, PhysSlop, Absent}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One document serves all cases, so leftovers must go: a scale from an earlier case would
        // break an expected Absent.
        doc.GetParameters()->DeleteAll();
        Read(c.given);
        if (c.edited)
            doc.GetParameters()->MarkPropertyModified(c.changed, Value);
        doc.OnParameterChanged(c.changed);
        ExpectProperties(c.expected);
    }
}

TEST_F(MovrixDocumentRulesTest, TheSecondAnalogInputNeedsItsFeature)
{
    // Feature bytes 0, 3 and 4 allow the scaling of 0x90006, while 1, 2 and 8 leave it without a
    // slope.
    const std::pair<uint8_t, bool> cases[] = {{0, true}, {3, true}, {4, true}, {1, false}, {2, false}, {8, false}};
    for (const auto& [feature, scaled] : cases)
    {
        SCOPED_TRACE(int(feature));
        ConnectWithFeature(feature);
        // Without this, feature 1 would still find the slope that feature 4 left behind.
        doc.GetParameters()->DeleteAll();
        Read({{0x20023, Value, 0}, {0x20024, Value, 100}, {0x2006B, Value, 0}, {0x2006C, Value, 20}});
        doc.OnParameterChanged(0x2006C);
        EXPECT_EQ(scaled, doc.HasParameterProperty(0x90006, PhysSlop));
        doc.DeleteComThread(1, 0);
    }
}

TEST_F(MovrixDocumentRulesTest, TheDataSetSelectionReadsTheActiveDataSetFromFirmware3_90)
{
    struct Case
    {
        int selection;
        uint32_t version;
        bool read;
    };
    // The low word holds the minor version: 0x5A is 90, so 0x3005A is 3.90 and reads, while
    // 0x30059 is 3.89 and does not. Selection 0 asks for nothing even with the newer 0x3005C, and
    // 0xFFFFFFFF counts as new enough.
    const Case cases[] = {
        {1, 0x3005A, true}, {2, 0xFFFFFFFF, true}, {1, 0x30059, false}, {0, 0x3005C, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.selection << " " << std::hex << c.version);
        doc.Bind("serial.spf:COM3", 10);
        doc.SetDeviceVersion(c.version);
        Read(0x2008A, Value, kq::TypedValue(c.selection));
        doc.OnParameterChanged(0x2008A);
        auto* thread = static_cast<MovrixComThread*>(doc.GetComThread());
        EXPECT_EQ(c.read, thread->ProcessNext());
        EXPECT_FALSE(thread->ProcessNext());
        doc.DeleteComThread(1, 0);
    }
}

TEST_F(MovrixDocumentRulesTest, AnalogScalingTakesTheActiveDataSet)
{
    // The literal is split after \x1f because a hex escape takes in all hex digits that follow;
    // written together, \x1f1 would be read as one escape. The table turns Value 0 into V for data
    // set 1 and Value2 1 into % for data set 2.
    Read(0x20067, ValueTable, kq::TypedValue(wxString("0:V\x1f" "1:%")));
    Read(0x20067, Value2, kq::TypedValue(1));
    Read(0x20067, Value, kq::TypedValue(0));
    // Value belongs to data set 1 and Value2 to data set 2: 0 to 10 V as 0 to 50 gives slope 5, 0
    // to 5 V as 0 to 100 gives slope 20.
    Read({{0x2001A, Value, 0}, {0x2001B, Value, 100}, {0x20068, Value, 0}, {0x20069, Value, 50},
          {0x2001A, Value2, 0}, {0x2001B, Value2, 50}, {0x20068, Value2, 0}, {0x20069, Value2, 100}});
    kqx::ModifiedOrCreatedCollector changed;
    EXPECT_FALSE(doc.ApplyAnalogScaling(0x90001, &changed));
    EXPECT_TRUE(changed.GetIds().empty());

    struct Case
    {
        int dataSet;
        const char* unit;
        double slope;
    };
    for (const Case& c : {Case{1, "V", 5}, Case{2, "%", 20}})
    {
        SCOPED_TRACE(c.dataSet);
        Read(0x700C2, Value, kq::TypedValue(c.dataSet));
        EXPECT_TRUE(doc.ApplyAnalogScaling(0x90005, &changed));
        EXPECT_EQ(c.unit, doc.GetParameterString(0x90005, Unit, "?"));
        EXPECT_DOUBLE_EQ(c.slope, doc.GetParameterDouble(0x90005, PhysSlop, 0));
        for (uint32_t y : {0x20068u, 0x20069u})
        {
            EXPECT_EQ("V", doc.GetParameterString(y, Unit, "?"));
            EXPECT_EQ("%", doc.GetParameterString(y, Unit2, "?"));
        }
    }
    EXPECT_TRUE(kqx::IdListContains(&changed.GetIds(), 0x90005));
}

TEST_F(MovrixDocumentRulesTest, ANameCharacterRebuildsTheNameText)
{
    Read(0x110401, Value, kq::TypedValue(wxString("old")));
    // The text is put together from one character code per parameter. The result has neither the 0
    // at 0x20048 nor the x at 0x20090 in it, and nothing of the old text is left.
    Read({{0x20046, Value, 'P'}, {0x20047, Value, 'u'}, {0x20048, Value, 0}, {0x20090, Value, 'x'}});
    doc.OnParameterChanged(0x20047);
    EXPECT_EQ("Pu", doc.GetParameterString(0x110401, Value, wxString()));
}

TEST_F(MovrixDocumentRulesTest, APresetSpeedEditWritesTheSpeedButAReadDoesNot)
{
    doc.Bind("serial.spf:COM3", 10);
    Read(0x2016F, Value, kq::TypedValue(0.0));
    Read(0x20170, Value, kq::TypedValue(0.0));

    // The same value read from the drive changes nothing.
    SpfParameterRecord record{};
    record.header.word = 0x170;
    record.value = 2;
    MovrixValueWxEvent answer;
    answer.GetAnswer().id = 0x20170;
    answer.GetAnswer().result = 0;
    answer.GetAnswer().Store(record);
    doc.Deliver(answer);
    ASSERT_EQ(2, doc.GetParameterLong(0x20170, Value, 0));
    // An answer from the drive must not trigger the preset: the speed was loaded as 0 and stays
    // so, although an edit to preset 2 sets 200.
    EXPECT_EQ(0.0, doc.GetParameterDouble(0x2016F, Value, -1));
    EXPECT_TRUE(doc.writes.empty());

    struct Case
    {
        int preset;
        double speed;
    };
    // The rounds build on each other: preset 1 sets 100, preset 2 sets 200, and preset 3 sets no
    // speed, so the 200 of the round before remains.
    for (const Case& c : {Case{1, 100}, Case{2, 200}, Case{3, 200}})
    {
        SCOPED_TRACE(c.preset);
        doc.writes.clear();
        doc.SetParameterAttribute(0x20170, Value, kq::TypedValue(c.preset), false, nullptr, -1);
        EXPECT_EQ(c.speed, doc.GetParameterDouble(0x2016F, Value, -1));
        const bool written = c.preset != 3;
        // For presets 1 and 2 there is exactly one write, the speed's: this call sends nothing for
        // 0x20170 itself.
        EXPECT_EQ(written, doc.writes.size() == 1 && doc.writes[0].first == 0x2016F);
        EXPECT_EQ(written, doc.IsParameterPropertyModified(0x2016F, Value));
        // No drive answers the recorded write, so the edit's mark is cleared here; round 3 would
        // otherwise find it still set.
        doc.GetParameters()->ClearModified(0x2016F);
    }
}

TEST_F(MovrixDocumentRulesTest, FormulasNameTheirOwnParameterAndRunWhenAVariableChanges)
{
    // ## stands for the parameter that carries the formula, here 0x20150. The run at compile time
    // puts 3 * 2 = 6 into 0x20151; once the value is 5, the next run gives 10.
    Formula(0x20150, "pushvar ##|push 2|*|popvar #20151", 3);
    Read(0x20151, Value, kq::TypedValue(0.0));
    doc.CompileFormulas();
    ASSERT_EQ(1u, doc.GetFormulaTable().size());
    EXPECT_EQ(0x20150u, doc.GetFormulaTable()[0].first);
    EXPECT_TRUE(doc.GetParameterBool(0x20150, HasDependent, false));
    EXPECT_FALSE(doc.HasParameterProperty(0x20151, HasDependent));
    EXPECT_EQ(6.0, doc.GetParameterDouble(0x20151, Value, 0)) << "run once while compiled";

    doc.AddListener(&listener, 1, 0x20151);
    Read(0x20150, Value, kq::TypedValue(5.0));
    doc.GetParameters()->MarkPropertyModified(0x20151, Value);
    doc.OnParameterChanged(0x20150);
    EXPECT_EQ(10.0, doc.GetParameterDouble(0x20151, Value, 0));
    EXPECT_FALSE(doc.GetParameters()->IsAnyPropertyModified(0x20151));
    EXPECT_EQ(std::vector<uint32_t>{0x20151}, fake::NotifiedKeys(listener));
}

TEST_F(MovrixDocumentRulesTest, FormulasAskForTheirActualValuesOnly)
{
    Read({{0x60049, Value, 1}, {0x20001, Value, 2}});
    Formula(0x20152, "pushvar 0x60049|pushvar 0x20001:value|+|popvar ##", 0);
    Formula(0x20153, "pushvar 0x20001|popvar ##", 0);
    Formula(0x20154, "pushvar 0x20001|nonsense 4|popvar ##", 0);
    // The table gets an entry per variable read: two for 0x20152, one for 0x20153 and none for
    // 0x20154, whose word "nonsense" does not compile.
    doc.CompileFormulas();
    // RequestIds lists ids in decimal, 0x60049 being 393289. The same formula reads 0x20001, which
    // is not listed, and 0x20153, which reads nothing else, gets no list at all.
    EXPECT_EQ("393289", doc.GetParameterString(0x20152, RequestIds, wxString()));
    EXPECT_FALSE(doc.HasParameterProperty(0x20153, RequestIds));
    EXPECT_EQ(3.0, doc.GetParameterDouble(0x20152, Value, 0));
    EXPECT_TRUE(doc.GetParameterBool(0x60049, HasDependent, false));
    // The formula that does not compile is dropped: it never runs.
    EXPECT_EQ(3u, doc.GetFormulaTable().size());
    EXPECT_EQ(0.0, doc.GetParameterDouble(0x20154, Value, -1));
}

TEST_F(MovrixDocumentRulesTest, AProgramIsListedForEachVariableAndOwnedOnce)
{
    // Register 1 counts the runs.
    Read({{0x20000, Value, 1}, {0x20001, Value, 2}, {0x20144, Value, 3}});
    // The sum of the three variables is dropped by pop; then register 1 is raised by 1 and copied
    // into the parameter. The count reaches 3 because registers keep their contents between the
    // runs of one program.
    Formula(0x20155,
            "pushvar 0x20000|pushvar 0x20001|+|pushvar 0x20144|+|pop|pushreg 1|push 1|+|popreg 1|pushreg 1|popvar ##",
            0);
    doc.CompileFormulas();
    ASSERT_EQ(3u, doc.GetFormulaTable().size());
    EXPECT_EQ(3.0, doc.GetParameterDouble(0x20155, Value, 0)) << "run once for each variable";
    // A weak pointer, so that the test does not itself keep the program alive and can see when the
    // table has let it go.
    std::weak_ptr<RPNCalc> program = doc.GetFormulaTable()[0].second;
    for (const auto& entry : doc.GetFormulaTable())
        EXPECT_EQ(program.lock(), entry.second);

    // Compiling again replaces the table instead of adding to it: the size stays 3 and the former
    // program is destroyed.
    doc.CompileFormulas();
    EXPECT_TRUE(program.expired());
    EXPECT_EQ(3u, doc.GetFormulaTable().size());
    program = doc.GetFormulaTable()[0].second;
    doc.ClearFormulaTable();
    EXPECT_TRUE(program.expired());
    EXPECT_TRUE(doc.GetFormulaTable().empty());
}

TEST_F(MovrixDocumentRulesTest, SplineParametersFillTheSplineTables)
{
    Read(0x20160, SplineIndex, kq::TypedValue(3u));
    // Points are x;y pairs parted by |, here (0, 0) and (10.5, 100).
    Read(0x20160, SplineDataPoints, kq::TypedValue(wxString("0;0|10.5;100")));
    Read(0x120000, SplineIndex, kq::TypedValue(4u));
    Read(0x120000, SplineDataPoints, kq::TypedValue(wxString("0;0|1;1")));
    Read(0x20161, SplineIndex, kq::TypedValue(10u));
    Read(0x20161, SplineDataPoints, kq::TypedValue(wxString("0;0|1;1")));
    Formula(0x20162, "pushvar ##|spline 3|popvar 0x20163", 0);
    Read(0x20163, Value, kq::TypedValue(0.0));
    doc.CompileFormulas();
    EXPECT_NEAR(100.0, doc.GetSplineTables().Evaluate(3, 10.5, -1), 1e-9);
    EXPECT_EQ(-1.0, doc.GetSplineTables().Evaluate(4, 0.5, -1)) << "the lookup table is no spline table";

    // The formula looks up its own value in table 3 and puts the result in 0x20163: 10.5 gives
    // 100, the second point of the curve.
    Read(0x20162, Value, kq::TypedValue(10.5));
    doc.OnParameterChanged(0x20162);
    EXPECT_NEAR(100.0, doc.GetParameterDouble(0x20163, Value, 0), 1e-9);

    // A text that does not read keeps the table.
    Read(0x20160, SplineDataPoints, kq::TypedValue(wxString("0;0|5;x")));
    doc.CompileFormulas();
    EXPECT_NEAR(100.0, doc.GetSplineTables().Evaluate(3, 10.5, -1), 1e-9);
}

TEST_F(MovrixDocumentRulesTest, AFormulaThatReachesItsOwnVariableRunsOnce)
{
    // Directly.
    Formula(0x20150, "pushvar ##|push 1|+|popvar ##", 0);
    doc.CompileFormulas();
    // Compiling has already run the formula once, so the start value is loaded afterwards. The
    // result 11 shows one run: the formula's own write to 0x20150 does not start it again.
    Read(0x20150, Value, kq::TypedValue(10.0));
    doc.OnParameterChanged(0x20150);
    EXPECT_EQ(11.0, doc.GetParameterDouble(0x20150, Value, 0));

    // Through a second formula.
    doc.GetParameters()->DeleteAll();
    Formula(0x20150, "pushvar ##|push 1|+|popvar 0x20151", 0);
    Formula(0x20151, "pushvar ##|push 1|+|popvar 0x20150", 0);
    doc.CompileFormulas();
    Read(0x20150, Value, kq::TypedValue(10.0));
    // The change of 0x20150 puts 11 into 0x20151, whose formula then puts 12 back into 0x20150.
    // There the chain has to end; otherwise the two formulas would set each other off without end.
    doc.OnParameterChanged(0x20150);
    EXPECT_EQ(11.0, doc.GetParameterDouble(0x20151, Value, 0));
    EXPECT_EQ(12.0, doc.GetParameterDouble(0x20150, Value, 0));
}

TEST_F(MovrixDocumentRulesTest, TheEndOfAParameterReadCompilesTheFormulas)
{
    doc.Bind("serial.spf:COM3", 7);
    Read(0x20001, Value, kq::TypedValue(50.0));
    Formula(0x20150, "pushvar 0x20001|popvar ##", 0);
    // The end of the read is what compiles here; the test does not call CompileFormulas. By then
    // the variables have their values, so the first run copies 50 over the 0 in 0x20150.
    doc.DeliverValue(InverterDocument::KeyReadComplete, 0);
    ASSERT_EQ(1u, doc.GetFormulaTable().size());
    EXPECT_TRUE(doc.GetParameterBool(0x20001, HasDependent, false));
    EXPECT_EQ(50.0, doc.GetParameterDouble(0x20150, Value, 0));
}
