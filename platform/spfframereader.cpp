/*
 * Buffers received bytes and cuts checked frames out of them, finding its place again after noise.
 * Add appends, Next takes one frame or reports that more bytes are needed, and Missing tells how
 * many to read. Call Next until it returns false before asking Missing, which drops nothing
 * itself.
 */
#include "platform/spfframereader.h"

#include "platform/crc16.h"

#include <algorithm>

namespace kqp
{
namespace
{
bool IsStart(uint8_t byte)
{
    return byte == SpfRequestStart || byte == SpfAnswerStart;
}
}

void SpfFrameReader::Add(const uint8_t* data, size_t size)
{
    m_bytes.insert(m_bytes.end(), data, data + size);
}

void SpfFrameReader::SkipToStart()
{
    // Without a start byte in the buffer this empties it.
    m_bytes.erase(m_bytes.begin(), std::find_if(m_bytes.begin(), m_bytes.end(), IsStart));
}

bool SpfFrameReader::Next(SpfFrame& frame)
{
    for (;;)
    {
        SkipToStart();
        if (m_bytes.size() < SpfHeaderSize)
            return false;
        const size_t length = GetUInt16(&m_bytes[4]);
        const size_t total = SpfHeaderSize + length + SpfChecksumSize;
        // Tested before waiting for the rest: a damaged length of 60000 would otherwise block the
        // reader until that many bytes had come.
        if (length <= SpfMaxPayload)
        {
            if (m_bytes.size() < total)
                return false;
            const size_t checked = SpfHeaderSize + length;
            if (Crc16Arc(&m_bytes[1], checked - 1) == GetUInt16(&m_bytes[checked]))
            {
                frame.answer = m_bytes[0] == SpfAnswerStart;
                frame.sequence = m_bytes[1];
                frame.operation = m_bytes[2];
                frame.status = m_bytes[3];
                frame.payload.assign(m_bytes.begin() + SpfHeaderSize, m_bytes.begin() + checked);
                m_bytes.erase(m_bytes.begin(), m_bytes.begin() + total);
                return true;
            }
        }
        // Not a frame after all: look for the next start byte behind this one.
        ++m_dropped;
        // Only the start byte goes, since a real frame may begin among the bytes after it.
        m_bytes.erase(m_bytes.begin());
    }
}

size_t SpfFrameReader::Missing() const
{
    const auto start = std::find_if(m_bytes.begin(), m_bytes.end(), IsStart);
    const size_t held = static_cast<size_t>(m_bytes.end() - start);
    if (held < SpfHeaderSize)
        return SpfHeaderSize - held;
    const size_t length = GetUInt16(&*(start + 4));
    const size_t total = SpfHeaderSize + length + SpfChecksumSize;
    // Six bytes held with a length of 4 make a total of 12, so 6 are missing. An impossible length
    // or a complete frame gives 1, so a read is never asked for 0 bytes.
    return length <= SpfMaxPayload && held < total ? total - held : 1;
}

void SpfFrameReader::Clear()
{
    m_bytes.clear();
}
}
