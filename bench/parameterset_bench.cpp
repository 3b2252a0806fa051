// A parameter set of 10,000 parameters, each with the ten properties a drive
// parameter typically carries: creation, lookup by id in set order and at
// random, and the XML parameter list written to a file and read back; the
// reading also split into parsing the file and reading the parsed list into
// a set. The counter "per_parameter" is the time per parameter.
#include <benchmark/benchmark.h>

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/parameters/parametervectorxml.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
// The benchmarks share one chain of preparation: Ids() lays down the ids, Fill() makes a set of
// them, WrittenList() turns the set into an XML tree and ListFile puts the tree on disk. Each
// benchmark does the stages it doesn't measure before its loop, and finishes with PerParameter()
// for the common counters. The initializer is a namespace-scope object so that wxWidgets is ready
// before main runs and stays so until the process ends.
const wxInitializer toolkit;
constexpr uint32_t Count = 10000;
const char* Root = "DevParameterVector";

// Ids spread over the value classes as in a device set.
std::vector<uint32_t> Ids()
{
    std::vector<uint32_t> ids;
    // Twenty classes, 2 to 21 in the upper 16 bits, take turns, with 500 ids each: i = 0 gives
    // 0x20000, i = 1 gives 0x30000, i = 19 gives 0x150000 and i = 20 gives 0x20001. No id repeats,
    // but they don't come in ascending order.
    for (uint32_t i = 0; i < Count; ++i)
        ids.push_back(((2 + i % 20) << 16) + i / 20);
    return ids;
}

void Fill(kqx::ParameterObjectVector& set)
{
    for (uint32_t id : Ids())
    {
        set.Create(id, nullptr);
        // The pointer is fetched anew for each id and not used beyond the next Create, so nothing
        // here depends on it staying valid while the set grows.
        kqx::ParameterObject* p = set.Find(id);
        p->SetProperty("value", kq::TypedValue(id * 0.5), kq::CreateOrSet, nullptr);
        p->SetProperty("value_2", kq::TypedValue(id * 0.25), kq::CreateOrSet, nullptr);
        p->SetProperty("limit_lo", kq::TypedValue(-1000.0), kq::CreateOrSet, nullptr);
        p->SetProperty("limit_hi", kq::TypedValue(1000.0), kq::CreateOrSet, nullptr);
        p->SetProperty("label", kq::TypedValue(wxString::Format("Parameter %u", id)), kq::CreateOrSet, nullptr);
        p->SetProperty("unit", kq::TypedValue("Hz"), kq::CreateOrSet, nullptr);
        // Both come from the low bits of the id: 0x20021 gives group 1 and group_index 33.
        p->SetProperty("group", kq::TypedValue(static_cast<int>(id & 31)), kq::CreateOrSet, nullptr);
        p->SetProperty("group_index", kq::TypedValue(static_cast<int>(id & 0xFF)), kq::CreateOrSet, nullptr);
        p->SetProperty("pwl_rd", kq::TypedValue(2), kq::CreateOrSet, nullptr);
        p->SetProperty("pwl_wr", kq::TypedValue(3), kq::CreateOrSet, nullptr);
    }
}

// The set ends with this function; callers keep only the tree.
XmlNode WrittenList()
{
    kqx::ParameterObjectVector set;
    Fill(set);
    XmlNode root = XmlNode::CreateRoot(Root);
    kqx::WriteParameterVectorXml(root, set, nullptr);
    return root;
}

// A file of the filled set, removed at the end.
class ListFile
{
public:
    // CreateTempFileName reserves the name by creating an empty file, which the list then
    // overwrites. Filling the set and writing it happen in the constructor, so an instance belongs
    // before the timed loop.
    ListFile() : m_path(wxFileName::CreateTempFileName("parameterset_bench")) { WrittenList().WriteFile(m_path); }
    ~ListFile() { wxRemoveFile(m_path); }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

void PerParameter(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * Count);
    // The rate is parameters per second and kInvert turns it into seconds per parameter: 10,000
    // parameters in 20 ms are 500,000 per second, shown as 2 microseconds.
    state.counters["per_parameter"] = benchmark::Counter(static_cast<double>(state.iterations() * Count),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Create(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Declared inside the loop, so that each pass starts from an empty set; its destruction is
        // part of the measured time too.
        kqx::ParameterObjectVector set;
        Fill(set);
        benchmark::DoNotOptimize(set.Size());
    }
    PerParameter(state);
}
BENCHMARK(Create)->Unit(benchmark::kMillisecond);

void Find(benchmark::State& state, bool shuffled)
{
    kqx::ParameterObjectVector set;
    Fill(set);
    std::vector<uint32_t> ids = Ids();
    // The fixed seed gives the same shuffled order in each run, which keeps results comparable;
    // shuffling is done before timing starts.
    if (shuffled)
        std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    for (auto _ : state)
        for (uint32_t id : ids)
            benchmark::DoNotOptimize(set.GetDouble(id, "value", 0.0));
    PerParameter(state);
}
BENCHMARK_CAPTURE(Find, InSetOrder, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find, AtRandom, true)->Unit(benchmark::kMillisecond);

void WriteFile(benchmark::State& state)
{
    kqx::ParameterObjectVector set;
    Fill(set);
    const wxString path = wxFileName::CreateTempFileName("parameterset_bench");
    for (auto _ : state)
    {
        // A fresh root in each pass keeps the lists of earlier passes out of the file. Building
        // the tree is thus measured together with writing it.
        XmlNode root = XmlNode::CreateRoot(Root);
        kqx::WriteParameterVectorXml(root, set, nullptr);
        benchmark::DoNotOptimize(root.WriteFile(path));
    }
    wxRemoveFile(path);
    PerParameter(state);
}
BENCHMARK(WriteFile)->Unit(benchmark::kMillisecond);

void ReadFile(benchmark::State& state)
{
    const ListFile file;
    for (auto _ : state)
    {
        kqx::ParameterObjectVector set;
        // The parsed tree is a temporary that lives until the end of this statement, long enough
        // for the reader, and is freed within the timed pass.
        kqx::ReadParameterVectorXml(XmlNode::ParseFile(file.Path(), Root), set);
        benchmark::DoNotOptimize(set.Size());
    }
    PerParameter(state);
}
BENCHMARK(ReadFile)->Unit(benchmark::kMillisecond);

void ParseFileOnly(benchmark::State& state)
{
    const ListFile file;
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlNode::ParseFile(file.Path(), Root).IsEmpty());
    PerParameter(state);
}
BENCHMARK(ParseFileOnly)->Unit(benchmark::kMillisecond);

void ReadParsedList(benchmark::State& state)
{
    // This tree comes straight from the writer, without passing through a file. All passes read
    // the same one, so reading must leave it unchanged.
    const XmlNode root = WrittenList();
    for (auto _ : state)
    {
        kqx::ParameterObjectVector set;
        kqx::ReadParameterVectorXml(root, set);
        benchmark::DoNotOptimize(set.Size());
    }
    PerParameter(state);
}
BENCHMARK(ReadParsedList)->Unit(benchmark::kMillisecond);
}
