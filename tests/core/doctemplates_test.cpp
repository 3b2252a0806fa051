/*
 * Checks which document template claims a path, using one template for each device family and a
 * combined one, registered with the same manager. A family's template accepts its own file
 * extension and also the serial port texts of its kind, so a text of one kind with the other
 * family's extension matches both. The combined template matches none of the paths and creates no
 * document.
 */
#include <gtest/gtest.h>

#include "movrix/movrixdoctemplate.h"
#include "core/movrixpctemplate.h"
#include "nubraxo/nubraxodoctemplate.h"

#include <wx/docview.h>

TEST(DocumentTemplates, PortTextsOfAFamilyBelongToItsTemplateWhateverTheirExtension)
{
    wxDocManager manager;
    // The templates register themselves with the manager, which deletes them when it is destroyed,
    // so the test must not delete them.
    auto* movrix = new MovrixDocTemplate(&manager, "Movrix", "*.mvx", "", "mvx", "Movrix", "View");
    auto* nubraxo = new NubraxoDocTemplate(&manager, "Nubraxo", "*.nbx", "", "nbx", "Nubraxo", "View");
    auto* all = new MovrixpcTemplate(&manager, "All", "*.mvx;*.nbx");
    struct Case
    {
        const char* path;
        bool movrix;
        bool nubraxo;
    };
    const Case cases[] = {
        {"serial.auto:COM1", true, false},
        {"serial.spf:COM2|57600#bluetooth", true, false},
        {"serial.spf:COM2.nbx", true, true},
        {"serial.drivesupport:COM3[2]", false, true},
        {"serial.drivesupport:COM3.mvx", true, true},
        // The kind adds to the extension test; for the simulator and for plain
        // names only the extension decides.
        {"simulator.spf:Simulator", false, false},
        {"simulator.spf:drive.mvx", true, false},
        {"COM4", false, false},
        {"/home/user/drive.mvx", true, false},
        {"/home/user/drive.nbx", false, true},
        {"/home/user/drive.txt", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.movrix, movrix->FileMatchesTemplate(c.path));
        EXPECT_EQ(c.nubraxo, nubraxo->FileMatchesTemplate(c.path));
        // This holds even for the .mvx and .nbx paths, although the combined template's own filter
        // lists both extensions.
        EXPECT_FALSE(all->FileMatchesTemplate(c.path));
    }
    EXPECT_EQ(nullptr, all->CreateDocument("/home/user/drive.mvx"));
    EXPECT_TRUE(movrix->IsVisible());
    EXPECT_TRUE(all->IsVisible());
    EXPECT_STREQ(L"MovrixDocTemplate", movrix->GetClassInfo()->GetClassName());
    EXPECT_STREQ(L"wxDocTemplate", movrix->GetClassInfo()->GetBaseClassName1());
    EXPECT_FALSE(movrix->GetClassInfo()->IsDynamic());
}
