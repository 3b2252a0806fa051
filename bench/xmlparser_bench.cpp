// Parses a generated XML parameter list of 1, 10 and 50 MB from a file, with
// the program's parser and with the toolkit's wxXmlDocument (expat) on the same
// bytes. Bytes per second show whether the time grows linearly with the size.
#include <benchmark/benchmark.h>

#include "common.wx/files/kqxxmlparser.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const wxInitializer toolkit;

// One parameter as a device file holds it: an id and a property map.
std::string Parameter(unsigned id)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer,
                  "  <parameter id=\"#%08x\">\n"
                  "   <property-map>\n"
                  "    <property key=\"value\" type=\"double\" value=\"%u.25\"/>\n"
                  "    <property key=\"label\" type=\"string\" value=\"Motor rated current &amp; limit %u\"/>\n"
                  "    <property key=\"unit\" type=\"string\" value=\"A\"/>\n"
                  "    <property key=\"prec\" type=\"long\" value=\"2\"/>\n"
                  "    <property key=\"limit_lo\" type=\"double\" value=\"0\"/>\n"
                  "    <property key=\"limit_hi\" type=\"double\" value=\"1000\"/>\n"
                  "    <property key=\"group\" type=\"string\" value=\"Motor data\"/>\n"
                  "    <property key=\"movrix_id\" type=\"ulong\" value=\"%u\"/>\n"
                  "   </property-map>\n"
                  "  </parameter>\n",
                  0x20000 + id, id % 1000, id % 1000, 0x20000 + id);
    return buffer;
}

// The file of about megabytes MB, written once per size.
const wxString& ParameterFile(int megabytes)
{
    static std::map<int, wxString> files;
    wxString& path = files[megabytes];
    if (!path.empty())
        return path;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<DevParameterVector>\n <parameterlist>\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    for (unsigned id = 0; text.size() < size; ++id)
        text += Parameter(id);
    text += " </parameterlist>\n</DevParameterVector>\n";
    path = wxFileName::CreateTempFileName("kqxmlbench");
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

size_t FileSize(const wxString& path)
{
    return static_cast<size_t>(wxFileName::GetSize(path).GetValue());
}

void ProgramParser(benchmark::State& state)
{
    const wxString& path = ParameterFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        XmlParseResult result;
        XmlNode root = XmlNode::ParseFile(path, "DevParameterVector", &result);
        if (result.code != 0 || root.GetChild(0).CountChildren() == 0)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void ToolkitParser(benchmark::State& state)
{
    const wxString& path = ParameterFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        wxXmlDocument document;
        if (!document.Load(path) || !document.GetRoot()->GetChildren()->GetChildren())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void Cleanup()
{
    for (const int megabytes : {1, 10, 50})
        wxRemoveFile(ParameterFile(megabytes));
}

// The machine is shared: the fastest of several runs is the figure to compare.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}
}

BENCHMARK(ProgramParser)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
BENCHMARK(ToolkitParser)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Cleanup();
    return 0;
}
