// Main frames, document windows and views: the frame list with its reuse,
// cascade and titles, a frame that closes with its document, the Save
// commands that a document refuses, and the secondary windows by kind.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "common.wx/ui/kqxdocument.h"
#include "common.wx/ui/kqxdocviewframe.h"
#include "core/inverterdocument.h"
#include "frames/displayconstants.h"
#include "shell/inverterview.h"
#include "shell/inverterviewparameter.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"

#include <wx/filefn.h>
#include <wx/weakref.h>

#include <signal.h>

namespace
{
// A plain kqx::Document, not an InverterDocument: the tests set by hand what it refuses, and one
// of them relies on its being of another class than the inverter views expect.
class TestDocument : public kqx::Document
{
public:
    // The arguments name what is refused, the setters take what is allowed, hence the negations.
    // Both are set on each call, so nothing of an earlier case stays behind.
    void Refuse(bool save, bool saveAs)
    {
        SetCanSave(!save);
        SetCanSaveAs(!saveAs);
    }
};

// wxView::OnDraw is pure virtual, so the empty override is what makes the class usable at all.
class TestView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

// Members are destroyed in reverse order: the application goes first, while the folders it was
// started with still exist.
class DocumentFramesTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(application.Start()); }

    // Needs at least one frame in the list; the cast gives null when the front one is not a
    // MainFrame.
    MainFrame* FirstFrame() { return wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame); }
    // The whole title of a free main frame, and what follows "name - " in the title of one with a
    // document.
    wxString Tail() { return application.App().GetAppName() + " " + kqx::DocManager::GetVersionText(); }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    shelltest::ScopedApplication application;
};

// The steps build on each other: each one counts on which frames are in the list and which of them
// are free at that point.
TEST_F(DocumentFramesTest, FramesAreReusedCascadedTitledAndCloseWithTheirDocumentWhileAnotherRemains)
{
    kqx::DocManager* manager = application.App().GetDocManager();
    MainFrame* first = FirstFrame();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(Tail(), first->GetTitle()) << "no document: the application name and the version";
    EXPECT_EQ(first, GetOrCreateMainFrame(manager)) << "a free frame is reused";

    // The documents live on the stack here, so each must be taken out of its frame again before
    // the test returns.
    TestDocument one;
    // The path need not exist: it is merely set, and the title takes its last part.
    one.SetFilename("/data/one.mxp");
    first->SetDocument(&one);
    EXPECT_EQ("one.mxp - " + Tail(), first->GetTitle());
    EXPECT_EQ(nullptr, kqx::DocFrame::FindFrameWithoutDocument());

    auto* second = new MainFrame(manager);
    // The position is read before cascading because the expected offset is relative to it: 30
    // pixels for the second frame, 60 for the third.
    const wxPoint placed = second->GetPosition();
    second->CascadeFrame();
    EXPECT_EQ(placed + wxPoint(30, 30), second->GetPosition());
    auto* third = new MainFrame(manager);
    const wxPoint placedThird = third->GetPosition();
    third->CascadeFrame();
    EXPECT_EQ(placedThird + wxPoint(60, 60), third->GetPosition());
    EXPECT_EQ(second, GetOrCreateMainFrame(manager)) << "the first free frame of the list";
    // Destroy is deferred for a top-level window, so events must run before the frame is gone;
    // afterwards first and second remain.
    third->Destroy();
    kqtest::FlushEvents();

    TestDocument two;
    second->SetDocument(&two);
    // Losing its document is what makes the frame close. The mark is there at once, but the frame
    // leaves the list only as events run.
    second->SetDocument(nullptr);
    EXPECT_TRUE(second->IsClosingItself()) << "another main frame remains";
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; }));

    // Now the sole frame, it must survive the same call that closed the second one. This also
    // detaches the document before it goes out of scope.
    first->SetDocument(nullptr);
    EXPECT_FALSE(first->IsClosingItself()) << "the last main frame stays, free";
    EXPECT_EQ(Tail(), first->GetTitle());
    EXPECT_EQ(first, kqx::DocFrame::FindFrameWithoutDocument());
}

