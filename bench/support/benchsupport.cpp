/*
 * Builds the surroundings a benchmark needs and drives a document against the drive emulator. A
 * run starts the toolkit, makes a BenchFolder, links a BenchEmulator into it under a port name,
 * then calls Connect and ReadInitialValues. Both of these wait in HandleUntil, whose HandleReplies
 * delivers value events to OnAnswer; the ids stored there are what ends the initial read. The
 * toolkit, the host frame and the settings folder are function statics, so the arguments of the
 * first call count and later calls get the same object. Environment variables, the wx
 * configuration and the message box responder are set for the whole process.
 */
#include "support/benchsupport.h"

#include "common.wx/system/programfolder.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/applicationaccesslevel.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixvalueids.h"
#include "movrix/movrixvaluewxevent.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kqbench
{
namespace
{
// Used twice: for the emulator process itself and for each control command sent to it.
const int ReplyTimeoutMs = 10000;
// Connect takes a change away from this state as the end of the connect, whether it succeeded or
// not.
const int StateOpening = 5;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Dereferences the smallest element, so times must not be empty; FastestOfFive supplies five
// repetitions.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}
}

double Seconds(Clock::duration time)
{
    return std::chrono::duration<double>(time).count();
}

bool StartToolkit(const char* name)
{
    // The result is kept, so a failed start is not tried again by a later call.
    static const bool started = [name] {
        // Must be set before wxEntryStart, as GDK reads it when it opens the display. The last
        // argument 0 keeps a value the user has already set.
        setenv("GDK_BACKEND", "x11", 0);
        wxApp::SetInstance(new BenchApp);
        int argc = 1;
        // A copy, because argv needs writable characters and name is const.
        std::string program = name;
        char* argv[] = {program.data(), nullptr};
        // OnInit may run only after wxEntryStart has succeeded; the && keeps that order. No event
        // loop is started here.
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return started;
}

wxFrame* DocumentHost(const char* name, int width, int height)
{
    static wxFrame* frame = [&] {
        if (!StartToolkit(name))
            return static_cast<wxFrame*>(nullptr);
        // Access level and quiet boxes are set before the frame exists, so whatever is later
        // created in it finds them in place.
        SetAccessLevelSource([] { return 5; });
        kqx::SetMessageBoxesQuiet(true);
        auto* host = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(width, height));
        host->Show();
        return host;
    }();
    return frame;
}

BenchFolder::BenchFolder(const char* prefix)
{
    // mkdtemp replaces the six X in place, so the text must be writable. When it fails, m_folder
    // stays empty and IsOk returns false.
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return;
    m_folder = pattern;
    m_ports = m_folder + "/ports";
    mkdir(m_ports.c_str(), 0700);
    // Overwrites an earlier value: the BenchFolder made last decides the ports folder of the
    // process.
    setenv("KQ_PORTS_DIR", m_ports.c_str(), 1);
}

BenchFolder::BenchFolder(const char* prefix, int boxAnswer) : BenchFolder(prefix)
{
    if (!IsOk())
        return;
    wxConfigBase::DontCreateOnDemand();
    // Set returns the configuration installed before, which now belongs to the caller and is
    // deleted. With creation on demand switched off, wx does not make one at the user's usual
    // place.
    delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, wxString::FromUTF8(File("settings.ini")),
                                              wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    // boxAnswer is captured by value because the responder is called after this constructor has
    // returned.
    kqx::SetMessageBoxResponder([boxAnswer](const kqx::MessageBoxRequest& box) {
        std::fprintf(stderr, "message box: %s\n", box.message.utf8_str().data());
        return boxAnswer;
    });
}

const BenchFolder& SettingsFolder(const char* prefix)
{
    // Must stand before folder: the folder's constructor already uses wx configuration classes,
    // and statics are built in this order.
    static const wxInitializer toolkit;
    static const BenchFolder folder(prefix, wxID_OK);
    return folder;
}

bool BenchFolder::Link(const std::string& name, const std::string& device) const
{
    const std::string link = m_ports + "/" + name;
    // symlink fails when the name exists, so an old link goes first. A missing one makes unlink
    // fail without harm.
    unlink(link.c_str());
    return symlink(device.c_str(), link.c_str()) == 0;
}

BenchEmulator::BenchEmulator(const std::vector<std::string>& options)
    : EmulatorProcess((kq::ProgramFolder::Get() + "/drive-emulator").utf8_string(), options, ReplyTimeoutMs)
{
}

bool BenchEmulator::LinkAs(const BenchFolder& folder, const std::string& port) const
{
    // The device is asked for only while the emulator runs; otherwise no link is made.
    return IsRunning() && folder.Link(port, Device());
}

std::string BenchEmulator::Control(const std::string& command)
{
    return EmulatorProcess::Control(command, ReplyTimeoutMs);
}

LineCounts BenchEmulator::Counts()
{
    // "ok received R sent S answers A payload P"
    std::istringstream words(Control("stats"));
    // The label words are read just to step over them. "ok received 120 sent 300 answers 10
    // payload 40" gives in 120, out 300, count 10 and data 40, so the result is 420 bytes, payload
    // 40 and 10 answers. The initialiser follows the field order of LineCounts, with payload
    // before answers.
    std::string ok, received, sent, answers, payload;
    double in = 0, out = 0, count = 0, data = 0;
    if (!(words >> ok >> received >> in >> sent >> out >> answers >> count >> payload >> data) || ok != "ok")
        return LineCounts();
    return LineCounts{in + out, data, count};
}

AnsweredMovrixDocument::AnsweredMovrixDocument()
{
    Bind(EVT_MOVRIX_VALUE, &AnsweredMovrixDocument::OnAnswer, this);
}

void AnsweredMovrixDocument::OnAnswer(MovrixValueWxEvent& event)
{
    m_answered.insert(event.GetValueId());
    // Without Skip the event would end here and the document's other handlers would not see the
    // value.
    event.Skip();
}

std::string Connect(AnsweredMovrixDocument& doc, int baud)
{
    // At 9600 baud the name is "serial.spf:COM5|9600". The steps stop at the first failure: port
    // not opened, still opening after the time-out, or finished without a link.
    if (!doc.OpenDevicePort("serial.spf:COM5|" + std::to_string(baud)) ||
        !doc.HandleUntil([&] { return doc.GetState() != StateOpening; }) || !doc.IsLinkOnline())
        return "no connect, state " + std::to_string(doc.GetState());
    return std::string();
}

bool ReadInitialValues(AnsweredMovrixDocument& doc)
{
    kqx::ValueIdList ids;
    doc.CollectInitialReadIds(ids);
    auto* thread = static_cast<MovrixComThread*>(doc.GetComThread());
    bool read = true;
    for (uint32_t id : ids)
        read = RequestMovrixValue(thread, id) && read;
    // The requests are answered in order: the answer for the last one ends the read.
    const uint32_t last = GetValueGroupId(ids.back());
    return read && doc.HandleUntil([&] { return doc.IsAnswered(last); });
}

void QueuedMovrixDocument::EndParameterRead()
{
    MovrixValueWxEvent event;
    event.GetAnswer().id = KeyReadComplete;
    event.SetEventObject(GetComThread());
    // ProcessEvent runs the handlers before it returns, so the end of the read does not wait in
    // the reply queue.
    ProcessEvent(event);
}

void QueuedMovrixDocument::HandleReplies()
{
    // The pause keeps the waiting loop from using a whole processor core, but a reply that arrives
    // meanwhile is noticed up to m_idleWait later.
    if (HandleQueued() == 0)
        std::this_thread::sleep_for(m_idleWait);
}

void FastestOfFive(benchmark::internal::Benchmark* bench)
{
    bench->Repetitions(5)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
}

std::string ParameterElement(unsigned id, const char* label)
{
    // The label is inserted as it is, so it must already be escaped for XML; snprintf cuts a
    // result longer than the buffer. Id 1234 gives parameter id "#000204d2", value "234.25", a
    // label ending in 234 and movrix_id 132306.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer,
                  "  <parameter id=\"#%08x\">\n"
                  "   <property-map>\n"
                  "    <property key=\"value\" type=\"double\" value=\"%u.25\"/>\n"
                  "    <property key=\"label\" type=\"string\" value=\"%s %u\"/>\n"
                  "    <property key=\"unit\" type=\"string\" value=\"A\"/>\n"
                  "    <property key=\"prec\" type=\"long\" value=\"2\"/>\n"
                  "    <property key=\"limit_lo\" type=\"double\" value=\"0\"/>\n"
                  "    <property key=\"limit_hi\" type=\"double\" value=\"1000\"/>\n"
                  "    <property key=\"group\" type=\"string\" value=\"Motor data\"/>\n"
                  "    <property key=\"movrix_id\" type=\"ulong\" value=\"%u\"/>\n"
                  "   </property-map>\n"
                  "  </parameter>\n",
                  0x20000 + id, id % 1000, label, id % 1000, 0x20000 + id);
    return buffer;
}
}
