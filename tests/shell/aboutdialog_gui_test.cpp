// The About box: its words from the brand and the version, the brand logo
// chosen from the resource folder, copying by Ctrl+C and by the context
// menu's Copy, and the logo's link to the vendor.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/widgets/versiontext.h"
#include "shell/aboutdialog.h"
#include "shell/abouttexts.h"
#include "frames/brandtexts.h"

#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include <functional>

namespace
{
// Sends a key release straight to the window's handler, without a real keyboard. The event is
// processed before the call returns, so the caller can look at its effect at once.
void ReleaseAboutKey(wxWindow* window, int key, bool control, bool shift, bool alt)
{
    wxKeyEvent event(wxEVT_KEY_UP);
    event.m_keyCode = key;
    event.SetControlDown(control);
    event.SetShiftDown(shift);
    event.SetAltDown(alt);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

void PutOnClipboard(const wxString& text)
{
    wxClipboardLocker clipboard;
    // wxClipboardLocker can only be tested with its operator!, hence the double negation. A
    // failure leaves this helper only; the calling test goes on.
    ASSERT_FALSE(!clipboard);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

wxString TakeFromClipboard()
{
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    // The marker text matches no expected value, so an unreadable clipboard shows up as a failed
    // comparison.
    if (!clipboard || !wxTheClipboard->GetData(data))
        return "<nothing on the clipboard>";
    return data.GetText();
}

// A picture of the given size, a blue-to-white gradient with a dark band, as a
// brand's logo might look.
wxImage LogoImage(int width, int height)
{
    wxImage image(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
        {
            // For 64 by 32 the band covers x from 9 to 55 and y from 11 to 20. The shade runs from
            // 0 to 251 there, and since it stays below 255 the green value of 120 plus half the
            // shade fits a byte.
            const bool band = y > height / 3 && y < 2 * height / 3 && x > width / 8 && x < 7 * width / 8;
            const unsigned char shade = static_cast<unsigned char>(255 * x / width);
            if (band)
                image.SetRGB(x, y, 20, 40, 90);
            else
                image.SetRGB(x, y, shade, static_cast<unsigned char>(120 + shade / 2), 255);
        }
    return image;
}

// Shows the dialog modally and runs the action inside its modal loop; the
// result of the run, or -2 when the action left it open.
int RunAbout(AboutDialog& dialog, const std::function<void()>& action)
{
    // Queued before ShowModal, because that call blocks; the modal loop then picks the action up.
    dialog.CallAfter([&dialog, action] {
        kqtest::FlushEvents();
        action();
        // An action that ended the dialog keeps its own return code. Otherwise the dialog is ended
        // here, or ShowModal would never return.
        if (dialog.IsModal())
            dialog.EndModal(-2);
    });
    return dialog.ShowModal();
}

// Looks at direct children only, in the order of the child list, which the test compares with the
// order of the lines.
std::vector<wxString> ShownTexts(const wxWindow& dialog)
{
    std::vector<wxString> lines;
    for (const wxWindow* child : dialog.GetChildren())
        if (const auto* text = dynamic_cast<const wxStaticText*>(child))
            lines.push_back(text->GetLabel());
    return lines;
}

// Gives each test a program folder of its own and a started application, since the dialog takes
// its logo and its texts from them.
class AboutDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(application.Start());
        // Image handlers are global to the process, so they are registered only when an earlier
        // test has not done it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }
    // The translation lives in a text shared by all tests, so an address left there would give a
    // later dialog a link.
    void TearDown() override { kqx::ResText::Find("Text", "Brand", "vendor url")->SetTranslation(wxString()); }

    void WriteLogo(const char* name, int width, int height, wxBitmapType type)
    {
        ASSERT_TRUE(LogoImage(width, height).SaveFile(folder.File("resources", name), type));
    }

    // Declared before the application, so it exists first and is removed last.
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application;
};

TEST_F(AboutDialogTest, ShowsNameVersionProductAndVendorAndCopiesThemWithCtrlC)
{
    // The clipboard is shared by the whole desktop session, so the lock is held for the entire
    // test.
    kqtest::ClipboardLock clipboard;
    // The brand's own logo, as the program folder holds it.
    const wxImage logo(folder.File("resources", "logo.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(logo.IsOk());
    AboutDialog dialog(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "frame");
    const wxString name = application.App().GetAppName();
    ASSERT_EQ("MOVRIXpc", name) << "the brand file's name";
    EXPECT_EQ("About MOVRIXpc", dialog.GetTitle());
    EXPECT_EQ("frame", dialog.GetName());
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    const wxString expected = "MOVRIXpc\nVersion " + kqx::GetVersionText() + " (Build " + kqx::GetBuildNumberText() +
                              ")\n\nThis is the PC user interface for Movrix of Quellmark Antriebstechnik\n\n" +
                              AboutText::Copyright.Format1("Quellmark Antriebstechnik");
    EXPECT_EQ(expected, dialog.GetCopyText());
    // Formatting must work on a copy: the shared text still has its placeholder.
    EXPECT_TRUE(AboutText::Copyright.GetText().Contains("$1"));
    // One static text per shown line, in the order of the copied text.
    wxArrayString lines = wxSplit(expected, '\n', '\0');
    std::vector<wxString> shown;
    // Empty lines are dropped on both sides, so the test does not care whether a gap is an empty
    // static text or mere spacing.
    for (const wxString& line : lines)
        if (!line.empty())
            shown.push_back(line);
    std::vector<wxString> labels;
    for (const wxString& label : ShownTexts(dialog))
        if (!label.empty())
            labels.push_back(label);
    EXPECT_EQ(shown, labels);
    ASSERT_NE(nullptr, dialog.GetBrandLogo());
    EXPECT_EQ(logo.GetSize(), dialog.GetBrandLogo()->GetSize());

    // The keys are released in this button and not in the dialog itself, so the test also shows
    // that the shortcut works from a child window.
    wxWindow* close = dialog.FindWindow(wxID_CANCEL);
    ASSERT_NE(nullptr, close);
    struct Key
    {
        const char* name;
        bool control, shift, alt;
        int key;
        bool copies;
    };
    // Only Ctrl without Shift or Alt copies, and the key code may be either case of the letter.
    const Key keys[] = {
        {"Ctrl+Shift+C", true, true, false, 'C', false}, {"Ctrl+Alt+C", true, false, true, 'C', false},
        {"C alone", false, false, false, 'C', false},    {"Ctrl+V", true, false, false, 'V', false},
        {"Ctrl+C", true, false, false, 'C', true},       {"Ctrl+c", true, false, false, 'c', true},
    };
    bool shot = false;
    for (const Key& key : keys)
    {
        SCOPED_TRACE(key.name);
        // Refilled for each row, so text copied by an earlier row cannot pass for this one's.
        PutOnClipboard("before");
        // The result -2 shows that the key left the dialog open.
        EXPECT_EQ(-2, RunAbout(dialog, [&] {
                      // Tried on each row until one screenshot is saved.
                      if (!shot)
                          shot = !kqtest::SaveScreenshot(&dialog, "about_dialog").empty();
                      ReleaseAboutKey(close, key.key, key.control, key.shift, key.alt);
                  }));
        EXPECT_EQ(key.copies ? expected : wxString("before"), TakeFromClipboard());
    }
    EXPECT_TRUE(shot);
    // Not shown: nothing is copied.
    PutOnClipboard("before");
    ReleaseAboutKey(close, 'C', true, false, false);
    EXPECT_EQ("before", TakeFromClipboard());
}

TEST_F(AboutDialogTest, TheCopyCommandOfTheContextMenuCopiesTheSameText)
{
    kqtest::ClipboardLock clipboard;
    AboutDialog dialog(nullptr, wxID_ANY, wxString());
    PutOnClipboard("before");
    // The menu command is sent directly, so no popup menu has to open and wait for a choice.
    RunAbout(dialog, [&] {
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        dialog.GetEventHandler()->ProcessEvent(copy);
    });
    EXPECT_EQ(dialog.GetCopyText(), TakeFromClipboard());
}

TEST_F(AboutDialogTest, TheCloseButtonAndEscapeEndTheDialogWithCancel)
{
    AboutDialog dialog(nullptr, wxID_ANY, wxString());
    // A click that did nothing would come back as -2, so wxID_CANCEL proves that the button ended
    // the dialog.
    EXPECT_EQ(wxID_CANCEL, RunAbout(dialog, [&] {
                  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                  click.SetEventObject(dialog.FindWindow(wxID_CANCEL));
                  dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(click);
              }));
    EXPECT_EQ(wxID_CANCEL, RunAbout(dialog, [&] {
                  // wxDialog handles Escape in the char hook, which comes before the ordinary key
                  // events. The same dialog object is shown a second time here.
                  wxKeyEvent escape(wxEVT_CHAR_HOOK);
                  escape.m_keyCode = WXK_ESCAPE;
                  escape.SetEventObject(&dialog);
                  dialog.GetEventHandler()->ProcessEvent(escape);
              }));
}

TEST_F(AboutDialogTest, TheLogoIsThePngElseTheJpegAndADamagedPngGivesNone)
{
    struct Case
    {
        const char* name;
        bool png, jpeg, damagedPng;
        wxSize logo; // wxDefaultSize: no logo
    };
    // The two sizes tell which file was used: 64 by 32 is the PNG, 48 by 48 the JPEG. In the last
    // row the JPEG is good, yet no logo appears: a PNG that exists decides, even if it cannot be
    // read.
    const Case cases[] = {
        {"neither", false, false, false, wxDefaultSize},
        {"PNG only", true, false, false, wxSize(64, 32)},
        {"JPEG only", false, true, false, wxSize(48, 48)},
        {"both", true, true, false, wxSize(64, 32)},
        {"damaged PNG beside a JPEG", false, true, true, wxDefaultSize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the program folder came with and what the previous row wrote; otherwise the
        // "neither" row would find a logo.
        wxRemoveFile(folder.File("resources", "logo.png"));
        wxRemoveFile(folder.File("resources", "logo.jpg"));
        if (c.png)
            WriteLogo("logo.png", 64, 32, wxBITMAP_TYPE_PNG);
        if (c.jpeg)
            WriteLogo("logo.jpg", 48, 48, wxBITMAP_TYPE_JPEG);
        if (c.damagedPng)
            folder.Write("resources", "logo.png", "\x89PNG\r\n not a picture");
        AboutDialog dialog(nullptr, wxID_ANY, wxString());
        const wxWindow* logo = dialog.GetBrandLogo();
        // A missing logo is mapped to wxDefaultSize, the same value the table uses for "none".
        EXPECT_EQ(c.logo, logo ? logo->GetSize() : wxDefaultSize);
    }
}

TEST_F(AboutDialogTest, TheLogoLinksToTheVendorOnlyWhenTheBrandNamesAnAddress)
{
    WriteLogo("logo.png", 64, 32, wxBITMAP_TYPE_PNG);
    // Sends enter and leave events directly, so the real pointer's place on the screen does not
    // matter.
    const auto pointer = [](wxWindow* logo, wxEventType type) {
        wxMouseEvent event(type);
        event.SetEventObject(logo);
        logo->GetEventHandler()->ProcessEvent(event);
    };
    {
        AboutDialog plain(nullptr, wxID_ANY, wxString());
        ASSERT_NE(nullptr, plain.GetBrandLogo());
        pointer(plain.GetBrandLogo(), wxEVT_ENTER_WINDOW);
        EXPECT_EQ(nullptr, plain.GetBrandLogo()->GetToolTip());
        // An invalid cursor means that the dialog has none of its own set.
        EXPECT_FALSE(plain.GetCursor().IsOk());
    }
    // Set before the second dialog is built; TearDown takes it back.
    BrandText::VendorUrl.SetTranslation("https://quellmark.example/");
    AboutDialog linked(nullptr, wxID_ANY, wxString());
    wxWindow* logo = linked.GetBrandLogo();
    ASSERT_NE(nullptr, logo);
    pointer(logo, wxEVT_ENTER_WINDOW);
    ASSERT_NE(nullptr, logo->GetToolTip());
    EXPECT_EQ("https://quellmark.example/", logo->GetToolTip()->GetTip());
    EXPECT_TRUE(linked.GetCursor().IsOk());
    // Leaving undoes both effects of entering, the tool tip on the logo and the cursor on the
    // dialog.
    pointer(logo, wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(nullptr, logo->GetToolTip());
    EXPECT_FALSE(linked.GetCursor().IsOk());
}

TEST_F(AboutDialogTest, ATranslationOfTheHeaderMayLeaveOutTheBuild)
{
    // Uses the name twice and has no place for the build number, so placeholders may be repeated
    // or left out.
    AboutText::Version.SetTranslation("$1 $2 ($1)");
    AboutDialog dialog(nullptr, wxID_ANY, wxString());
    // Reset at once, because TearDown only restores the vendor address. The check below still
    // expects the translated header, so the dialog must have built its text in the constructor.
    AboutText::Version.SetTranslation(wxString());
    EXPECT_TRUE(dialog.GetCopyText().StartsWith("MOVRIXpc " + kqx::GetVersionText() + " (MOVRIXpc)\n\n"))
        << dialog.GetCopyText();
}
}
