// Collects the bytes that come from a serial line and cuts them into frames of
// the stand-in protocol (platform/spfframe.h). Bytes that cannot begin a frame
// are skipped; a frame with a wrong checksum or an impossible length is
// dropped from its start byte on, so that the reader finds the next frame.
#pragma once
#include "platform/spfframe.h"

namespace kqp
{
class SpfFrameReader
{
public:
    void Add(const uint8_t* data, size_t size);
    // Takes the next whole frame; false when the bytes held do not make one yet.
    bool Next(SpfFrame& frame);
    // The fewest further bytes that can complete the next frame (at least 1).
    size_t Missing() const;
    void Clear();
    // Frames dropped for a wrong checksum or length since construction.
    unsigned GetDroppedCount() const { return m_dropped; }

private:
    void SkipToStart();

    std::vector<uint8_t> m_bytes;
    unsigned m_dropped = 0;
};
}
