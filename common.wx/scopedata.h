// The oscilloscope's view of a sample store: the scope state and the records
// that the GUI thread has taken over from the store's input ring. Used on the
// GUI thread only; the communication thread works on the store alone.
#pragma once
#include <cstdint>

namespace kq
{
class ScopeRawData;
}

namespace kqx
{
class ScopeData
{
public:
    enum ScopeState : int32_t
    {
        StateNone = 0,
        StateReady = 1,
        StateStartSent = 2,
        StateSampling = 3,
        StateStopped = 4  // stopped with the samples kept
    };

    // Over a store that outlives the object; state ready.
    explicit ScopeData(kq::ScopeRawData& rawData) : m_rawData(rawData) {}
    ScopeData(const ScopeData&) = delete;
    ScopeData& operator=(const ScopeData&) = delete;

    ScopeState GetState() const { return m_state; }
    // The change to stopped takes over the input records that are left.
    void SetState(ScopeState state);
    // Takes over the records that arrived since the last call; returns the
    // change counter, which advances whenever what is held changed.
    int32_t Update();
    // The number of records held.
    uint32_t GetSampleCount() const;
    kq::ScopeRawData& GetRawData() { return m_rawData; }

private:
    kq::ScopeRawData& m_rawData;
    ScopeState m_state = StateReady;
    int32_t m_changeCounter = 0;
};
}
