/*
 * Checks a drive document that never gets a communication thread: error texts, stored values,
 * access levels, the save question, scope state and the notifications sent to listeners. The
 * fixture gives each of its tests a fresh document; a test usually writes properties straight into
 * the parameter set, calls the document, then compares the result or what a ReplyRecorder
 * collected. A notification is compared as three numbers: the id given at registration, the
 * parameter id and a result code. Parameter ids hold a value class in the upper 16 bits and an
 * index in the lower ones, so 0x20005 is index 5 of class 2.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/formulas/rpncalc.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "core/oszilliscopeeventnotifier.h"
#include "documenttestsupport.h"
#include "fakedocument.h"
#include "replyrecorder.h"
#include "support/testsupport.h"

#include <wx/app.h>

namespace
{
using namespace kqx::ParamKey;
using fake::FakeDocument;
using fake::ReplyRecorder;

// A document without a thread: every test here works on the GUI thread alone.
class DocumentTest : public ::testing::Test
{
protected:
    InverterParameterObjectVector& Parameters() { return *document.GetParameters(); }
    // Creates the parameter if it is missing and otherwise adds to it, so a test can build one
    // parameter from several calls with the same id.
    void SetParameter(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        Parameters().CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }

    // Must stand before the document: members are built in this order and destroyed in reverse, so
    // the drive the document refers to is there for its whole life.
    fake::Drive drive;
    FakeDocument document{drive};
};

using fake::Notifications;
using fake::Received;
using fake::ScopedAccessLevel;
}

TEST(DocumentErrorTexts, CodesToTextsWithThePrefix)
{
    // Codes 40 and 96 have texts that drop the prefix. Codes without a text of their own, 0 and
    // negative ones included, fall back to E299 with the number in it.
    const std::pair<int32_t, const char*> cases[] = {
        {1, "E201 P: Invalid value!"},
        {4, "E211 P: Communication thread error!"},
        {39, "E249 P: Address is write protected!"},
        {40, "E900 Invalid key!"},
        {96, "E940 Command is not supported!"},
        {99, "E292 P: Wrong number of values received! Oscilloscope stopped."},
        {104, "E293 P: Wrong number of bytes received! Oscilloscope stopped."},
        {106, "E295 P: Write access rejected!"},
        {0, "E299 P: unknown error 0!"},
        {100, "E299 P: unknown error 100!"},
        {103, "E297 P: Not on this drive: the drive has no such parameter!"},
        {107, "E296 P: The value is outside the drive's limits: not written!"},
        {108, "E299 P: unknown error 108!"},
        {-5, "E299 P: unknown error -5!"},
    };
    for (const auto& [code, text] : cases)
    {
        // Adds the code to a failure message, which otherwise would not tell which row of the
        // table failed.
        SCOPED_TRACE(code);
        EXPECT_EQ(text, InverterDocument::GetErrorText(code, "P:"));
    }
}

TEST(DocumentErrorTexts, LinkCodesToDocumentCodes)
{
    // The mapping is a table and no formula: 5 gives 11 while 7 gives 8. Two results meet the
    // texts tested above: 49 becomes 39, the write protected address, and 4205 becomes 4, the
    // thread error.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},      {1, 9},      {2, 10},     {3, 5},      {4, 6},      {5, 11},     {6, 12},
        {7, 8},      {8, 13},     {14, 19},    {30, 20},    {49, 39},    {513, 40},   {516, 43},
        {518, 44},   {523, 45},   {526, 48},   {528, 49},   {531, 52},   {533, 53},   {544, 54},
        {564, 74},   {592, 75},   {611, 94},   {614, 95},   {623, 96},   {4200, 97},  {4204, 101},
        {4205, 4},   {4206, 103}, {4207, 104}, {4251, 105}, {4252, 106},
    };
    for (const auto& [link, code] : cases)
    {
        SCOPED_TRACE(link);
        EXPECT_EQ(code, InverterDocument::ConvertSpfErrorCode(link));
    }
}

TEST(DocumentErrorTexts, AnUnknownLinkCodeIsReportedOncePerCode)
{
    kqtest::ExpectMessageBoxes boxes;
    // The first 15 and the first 517 each open a box and the three repeats stay silent, which
    // makes two boxes. The returned code is the same whether or not a box came up.
    for (int32_t link : {15, 15, 517, 15, 517})
        EXPECT_EQ(InverterDocument::ErrorUnknownCommunication, InverterDocument::ConvertSpfErrorCode(link));
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998"));
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("value=15"));
    EXPECT_TRUE(boxes.Boxes()[1].message.Contains("value=517"));
    // The prefix goes in literally, even when it looks like a placeholder.
    EXPECT_EQ("E229 $1 Unknown communication error!", InverterDocument::GetErrorText(7, "$1"));
}

TEST_F(DocumentTest, ParameterErrorTextsNameTheParameter)
{
    // The leading blank belongs to the stored number and is kept, hence the two blanks after
    // "Parameter" in the expected text.
    SetParameter(0x20005, MovrixId, " 1.005");
    SetParameter(0x20005, Label, "Ramp");
    EXPECT_EQ("E201 Parameter  1.005 Ramp: Invalid value!", document.GetParameterErrorText(0x20005, 1));
    SetParameter(0x20007, Label, "Enable");
    EXPECT_EQ("E201 Parameter Enable: Invalid value!", document.GetParameterErrorText(0x20007, 1))
        << "no number, one blank";
    // This id was never created; the question marks take the place of the label.
    EXPECT_EQ("E201 Parameter ???: Invalid value!", document.GetParameterErrorText(0x20006, 1));
}

TEST_F(DocumentTest, ListenersGetOneNotificationPerEntryAndNoneAfterRemoval)
{
    ReplyRecorder frame;
    ReplyRecorder panel;
    document.AddListener(&frame, 6154, 0x20001);
    // An exact repeat of the line before: it adds no second entry, so the frame is told once for
    // this id.
    document.AddListener(&frame, 6154, 0x20001);
    document.AddListener(&frame, 6003, 0x20001);
    // 0x2FFFF is the last id of class 2; the next two ids lie just outside the class on either
    // side and must be left out by NotifyAllParameters.
    document.AddListener(&panel, 6001, 0x2FFFF);
    document.AddListener(&panel, 6001, 0x30000);
    document.AddListener(&panel, 6001, 0x1FFFF);
    document.AddScopeListener(&panel);
    document.AddWriteListener(&panel, 6001, 0x20001, WriteTicket(1));
    document.AddWriteListener(&frame, 6154, 0x20001, WriteTicket(2));
    document.AddWriteListener(&frame, 6154, 0x20002, WriteTicket(3));

    // The result counts the registered entries, two of the frame and three of the panel, and not
    // the two that match the id. Write and scope listeners are not part of it.
    EXPECT_EQ(5u, document.NotifyKey(0x20001));
    document.NotifyKey(0x20003);
    EXPECT_EQ((Notifications{{6154, 0x20001, 0}, {6003, 0x20001, 0}}), Received(frame));
    document.NotifyAllParameters();
    EXPECT_EQ((Notifications{{6001, 0x2FFFF, 0}}), Received(panel));

    // A write listener gets the parameter id it registered with and the result code of the answer,
    // here 2.
    document.NotifyWriteDone(WriteTicket(1), 2);
    document.NotifyWriteDone(WriteTicket(2), 3);
    document.NotifyScopeListeners(11);
    EXPECT_EQ((Notifications{{6001, 0x2FFFF, 0}, {6001, 0x20001, 2}, {6191, 0, 11}}), Received(panel));
    // The first pair comes from NotifyKey, the second from NotifyAllParameters, the last entry
    // from the answer to ticket 2.
    EXPECT_EQ((Notifications{{6154, 0x20001, 0}, {6003, 0x20001, 0}, {6154, 0x20001, 0}, {6003, 0x20001, 0},
                             {6154, 0x20001, 3}}),
              Received(frame));

    document.RemoveListener(&frame);
    document.NotifyKey(0x20001);
    // Ticket 3 was still waiting when the frame was removed. Removal has to drop waiting write
    // listeners too, or the frame would count a sixth notification.
    document.NotifyWriteDone(WriteTicket(3), 0);
    EXPECT_EQ(5u, frame.Count());
    document.RemoveListener(&panel);
    document.NotifyAllParameters();
    document.NotifyScopeListeners(0);
    EXPECT_EQ(3u, panel.Count());
    EXPECT_EQ(0u, document.NotifyKey(0x20001));
}

TEST_F(DocumentTest, EachWriteAnswerGoesToTheListenersOfItsTicket)
{
    // A start and then a stop of one value before either is answered: the
    // stop's refusal must reach the stop, whatever came first.
    ReplyRecorder onOff;
    ReplyRecorder setpoint;
    ReplyRecorder other;
    document.AddWriteListener(&onOff, 6010, 0xD005E, WriteTicket(11));
    document.AddWriteListener(&setpoint, 6011, 0xD005D, WriteTicket(12));
    document.AddWriteListener(&onOff, 6012, 0xD005E, WriteTicket(13));
    // A setpoint that took the place of one still queued answers both writers.
    document.AddWriteListener(&other, 6013, 0xD005D, WriteTicket(12));
    // Nothing queued: nobody waits.
    document.AddWriteListener(&other, 6014, 0xD005E, WriteTicket());

    // The later ticket is answered first. Listener 6010 waits for the same parameter but must hear
    // nothing, because the ticket decides and not the parameter id.
    document.NotifyWriteDone(WriteTicket(13), 4);
    EXPECT_EQ((Notifications{{6012, 0xD005E, 4}}), Received(onOff));
    document.NotifyWriteDone(WriteTicket(11), 0);
    // The first answer uses the ticket up, so this second one reaches nobody.
    document.NotifyWriteDone(WriteTicket(11), 0);
    document.NotifyWriteDone(WriteTicket(12), 0);
    // An empty ticket matches no listener, not even the one registered with an empty ticket.
    document.NotifyWriteDone(WriteTicket(), 0);
    EXPECT_EQ((Notifications{{6012, 0xD005E, 4}, {6010, 0xD005E, 0}}), Received(onOff));
    EXPECT_EQ((Notifications{{6011, 0xD005D, 0}}), Received(setpoint));
    EXPECT_EQ((Notifications{{6013, 0xD005D, 0}}), Received(other));
}

TEST_F(DocumentTest, FormulaListenersFollowTheVariablesAFormulaReads)
{
    RPNCalc program;
    // The program reads 0x60001 and value_2 of 131074, which is 0x20002 in decimal, and writes the
    // sum to 0x60003.
    ASSERT_TRUE(program.Parse("pushvar 0x60001|pushvar 131074:value_2|+|popvar 0x60003", &document.GetCalcVariables()));
    ReplyRecorder item;
    document.AddFormulaListeners(&item, program);
    document.NotifyKey(0x60001);
    document.NotifyKey(0x20002);
    // The formula only writes this variable. Listening to it as well would tell the item about its
    // own result.
    document.NotifyKey(0x60003);
    EXPECT_EQ((Notifications{{6001, 0x60001, 0}, {6001, 0x20002, 0}}), Received(item));
}

TEST_F(DocumentTest, ClearingTheModifiedStateNotifiesTheWritableParameters)
{
    // The write levels lie on both sides of the limit: 5 is still notified, 6 is not. The class
    // plays no part, as 0x60001 is told like 0x20001.
    SetParameter(0x20001, PwlWr, 5);
    SetParameter(0x20002, PwlWr, 6);
    SetParameter(0x60001, PwlWr, 2);
    Parameters().MarkAllModified(0x20001);
    ReplyRecorder grid;
    for (uint32_t id : {0x20001u, 0x20002u, 0x60001u})
        document.AddListener(&grid, 6001, id);
    document.ClearModifiedAndNotify();
    EXPECT_FALSE(Parameters().IsAnyPropertyModified(0x20001));
    EXPECT_EQ((Notifications{{6001, 0x20001, 0}, {6001, 0x60001, 0}}), Received(grid));
}

TEST_F(DocumentTest, StoredValuesFollowEveryReplyInTheTemplatesType)
{
    // The cast relies on FakeDocument holding FakeTemplates, whose template set the test fills
    // directly.
    auto& templates = static_cast<fake::FakeTemplates&>(*document.GetTemplates()).templates;
    templates.CreateAndSetProperty(0x20001, Value, kq::TypedValue(7), kq::CreateOrSet, nullptr);

    // The document has no 0x50000 at this point: the value is refused and 0x50006 is not created.
    // Further down the same kind of call with 0x20001, which exists by then, does create 0x60001.
    EXPECT_FALSE(document.StoreValue(0x50000, 0x50006, kq::TypedValue(wxString("A1"))));
    EXPECT_FALSE(document.HasParameter(0x50006));

    // The template holds a long, so the double is converted before it is stored, and by rounding:
    // 2.7 becomes 3, where cutting off would give 2.
    EXPECT_TRUE(document.StoreValue(0, 0x20001, kq::TypedValue(2.7)));
    EXPECT_EQ("long", Parameters().GetProperties(0x20001).GetTypeName(Value));
    EXPECT_EQ(3, document.GetParameterLong(0x20001, Value, 0));
    EXPECT_TRUE(document.StoreValue(0x20001, 0x20001, kq::TypedValue(-4.0)));
    EXPECT_EQ(-4, document.GetParameterLong(0x20001, Value, 0));
    EXPECT_TRUE(document.StoreValue(0x20001, 0x60001, kq::TypedValue(1.5)));
    EXPECT_TRUE(document.StoreValue(0, 0x60001, kq::TypedValue(2.5)));
    EXPECT_DOUBLE_EQ(2.5, document.GetParameterDouble(0x60001, Value, 0.0));
    EXPECT_TRUE(document.HasParameterProperty(0x60001, ManualOverride));
    // The default passed here is true, so a false result proves that false was really stored.
    EXPECT_FALSE(document.GetParameterBool(0x60001, ManualOverride, true));
}

TEST(DocumentNativeParameters, TheParameterSetBuildsThemUnderTheFamilysIds)
{
    // Builds what it is asked for, except from kind 3.
    class NativeSet : public InverterParameterObjectVector
    {
    public:
        // Puts the id together as the class in the upper half and the index in the lower: kind 2
        // with index 5 gives 0x20005. Create fails for an id that exists already.
        bool CreateFromNative(uint32_t kind, uint16_t index, bool) override
        {
            // Counts calls, failed ones included. Three of the five requests below get this far,
            // so the document turns down the other two itself.
            ++built;
            return kind != 3 && Create(kind << 16 | index, nullptr);
        }
        void UpdateParameter(uint32_t id) override { updated.push_back(id); }

        int built = 0;
        kqx::ValueIdList updated;
    };
    auto set = std::make_unique<NativeSet>();
    // Taken before the set is moved into the document. The move hands over the pointer and leaves
    // the object in place, so the reference holds as long as the document lives.
    NativeSet& parameters = *set;
    fake::Drive drive;
    FakeDocument document(drive, nullptr, std::move(set));
    EXPECT_EQ(0x20005u, document.CreateParameterFromNative(2, 5, false));
    EXPECT_EQ(0u, document.CreateParameterFromNative(2, 5, false));
    EXPECT_EQ(0u, document.CreateParameterFromNative(2, 1024, false));
    EXPECT_EQ(0x70003u, document.CreateParameterFromNative(7, 3, true));
    EXPECT_EQ(0u, document.CreateParameterFromNative(3, 1, false));
    EXPECT_EQ(3, parameters.built);
    // Only the two requests that produced a parameter are followed by an update.
    EXPECT_EQ((kqx::ValueIdList{0x20005, 0x70003}), parameters.updated);
}

TEST_F(DocumentTest, IdentificationIdsWhileReconnectingAreOnlyTheMissingOnes)
{
    SetParameter(0x50000, Value, 1);
    kqx::ValueIdList ids;
    document.CollectIdentificationIds(ids);
    // Outside a reconnect the list is complete, although 0x50000 already has a value.
    EXPECT_EQ((kqx::ValueIdList{0x40000, 0x50000, 0xC0000}), ids);
    document.SetState(InverterDocument::StateReconnecting);
    ids.clear();
    document.CollectIdentificationIds(ids);
    EXPECT_EQ((kqx::ValueIdList{0x40000, 0xC0000}), ids);
}

TEST_F(DocumentTest, FilterGroupParametersUpToLevelThree)
{
    // Two rows pass: 0x20001 with group 33 at level 3, and 0x20005 with group 34 at level 0. The
    // others fail for one reason each: level 4, no write level, group 35, class 3, group 0.
    const struct
    {
        uint32_t id;
        int filterGroup;
        int pwlWr;  // -1: none
    } parameters[] = {
        {0x20001, 33, 3}, {0x20002, 33, 4}, {0x20003, 34, -1}, {0x20004, 35, 1},
        {0x30001, 33, 1}, {0x20005, 34, 0}, {0x20006, 0, 0},
    };
    for (const auto& p : parameters)
    {
        SetParameter(p.id, FilterGroup, p.filterGroup);
        // For -1 the property is left out altogether, so that a missing write level is tested and
        // not a negative one.
        if (p.pwlWr >= 0)
            SetParameter(p.id, PwlWr, p.pwlWr);
    }
    kqx::ValueIdList ids;
    document.CollectFilterGroupParameterIds(ids);
    EXPECT_EQ((kqx::ValueIdList{0x20001, 0x20005}), ids);
}

TEST_F(DocumentTest, AccessLevelsOfTheApplicationAndTheDocument)
{
    SetParameter(0x20001, PwlRd, 4);
    SetParameter(0x20001, PwlWr, 3);
    SetParameter(0x20002, Value, 1);
    EXPECT_EQ(2, document.GetEffectiveAccessLevel());
    EXPECT_FALSE(document.IsParameterWritable(0x20001));
    // Raises the application's level for the rest of the test. Write level 3 is now reached, while
    // read level 4 still is not.
    ScopedAccessLevel level(3);
    EXPECT_FALSE(document.IsParameterReadable(0x20001));
    // A missing level is treated differently for the two rights: without a read level the
    // parameter can be read, without a write level it cannot be written.
    EXPECT_TRUE(document.IsParameterReadable(0x20002));
    EXPECT_TRUE(document.IsParameterWritable(0x20001));
    EXPECT_FALSE(document.IsParameterWritable(0x20002));

    // This document's own level 4 lies above the application's 3. Even a parameter with write
    // level 0 is then not writable, and the effective level stays at the lower value, 3.
    class MotorDocument : public FakeDocument
    {
    public:
        using FakeDocument::FakeDocument;
        int32_t GetDocumentAccessLevel() const override { return 4; }
    } motor(drive);
    motor.GetParameters()->CreateAndSetProperty(0x20001, PwlWr, kq::TypedValue(0), kq::CreateOrSet, nullptr);
    EXPECT_FALSE(motor.IsParameterWritable(0x20001));
    EXPECT_EQ(3, motor.GetEffectiveAccessLevel());
}

TEST_F(DocumentTest, ReadableNameOfFileAndDriveDocuments)
{
    EXPECT_EQ("new file", document.GetUserReadableName());
    document.SetFilename("/data/drives/pump.mvx");
    EXPECT_EQ("pump.mvx", document.GetUserReadableName());
    // Of the port only the part between the colon and the bar is shown. The bar in the expected
    // name is the separator before the file name.
    document.SetDevicePort(DevicePort("serial.drivesupport:COM3[2]|115200"));
    EXPECT_EQ("COM3[2]|pump.mvx", document.GetUserReadableName());
    document.SetFilename(wxString());
    EXPECT_EQ("COM3[2]", document.GetUserReadableName());
    // The simulator's port has no name: its file name alone, without a separator.
    document.SetDevicePort(DevicePort("simulator.spf:"));
    // Makes sure the name below is built for a connected document; the device port alone is enough
    // for that, no thread was opened.
    ASSERT_TRUE(document.IsConnected());
    document.SetFilename("/program/files/@SIMULATOR@.mxp");
    EXPECT_EQ("@SIMULATOR@.mxp", document.GetUserReadableName());
}

TEST_F(DocumentTest, TheSaveQuestionComesOnlyForAReadyDocument)
{
    SetParameter(0x20001, PwlWr, 2);
    Parameters().MarkAllModified(0x20001);
    document.Modify(true);
    // In none of these states is the user asked: the call returns true at once and the modified
    // marks stay as they are.
    for (int32_t state : {0, 1, 4, 5, 7})
    {
        document.SetState(state);
        EXPECT_TRUE(document.OnSaveModified());
    }
    EXPECT_TRUE(Parameters().IsAnyPropertyModified(0x20001));

    document.SetReady();
    document.SetFilename("/data/pump.mvx");
    {
        kqtest::ExpectMessageBoxes boxes;
        // The answers are used in this order. Abort makes the call return false and keeps the
        // changes; close lets it go on and discards them.
        boxes.Answer(wxID_ABORT).Answer(wxID_CLOSE);
        EXPECT_FALSE(document.OnSaveModified());
        EXPECT_TRUE(Parameters().IsAnyPropertyModified(0x20001));
        EXPECT_TRUE(document.OnSaveModified());
        ASSERT_EQ(2u, boxes.Boxes().size());
        const kqx::MessageBoxRequest& box = boxes.Boxes()[0];
        EXPECT_EQ("File 'pump.mvx' has changed. Do you want to save changes?", box.message);
        EXPECT_EQ("close - " + wxTheApp->GetAppName(), box.caption);
        ASSERT_EQ(3u, box.buttons.size());
        EXPECT_EQ(wxID_SAVE, box.buttons[0].id);
        EXPECT_EQ("&Save and close", box.buttons[0].label);
        EXPECT_EQ(wxID_CLOSE, box.buttons[1].id);
        EXPECT_EQ("&Discard and close", box.buttons[1].label);
        EXPECT_EQ(wxID_ABORT, box.buttons[2].id);
    }
    // Choosing to discard also cleared the modified marks of the parameters.
    EXPECT_FALSE(Parameters().IsAnyPropertyModified(0x20001));
    document.Modify(false);
    EXPECT_TRUE(document.OnSaveModified());
}

TEST_F(DocumentTest, LeavingAStateNeverDowngradesAReadyDocument)
{
    document.SetReady();
    document.Modify(true);
    // A refused change must leave everything alone: the state stays ready and the modified flag
    // stays set.
    EXPECT_FALSE(document.LeaveState(InverterDocument::StateNotConnected));
    EXPECT_EQ(InverterDocument::StateReady, document.GetState());
    EXPECT_TRUE(document.IsModified());

    document.SetState(InverterDocument::StateReading);
    // From reading the change goes through, and it also resets the modified flag that was still
    // set from above.
    EXPECT_TRUE(document.LeaveState(InverterDocument::StateNotConnected));
    EXPECT_EQ(InverterDocument::StateNotConnected, document.GetState());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentTest, ConnectNeedsADevicePort)
{
    EXPECT_FALSE(document.Connect(wxString()));
    // A file path is no device port, even though it has a colon in it.
    EXPECT_FALSE(document.Connect("C:\\drives\\pump.mvx"));
    EXPECT_FALSE(document.HasComThread());
    EXPECT_FALSE(document.IsConnected());
}

TEST_F(DocumentTest, TemplatesGiveTheDrivesTexts)
{
    auto& templates = static_cast<fake::FakeTemplates&>(*document.GetTemplates());
    templates.stateTexts = wxArrayString(1, wxString("Ready"));
    // Adds twelve copies, which fill the indexes 0 to 11, so that the next text lands on index 12,
    // the error number asked for below.
    templates.errorTexts.Add("?", 12);
    templates.errorTexts.Add("Overcurrent");
    EXPECT_EQ("Ready", document.GetActualStateText(0));
    EXPECT_EQ("Overcurrent", document.GetDeviceErrorText(12));
    document.ReloadTemplates();
    EXPECT_EQ(1, static_cast<fake::FakeTemplates&>(*document.GetTemplates()).reloads);
    // Without templates the two texts fall back differently: the state gives a question mark, the
    // error an empty text.
    document.SetTemplates(nullptr);
    EXPECT_EQ("?", document.GetActualStateText(0));
    EXPECT_EQ("", document.GetDeviceErrorText(12));
}

TEST_F(DocumentTest, PresenceTestsByValueClass)
{
    EXPECT_FALSE(document.HasParametersOrMmi());
    // Classes 0xE and 0x18 satisfy the combined test, yet neither counts as a parameter or as a
    // lookup table.
    SetParameter(0xE0001, Value, 1);
    SetParameter(0x180000, Value, 1);
    EXPECT_TRUE(document.HasParametersOrMmi());
    EXPECT_FALSE(document.HasParameters());
    EXPECT_FALSE(document.HasLookupTable());
    SetParameter(0x190001, Value, 1);
    EXPECT_TRUE(document.HasLookupTable());
    EXPECT_FALSE(document.HasErrorState());
    SetParameter(0xB0000, Value, 1);
    EXPECT_TRUE(document.HasErrorState());
    EXPECT_FALSE(document.CanShowOscilloscope());
    // Scope data of size zero is enough: its existence decides, not its contents.
    document.CreateScopeData(0, 0);
    EXPECT_TRUE(document.CanShowOscilloscope());
}

TEST_F(DocumentTest, DocumentPropertiesAndTheUserLevelStamp)
{
    // Nothing is stored yet, so the caller's default comes back. The stored false below then has
    // to win over the same default.
    EXPECT_TRUE(document.GetDocumentPropertyBool("FactorySettings", true));
    document.SetDocumentProperty("FactorySettings", kq::TypedValue(false));
    EXPECT_FALSE(document.GetDocumentPropertyBool("FactorySettings", true));
    ScopedAccessLevel level(4);
    document.StampUserLevel();
    EXPECT_EQ(4, document.GetParameterLong(0xF0001, PwlUser, 0));
    // The default of -1 shows that the stamp really stores a 0 as value next to the level.
    EXPECT_EQ(0, document.GetParameterLong(0xF0001, Value, -1));
}

TEST_F(DocumentTest, ScopeObjectsAreMadeOnceAndFollowTheNotifierEvents)
{
    document.SetDevicePort(DevicePort("serial.spf:COM1"));
    kqx::ScopeData* scope = document.CreateScopeData(64, 2);
    ASSERT_NE(nullptr, scope);
    // The sizes of a second call are ignored: the same object comes back and keeps its 2 channels.
    EXPECT_EQ(scope, document.CreateScopeData(8, 4));
    EXPECT_EQ(2u, scope->GetRawData().GetChannelCount());
    EXPECT_EQ(kqx::ScopeData::StateReady, scope->GetState());
    ReplyRecorder panel;
    document.AddScopeListener(&panel);
    ReplyRecorder items;
    document.AddListener(&items, 6192, InverterDocument::KeyScopeStateRead);
    document.AddListener(&items, 6192, InverterDocument::KeyScopeInfoRead);

    // Sends the event as the notifier would. ProcessEvent handles it before it returns, so the
    // state can be checked on the next line.
    const auto notify = [&](int id, int value) {
        wxCommandEvent event(ScopeNotifierEventType, id);
        event.SetInt(value);
        document.ProcessEvent(event);
    };
    notify(OszilliscopeEventNotifier::StartedId, 0);
    EXPECT_EQ(kqx::ScopeData::StateSampling, scope->GetState());
    notify(OszilliscopeEventNotifier::StoppedId, 0);
    EXPECT_EQ(kqx::ScopeData::StateReady, scope->GetState());
    // A start event with a value other than 0 reports a failed start and must not lead to
    // sampling.
    notify(OszilliscopeEventNotifier::StartedId, 3);
    EXPECT_EQ(kqx::ScopeData::StateReady, scope->GetState());
    notify(OszilliscopeEventNotifier::StartedId, 0);
    const double samples[] = {1.0, 2.0};
    // Two values over two channels make one sample. With a sample recorded the stop ends in
    // StateStopped, whereas the earlier stop without one went back to StateReady.
    ASSERT_TRUE(scope->GetRawData().AddSamples(samples, 2));
    notify(OszilliscopeEventNotifier::ErrorId, 7);
    notify(OszilliscopeEventNotifier::StoppedId, 0);
    EXPECT_EQ(kqx::ScopeData::StateStopped, scope->GetState());
    EXPECT_EQ(1u, scope->GetSampleCount());
    notify(OszilliscopeEventNotifier::InternalStateId, 0);
    notify(OszilliscopeEventNotifier::InternalInfoId, 0);

    // The panel gets codes of the document's own: neither the 3 of the failed start nor the 7 of
    // the error event shows up.
    EXPECT_EQ((Notifications{{6191, 0, 0}, {6191, 0, 5}, {6191, 0, 8}}), Received(panel));
    EXPECT_EQ((Notifications{{6192, 0x1000C, 0}, {6192, 0x1000D, 0}}), Received(items));
}

TEST_F(DocumentTest, StoppingTheScopeWithoutARecordingSendsNothing)
{
    // Called once with no scope data at all and once with data that is not sampling; in both cases
    // no command may go out.
    document.StopScope();
    document.CreateScopeData(0, 0);
    document.StopScope();
    EXPECT_EQ(0, document.scopeCommands);
}
