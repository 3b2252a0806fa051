/*
 * Checks that a document grants Save and Save As from the start, that the two permissions change
 * independently of each other, and that the class can be created through the run-time class
 * information of wxWidgets.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxdocument.h"

#include <memory>

namespace
{
class PermissionDocument : public kqx::Document
{
public:
    // Passes both flags on unchanged, giving the tests one call for the two setters.
    void Allow(bool save, bool saveAs)
    {
        SetCanSave(save);
        SetCanSaveAs(saveAs);
    }
};
}

TEST(KqxDocument, BothSaveCommandsAreAllowedUntilTheDocumentChangesThem)
{
    PermissionDocument document;
    EXPECT_TRUE(document.CanSave());
    EXPECT_TRUE(document.CanSaveAs());
    const bool cases[][2] = {{false, true}, {true, false}, {false, false}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1]);
        document.Allow(c[0], c[1]);
        EXPECT_EQ(c[0], document.CanSave());
        EXPECT_EQ(c[1], document.CanSaveAs());
    }
}

TEST(KqxDocument, IsCreatedByItsClassInformationWithoutParent)
{
    wxClassInfo* info = wxClassInfo::FindClass("kqx::Document");
    ASSERT_NE(nullptr, info);
    EXPECT_STREQ(L"wxDocument", info->GetBaseClassName1());
    // CreateObject returns a new object, which the unique_ptr deletes when the test ends.
    std::unique_ptr<wxObject> object(info->CreateObject());
    auto* document = wxDynamicCast(object.get(), kqx::Document);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(nullptr, document->GetDocumentManager());
    EXPECT_TRUE(document->CanSave());
    EXPECT_TRUE(document->CanSaveAs());
}
