// A recorded oscilloscope trace as the XML element "ScopeRoot": the channel
// descriptions, sample interval and comment of the view, and the sample store's
// whole content with every record bit for bit.
#pragma once
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/scope/scopechannelinfo.h"

#include <cstdint>
#include <vector>

namespace kq
{
class ScopeRawData;
}

namespace kqx
{
class ScopeData;

// True when the element has a "ScopeRoot" child.
bool IsScopeXml(const XmlNode& element);
// Appends "ScopeRoot" to the parent; cannot fail.
bool WriteScopeXml(XmlNode parent, ScopeData& scope);
// Replaces the store's content and the view with the first "ScopeRoot" child
// and leaves the view stopped with the samples, each channel scaled so that
// its samples fit. False for a missing or damaged element, or one beyond what
// the windows show, with the reason for the user when one is asked for; the
// store may then be emptied or partly filled.
bool ReadScopeXml(const XmlNode& parent, ScopeData& scope, wxString* reason = nullptr);

// The most a trace file may make the reader and its view allocate: capacity
// (records) times (channels + 1) words of 64 bits for the records plus channels
// words for the view's points (256 MiB in all). A file that declares more, or
// more records than its sample text holds, is damaged and refused before
// anything is allocated for it.
constexpr uint64_t MaxScopeFileWords = uint64_t(1) << 25;
// What the oscilloscope windows can show: the control panel has controls for
// this many channels, and a value label has at most this many decimals (a
// negative precision is the automatic format). A file beyond them is refused.
constexpr uint32_t MaxScopeFileChannels = 20;
constexpr int32_t MaxScopeFilePrecision = 15;

// The parts of "ScopeRoot".
bool ReadRawDataXml(const XmlNode& scopeRoot, kq::ScopeRawData& rawData, wxString* reason = nullptr);
bool ReadChannelInfoListXml(const XmlNode& scopeRoot, std::vector<ScopeChannelInfo>& infos,
                            wxString* reason = nullptr);
bool ReadChannelInfoXml(const XmlNode& element, ScopeChannelInfo& info, wxString* reason = nullptr);
void WriteChannelInfoListXml(XmlNode scopeRoot, const ScopeData& scope);
void WriteChannelInfoXml(XmlNode list, const ScopeChannelInfo& info);
void WriteRawDataXml(XmlNode scopeRoot, kq::ScopeRawData& rawData);
}
