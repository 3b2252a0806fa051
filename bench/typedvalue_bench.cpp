// Text to double and double to text through the typed value: the road every
// number read from or written to a parameter file takes.
#include <benchmark/benchmark.h>

#include "common.wx/text/clocaleguard.h"
#include "common.wx/values/typedvalue.h"

#include <vector>

namespace
{
const std::vector<wxString> Texts = {"0", "1.5", "-273.15", "3.141592653589793", "1e-9", "12345678.9", "-0.001"};
const std::vector<double> Values = {0.0, 1.5, -273.15, 3.141592653589793, 1e-9, 12345678.9, -0.001};

void TextToDouble(benchmark::State& state)
{
    kq::CLocaleGuard guard(LC_NUMERIC);
    kq::TypedValue value;
    size_t i = 0;
    for (auto _ : state)
    {
        value.SetFromText(kq::TvDouble, Texts[i++ % Texts.size()]);
        benchmark::DoNotOptimize(value.ToDouble(0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TextToDouble);

void DoubleToText(benchmark::State& state)
{
    kq::CLocaleGuard guard(LC_NUMERIC);
    kq::TypedValue value;
    size_t i = 0;
    for (auto _ : state)
    {
        value.SetDouble(Values[i++ % Values.size()], kq::TvDouble);
        benchmark::DoNotOptimize(value.ToString());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DoubleToText);
}
