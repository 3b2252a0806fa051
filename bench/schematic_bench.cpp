// Loads and lays out a schematic of 200 items over the simulated drive's
// parameter file (gauges, bar graphs, value fields, texts, status fields and
// rectangles on the cockpit's picture) and paints it once: the time from
// reading the file to the first paint of the panel. Aim: under 100 ms. Needs a
// display (scripts/bench starts Xvfb when there is none).
#include <benchmark/benchmark.h>

#include "common.wx/system/programfolder.h"
#include "core/inverterdocument.h"
#include "movrix/movrixdevicedocument.h"
#include "shell/schematicmainpanel.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// Measures how long a generated schematic takes to appear, with an application object that never
// enters a main loop. StartToolkit() must succeed before any window is made; the benchmark then
// writes the text from Schematic200() into the program folder, opens a copy of the simulator's
// file as the document and shows one frame that all passes use. Each pass builds a panel in that
// frame, forces its paint and takes it down again with the clock stopped. As no main loop runs,
// events are worked off by explicit calls. The document outlives all panels.
class SchematicBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

bool StartToolkit()
{
    // The static keeps the outcome, so the toolkit is started once at most, and a failed start is
    // reported again rather than retried.
    static const bool started = [] {
        // The last argument 0 leaves a value already in the environment alone. This has to come
        // before wxEntryStart, because GTK chooses its backend while it initializes.
        setenv("GDK_BACKEND", "x11", 0);
        // Set before wxEntryStart, so that it uses this object as the application.
        wxApp::SetInstance(new SchematicBenchApp);
        int argc = 1;
        char name[] = "schematic_bench";
        char* argv[] = {name, nullptr};
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return false;
        wxInitAllImageHandlers();
        return true;
    }();
    return started;
}

// Twenty groups of ten items each, in rows over the picture.
std::string Schematic200()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<schematic>\n<description name=\"Bench\"/>\n"
                      "<background src=\"cockpit\"/>\n";
    const char* actual[] = {"0x60049", "0x6004B", "0x6004A", "0x60065", "0x60064"};
    for (int g = 0; g < 20; ++g)
    {
        // Five columns 190 apart and four rows 150 apart: group 7 stands in column 2, row 1, at x
        // = 385, y = 155.
        const int x = (g % 5) * 190 + 5;
        const int y = (g / 5) * 150 + 5;
        const std::string id = actual[g % 5];
        // Offsets count from the group's corner. The text begins with a space, so it can follow
        // directly after an attribute's closing quote.
        auto at = [&](int dx, int dy) {
            return " x=\"" + std::to_string(x + dx) + "\" y=\"" + std::to_string(y + dy) + "\"";
        };
        xml += "<control type=\"Text\" label=\"Group " + std::to_string(g) + "\"" + at(0, 0) + "/>\n";
        xml += "<control type=\"Text\" label=\"parameter:" + id + "\"" + at(100, 0) + "/>\n";
        xml += "<control type=\"Gauge\" paramobjid=\"" + id + "\"" + at(0, 20) +
               " width=\"80\" height=\"80\" limit_lo=\"0\" limit_hi=\"100\"/>\n";
        xml += "<control type=\"BarGraph\" paramobjid=\"" + id + "\" maxValueID=\"0x20001\"" + at(85, 20) +
               " width=\"40\" height=\"80\"/>\n";
        xml += "<control type=\"BarGraph\" paramobjid=\"0x6004E\" maxValueID=\"0x20001\"" + at(130, 20) +
               " width=\"40\" height=\"80\"/>\n";
        xml += "<control type=\"Status\"" + at(0, 102) + " width=\"80\" height=\"18\"/>\n";
        xml += "<control type=\"Rect\"" + at(85, 102) + " width=\"90\" height=\"18\" command=\"controlpanel()\"/>\n";
        // The fields sit at offsets 121, 133 and 145, touching one another and starting just below
        // the status field, which ends at 120. The parameter index wraps round: group 4 shows
        // entries 4, 0 and 1.
        for (int r = 0; r < 3; ++r)
            xml += "<control type=\"EditwithLabel\" paramobjid=\"" + std::string(actual[(g + r) % 5]) + "\"" +
                   at(0, 146 - 1 - 12 * (2 - r)) + " width=\"180\" height=\"12\" scaling=\"no\"/>\n";
    }
    return xml + "</schematic>\n";
}

void BM_SchematicLoadLayoutFirstPaint(benchmark::State& state)
{
    if (!StartToolkit())
        return state.SkipWithError("no display");
    const wxString program = kq::ProgramFolder::Get();
    const wxString schematic = wxFileName(program + "/schematics", "bench200.xml").GetFullPath();
    const wxString drive = wxFileName::CreateTempFileName("schematicbench") + ".mxp";
    if (!wxCopyFile(program + "/files/@SIMULATOR@.mxp", drive))
        return state.SkipWithError("no simulator file in the program folder");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any panel reads it.
    std::ofstream(schematic.ToStdString()) << Schematic200();
    auto document = std::make_unique<MovrixDeviceDocument>();
    if (!document->OnOpenDocument(drive))
        return state.SkipWithError("the drive file does not open");

    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 660));
    // The loop places each panel through this sizer, so it must exist before the first pass.
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->Show();
    // Lets the new frame's own events run now, outside the measured time.
    wxTheApp->Yield();
    size_t items = 0;
    for (auto _ : state)
    {
        auto* panel = new SchematicMainPanel(wxFileName("schematics", "bench200.xml").GetFullPath(), document.get(),
                                             frame);
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        panel->Show();
        frame->Layout();
        frame->Update();  // the first paint, done before this returns
        items = panel->GetItems().size();
        // Taking the panel down is not part of the figure.
        state.PauseTiming();
        // Leaves the sizer empty again, so the next panel gets the whole frame.
        frame->GetSizer()->Detach(panel->GetPaneWindow());
        // The document lives on, so the panel lets go of it before it is destroyed.
        panel->SetDocument(nullptr);
        panel->Destroy();
        // Handles what the teardown queued while the clock still stands, or it could fall into the
        // next pass.
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
    frame->Destroy();
    // Released before its file is removed below.
    document.reset();
    wxRemoveFile(schematic);
    wxRemoveFile(drive);
}
BENCHMARK(BM_SchematicLoadLayoutFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
}
