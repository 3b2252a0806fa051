// The schematics the program ships, as data: every element that asks to fail
// quietly says so in a form the loader reads. The loader reads "quietfail" as
// a number; a word such as "true" reads as false there, and an item that the
// drive cannot show then brings its message after all.
#include <gtest/gtest.h>

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/propertymap.h"
#include "support/testsupport.h"

#include <wx/dir.h>
#include <wx/filename.h>

TEST(ShippedSchematics, EveryQuietfailReadsAsTrue)
{
    const wxString folder = kqtest::SourceDir() + "/schematics";
    wxArrayString files;
    ASSERT_GT(wxDir::GetAllFiles(folder, &files, "*.xml", wxDIR_FILES), 0u);
    int quiet = 0;
    for (const wxString& path : files)
    {
        SCOPED_TRACE(wxFileName(path).GetFullName().ToStdString());
        XmlParseResult result;
        const XmlNode root = XmlNode::ParseFile(path, "schematic", &result);
        ASSERT_FALSE(root.IsEmpty());
        int position = 0;
        for (XmlNode control = root.FindChild("control", &position); !control.IsEmpty();
             control = root.FindChild("control", &position))
        {
            const wxString* text = control.FindAttribute("quietfail");
            if (!text)
                continue;
            ++quiet;
            // As the schematic loader reads it.
            kq::PropertyMap attributes;
            attributes.SetString("quietfail", *text);
            const wxString* type = control.FindAttribute("type");
            EXPECT_TRUE(attributes.GetBool("quietfail", false))
                << (type ? type->ToStdString() : std::string()) << ": quietfail=\"" << text->ToStdString() << "\"";
        }
    }
    EXPECT_GT(quiet, 0) << "the shipped schematics have elements that fail quietly";
}