TEST_F(DocumentFramesTest, TheManagerDisablesTheSaveCommandsThatTheDocumentRefuses)
{
    kqx::DocManager* manager = application.App().GetDocManager();
    // On the heap, because CloseDocument at the end deletes the document together with its view.
    auto* document = new TestDocument;
    auto* view = new TestView;
    view->SetDocument(document);
    manager->AddDocument(document);
    // With changes to save, a disabled Save can come from the refusal alone.
    document->Modify(true);
    struct Case
    {
        bool refuseSave;
        bool refuseSaveAs;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
    {
        document->Refuse(c.refuseSave, c.refuseSaveAs);
        for (const int id : {wxID_SAVE, wxID_SAVEAS})
        {
            // The event goes straight to the manager, without a menu. GetSetEnabled shows that a
            // handler decided; without it GetEnabled would tell just the event's initial value.
            // For {true, false}, Save must come out disabled and Save As enabled.
            wxUpdateUIEvent event(id);
            manager->ProcessEvent(event);
            const bool refused = id == wxID_SAVE ? c.refuseSave : c.refuseSaveAs;
            EXPECT_TRUE(event.GetSetEnabled());
            EXPECT_EQ(!refused, event.GetEnabled()) << id << " " << c.refuseSave << c.refuseSaveAs;
        }
    }
    // Unmodified again, so that closing has no reason to ask about saving.
    document->Modify(false);
    manager->CloseDocument(document, true);
}

TEST_F(DocumentFramesTest, SecondaryWindowsOpenByKindWithTheirTitlesAndCloseThroughTheirViews)
{
    const wxString file = dir.File("drive.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    // A failed open gives null, which the cast passes on, so the check below covers both failure
    // and a wrong class.
    wxDocument* document = application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT);
    ASSERT_NE(nullptr, wxDynamicCast(document, InverterDocument));
    // Unlike a main frame's title, this one ends without the version.
    const wxString suffix = " : " + application.App().GetAppName();

    // The kind is also the index into titles, so both arrays must keep the same order.
    const std::pair<int, const char*> kinds[] = {{0, "control"},    {1, "actValues"}, {2, "deviceInfo"},
                                                 {3, "errState"},   {4, "oscilOnline"}, {5, "LookupTable"}};
    const char* titles[] = {"Control", "Actual Values", "Device Info", "Error", "Oscilloscope", "Lookup Table"};
    for (const auto& [kind, name] : kinds)
    {
        SCOPED_TRACE(name);
        InverterView* view = CreateInverterView(document, kind);
        EXPECT_EQ(name, view->GetViewName());
        auto* frame = wxDynamicCast(view->GetFrame(), kqx::DocViewFrame);
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ("drive.mxp - " + wxString(titles[kind]) + suffix, frame->GetTitle());
        EXPECT_EQ("frame", frame->GetName());
        EXPECT_EQ(FirstFrame(), frame->GetParent()) << "the main frame is the parent";
        if (kind == 1)
            kqtest::SaveScreenshot(frame, "document_window_actual_values");
        // Counted anew in each pass, before closing: the view just created is included and must be
        // the one missing afterwards.
        const size_t views = document->GetViews().size();
        frame->Close();
        kqtest::FlushEvents();
        EXPECT_EQ(views - 1, document->GetViews().size()) << "the view went with its window";
    }

    kqtest::ExpectMessageBoxes boxes;
    // Kinds 0 to 5 are known, so 6 is the first unknown one: it yields an error box and a view
    // without a window.
    InverterView* unknown = CreateInverterView(document, 6);
    EXPECT_EQ("InverterView", unknown->GetViewName());
    EXPECT_EQ(nullptr, unknown->GetFrame());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998")) << boxes.Boxes()[0].message;
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("src\\inverterview"));
    // No window exists whose closing would take this view along, so the test deletes it.
    delete unknown;

    // The numbering starts again at 0 here: these kinds belong to CreateInverterViewParameter.
    for (const auto& [kind, name] : {std::pair<int, const char*>{0, "para"}, {1, "paraAdmin"},
                                     {2, "InverterViewParameter"}, {3, "MMIAdmin"}})
    {
        InverterViewParameter* view = CreateInverterViewParameter(document, kind);
        EXPECT_EQ(name, view->GetViewName());
        EXPECT_EQ(-1, view->GetSecond());
        view->GetFrame()->Close();
        kqtest::FlushEvents();
    }
}

