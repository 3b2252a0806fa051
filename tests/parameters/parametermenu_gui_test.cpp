// The parameter menu on the simulator's document: its items by document
// family, the compare commands with a saved file and with the factory
// settings (the grid's compare column and the "Values Different" group), the
// errors of unsuitable compare files, and the remembered folder.
#include <gtest/gtest.h>

#include "common.wx/files/kqxencodedfile.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "core/documenttestsupport.h"
#include "core/inverterparameterobjectvector.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/parametergrid.h"
#include "parameters/parametermenu.h"
#include "support/guiwait.h"
#include "support/menutext.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

namespace
{
using namespace kqx::ParamKey;

// Answers the file dialogs with a path and records the folder each offered.
class ScopedFileAnswer
{
public:
    explicit ScopedFileAnswer(const wxString& path)
        : m_previous(kqx::SetFileDialogResponder([this, path](wxFileDialog& dialog, wxString& chosen) {
              folders.push_back(dialog.GetDirectory());
              wildcards.push_back(dialog.GetWildcard());
              chosen = path;
              return path.empty() ? wxID_CANCEL : wxID_OK;
          }))
    {
    }
    ~ScopedFileAnswer() { kqx::SetFileDialogResponder(m_previous); }

    std::vector<wxString> folders;
    std::vector<wxString> wildcards;

private:
    kqx::FileDialogResponder m_previous;
};

class ParameterMenuTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenSimulator(document));
        if (document->GetFactorySettingsFile().empty())
        {
            document->SetDeviceVersion(3 << 16 | 92);
            document->SetFactorySettingsFile();
        }
        frame = new wxFrame(nullptr, wxID_ANY, "Parameters", wxDefaultPosition, wxSize(900, 600), wxDEFAULT_FRAME_STYLE,
                            "ParValue");
        grid = new ParameterGrid(frame, "grid");
        menu = std::make_unique<ParameterMenu>(frame, document.get());
    }
    void TearDown() override
    {
        menu.reset();
        delete frame;
        kqtest::FlushEvents();
        document.reset();
    }

    // A writable number parameter of the document.
    uint32_t WritableParameter()
    {
        kqx::ValueIdList ids;
        document->CollectParameterIds(ids, -1, false, 0);
        for (const uint32_t id : ids)
            if (document->IsParameterWritable(id) && !document->HasParameterProperty(id, ValueTable) &&
                document->GetParameterValue(id, Value, kq::TypedValue()).GetType() == kq::TvDouble &&
                document->GetParameterString(id, Unit, wxString()) != "ipv4")
                return id;
        return 0;
    }
    void SetValue(uint32_t id, double value)
    {
        document->GetParameters()->CreateAndSetProperty(id, Value, value, kq::CreateOrSet, nullptr);
        document->GetParameters()->CreateAndSetProperty(id, Value2, value, kq::CreateOrSet, nullptr);
    }
    // The ids that differ from their compare values ("Values Different").
    kqx::ValueIdList Different()
    {
        kqx::ValueIdList ids;
        document->CollectParameterIds(ids, -2, false, 0);
        return ids;
    }
    bool IsEnabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }
    bool IsServed(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return event.GetSetEnabled();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        kqtest::FlushEvents();
    }
    bool OffersValuesDifferent()
    {
        return document->GetParameterGroupTable(false, false).Contains(document->GetGroupName(-2));
    }

    kqtest::ExpectMessageBoxes boxes;
    fake::ScopedAccessLevel access{5};
    std::unique_ptr<MovrixDeviceDocument> document;
    wxFrame* frame = nullptr;
    ParameterGrid* grid = nullptr;
    std::unique_ptr<ParameterMenu> menu;
};
}

