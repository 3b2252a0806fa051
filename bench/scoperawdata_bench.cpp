// Records through the scope store: added to the input ring in bursts, as the
// communication thread does, and transferred into the main buffer after each
// burst, as the GUI timer does. The reference moves the same bytes the same
// way with plain memcpy.
#include <benchmark/benchmark.h>

#include "common.wx/scope/scoperawdata.h"

#include <cstring>
#include <vector>

namespace
{
// The program's scope store: 0x60000 records of 4 channels.
const std::uint32_t Capacity = 0x60000;
const std::uint32_t Channels = 4;
const std::size_t RecordBytes = (Channels + 1) * sizeof(std::uint64_t);

void SetCounters(benchmark::State& state)
{
    const auto records = std::int64_t(state.iterations()) * Capacity;
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(records * std::int64_t(RecordBytes));
}

void StoreThroughRing(benchmark::State& state)
{
    const auto burst = std::uint32_t(state.range(0));
    kq::ScopeRawData store(Capacity, Channels, true);
    store.SetUnassignedValue(-1);
    for (std::uint32_t channel = 0; channel < Channels; ++channel)
        store.SetChannelAssignment(channel, std::int32_t(channel) + 1);
    std::uint32_t tag = 0;
    for (auto _ : state)
    {
        // The main buffer starts empty: everything before was read and dropped.
        store.DiscardBefore(tag);
        for (const std::uint32_t last = tag + Capacity; tag < last;)
        {
            for (const std::uint32_t burstEnd = tag + burst; tag < burstEnd; ++tag)
            {
                // Fresh samples for every record, as a drive delivers them.
                const double values[Channels] = { double(tag), 1.0, 2.0, 3.0 };
                store.AddSamplesTagged(values, Channels, tag);
            }
            store.TransferNewRecords(false);
        }
        if (store.GetHeldRecordCount() != Capacity)
            state.SkipWithError("records lost");
    }
    SetCounters(state);
}

void MemcpyReference(benchmark::State& state)
{
    const auto burst = std::uint32_t(state.range(0));
    const std::size_t slots = std::size_t(Capacity) * (Channels + 1);
    std::vector<std::uint64_t> source(std::size_t(burst) * (Channels + 1), 1);
    std::vector<std::uint64_t> ring(slots);
    std::vector<std::uint64_t> main(slots);
    for (auto _ : state)
    {
        for (std::uint32_t record = 0; record < Capacity; record += burst)
        {
            const std::size_t at = std::size_t(record) * (Channels + 1);
            std::memcpy(&ring[at], source.data(), burst * RecordBytes);
            std::memcpy(&main[at], &ring[at], burst * RecordBytes);
        }
        benchmark::DoNotOptimize(main.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state);
}
}

BENCHMARK(StoreThroughRing)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyReference)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);
