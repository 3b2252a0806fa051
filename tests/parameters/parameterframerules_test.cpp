// What a parameter frame offers by kind, family, connection and access level,
// for the cases a window test does not reach: second-family documents, the
// import item, and a frame without document.
#include <gtest/gtest.h>

#include "parameters/parameterframerules.h"

namespace
{
using namespace ParameterFrameId;

// The family not asked for is derived as the opposite, so a case sets exactly one of the two and
// can't contradict itself. hasDocument keeps the struct's default; a case without a document has
// to clear it afterwards.
ParameterFrameFacts Facts(int kind, bool connected, bool nubraxo, int level)
{
    ParameterFrameFacts facts;
    facts.kind = kind;
    facts.connected = connected;
    facts.movrix = !nubraxo;
    facts.nubraxo = nubraxo;
    facts.accessLevel = level;
    return facts;
}
}

TEST(ParameterFrameRules, ASecondFamilyAdministrationFrameHasNoTransferAndNoNewEntries)
{
    const ParameterFrameFacts admin = Facts(ParameterFrameParAdmin, true, true, 5);
    // Comparing vectors checks order and length too, so a separator left behind by the absent
    // NewEntry and Import group would fail here.
    EXPECT_EQ((std::vector<int>{Save, SaveAs, Separator, ParameterMenuItems, Separator, Exit}),
              ParameterFrameFileItems(admin));
    EXPECT_TRUE(ParameterFrameDeviceItems(admin).empty());
    EXPECT_EQ((std::vector<wxString>{"save", "export", "|", "group"}), ParameterFrameToolEntries(admin));
    // Its value frame reads and writes like the first family's.
    EXPECT_EQ((std::vector<int>{Write, Read, AutoWrite}),
              ParameterFrameDeviceItems(Facts(ParameterFrameParValue, true, true, 2)));
}

TEST(ParameterFrameRules, TheImportItemFollowsTheNewItem)
{
    struct Case
    {
        int kind;
        int level;
        std::vector<int> file;
    } cases[] = {
        {ParameterFrameParAdmin, 5, {Save, SaveAs, Separator, NewEntry, Import, Separator, ParameterMenuItems,
                                     Separator, Exit}},
        {ParameterFrameMMIAdmin, 5, {Save, SaveAs, Separator, NewEntry, Import, Separator, Exit}},
        {ParameterFrameMMIAdmin, 4, {Save, SaveAs, Separator, Exit}},
        {ParameterFrameParValue, 5, {Save, SaveAs, Separator, ParameterMenuItems, Separator, Exit}},
    };
    // The two ParameterFrameMMIAdmin cases differ in level alone: at 5 the NewEntry and Import
    // group appears, at 4 it goes together with its separator.
    for (const Case& c : cases)
        EXPECT_EQ(c.file, ParameterFrameFileItems(Facts(c.kind, false, false, c.level))) << c.kind;
}

TEST(ParameterFrameRules, WithoutDocumentOrOfAnotherKindNothingIsOffered)
{
    // These facts would otherwise qualify for entries: first family, connected, level 5. The empty
    // lists therefore come from the cleared hasDocument.
    ParameterFrameFacts none = Facts(ParameterFrameParValue, true, false, 5);
    none.hasDocument = false;
    EXPECT_TRUE(ParameterFrameFileItems(none).empty());
    EXPECT_TRUE(ParameterFrameDeviceItems(none).empty());
    EXPECT_TRUE(ParameterFrameToolEntries(none).empty());
    // Here the document is present and the kind is what the rules don't know. Such a kind gives
    // empty lists and an empty name.
    EXPECT_TRUE(ParameterFrameToolEntries(Facts(7, true, false, 5)).empty());
    EXPECT_TRUE(ParameterFrameDeviceItems(Facts(7, true, false, 5)).empty());
    EXPECT_EQ("", ParameterFrameKindName(7));
    EXPECT_EQ("MMIAdmin", ParameterFrameKindName(ParameterFrameMMIAdmin));
}
