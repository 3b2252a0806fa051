// Stopping the motor after a slider drag, through the control window of a
// first-family document on the drive emulator paced like a serial line at
// 38400 baud: the on/off and the setpoint are under manual override, the motor
// runs, the slider's thumb is dragged for 3 s, then stop is clicked. The drag
// sends a thumb-track event every 20 ms, as the toolkit does while the mouse
// moves, or every 4 ms, faster than the line carries a setpoint write. The
// time is from the click until the emulated motor holds no run command any
// more; the window's events and the drive's answers are handled meanwhile as
// the program's event loop does.
//
// Counters: the drive's answers during the drag and after the stop but its own
// (the writes still queued that the stop had to wait for), and the thumb-track
// events of the drag.
#include "support/benchsupport.h"

#include "common.wx/widgets/checkbox.h"
#include "control/controlframe.h"
#include "control/controlitempconoff.h"
#include "control/controlitempcsetpoint.h"
#include "control/setpointscale.h"
#include "core/documentdialogs.h"

#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using kqbench::Clock;
using kqbench::Seconds;
const int Baud = 38400;
const int WarningContinue = 5106;
const int StateOnline = 10;
const auto DragTime = std::chrono::seconds(3);
const auto StopTimeout = std::chrono::seconds(10);

// The emulated motor as the emulator's "motor" command tells it.
struct Motor
{
    int run = -1;
    int remote = -1;
};

Motor MotorOf(kqbench::BenchEmulator& emulator)
{
    // "ok state S run R frequency F setpoint P remote M"
    std::istringstream words(emulator.Control("motor"));
    std::string word;
    Motor motor;
    while (words >> word)
    {
        if (word == "run")
            words >> motor.run;
        else if (word == "remote")
            words >> motor.remote;
    }
    return motor;
}

template <typename Item>
Item* ItemOf(ControlFrame* frame, uint32_t id)
{
    for (ControlItem* item : frame->GetItems())
        if (auto* found = dynamic_cast<Item*>(item); found && item->GetParamObjId() == id)
            return found;
    return nullptr;
}

// A user's input as the toolkit delivers it to the item.
void Tick(kqx::CheckBox* box)
{
    box->SetValue(true);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetCheckBox()->GetId());
    event.SetEventObject(box->GetCheckBox());
    event.SetInt(1);
    box->GetCheckBox()->GetEventHandler()->ProcessEvent(event);
}

void Press(wxToggleButton* button)
{
    button->SetValue(true);
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
}

void Scroll(wxSlider* slider, wxEventType type, int position)
{
    slider->SetValue(position);
    wxScrollEvent event(type, slider->GetId(), position, wxHORIZONTAL);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
}

