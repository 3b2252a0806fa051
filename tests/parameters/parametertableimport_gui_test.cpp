// The administration frames' import command: the file dialog of the frame's
// kind, the folder it starts in and keeps, and what the frame does afterwards.
#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "core/fakedocument.h"
#include "movrix/movrixparameterobjectvector.h"
#include "parameters/parametertableimport.h"
#include "support/testsupport.h"

#include <wx/filedlg.h>
#include <wx/frame.h>

namespace
{
using Result = ParameterTableImport::CommandResult;

struct Answer
{
    int button;
    wxString path;
};

class ParameterTableImportCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous = kqx::SetFileDialogResponder([this](wxFileDialog& dialog, wxString& path) {
            captions.push_back(dialog.GetMessage());
            wildcards.push_back(dialog.GetWildcard());
            folders.push_back(dialog.GetDirectory());
            path = answer.path;
            return answer.button;
        });
    }
    void TearDown() override
    {
        kqx::SetFileDialogResponder(previous);
        for (wxFrame* frame : frames)
            frame->Destroy();
    }
    wxFrame* Frame(const wxString& name)
    {
        frames.push_back(new wxFrame(nullptr, wxID_ANY, name, wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE, name));
        return frames.back();
    }

    kqtest::ScopedConfig config;
    kqtest::TempDir dir;
    fake::Drive drive;
    fake::FakeDocument document{drive, nullptr, std::make_unique<MovrixParameterObjectVector>()};
    Answer answer{wxID_CANCEL, wxString()};
    std::vector<wxString> captions;
    std::vector<wxString> wildcards;
    std::vector<wxString> folders;
    std::vector<wxFrame*> frames;
    kqx::FileDialogResponder previous;
};
}

TEST_F(ParameterTableImportCommandTest, EachKindAsksForItsFileFromTheFolderItKeptLastTime)
{
    wxFrame* parameters = Frame("ParAdmin");
    wxFrame* mmi = Frame("MMIAdmin");
    EXPECT_EQ(Result::Cancelled, ParameterTableImport::RunImportCommand(parameters, &document, 1));
    EXPECT_EQ(Result::Cancelled, ParameterTableImport::RunImportCommand(mmi, &document, 3));
    ASSERT_EQ(2u, captions.size());
    EXPECT_EQ("Select Plemmora file", captions[0]);
    EXPECT_TRUE(wildcards[0].StartsWith("Plemmora files")) << wildcards[0];
    EXPECT_TRUE(wildcards[0].Contains("*.csv")) << wildcards[0];
    EXPECT_EQ("Select HMI config file", captions[1]);
    EXPECT_TRUE(wildcards[1].StartsWith("HMI config files")) << wildcards[1];
    EXPECT_EQ(0u, document.GetParameters()->Size());

    // A table is imported and its folder kept for the frame's kind.
    const wxString table = dir.Write("table.csv", "TVR\n0;3;1;2;0;0;1;Name;Name;Hz;0;100;1;2\n");
    answer = {wxID_OK, table};
    EXPECT_EQ(Result::Imported, ParameterTableImport::RunImportCommand(parameters, &document, 1));
    EXPECT_TRUE(document.HasParameter(0x20000));
    wxString kept;
    EXPECT_TRUE(kqx::ReadWindowConfigString(parameters, "ImportPath", kept));
    EXPECT_EQ(dir.Path(), kept);
    EXPECT_FALSE(kqx::ReadWindowConfigString(mmi, "ImportPath", kept)) << "each kind keeps its own";

    answer = {wxID_CANCEL, wxString()};
    ParameterTableImport::RunImportCommand(parameters, &document, 1);
    EXPECT_EQ(dir.Path(), folders.back());

    // A file that is no table shows its box; the frame only fills its group choice again.
    kqtest::ExpectMessageBoxes boxes;
    answer = {wxID_OK, dir.Write("other.csv", "Index;1;2;3;4;5;6;7;8;9;10;11;12;13\n")};
    EXPECT_EQ(Result::FileRefused, ParameterTableImport::RunImportCommand(parameters, &document, 1));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E601")) << boxes.Boxes()[0].message;
    EXPECT_EQ(parameters, boxes.Boxes()[0].parent);
}