TEST(ParameterMenuItems, FollowCompareAndFamily)
{
    struct Case
    {
        bool compare;
        bool movrix;
        const char* items;
    } cases[] = {
        {false, false, "6010"},
        {false, true, "6010 6022 [6025 6028]"},
        {true, false, "6010 6033 [6034 6036 | 6029]"},
        {true, true, "6010 6022 [6025 6028] 6033 [6034 6035 6036 | 6029 6027]"},
    };
    for (const Case& c : cases)
    {
        wxMenu menu;
        ParameterMenu::AppendItems(&menu, c.compare, c.movrix);
        EXPECT_EQ(c.items, kqtest::MenuItemIds(&menu)) << c.compare << c.movrix;
    }
    // Without a document the popup menu is that of another family.
    std::unique_ptr<wxMenu> popup(ParameterMenu::FillPopupMenu(nullptr));
    EXPECT_EQ("6010 6033 [6034 6036 | 6029]", kqtest::MenuItemIds(popup.get()));
}

TEST_F(ParameterMenuTest, ComparingWithASavedFileShowsTheCompareColumnAndValuesDifferent)
{
    const uint32_t id = WritableParameter();
    ASSERT_NE(0u, id);
    const wxString saved = dir.File("saved.inv");
    ASSERT_TRUE(document->SaveDeviceParameterFile(saved, MakeMovrixParameterFileDescription()));
    const double before = document->GetParameterDouble(id, Value, 0.0);
    SetValue(id, before + 1.0);
    EXPECT_FALSE(IsEnabled(ParameterMenu::IdCompareOff));
    EXPECT_FALSE(OffersValuesDifferent());

    ScopedFileAnswer answer(saved);
    Command(ParameterMenu::IdCompareWithFile);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(document->HasCompareValues());
    EXPECT_DOUBLE_EQ(before, document->GetParameterDouble(id, CompareValue, -1.0));
    EXPECT_EQ(kqx::ValueIdList{id}, Different());
    EXPECT_TRUE(OffersValuesDifferent());
    EXPECT_TRUE(IsEnabled(ParameterMenu::IdCompareOff));

    grid->SetupParValue(document.get(), -2);
    ASSERT_EQ(1, grid->GetNumberRows());
    const int compareColumn = grid->FindColumn(CompareValue);
    ASSERT_GE(compareColumn, 0);
    // The heading names the file the values come from.
    EXPECT_EQ(wxString("Compare 1: saved.inv"), grid->GetColLabelValue(compareColumn));
    EXPECT_EQ(grid->GetCellText(0, compareColumn), wxString::Format("%g", before));

    // Off takes the compare values and the group away again.
    Command(ParameterMenu::IdCompareOff);
    EXPECT_FALSE(document->HasCompareValues());
    EXPECT_FALSE(OffersValuesDifferent());
    EXPECT_FALSE(IsEnabled(ParameterMenu::IdCompareOff));
}

TEST_F(ParameterMenuTest, ComparingWithTheFactorySettingsNeedsTheirFile)
{
    EXPECT_FALSE(wxFileExists(document->GetFactorySettingsFile()));
    EXPECT_FALSE(IsEnabled(ParameterMenu::IdCompareWithFactorySettings));
    // The factory settings: the drive as it is now.
    ASSERT_TRUE(document->SaveDeviceParameterFile(document->GetFactorySettingsFile(),
                                                  MakeMovrixParameterFileDescription()));
    EXPECT_TRUE(IsEnabled(ParameterMenu::IdCompareWithFactorySettings));
    const uint32_t id = WritableParameter();
    const double factory = document->GetParameterDouble(id, Value, 0.0);
    SetValue(id, factory + 2.0);

    Command(ParameterMenu::IdCompareWithFactorySettings);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_DOUBLE_EQ(factory, document->GetParameterDouble(id, CompareValue, -1.0));
    EXPECT_EQ(kqx::ValueIdList{id}, Different());
    grid->SetupParValue(document.get(), -2);
    const int compareColumn = grid->FindColumn(CompareValue);
    ASSERT_GE(compareColumn, 0);
    EXPECT_EQ(wxString("Compare 1: Factory Settings"), grid->GetColLabelValue(compareColumn));
    // Off and a compare with another file: the heading follows.
    Command(ParameterMenu::IdCompareOff);
    const wxString other = dir.File("other.inv");
    ASSERT_TRUE(document->SaveDeviceParameterFile(other, MakeMovrixParameterFileDescription()));
    ParameterMenu::CompareWithChosenFile(frame, document.get(), other);
    grid->SetupParValue(document.get(), -1);
    ASSERT_GE(grid->FindColumn(CompareValue), 0);
    EXPECT_EQ(wxString("Compare 1: other.inv"), grid->GetColLabelValue(grid->FindColumn(CompareValue)));
}

