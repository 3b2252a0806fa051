/*
 * Checks what a document derives from its device version and from files in the program folder: the
 * factory settings file, the schematic and the customer's parameter overrides. The fixture gives
 * each test a fresh program folder, fake drive and document. A test sets the document's inputs or
 * writes files, calls the deriving method, then reads the result back through the document. Where
 * one document serves several cases, inputs are set again before each call because earlier results
 * persist.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "documenttestsupport.h"
#include "fakedocument.h"
#include "support/testsupport.h"

#include <wx/filename.h>

namespace
{
using namespace kqx::ParamKey;
using fake::FakeDocument;

// Members are destroyed in reverse order, so the document goes before the drive it was built with,
// and the program folder goes last.
class FactorySettingsTest : public ::testing::Test
{
protected:
    // Stores the text in the property that DeriveDeviceVersion reads. The version changes only
    // when that method is called afterwards.
    void SetVersionText(const wxString& text)
    {
        document.GetParameters()->CreateAndSetProperty(0xC0001, Value, kq::TypedValue(text), kq::CreateOrSet,
                                                       nullptr);
    }
    // The Unix path format keeps forward slashes, so the expected strings match on every platform.
    wxString Schematic() const { return document.GetSchematicFile().GetFullPath(wxPATH_UNIX); }

    kqtest::ScopedProgramFolder folder;
    fake::Drive drive;
    FakeDocument document{drive};
};

// Covers both ways to write a parameter: a property map that sets several properties, and the
// short form with the value as an attribute. Ids are hexadecimal after the "#". 79 and 75 are the
// character codes of "O" and "K", the text expected later in 0x110401.
const char* const CustomFile = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                               "<CustomParameterVector>\n <parameterlist>\n"
                               "  <parameter id=\"#00020001\">\n   <property-map>\n"
                               "    <property key=\"value\" type=\"double\" value=\"50\"/>\n"
                               "    <property key=\"limit_hi\" type=\"double\" value=\"400\"/>\n"
                               "   </property-map>\n  </parameter>\n"
                               "  <parameter id=\"#00020046\" type=\"long\" value=\"79\"/>\n"
                               "  <parameter id=\"#00020047\" type=\"long\" value=\"75\"/>\n"
                               " </parameterlist>\n</CustomParameterVector>\n";
}

// The major number fills the high 16 bits and the minor number the low 16, both read as decimal:
// "12.34" gives 12 = 0xC and 34 = 0x22, hence 0xC0022. A bad digit in five-character text yields
// 0xFFFFFFFF.
TEST_F(FactorySettingsTest, TheVersionComesFromTheSoftwareVersionText)
{
    struct Case
    {
        const char* text;
        uint32_t version;
    };
    const Case cases[] = {
        {"12.34", 0xC0022}, {"02.05", 0x20005}, {"1x.34", 0xFFFFFFFF}, {"12.3x", 0xFFFFFFFF},
        // The separator is not examined, and the first digit may be missing.
        {"01_07", 0x10007}, {" 3.10", 0x3000A},
        // Other lengths leave the version as it was.
        {"12.3", 0x1234}, {"12.345", 0x1234}, {"", 0x1234},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The starting value differs from every parsed result and from 0xFFFFFFFF, so text that
        // leaves the version alone can be told from text that is rejected.
        document.SetDeviceVersion(0x1234);
        SetVersionText(c.text);
        document.DeriveDeviceVersion();
        EXPECT_EQ(c.version, document.GetDeviceVersion());
    }
}

// Each property query passes the opposite of the expected value as its default, so a property that
// was never stored fails the check.
TEST_F(FactorySettingsTest, TheFactorySettingsFileIsNamedByTheVersion)
{
    document.SetDeviceVersion(0xC0022);
    document.SetFactorySettingsFile();
    EXPECT_EQ(folder.File("files", "12.34.default"), document.GetFactorySettingsFile());
    EXPECT_TRUE(document.GetDocumentPropertyBool("FactorySettings", false));

    // Both numbers are padded to two digits: 0x20005 becomes "02.05", not "2.5".
    document.SetDeviceVersion(0x20005);
    document.SetFactorySettingsFile();
    EXPECT_EQ("02.05.default", wxFileName(document.GetFactorySettingsFile()).GetFullName());

    // Zero and 0xFFFFFFFF both mean that no version is known. A valid file name is still set from
    // the step above, so the first pass also shows that it gets cleared.
    for (uint32_t none : {0u, 0xFFFFFFFFu})
    {
        document.SetDeviceVersion(none);
        document.SetFactorySettingsFile();
        EXPECT_EQ("", document.GetFactorySettingsFile());
        EXPECT_FALSE(document.GetDocumentPropertyBool("FactorySettings", true));
    }
}

TEST_F(FactorySettingsTest, TheSchematicFollowsFamilyVariantAndExistingFiles)
{
    // With no schematic on disk even the standard one is not chosen, and the name stays empty.
    document.SelectSchematic();
    EXPECT_EQ("", Schematic());

    folder.Write("schematics", "standard.xml", "<schematic/>");
    folder.Write("schematics", "cockpit.xml", "<schematic/>");
    folder.Write("schematics", "cockpit3.xml", "<schematic/>");
    struct Case
    {
        const char* name;
        const char* port;
        FakeDocument::Family family;
        const char* schematic;
    };
    FakeDocument::Family movrix;
    movrix.movrix = true;
    FakeDocument::Family nubraxoA;
    nubraxoA.nubraxoA = true;
    FakeDocument::Family nubraxoB;
    nubraxoB.nubraxoB = true;
    // An empty port selects the standard schematic even for a family that has a cockpit. The last
    // case needs a cockpit file that was not written, so it falls back to standard. Neighbouring
    // cases expect different files, so a stale result would show.
    const Case cases[] = {
        {"file document", "", movrix, "schematics/standard.xml"},
        {"first family", "serial.spf:COM1", movrix, "schematics/cockpit.xml"},
        {"second family, variant B", "serial.drivesupport:COM1", nubraxoB, "schematics/cockpit3.xml"},
        {"missing cockpit", "serial.drivesupport:COM1", nubraxoA, "schematics/standard.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document.family = c.family;
        document.SetDevicePort(DevicePort(c.port));
        document.SelectSchematic();
        EXPECT_EQ(c.schematic, Schematic());
    }

    // An explicit choice is checked against the disk too: a missing file is replaced by the
    // standard schematic, an existing one is kept.
    document.SetSchematicFile("schematics/missing.xml");
    EXPECT_EQ("schematics/standard.xml", Schematic());
    document.SetSchematicFile("schematics/cockpit3.xml");
    EXPECT_EQ("schematics/cockpit3.xml", Schematic());
    // A new document chooses its schematic.
    document.SetDevicePort(DevicePort());
    // The schematic is still cockpit3 here, so the standard one can only come from this call.
    document.OnNewDocument();
    EXPECT_EQ("schematics/standard.xml", Schematic());
}

TEST_F(FactorySettingsTest, ACustomerFileOverridesTemplatesAndValues)
{
    auto& parameters = *document.GetParameters();
    // 0x20001 will be overridden, 0x20002 is absent from the customer file and must survive, and
    // the text in 0x110401 must be rebuilt from the loaded character codes.
    parameters.CreateAndSetProperty(0x20001, Value, 10.0, kq::CreateOrSet, nullptr);
    parameters.CreateAndSetProperty(0x20002, Value, 1.0, kq::CreateOrSet, nullptr);
    parameters.CreateAndSetProperty(0x110401, Value, kq::TypedValue(wxString("old")), kq::CreateOrSet, nullptr);

    // A missing file is no error.
    document.LoadCustomParameterVector(nullptr, "resources/customParameter.xml");
    EXPECT_EQ(10.0, document.GetParameterDouble(0x20001, Value, 0.0));

    folder.Write("resources", "customParameter.xml", CustomFile);
    document.LoadCustomParameterVector(nullptr, "resources/customParameter.xml");
    EXPECT_EQ(50.0, document.GetParameterDouble(0x20001, Value, 0.0));
    EXPECT_EQ(400.0, document.GetParameterDouble(0x20001, LimitHi, 0.0));
    EXPECT_EQ(1.0, document.GetParameterDouble(0x20002, Value, 0.0));
    EXPECT_EQ("OK", document.GetParameterString(0x110401, Value, ""));
    // Loaded overrides must not count as modifications, whether the value came from the file, was
    // left alone or was rebuilt as text.
    for (uint32_t id : {0x20001u, 0x20002u, 0x20046u, 0x110401u})
        EXPECT_FALSE(parameters.IsAnyPropertyModified(id)) << std::hex << id;
}

TEST_F(FactorySettingsTest, ACustomerFileWithAnXmlErrorIsReportedAndIgnored)
{
    auto& parameters = *document.GetParameters();
    parameters.CreateAndSetProperty(0x20001, Value, 10.0, kq::CreateOrSet, nullptr);
    struct Case
    {
        const char* name;
        std::string text;
        const char* message;
    };
    // Renames the first and the last occurrence, the opening and closing tags, so the XML stays
    // well formed and only the root is wrong. 21 is the length of "CustomParameterVector".
    std::string otherRoot = CustomFile;
    otherRoot.replace(otherRoot.find("CustomParameterVector"), 21, "DevParameterVector");
    otherRoot.replace(otherRoot.rfind("CustomParameterVector"), 21, "DevParameterVector");
    const Case cases[] = {
        {"another root", otherRoot, "E1001 Error in line 0, column 0 in XML-File '"},
        {"broken tag", "<CustomParameterVector>\n <parameterlist>\n  <parameter id=\"#20001\n",
         "E1001 Error in line 4, column 1 in XML-File"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.Write("resources", "customParameter.file.xml", c.text);
        // Created anew for each case and before the load, so the count of one covers this case
        // alone.
        kqtest::ExpectMessageBoxes boxes;
        document.LoadCustomParameterVector(nullptr, "resources/customParameter.file.xml");
        // Stops the test here if no box was shown, since the checks below index the first one.
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith(c.message)) << boxes.Boxes()[0].message;
        EXPECT_TRUE(boxes.Boxes()[0].message.Contains("'" + path + "':\n'")) << boxes.Boxes()[0].message;
        EXPECT_EQ(0x20400u, boxes.Boxes()[0].style);
        // The file with the other root holds 50 for this parameter, so 10 proves that none of it
        // was applied.
        EXPECT_EQ(10.0, document.GetParameterDouble(0x20001, Value, 0.0));
    }
}
