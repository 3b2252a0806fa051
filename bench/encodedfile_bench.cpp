// Writes and reads back a container holding 5,000 parameters: the generated
// XML text of such a parameter list, as text (the ZIP, the scramble and the
// UTF-16 conversion) and as a document (with the formatting and the parse).
#include "support/benchsupport.h"

#include "common.wx/files/kqxencodedxmlfile.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace
{
// Brings up wxWidgets before main runs and holds it until after main returns, so the code that
// main calls can use its file functions.
const wxInitializer toolkit;
constexpr unsigned Parameters = 5000;

// Builds one element for each id from 0 to 4999 inside a single parameterlist.
// WriteAndReadDocument relies on this nesting when it counts the children.
wxString ParameterListText()
{
    wxString text = "<Device type=\"Movrix\">\n <parameterlist>\n";
    for (unsigned id = 0; id < Parameters; ++id)
        text << kqbench::ParameterElement(id, "Motor rated current");
    return text + " </parameterlist>\n</Device>\n";
}

kqxEncodedFile Kind()
{
    kqxEncodedFile kind;
    kind.SetTag("*VX*");
    kind.SetFamily("Movrix");
    return kind;
}

// CreateTempFileName also creates the file, and the static keeps its name, so every benchmark and
// the removal in main refer to the same file.
const wxString& Path()
{
    static const wxString path = wxFileName::CreateTempFileName("kqcontainerbench");
    return path;
}

void WriteAndReadText(benchmark::State& state)
{
    const wxString text = ParameterListText();
    for (auto _ : state)
    {
        wxString read;
        // Both calls return 0 on success, and a failed write skips the read. Comparing only the
        // lengths adds next to nothing to the measured time.
        if (kqxEncodedFile::WriteText(Path(), Kind(), text) != 0 ||
            kqxEncodedFile::ReadText(Path(), Kind(), read) != 0 || read.length() != text.length())
            state.SkipWithError("round trip failed");
    }
    state.counters["text_chars"] = static_cast<double>(text.length());
    // The size of the file that the last iteration left on disk, to be set against text_chars.
    state.counters["file_bytes"] = static_cast<double>(wxFileName::GetSize(Path()).GetValue());
}

void WriteText(benchmark::State& state)
{
    const wxString text = ParameterListText();
    for (auto _ : state)
        if (kqxEncodedFile::WriteText(Path(), Kind(), text) != 0)
            state.SkipWithError("write failed");
}

void ReadText(benchmark::State& state)
{
    // Written before the loop, so that only reading is timed and the benchmark does not depend on
    // another one having run before it.
    kqxEncodedFile::WriteText(Path(), Kind(), ParameterListText());
    for (auto _ : state)
    {
        wxString read;
        if (kqxEncodedFile::ReadText(Path(), Kind(), read) != 0)
            state.SkipWithError("read failed");
        // Keeps the compiler from dropping a result that is otherwise unused.
        benchmark::DoNotOptimize(read);
    }
}

void WriteAndReadDocument(benchmark::State& state)
{
    kqxEncodedXMLFile written(Kind());
    XmlParseResult result;
    // The text is parsed into the tree once, outside the loop. The parse that is timed is the one
    // inside read.Read().
    written.GetRoot() = XmlNode::ParseString(ParameterListText().wc_str(), "Device", &result);
    for (auto _ : state)
    {
        kqxEncodedXMLFile read(Kind());
        // Child 0 of the Device root is the parameterlist, so its child count must come back as
        // 5000.
        if (written.Write(Path()) != 0 || read.Read(Path()) != 0 ||
            read.GetRoot().GetChild(0).CountChildren() != static_cast<int>(Parameters))
            state.SkipWithError("round trip failed");
    }
}
}

BENCHMARK(WriteAndReadText)->Unit(benchmark::kMillisecond)->Apply(kqbench::FastestOfFive);
BENCHMARK(WriteText)->Unit(benchmark::kMillisecond)->Apply(kqbench::FastestOfFive);
BENCHMARK(ReadText)->Unit(benchmark::kMillisecond)->Apply(kqbench::FastestOfFive);
BENCHMARK(WriteAndReadDocument)->Unit(benchmark::kMillisecond)->Apply(kqbench::FastestOfFive);

int main(int argc, char** argv)
{
    // If a filter left out every benchmark, Path() would create the file here just before it is
    // removed.
    return kqbench::RunBenchmarks(argc, argv, [] { wxRemoveFile(Path()); });
}