TEST_F(ParameterMenuTest, UnsuitableCompareFilesShowOneErrorAndChangeNothing)
{
    std::string badTag = kqxEncodedFile::LibraryMagic;
    badTag += "*XX*not a parameter file";
    const wxString nubraxo = dir.File("drive.nbx");
    ASSERT_EQ(0u, EncodedFileResultCode(
                      kqxEncodedFile::WriteText(nubraxo, MakeNubraxoFileDescription(), "<Device type=\"Nubraxo\"/>")));
    const wxString damaged = dir.File("damaged.inv");
    ASSERT_EQ(0u, EncodedFileResultCode(kqxEncodedFile::WriteText(damaged, MakeMovrixParameterFileDescription(),
                                                                   "<Device type=\"Movrix\"><Parameter")));
    struct Case
    {
        wxString path;
        wxString expected;
    } cases[] = {
        {nubraxo, "E10208 Invalid type. File = '" + nubraxo + "'!"},
        {dir.Write("tag.inv", badTag), "value=-1"},
        {dir.Write("plain.inv", "plain text"), "plain.inv"},
        {dir.File("missing.inv"), "missing.inv"},
        {damaged, "damaged.inv"},
    };
    SetValue(WritableParameter(), 1.0);
    for (const Case& c : cases)
    {
        const size_t shown = boxes.Boxes().size();
        ParameterMenu::CompareWithChosenFile(frame, document.get(), c.path);
        ASSERT_EQ(shown + 1, boxes.Boxes().size()) << c.path;
        EXPECT_TRUE(boxes.Boxes().back().message.Contains(c.expected)) << boxes.Boxes().back().message;
        EXPECT_FALSE(document->HasCompareValues());
    }
    EXPECT_TRUE(boxes.Boxes()[1].message.Contains("at line 211"));
}

TEST_F(ParameterMenuTest, TheCompareDialogOffersTheFamilysKindsAndTheLastFolder)
{
    int count = 0;
    const wxString wildcard = ParameterMenu::MakeCompareWildcard(document.get(), &count);
    EXPECT_EQ(4, count);
    EXPECT_TRUE(wildcard.StartsWith("all ")) << wildcard;
    EXPECT_TRUE(wildcard.Contains("*.inv;*.invmot;*.invdownload")) << wildcard;

    const wxString saved = dir.File("saved.inv");
    ASSERT_TRUE(document->SaveDeviceParameterFile(saved, MakeMovrixParameterFileDescription()));
    ScopedFileAnswer answer(saved);
    Command(ParameterMenu::IdCompareWithFile);
    Command(ParameterMenu::IdCompareWithFile);
    ASSERT_EQ(2u, answer.folders.size());
    EXPECT_NE(dir.Path(), answer.folders[0]);
    EXPECT_EQ(dir.Path(), answer.folders[1]);
    EXPECT_EQ(wildcard, answer.wildcards[0]);
}

TEST_F(ParameterMenuTest, CommandsWithoutADocumentDoNothing)
{
    menu->SetDocument(nullptr);
    EXPECT_FALSE(IsEnabled(ParameterMenu::IdCompareWithFactorySettings));
    EXPECT_FALSE(IsEnabled(ParameterMenu::IdCompareOff));
    ScopedFileAnswer answer(dir.File("never.inv"));
    Command(ParameterMenu::IdCompareWithFile);
    EXPECT_TRUE(answer.folders.empty());
    // Once the menu is gone the frame no longer serves the commands.
    menu->SetDocument(document.get());
    EXPECT_TRUE(IsServed(ParameterMenu::IdCompareOff));
    menu.reset();
    EXPECT_FALSE(IsServed(ParameterMenu::IdCompareOff));
}
