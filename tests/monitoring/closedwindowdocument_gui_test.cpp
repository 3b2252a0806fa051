// A closed secondary window of a document is deleted by the toolkit only when
// it is idle; its document may go before that (closed with the program, or
// closed right after the window). Each window, panel and item lets go of the
// document when the window's view closes it, so nothing reaches into the
// deleted document when the window is deleted at last.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "control/controlframe.h"
#include "core/documenttestsupport.h"
#include "core/fakedocument.h"
#include "monitoring/actualvaluesframe.h"
#include "monitoring/errorstateframe.h"
#include "support/guiwait.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include <functional>

namespace
{
using namespace kqx::ParamKey;

// A view that closes its window as the program's views do.
class ClosingView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    bool OnClose(bool deleteWindow) override { return kqx::DocViewFrame::CloseFrameOf(this, deleteWindow); }
};

using FrameMaker = std::function<kqx::DocViewFrame*(InverterDocument*, wxView*, wxWindow*)>;

struct WindowCase
{
    const char* name;
    FrameMaker make;
    // When the window is closed before its document goes.
    bool windowFirst;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name << (c.windowFirst ? ", the window closes, then the document" : ", the document closes");
}

const WindowCase Cases[] = {
    { "ControlFrame", [](InverterDocument* d, wxView* v, wxWindow* p) { return new ControlFrame(d, v, p, "Control"); },
      false },
    { "ControlFrame", [](InverterDocument* d, wxView* v, wxWindow* p) { return new ControlFrame(d, v, p, "Control"); },
      true },
    { "ActualValuesFrame",
      [](InverterDocument* d, wxView* v, wxWindow* p) { return new ActualValuesFrame(d, v, p, "Actual Values"); },
      false },
    { "ActualValuesFrame",
      [](InverterDocument* d, wxView* v, wxWindow* p) { return new ActualValuesFrame(d, v, p, "Actual Values"); },
      true },
    { "ErrorStateFrame",
      [](InverterDocument* d, wxView* v, wxWindow* p) { return new ErrorStateFrame(d, v, p, "Error"); }, false },
    { "ErrorStateFrame",
      [](InverterDocument* d, wxView* v, wxWindow* p) { return new ErrorStateFrame(d, v, p, "Error"); }, true },
};

class ClosedWindowDocument : public testing::TestWithParam<WindowCase>
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(400, 300));
    }
    void TearDown() override
    {
        main->Destroy();
        kqtest::FlushEvents();
    }
    // A first-family document with values for each window: two digital
    // inputs (control), two fixed actual values, the error words and the
    // operating time.
    fake::FakeDocument* MakeDocument()
    {
        auto* document = new fake::FakeDocument(drive);
        document->family.movrix = true;
        document->family.qs = true;
        const auto set = [document](uint32_t id, const wxString& key, const kq::TypedValue& value) {
            document->GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
            document->GetParameters()->ClearModified(id);
        };
        for (uint32_t id : { 0xD000Bu, 0xD000Cu })
        {
            set(id, Value, kq::TypedValue(false));
            set(id, ManualOverride, kq::TypedValue(false));
            set(id, Label, kq::TypedValue(wxString::Format("Digital input %u", id - 0xD000A)));
        }
        set(0x30005, Value, kq::TypedValue(1500.0));
        set(0x90001, Value, kq::TypedValue(48.5));
        for (const uint32_t id : { 0x7008Du, 0x70076u, 0x70075u, 0x70077u })
            set(id, Value, kq::TypedValue(0.0));
        set(0x40001, Value, kq::TypedValue(wxString("1:00:00")));
        return document;
    }

    kqtest::ScopedProgramFolder folder{ true };
    kqtest::ScopedConfig config;
    kqtest::ExpectMessageBoxes boxes;
    fake::ScopedAccessLevel level{ 5 };
    fake::Drive drive;
    wxFrame* main = nullptr;
};
}

TEST_P(ClosedWindowDocument, IsNotTouchedWhenTheWindowIsDeletedAfterIt)
{
    const WindowCase& c = GetParam();
    // Closed through its views, the document deletes itself with the last.
    wxWeakRef<fake::FakeDocument> document = MakeDocument();
    // The main frame's view keeps the document open after its window went.
    auto* mainView = new ClosingView;
    mainView->SetDocument(document);
    auto* view = new ClosingView;
    view->SetDocument(document);
    wxWeakRef<kqx::DocViewFrame> frame = c.make(document, view, main);
    view->SetFrame(frame);
    frame->Show();
    kqtest::WaitUntilPlaced(frame);
    if (c.windowFirst)
    {
        frame->Close(false);
        ASSERT_TRUE(document);
    }
    ASSERT_TRUE(frame) << "a closed frame waits for the toolkit's idle time";
    ASSERT_TRUE(document->DeleteAllViews());
    ASSERT_FALSE(document);
    kqtest::FlushEvents();
    EXPECT_FALSE(frame);
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(SecondaryWindows, ClosedWindowDocument, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             const char* order = info.param.windowFirst ? "WindowFirst" : "DocumentCloses";
                             return std::string(info.param.name) + order;
                         });
