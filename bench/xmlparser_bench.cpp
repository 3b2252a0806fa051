// Parses a generated XML parameter list of 1, 10 and 50 MB from a file, with
// the program's parser and with the toolkit's wxXmlDocument (expat) on the same
// bytes. Bytes per second show whether the time grows linearly with the size.
#include "support/benchsupport.h"

#include "common.wx/files/kqxxmlparser.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{
// Built before main and released after it, so the wx file and XML calls of the benchmarks and of
// Cleanup run with the toolkit initialised.
const wxInitializer toolkit;

// The file of about megabytes MB, written once per size.
const wxString& ParameterFile(int megabytes)
{
    // References into a std::map stay valid when other sizes are added, so callers may keep the
    // returned path. An empty path marks a size not yet written.
    static std::map<int, wxString> files;
    wxString& path = files[megabytes];
    if (!path.empty())
        return path;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<DevParameterVector>\n <parameterlist>\n";
    // Shifting by 20 turns 10 into 10485760 bytes. Whole elements are added until that is reached,
    // so the file ends slightly above it.
    const size_t size = static_cast<size_t>(megabytes) << 20;
    for (unsigned id = 0; text.size() < size; ++id)
        text += kqbench::ParameterElement(id, "Motor rated current &amp; limit");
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
    // Fetched before the timed loop, so that writing the file is not measured.
    const wxString& path = ParameterFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // Result and tree live inside the loop, so freeing them is part of the measured time, as
        // it is in ToolkitParser.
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
        // Load drops nodes of white space alone by default, so the root's first child is the
        // parameterlist element and its first child a parameter.
        if (!document.Load(path) || !document.GetRoot()->GetChildren()->GetChildren())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void Cleanup()
{
    // The sizes must match the Arg values below, or a temporary file is left behind.
    for (const int megabytes : {1, 10, 50})
        wxRemoveFile(ParameterFile(megabytes));
}
}

// Arg is the size in MB that the function reads as range(0). Both parsers need the same sizes for
// their figures to be comparable.
BENCHMARK(ProgramParser)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Apply(kqbench::FastestOfFive);
BENCHMARK(ToolkitParser)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Apply(kqbench::FastestOfFive);

int main(int argc, char** argv)
{
    return kqbench::RunBenchmarks(argc, argv, Cleanup);
}
