// A recorded trace as words, to compare a trace with its stored copy bit for
// bit: each record's time tag, then the bit patterns of its samples.
#pragma once
#include "common.wx/scope/scoperawdata.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kqtest
{
inline std::vector<uint64_t> ScopeWords(kq::ScopeRawData& store)
{
    std::vector<uint64_t> words;
    if (store.GetHeldRecordCount() == 0)
        return words;
    for (uint32_t i = store.GetFirstIndex(); i <= store.GetLastIndex(); ++i)
    {
        words.push_back(uint64_t(store.GetRecordTag(i)));
        for (uint32_t c = 0; c < store.GetActiveChannelCount(); ++c)
        {
            const double sample = store.GetSample(c, i, 0.0);
            uint64_t bits = 0;
            std::memcpy(&bits, &sample, sizeof bits);
            words.push_back(bits);
        }
    }
    return words;
}
}