// The connected document with its control window, under manual override;
// made once per process, as the connect and the read take their time on a
// slow line.
class Session
{
    // The toolkit starts first: the folder's settings and the emulator's
    // program folder need it.
    wxFrame* m_host;
    kqbench::BenchFolder m_folder;

public:
    Session()
        : m_host(kqbench::DocumentHost("manualcontrol_bench", 300, 200)),
          m_folder("manualcontrol-bench", wxID_OK),
          m_warning(DocumentDialogs::SetControlWarningRunner([](wxWindow*) { return WarningContinue; }))
    {
    }
    ~Session()
    {
        if (m_frame)
        {
            m_frame->Destroy();
            // Deletes the frame before its document goes.
            wxTheApp->ProcessIdle();
        }
        if (m_doc)
            m_doc->Disconnect();
        DocumentDialogs::SetControlWarningRunner(m_warning);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Empty when ready, else what failed.
    std::string Open()
    {
        if (!m_host)
            return "no display";
        if (!m_folder.IsOk())
            return "no temporary folder";
        m_loop = std::make_unique<wxGUIEventLoop>();
        m_activator = std::make_unique<wxEventLoopActivator>(m_loop.get());
        if (!emulator.LinkAs(m_folder, "COM5"))
            return "the drive emulator did not start";
        m_doc = std::make_unique<kqbench::QueuedMovrixDocument>();
        kqbench::QueuedMovrixDocument& doc = *m_doc;
        if (std::string failed = kqbench::Connect(doc, Baud); !failed.empty())
            return failed;
        if (!kqbench::ReadInitialValues(doc))
            return "the parameter read did not end";
        doc.EndParameterRead();
        if (doc.GetState() != StateOnline)
            return "the document is not online";

        m_frame = new ControlFrame(&doc, nullptr, m_host, "Control");
        m_frame->Show();
        onOff = ItemOf<ControlItemPCOnOff>(m_frame, MovrixDocument::RemoteOnOffId);
        setpoint = ItemOf<ControlItemPCSetpoint>(m_frame, MovrixDocument::PCSetpointId);
        if (!onOff || !setpoint)
            return "no on/off or setpoint item";
        Tick(onOff->GetManualOverrideBox());
        Tick(setpoint->GetManualOverrideBox());
        if (!PumpUntil([&] { return MotorOf(emulator).remote == 1; }, StopTimeout))
            return "the drive did not come under remote control";
        return std::string();
    }

    // One pass of the program's event loop: the window's events, then the
    // drive's answers that came (the view updates the window on them).
    void Pump()
    {
        m_loop->DispatchTimeout(1);
        while (m_loop->Pending())
            m_loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        if (m_doc->HandleQueued() > 0)
            m_frame->UpdateContents();
    }
    template <typename Condition>
    bool PumpUntil(Condition condition, Clock::duration timeout)
    {
        return kqbench::StepUntil(condition, [this] { Pump(); }, timeout);
    }
    void PumpFor(Clock::duration time)
    {
        const auto end = Clock::now() + time;
        PumpUntil([&] { return Clock::now() >= end; }, time + std::chrono::seconds(1));
    }
    // The answers the emulator sent so far.
    double Answers() { return emulator.Counts().answers; }

    kqbench::BenchEmulator emulator{{"--line-timing"}};
    ControlItemPCOnOff* onOff = nullptr;
    ControlItemPCSetpoint* setpoint = nullptr;

private:
    DocumentDialogs::ControlWarningRunner m_warning;
    std::unique_ptr<wxGUIEventLoop> m_loop;
    std::unique_ptr<wxEventLoopActivator> m_activator;
    std::unique_ptr<kqbench::QueuedMovrixDocument> m_doc;
    ControlFrame* m_frame = nullptr;
};

std::unique_ptr<Session> TheSession;
std::string TheSessionError;

Session* OpenSession()
{
    if (!TheSession && TheSessionError.empty())
    {
        TheSession = std::make_unique<Session>();
        TheSessionError = TheSession->Open();
        if (!TheSessionError.empty())
            std::fprintf(stderr, "manualcontrol_bench: %s\n", TheSessionError.c_str());
    }
    return TheSessionError.empty() ? TheSession.get() : nullptr;
}

void BM_StopAfterSliderDrag(benchmark::State& state)
{
    Session* session = OpenSession();
    if (!session)
        return state.SkipWithError(TheSessionError.c_str());
    wxSlider* slider = session->setpoint->GetSlider();
    const auto trackPeriod = std::chrono::milliseconds(state.range(0));
    double dragAnswers = 0;
    double laterAnswers = 0;
    int thumbTracks = 0;
    for (auto _ : state)
    {
        Press(session->onOff->GetStartButton());
        if (!session->PumpUntil([&] { return MotorOf(session->emulator).run == 1; }, StopTimeout))
            return state.SkipWithError("the motor did not start");

        // The thumb goes from a quarter to three quarters of the slider and back.
        const double beforeDrag = session->Answers();
        const auto dragEnd = Clock::now() + DragTime;
        const int span = SetpointScale::SliderMax - SetpointScale::SliderMin;
        for (int step = 0; Clock::now() < dragEnd; ++step)
        {
            const int phase = step % 100;
            const int share = phase < 50 ? phase : 100 - phase;
            Scroll(slider, wxEVT_SCROLL_THUMBTRACK, SetpointScale::SliderMin + span / 4 + span * share / 100);
            ++thumbTracks;
            session->PumpFor(trackPeriod);
        }
        Scroll(slider, wxEVT_SCROLL_THUMBRELEASE, slider->GetValue());
        const double atStop = session->Answers();

        const auto clicked = Clock::now();
        Press(session->onOff->GetStopButton());
        if (!session->PumpUntil([&] { return MotorOf(session->emulator).run == 0; }, StopTimeout))
            return state.SkipWithError("the motor did not stop");
        state.SetIterationTime(Seconds(Clock::now() - clicked));
        dragAnswers += atStop - beforeDrag;
        // The stop's own answer is one of them.
        laterAnswers += session->Answers() - atStop - 1;
        // What is still queued goes out before the next start.
        session->PumpFor(std::chrono::milliseconds(500));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["drag_answers"] = dragAnswers / runs;
    state.counters["answers_after_stop"] = laterAnswers / runs;
    state.counters["thumb_tracks"] = thumbTracks / runs;
}
BENCHMARK(BM_StopAfterSliderDrag)
    ->ArgName("track_ms")
    ->Arg(20)
    ->Arg(4)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(kqbench::FastestOfFive);
}

int main(int argc, char** argv)
{
    return kqbench::RunBenchmarks(argc, argv, [] { TheSession.reset(); });
}
