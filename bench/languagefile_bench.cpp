// Reads a language file of 20,000 lines and 10 languages (UTF-16LE): the list
// of offered languages, and one column into the texts, with the program's
// number of declared texts and with every row declared.
#include <benchmark/benchmark.h>

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/text/textbytes.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const wxInitializer toolkit;
constexpr unsigned Lines = 20000;
const char* const Languages[] = {"de_DE", "fr_FR", "it_IT", "es_ES", "pt_PT",
                                 "nl_NL", "pl_PL", "cs_CZ", "sv_SE", "en_US"};

wxString RowKey(unsigned row)
{
    return wxString::Format("text.%05u", row);
}

// A program folder of its own with the file, made once.
struct Folder
{
    Folder()
    {
        path = wxFileName::CreateTempFileName("kqlangbench");
        wxRemoveFile(path);
        wxFileName::Mkdir(path + "/resources", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        kq::ProgramFolder::SetOverride(path);
        wxString text = "Text Type\tDomain\tKey";
        for (const char* id : Languages)
            text << "\tLanguage " << id << "|" << id;
        text << "\r\n";
        for (unsigned row = 1; row < Lines; ++row)
        {
            text << "Text\tBench\t" << RowKey(row);
            for (const char* id : Languages)
                text << "\tText number " << row << " in " << id << ", with a placeholder $1";
            text << "\r\n";
        }
        std::string bytes = "\xFF\xFE";
        kq::AppendUtf16LE(bytes, text);
        file = path + "/resources/bench.text.csv";
        std::FILE* out = std::fopen(file.fn_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        // Rows that no code declares are skipped; the messages of a read are not shown.
        kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest& box) { return box.DefaultButton(); });
    }
    ~Folder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }

    // Declares the texts of the first rows, as the program's code declares its own.
    void Declare(unsigned rows)
    {
        for (unsigned row = 1; row <= rows && row < Lines; ++row)
            kqx::ResText::GetRuntimeText("Bench", RowKey(row), "default");
    }

    wxString path;
    wxString file;
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

void ListLanguages(benchmark::State& state)
{
    TheFolder();
    for (auto _ : state)
        if (kqx::ResText::ListLanguages("text.csv").size() != 10)
            state.SkipWithError("languages not found");
}

// range(0): the number of declared texts.
void ReadColumn(benchmark::State& state)
{
    TheFolder().Declare(static_cast<unsigned>(state.range(0)));
    const wxString entry = kqx::ResText::FindLanguage("sv_SE", "text.csv", true);
    for (auto _ : state)
    {
        kqx::ResText::ClearTranslations();
        if (!kqx::ResText::ReadLanguageFile(entry, nullptr, 0))
            state.SkipWithError("read failed");
    }
    state.counters["texts"] = static_cast<double>(kqx::ResText::GetCount());
    state.SetItemsProcessed(state.iterations() * Lines);
}

double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}
}

BENCHMARK(ListLanguages)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly(true);
// About the program's own number of texts, then every row declared.
BENCHMARK(ReadColumn)->Arg(1000)->Arg(Lines)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
