/*
 * Registers templates with a local document manager and checks that the E series template is found
 * by extension and family, which document class a template creates, and which port paths and file
 * names are accepted.
 */
#include <gtest/gtest.h>

#include "common.wx/text/kqxrestext.h"
#include "movrix/movrixdoctemplate.h"
#include "nubraxo/nubraxodevicedocument.h"
#include "nubraxo/nubraxodoctemplate.h"

#include <wx/docview.h>

TEST(NubraxoDocTemplate, CreatesTheDeviceDocumentByClassAndTheESeriesTemplateIsFoundByItsExtension)
{
    kqx::ResText::GetRuntimeText("Brand", "FileExtension3", "nbe");
    wxDocManager manager;
    EXPECT_EQ(nullptr, FindNubraxoETemplate(&manager));
    // Shares the nbe extension and is registered first, so a lookup by extension alone would
    // return this one. The manager owns each template and deletes it.
    new MovrixDocTemplate(&manager, "Movrix", "*.nbe", "", "nbe", "Movrix", "View");
    auto* standard = new NubraxoDocTemplate(&manager, "Nubraxo", "*.nbx", "", "nbx", "Nubraxo", "View");
    auto* eSeries = new NubraxoDocTemplate(&manager, "Nubraxo E", "*.nbe", "", "nbe", "Nubraxo E", "View");
    EXPECT_EQ(eSeries, FindNubraxoETemplate(&manager)) << "only a template of the family counts";
    EXPECT_EQ(nullptr, FindNubraxoETemplate(nullptr));
    EXPECT_EQ(wxCLASSINFO(NubraxoDeviceDocument), standard->GetDocClassInfo());
    EXPECT_STREQ(L"NubraxoDocTemplate", standard->GetClassInfo()->GetClassName());
    EXPECT_STREQ(L"wxDocTemplate", standard->GetClassInfo()->GetBaseClassName1());
    // No nbx extension here: the prefix decides, since COM3 under the other prefix is refused.
    EXPECT_TRUE(standard->FileMatchesTemplate("serial.drivesupport:COM3[2]"));
    EXPECT_FALSE(standard->FileMatchesTemplate("serial.spf:COM3"));
    EXPECT_TRUE(NubraxoDeviceDocument::IsESeriesFile("/data/drive.nbe"));
    EXPECT_FALSE(NubraxoDeviceDocument::IsESeriesFile("/data/drive.NBE")) << "the letter case counts";
    EXPECT_FALSE(NubraxoDeviceDocument::IsESeriesFile("/data/drive.nbx"));
}
