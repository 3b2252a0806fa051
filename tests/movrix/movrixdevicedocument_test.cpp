/*
 * Tests that a device document recognises the simulator's file by its name, and that the family's
 * document classes can be created from wxWidgets run-time class information. The class comes
 * either from the document template or from a lookup by name, and the object made from it is then
 * asked for its capabilities and its initial state. The tests open no port.
 */
#include <gtest/gtest.h>

#include "movrix/movrixdoctemplate.h"
#include "movrix/movrixdevicedocument.h"
#include "movrix/movrixdocumentprocessor.h"
#include "movrix/movrixdownloaddocument.h"
#include "movrix/movrixmotordocument.h"
#include "movrix/movrixoscilloscopedocument.h"

#include <memory>
#include <utility>

TEST(MovrixDeviceDocument, OnlyABaseNameThatBeginsWithThePrefixIsTheSimulatorsFile)
{
    struct Case
    {
        const char* path;
        bool simulator;
    };
    // Case is ignored and both @ signs are needed, so /tmp/@SIMULATOR.mxp is refused. What follows
    // the prefix does not matter, nor does a matching folder name.
    const Case cases[] = {
        {"/opt/movrixpc/files/@SIMULATOR@.mxp", true},
        {"@simulator@.mxp", true},
        {"/tmp/@Simulator@ demo drive.mxp", true},
        {"@SIMULATOR@", true},
        {"/tmp/drive @SIMULATOR@.mxp", false},
        {"/tmp/x@SIMULATOR@.mxp", false},
        {"/tmp/@SIMULATOR@/drive.mxp", false},
        {"/tmp/SIMULATOR.mxp", false},
        {"/tmp/@SIMULATOR.mxp", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.simulator, MovrixDeviceDocument::IsSimulatorFile(c.path));
    }
}

TEST(MovrixDeviceDocument, TheFamilysTemplateCreatesDeviceDocuments)
{
    wxDocManager manager;
    // The document manager owns its templates and deletes them, so the test does not.
    auto* movrix = new MovrixDocTemplate(&manager, "Movrix", "*.mvx", "", "mvx", "Movrix", "View");
    wxClassInfo* info = movrix->GetDocClassInfo();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(info, wxClassInfo::FindClass("MovrixDeviceDocument"));
    // CreateObject hands over a new object that the caller must delete.
    std::unique_ptr<wxObject> object(info->CreateObject());
    auto* document = wxDynamicCast(object.get(), MovrixDeviceDocument);
    ASSERT_NE(nullptr, document);
    EXPECT_TRUE(document->IsDeviceDocument());
    EXPECT_TRUE(document->IsMovrixDocument());
    EXPECT_TRUE(document->CanSave());
    EXPECT_TRUE(document->CanSaveAs());
}

TEST(MovrixDeviceDocument, TheFamilysDocumentsAreCreatedByName)
{
    // The templates name the classes; by then their names are known as well.
    const std::pair<wxClassInfo*, const char*> classes[] = {
        {wxCLASSINFO(MovrixDeviceDocument), "MovrixDeviceDocument"},
        {wxCLASSINFO(movrixDownloadDocument), "movrixDownloadDocument"},
        {wxCLASSINFO(MovrixMotorDocument), "MovrixMotorDocument"},
        {wxCLASSINFO(MovrixOscilloscopeDocument), "MovrixOscilloscopeDocument"},
    };
    for (const auto& c : classes)
    {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(c.first, wxClassInfo::FindClass(c.second));
        EXPECT_STREQ(L"MovrixDocument", c.first->GetBaseClassName1());
        std::unique_ptr<wxObject> object(c.first->CreateObject());
        auto* document = wxDynamicCast(object.get(), MovrixDocument);
        ASSERT_NE(nullptr, document);
        // The cast also accepts derived classes; comparing the class info proves that the object
        // is exactly the named class.
        EXPECT_EQ(c.first, document->GetClassInfo());
        EXPECT_FALSE(document->IsConnected());
        EXPECT_EQ(InverterDocument::StateConstructed, document->GetState());
    }
    movrixDownloadDocument download;
    EXPECT_EQ(3, download.GetRequiredAccessLevel());
}