TEST_F(DocumentFramesTest, AViewOfAnotherDocumentOpensNoWindow)
{
    auto* document = new TestDocument;
    application.App().GetDocManager()->AddDocument(document);
    // Kind 1 opens a window for an InverterDocument, so the missing window is due to the
    // document's class.
    InverterView* view = CreateInverterView(document, 1);
    EXPECT_EQ(nullptr, view->GetFrame());
    EXPECT_EQ(document, view->GetDocument()) << "the view stays with the document, without a window";
    // Closing the document deletes its views.
    application.App().GetDocManager()->CloseDocument(document, true);
}

TEST_F(DocumentFramesTest, TheModifiedFontsAreCreatedOnceItalicAndBold)
{
    const wxFont& modified = GetModifiedFont();
    // Compares addresses: a second call must return the same object, and the offline font must be
    // another one.
    EXPECT_EQ(&modified, &GetModifiedFont());
    EXPECT_NE(&modified, &GetOfflineModifiedFont());
    for (const wxFont* font : {&modified, &GetOfflineModifiedFont()})
    {
        EXPECT_EQ(wxFONTSTYLE_ITALIC, font->GetStyle());
        EXPECT_EQ(wxFONTWEIGHT_BOLD, font->GetWeight());
        EXPECT_FALSE(font->GetUnderlined());
    }
}

// Two documents, each in its main frame; the system asks the program to end
// (a signal) while a dialog is open over the first one's frame. The dialog
// ends as cancelled and every frame closes, the second one too: one signal
// ends the program.
TEST(SignalUnderADialogOfTheFirstOfTwoWindows, ClosesEveryWindow)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    const wxString files[] = {dir.File("a.mxp"), dir.File("b.mxp")};
    for (const wxString& file : files)
        ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    // Set up before the application and outliving it, so a box shown during the start is recorded
    // as well.
    kqtest::ExpectMessageBoxes boxes;
    shelltest::ScopedApplication application({files[0].ToStdString(), files[1].ToStdString()});
    ASSERT_TRUE(application.Start());
    MainFrame* frames[2] = {};
    // Frames are matched by file name, so their order in the list does not matter; the two may
    // turn up in different passes.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        for (kqx::DocFrame* docFrame : kqx::DocFrame::GetFrameList())
            for (int i = 0; i < 2; ++i)
                if (wxDocument* document = docFrame->GetDocument(); document && document->GetFilename() == files[i])
                    frames[i] = wxDynamicCast(docFrame, MainFrame);
        return frames[0] && frames[1];
    }));
    // The frames are destroyed during the test. A weak reference turns null then, while the
    // pointers in the array would dangle.
    const wxWeakRef<wxWindow> first(frames[0]);
    const wxWeakRef<wxWindow> second(frames[1]);
    ASSERT_TRUE(kqtest::ActivateAndWait(frames[0]));
    // The step raises the signal and does not touch the dialog, so the dialog has to end through
    // the program's own reaction.
    kqtest::DialogDriver<AccessLevelDialog> system({[](AccessLevelDialog&) {
        raise(SIGTERM);
        return true;
    }});
    // As the menu sends it: the command returns when its dialog has ended.
    wxCommandEvent command(wxEVT_MENU, MainFrameId::AccessLevel);
    // Blocks while the dialog is up; from here on the frames are looked at through the weak
    // references alone.
    frames[0]->ProcessWindowEvent(command);
    EXPECT_TRUE(system.Finished()) << "the signal came while the dialog was up";
    EXPECT_FALSE(system.timedOut) << "the dialog held the program until the test ended it";
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !first && !second; }, 20000))
        << "first " << (first ? "open" : "closed") << ", second " << (second ? "open" : "closed");
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << "unexpected box: " << box.message;
}
}
