/*
 * Checks how a document chooses the parameters to write to a drive, hands them to the write
 * dialog, and exchanges or holds back parameters around a connection. A transfer picks ids by
 * kind, write level, modification marks and drive family, asks the user when nothing is modified,
 * and passes a request to the dialog; a recording dialog takes its place, so the tests read the
 * request instead of writing anything. The last two tests cover copying between documents and the
 * parameters set aside when a file's document becomes the drive's. The fixture works at access
 * level 3 with a port set, without which a transfer fails.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "documenttestsupport.h"
#include "fakedocument.h"
#include "support/testsupport.h"

namespace
{
using namespace kqx::ParamKey;
using fake::FakeDocument;
using fake::ScopedAccessLevel;
using fake::ScopedWriteDialog;
using Ids = kqx::ValueIdList;

const int Done = 5100;
const int Failed = 5101;
const int Yes = 5103;
const int No = 5104;

// A parameter of the prepared set: its write level (-1: none) and what is modified.
struct Entry
{
    uint32_t id;
    // Compared with the access level of 3: 0x20002 with 3 may be written, 0x20004 with 4 may not.
    // Without a write level, as for 0x20005, a parameter is not written even if it is modified.
    int writeLevel;
    const wchar_t* modifiedKey;  // null: nothing
};

const Entry Prepared[] = {
    {0x20001, 2, Value},  {0x20002, 3, Value2},  {0x20003, 3, Label},   {0x20004, 4, Value},
    {0x20005, -1, Value}, {0x2000E, 1, nullptr}, {0x20072, 1, nullptr}, {0xE0002, 3, nullptr},
    {0xE0001, 2, Value},  {0x180001, 9, Value},  {0x190001, 9, nullptr}, {0x60001, 1, Value},
};

class TransferTest : public ::testing::Test
{
protected:
    TransferTest()
    {
        document.SetDevicePort(DevicePort("serial.spf:COM3"));
        for (const Entry& entry : Prepared)
        {
            auto& set = *document.GetParameters();
            set.CreateAndSetProperty(entry.id, Value, 1.0, kq::CreateOrSet, nullptr);
            set.CreateAndSetProperty(entry.id, Value2, 1.0, kq::CreateOrSet, nullptr);
            set.CreateAndSetProperty(entry.id, Label, wxString("x"), kq::CreateOrSet, nullptr);
            if (entry.writeLevel >= 0)
                set.CreateAndSetProperty(entry.id, PwlWr, entry.writeLevel, kq::CreateOrSet, nullptr);
            // Clearing comes first, so that only the mark from the table remains and not one left
            // by setting the properties above; the other way round it would wipe the intended
            // mark.
            set.ClearModified(entry.id);
            if (entry.modifiedKey)
                set.MarkPropertyModified(entry.id, entry.modifiedKey);
        }
    }
    // A null list stands for the whole set.
    void ClearModified() { document.GetParameters()->ClearModifiedInList(nullptr); }

    ScopedAccessLevel level{3};
    fake::Drive drive;
    FakeDocument document{drive};
    ScopedWriteDialog dialog;
};
}

TEST_F(TransferTest, EachKindWritesItsIdsWithItsPasswordLevel)
{
    using Family = FakeDocument::Family;
    Family qs;
    qs.qs = true;
    Family qst;
    qst.qst = true;
    Family nubraxoA;
    nubraxoA.nubraxoA = true;
    Family nubraxoB;
    nubraxoB.nubraxoB = true;
    struct Case
    {
        const char* name;
        int kind;
        Family family;
        Ids ids;
        int passwordLevel;
    };
    // The ids come in set order, which is why 0xE0002 precedes 0xE0001 in kind 0. 0x60001 is never
    // among them, although its level 1 would allow it. The lookup table ids 0x180001 and 0x190001
    // are included for QS and QST despite their write level 9. Variant A leaves out 0x2000E and
    // variant B 0x20072. Kinds 3 and 4 count only changes of Value or Value2, so 0x20003 with its
    // changed label first appears in kind 5.
    const Case cases[] = {
        {"0 all up to the level", 0, Family(), {0x20001, 0x20002, 0x20003, 0x2000E, 0x20072, 0xE0002, 0xE0001}, 1},
        {"1 modified", 1, Family(), {0x20001, 0x20002, 0x20003, 0xE0001}, 1},
        {"2 all parameters", 2, Family(), {0x20001, 0x20002, 0x20003, 0x2000E, 0x20072}, 0},
        {"2 with the lookup table", 2, qs, {0x20001, 0x20002, 0x20003, 0x2000E, 0x20072, 0x180001, 0x190001}, 0},
        {"2 with the lookup table, QST", 2, qst,
         {0x20001, 0x20002, 0x20003, 0x2000E, 0x20072, 0x180001, 0x190001}, 0},
        {"2 second family, variant A", 2, nubraxoA, {0x20001, 0x20002, 0x20003, 0x20072}, 0},
        {"2 second family, variant B", 2, nubraxoB, {0x20001, 0x20002, 0x20003, 0x2000E}, 0},
        {"3 modified values", 3, Family(), {0x20001, 0x20002}, 0},
        {"4 modified values", 4, Family(), {0x20001, 0x20002}, 0},
        {"5 modified parameters", 5, Family(), {0x20001, 0x20002, 0x20003}, 1},
        {"6 modified MMI data", 6, Family(), {0xE0001}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document.family = c.family;
        dialog.requests.clear();
        // The modification marks outlast a transfer here: kind 3 still finds what kind 1 has
        // already handed over.
        EXPECT_EQ(Done, document.Transfer(nullptr, c.kind, nullptr));
        ASSERT_EQ(1u, dialog.requests.size());
        const DocumentDialogs::WriteParametersRequest& request = dialog.requests[0];
        EXPECT_EQ(c.ids, request.ids);
        EXPECT_EQ(c.passwordLevel, request.passwordLevel);
        EXPECT_EQ(3, request.accessLevel);
        EXPECT_EQ(&document, request.document);
        EXPECT_EQ(document.GetParameters(), request.parameters);
        EXPECT_EQ("serial.spf:COM3", request.portText);
    }
}

TEST_F(TransferTest, WithNothingModifiedTheUserChoosesToWriteAll)
{
    // The two indexes reverse the set order, in which 0xE0002 comes first, so the last case can
    // show that the list is sorted.
    document.GetParameters()->SetProperty(0xE0001, GroupIndex, 2, kq::CreateOrSet, nullptr);
    document.GetParameters()->SetProperty(0xE0002, GroupIndex, 3, kq::CreateOrSet, nullptr);
    // Must follow the changes above, so that no mark from them remains and each kind really finds
    // nothing modified.
    ClearModified();
    struct Case
    {
        int kind;
        int answer;  // 0: no question
        const char* caption;
        int result;
        Ids ids;
    };
    // Kind 3 fails without asking. Kinds 4 and 5 ask, and Yes writes the same ids as kind 2. Kind
    // 6 falls back to the MMI data instead. No is returned as the result itself.
    const Case cases[] = {
        {3, 0, "", Failed, {}},
        {4, No, "Write parameter values", No, {}},
        {4, Yes, "Write parameter values", Done, {0x20001, 0x20002, 0x20003, 0x2000E, 0x20072}},
        {5, Yes, "Write parameter", Done, {0x20001, 0x20002, 0x20003, 0x2000E, 0x20072}},
        {5, No, "Write parameter", No, {}},
        // All MMI data the user may read, ordered by group and place.
        {6, Yes, "Write parameter", Done, {0xE0001, 0xE0002}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.answer);
        dialog.requests.clear();
        kqtest::ExpectMessageBoxes boxes;
        if (c.answer)
            boxes.Answer(c.answer);
        EXPECT_EQ(c.result, document.Transfer(nullptr, c.kind, nullptr));
        ASSERT_EQ(c.answer ? 1u : 0u, boxes.Boxes().size());
        if (c.answer)
        {
            EXPECT_EQ(c.caption, boxes.Boxes()[0].caption);
            EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("No modified"));
            EXPECT_EQ(0x18u, boxes.Boxes()[0].style);
        }
        // An empty id list means the dialog must not have been opened at all.
        if (c.ids.empty())
        {
            EXPECT_TRUE(dialog.requests.empty());
            continue;
        }
        ASSERT_EQ(1u, dialog.requests.size());
        EXPECT_EQ(c.ids, dialog.requests[0].ids);
    }
}

TEST_F(TransferTest, NothingIsWrittenWithoutADriveOrForAnUnknownKind)
{
    document.SetDevicePort(DevicePort());
    // Without a port even the valid kinds 0 and 4 fail; the message for the unknown kind 8 is
    // checked only once the port is set again.
    for (int kind : {0, 4, 8})
        EXPECT_EQ(Failed, document.Transfer(nullptr, kind, nullptr));

    document.SetDevicePort(DevicePort("serial.spf:COM3"));
    kqtest::ExpectMessageBoxes boxes;
    EXPECT_EQ(Failed, document.Transfer(nullptr, 8, nullptr));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998"));
    EXPECT_TRUE(dialog.requests.empty());

    // The dialog's own answer is the result.
    ScopedWriteDialog refusing(Failed);
    EXPECT_EQ(Failed, document.Transfer(nullptr, 0, nullptr));
    // The request went to the newer dialog, which takes over from the fixture's while it exists.
    EXPECT_EQ(1u, refusing.requests.size());
}

TEST_F(TransferTest, ParametersAreCopiedFromAnotherDocumentWhichKeepsThem)
{
    // Without a source document the copy is refused.
    EXPECT_FALSE(document.CopyParametersFrom(nullptr, nullptr));

    FakeDocument online(drive);
    // An id the source does not have, to show that the copy replaces the previous content instead
    // of merging with it.
    online.GetParameters()->Create(0x20099, nullptr);
    // Deliberately not in set order, which the copy must ignore.
    const Ids list{0x20002, 0x20001, 0x60001};
    EXPECT_TRUE(online.CopyParametersFrom(&document, &list));
    Ids ids;
    online.GetParameters()->CollectIds(ids, nullptr);
    // In the other set's order; the own parameters are gone.
    EXPECT_EQ((Ids{0x20001, 0x20002, 0x60001}), ids);
    // What was edited stays edited.
    EXPECT_TRUE(online.IsParameterPropertyModified(0x20002, Value2));
    // The marks are copied per property: only Value2 of 0x20002 was marked in the source.
    EXPECT_FALSE(online.IsParameterPropertyModified(0x20002, Value));
    // Every id of the other document was announced.
    EXPECT_EQ(std::size(Prepared), online.changedIds.size());
    // The source keeps all its parameters for its own save.
    Ids sourceIds;
    document.GetParameters()->CollectIds(sourceIds, nullptr);
    EXPECT_EQ(std::size(Prepared), sourceIds.size());

    // A null list copies everything.
    EXPECT_TRUE(online.CopyParametersFrom(&document, nullptr));
    EXPECT_EQ(std::size(Prepared), online.GetParameters()->Size());
    EXPECT_EQ(std::size(Prepared), document.GetParameters()->Size());
    // A change in the copy must not reach the source, whose value stays 1.0; the two documents
    // share no parameter objects.
    online.GetParameters()->SetProperty(0x20001, Value, 5.0, kq::CreateOrSet, nullptr);
    EXPECT_EQ(1.0, document.GetParameterDouble(0x20001, Value, 0.0));
}

TEST_F(TransferTest, KeepingOnlyTheWrittenParametersHoldsTheOthersBack)
{
    const size_t all = document.GetParameters()->Size();
    // A file document is written to a drive and becomes that drive's document.
    Ids written;
    // The third argument receives the ids that were handed to the dialog. Kind 2 without a family
    // gives five of the twelve, so seven are held back below.
    ASSERT_EQ(Done, document.Transfer(nullptr, 2, &written));
    EXPECT_EQ((Ids{0x20001, 0x20002, 0x20003, 0x2000E, 0x20072}), written);
    document.changedIds.clear();
    document.KeepOnlyParameters(written);
    Ids ids;
    document.GetParameters()->CollectIds(ids, nullptr);
    EXPECT_EQ(written, ids);
    // Only the kept ids are announced as changed, not the ones held back.
    EXPECT_EQ(written, document.changedIds);

    // The reconnect fails: the document is the file's again, with everything.
    document.SetState(InverterDocument::StateReconnecting);
    // Leaving the reconnecting state for not connected is what merges the held back parameters in
    // again, along with their modification marks.
    EXPECT_TRUE(document.LeaveState(InverterDocument::StateNotConnected));
    EXPECT_EQ(all, document.GetParameters()->Size());
    EXPECT_TRUE(document.IsParameterPropertyModified(0xE0001, Value));
    // The parameters written stay where they were; the others follow.
    EXPECT_EQ(0x20001u, document.GetParameters()->GetIdAt(0));

    // A disconnect brings them back as well; an empty list keeps nothing.
    document.changedIds.clear();
    // All twelve are held back this time, and with nothing kept there is nothing to announce.
    document.KeepOnlyParameters(Ids{});
    EXPECT_EQ(0u, document.GetParameters()->Size());
    EXPECT_TRUE(document.changedIds.empty());
    document.Disconnect();
    EXPECT_EQ(all, document.GetParameters()->Size());

    // Read completely from the drive: the file's other values are dropped.
    document.KeepOnlyParameters(written);
    // Becoming ready discards what is held back, so the restore after it has nothing to add and
    // the size stays at five.
    document.SetReady();
    document.RestoreHeldBackParameters();
    EXPECT_EQ(written.size(), document.GetParameters()->Size());
}
