/*
 * Drives the language selection through its real modal loop and checks what it lists, preselects
 * and stores. The fixture writes two text files and makes de_DE the current language. Each test
 * then calls Select, which queues a callback before it opens the dialog, and reads the outcome
 * from the Choice, the return value or the configuration.
 */
#include <gtest/gtest.h>

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/textbytes.h"
#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/listbox.h>

#include <functional>

using kqx::ResText;

namespace
{
// The file starts with the byte order mark FF FE of UTF-16LE. Its one row has five fields, enough
// for a header with two language columns.
std::string Utf16File(const wxString& header)
{
    std::string bytes = "\xFF\xFE";
    kq::AppendUtf16LE(bytes, header + "\r\nText\tA\tB\tx\ty\r\n");
    return bytes;
}

struct Choice
{
    // -2 is neither an index nor wxNOT_FOUND (-1), so it marks a Choice that no dialog has filled.
    int preselected = -2; // as the dialog showed it
    wxArrayString names;
};

// Runs the selection; inside its modal loop the dialog is inspected, and the
// entry given is chosen with OK, or the dialog cancelled (-1).
bool Select(int entry, Choice& choice)
{
    // This must be queued first, because SelectLanguage blocks until the dialog ends; the callback
    // then runs inside the modal loop.
    wxTheApp->CallAfter([entry, &choice] {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = wxDynamicCast(window, wxSingleChoiceDialog);
            if (!dialog || !dialog->IsModal())
                continue;
            choice.preselected = dialog->GetSelection();
            for (wxWindow* child : dialog->GetChildren())
                if (auto* list = wxDynamicCast(child, wxListBox))
                    choice.names = list->GetStrings();
            EXPECT_EQ("Select language", dialog->GetTitle());
            if (entry < 0)
            {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            dialog->SetSelection(entry);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog->GetEventHandler()->ProcessEvent(ok);
            return;
        }
        ADD_FAILURE() << "no language selection is shown";
    });
    return ResText::SelectLanguage(nullptr);
}

class LanguageSelection : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder.Write("resources", "a.text.csv", Utf16File("Text Type\tDomain\tKey\tDeutsch|de_DE"));
        m_folder.Write("resources", "b.text.csv",
                       Utf16File(L"Text Type\tDomain\tKey\tDeutsch B|de_DE\tFran\u00E7ais|fr_FR"));
        ResText::SetLanguage("de_DE", "Deutsch");
    }
    void TearDown() override { ResText::SetLanguage("en_US", "English (United States)"); }

    kqtest::ScopedProgramFolder m_folder;
    kqtest::ScopedConfig m_config;
};
}

TEST_F(LanguageSelection, PreselectsTheLastEntryOfTheCurrentLanguageAndStoresTheChoice)
{
    Choice choice;
    EXPECT_TRUE(Select(2, choice));
    // de_DE stands in both files, at index 0 and index 1, and the later one wins. Index 2, chosen
    // here, is fr_FR.
    EXPECT_EQ(1, choice.preselected);
    const wxString names[] = {"Deutsch", "Deutsch B", L"Fran\u00E7ais", "English (United States)"};
    EXPECT_EQ(wxArrayString(4, names), choice.names);
    EXPECT_EQ("fr_FR", ResText::ReadLanguageId());
    // Selecting loads nothing.
    EXPECT_EQ("de_DE", ResText::GetLanguageId());
}

TEST_F(LanguageSelection, TheStoredLanguageAgainIsNoChange)
{
    ResText::SaveLanguageId("fr_FR");
    Choice choice;
    // The choice is compared with the stored fr_FR, not with the loaded de_DE, so choosing fr_FR
    // returns false.
    EXPECT_FALSE(Select(2, choice));
    EXPECT_EQ("fr_FR", ResText::ReadLanguageId());
    EXPECT_TRUE(Select(3, choice)); // the built-in English entry
    EXPECT_EQ("en_US", ResText::ReadLanguageId());
}

TEST_F(LanguageSelection, CancellingStoresNothing)
{
    Choice choice;
    EXPECT_FALSE(Select(-1, choice));
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/LanguageId"));
}

TEST_F(LanguageSelection, WithoutConfigurationNothingIsStored)
{
    // Set hands back the former configuration without deleting it, so it can be put back and
    // examined afterwards.
    wxConfigBase* config = wxConfigBase::Set(nullptr);
    Choice choice;
    EXPECT_FALSE(Select(0, choice));
    wxConfigBase::Set(config);
    EXPECT_FALSE(config->HasEntry("/LanguageId"));
}
