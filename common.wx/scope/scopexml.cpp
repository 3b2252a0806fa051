/*
 * Saves a recorded trace as a ScopeRoot element and loads it back. WriteScopeXml sets the view's
 * attributes, then appends the channel descriptions and the raw data, whose records become one
 * long text of hexadecimal words. ReadScopeXml takes the raw data first, then has the view
 * allocate its tables and sets comment, interval and channel descriptions. Sizes declared in the
 * file are compared with the limits and with the length of the sample text before the store is
 * initialised. A failed step hands its reason up through Refuse and ends the load without undoing
 * what was already set.
 */
#include "common.wx/scope/scopexml.h"

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"

#include "common.wx/text/clocaleguard.h"
#include "common.wx/text/kqxstandardtexts.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kqx
{
namespace
{
const char* const ScopeRootName = "ScopeRoot";
const char* const RawDataName = "RawData";
const char* const RawDataInfoName = "RawDataInfo";
const char* const ChannelIdListName = "ChannelIDList";
const char* const ChannelIdName = "ChannelID";
const char* const SamplesName = "Samples";
const char* const ChannelInfoListName = "ChannelInfoList";
const char* const ChannelInfoName = "ChannelInfo";

// Leaves value alone on failure. The digit test on the first character also keeps out a plus sign
// and leading blanks. The upper limit matters where unsigned long has 64 bits: 4294967296 fails
// there instead of being cut down to 0.
bool ReadUnsigned(const XmlNode& element, const wxString& name, uint32_t& value)
{
    const wxString* text = element.FindAttribute(name);
    unsigned long number = 0;
    // ToULong takes a minus sign and wraps; a count is never negative.
    if (!text || text->empty() || !wxIsdigit((*text)[0]) || !text->ToULong(&number, 10)
        || number > std::numeric_limits<uint32_t>::max())
        return false;
    value = uint32_t(number);
    return true;
}

// The value 0 to 15 for a digit of either case. The -1 for any other character is what ends a word
// in ParseSampleWords.
int HexDigit(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v >= '0' && v <= '9')
        return int(v - '0');
    if (v >= 'a' && v <= 'f')
        return int(v - 'a' + 10);
    if (v >= 'A' && v <= 'F')
        return int(v - 'A' + 10);
    return -1;
}

// Words of up to 16 hexadecimal digits, each ended by ";", filling words
// exactly; nothing may follow the last.
bool ParseSampleWords(const wxString& text, uint64_t* words, size_t count)
{
    // Iterators keep each step cheap, while indexing a wxString can mean a search from its start
    // in UTF-8 builds.
    wxString::const_iterator p = text.begin();
    const wxString::const_iterator end = text.end();
    // With count 2 the text "1f;0;" gives 0x1f and 0. Words stored before a fault in the text stay
    // in the array, so its content counts only when the result is true.
    for (size_t n = 0; n < count; ++n)
    {
        uint64_t word = 0;
        int digits = 0;
        for (int digit; p != end && (digit = HexDigit(*p)) >= 0; ++p, ++digits)
        {
            // A 17th digit would shift the top four bits out of the word, so it is refused even
            // when the word starts with zeros.
            if (digits == 16)
                return false;
            word = word << 4 | uint64_t(digit);
        }
        if (digits == 0 || p == end || *p != ';')
            return false;
        ++p;
        words[n] = word;
    }
    // With count 0 this lets only an empty text through.
    return p == end;
}

// Writes the form that ParseSampleWords reads, without leading zeros. The digits come out lowest
// first and are appended in reverse: 0x1f is collected as "f", "1" and ends up as "1f;".
void AppendHexWord(wxString& text, uint64_t word)
{
    wchar_t digits[17];
    int n = 0;
    // The test comes last so that 0 still gets a digit: a bare ";" would be refused on reading.
    do
    {
        digits[n++] = L"0123456789abcdef"[word & 0xF];
        word >>= 4;
    } while (word != 0);
    while (n > 0)
        text += digits[--n];
    text += ';';
}

// Numbers in files follow C rules: a point whatever the user's locale. Files
// written where the locale gave a comma are read as well.
wxString FormatSampleInterval(double seconds)
{
    // The guard has to live until the text is formatted, since Format takes its decimal point from
    // LC_NUMERIC. With %g the interval has up to six significant digits: 0.0000125 becomes
    // "1.25e-05".
    kq::CLocaleGuard cLocale(LC_NUMERIC);
    return wxString::Format("%g", seconds);
}

// The value tip and the sample estimate divide by the interval: 0, below 0 or
// not finite is no interval.
bool ParseSampleInterval(wxString text, double& seconds)
{
    // Works on the by-value copy, so the attribute in the document stays as it is. "0,001" becomes
    // "0.001", which ToCDouble reads the same under every locale.
    text.Replace(",", ".");
    double value = 0.0;
    // NaN needs the isfinite test, because it compares false with 0 and would slip past the last
    // condition.
    if (!text.ToCDouble(&value) || !std::isfinite(value) || value <= 0.0)
        return false;
    seconds = value;
    return true;
}

// False, with the reason when one is asked for.
bool Refuse(wxString* reason, const wxString& text)
{
    if (reason)
        *reason = text;
    return false;
}

// The held records in index order, each as its channel count plus one words, with no mark between
// records. The reader finds the record borders from NoOfChannels alone.
wxString SampleText(kq::ScopeRawData& rawData)
{
    ScopeSampleBuffer& buffer = rawData.GetMainBuffer();
    const uint32_t held = buffer.GetHeldCount();
    const size_t stride = size_t(buffer.GetChannelCount()) + 1;
    wxString text;
    // 17 characters are the longest word, 16 digits and the ";", so the text does not have to grow
    // while it is filled.
    text.reserve(held * stride * 17);
    for (uint32_t i = 0; i < held; ++i)
    {
        const uint64_t* record = buffer.GetRecord(buffer.GetFirstIndex() + i);
        for (size_t slot = 0; slot < stride; ++slot)
            AppendHexWord(text, record[slot]);
    }
    return text;
}
}

bool IsScopeXml(const XmlNode& element)
{
    return !element.FindChild(ScopeRootName).IsEmpty();
}

bool WriteScopeXml(XmlNode parent, ScopeData& scope)
{
    XmlNode root = parent.AppendChild(ScopeRootName);
    if (!scope.GetComment().empty())
        root.AppendAttribute("Comment", scope.GetComment());
    root.AppendAttribute("SampleInterval", FormatSampleInterval(scope.GetSampleInterval()));
    WriteChannelInfoListXml(root, scope);
    WriteRawDataXml(root, scope.GetRawData());
    return true;
}

bool ReadScopeXml(const XmlNode& parent, ScopeData& scope, wxString* reason)
{
    const XmlNode root = parent.FindChild(ScopeRootName);
    if (root.IsEmpty())
        return Refuse(reason, StdText::ScopeFileDamaged.GetText());
    // The raw data goes first because it gives the store the channel count of the file, on which
    // the steps after it build.
    if (!ReadRawDataXml(root, scope.GetRawData(), reason))
        return false;
    scope.AllocateTables();
    if (const wxString* comment = root.FindAttribute("Comment"))
        scope.SetComment(*comment);
    // A missing or unusable interval does not refuse the file; the scope then keeps the interval
    // it has.
    double interval = 0.0;
    const wxString* intervalText = root.FindAttribute("SampleInterval");
    if (intervalText && ParseSampleInterval(*intervalText, interval))
        scope.SetSampleInterval(interval);
    // Collected in full before the first one is set, so a damaged description refuses the file
    // while the scope's descriptions are still untouched.
    std::vector<ScopeChannelInfo> infos;
    if (!ReadChannelInfoListXml(root, infos, reason))
        return false;
    for (uint32_t channel = 0; channel < infos.size(); ++channel)
        scope.SetChannelInfo(channel, infos[channel]);
    scope.SetState(ScopeData::StateStopped);
    // Auto scale is on for this one update only, which fits the channels to the loaded samples;
    // after that the scales stay put.
    scope.SetAutoScale(true);
    scope.Update();
    scope.SetAutoScale(false);
    return true;
}

// Checks the sizes, initialises the store, sets the channel assignments and fills in the words, in
// this order. Clear runs before the first check, so a refused file does not leave the former trace
// in place.
bool ReadRawDataXml(const XmlNode& scopeRoot, kq::ScopeRawData& rawData, wxString* reason)
{
    const wxString damaged = StdText::ScopeFileDamaged.GetText();
    rawData.Clear();
    const XmlNode raw = scopeRoot.FindChild(RawDataName);
    const XmlNode info = raw.FindChild(RawDataInfoName);
    if (info.IsEmpty())
        return Refuse(reason, damaged);
    uint32_t capacity = 0;
    uint32_t count = 0;
    uint32_t channels = 0;
    uint32_t invalidId = 0;
    if (!ReadUnsigned(info, "MaxNoOfSamples", capacity) || !ReadUnsigned(info, "NoOfSamples", count)
        || !ReadUnsigned(info, "NoOfChannels", channels) || !ReadUnsigned(info, "InvalidID", invalidId))
        return Refuse(reason, damaged);
    // The declared sizes are checked against the file's own content and the
    // cap before the store allocates them: a damaged or hostile file could
    // otherwise ask for all the memory there is.
    const XmlNode samples = raw.FindChild(SamplesName);
    const wxString* items = samples.IsEmpty() ? nullptr : samples.FindAttribute("SampleItems");
    // Widened before adding, so that the largest channel count cannot wrap to a stride of 0.
    const uint64_t stride = uint64_t(channels) + 1;
    // Every word takes at least a digit and its ";".
    const uint64_t wordsPresent = items ? items->length() / 2 : 0;
    // Tested before the product below, which then cannot overflow. With 20 channels a record costs
    // 21 + 20 = 41 words, so the cap of 33554432 words allows a capacity of 818400 records.
    if (channels > MaxScopeFileChannels)
        return Refuse(reason, StdText::ScopeFileChannels.Format2(wxString::Format("%u", channels),
                                                                 wxString::Format("%u", MaxScopeFileChannels)));
    // The view's point buffer (a point a channel and record, one word each)
    // counts against the cap as well.
    if (uint64_t(capacity) * (stride + channels) > MaxScopeFileWords)
        return Refuse(reason, StdText::ScopeFileSize.Format1(wxString::Format("%u", capacity)));
    // 10 records of 2 channels are 30 words and need at least 60 characters. This is only a lower
    // bound; ParseSampleWords later demands the exact number of words.
    if (count > capacity || uint64_t(count) * stride > wordsPresent)
        return Refuse(reason, damaged);
    rawData.Init(capacity, channels, false);
    // Identifiers are signed in the store and unsigned in the file: -1 is written as 4294967295
    // and the cast turns it back into -1.
    rawData.SetUnassignedValue(int32_t(invalidId));

    const XmlNode idList = info.FindChild(ChannelIdListName);
    if (idList.IsEmpty())
        return Refuse(reason, damaged);
    // FindChild keeps its place in position, so each call yields the next ChannelID until none is
    // left.
    int position = 0;
    for (uint32_t channel = 0;; ++channel)
    {
        const XmlNode idElement = idList.FindChild(ChannelIdName, &position);
        if (idElement.IsEmpty())
            break;
        uint32_t id = 0;
        if (!ReadUnsigned(idElement, "ID", id))
            return Refuse(reason, damaged);
        rawData.SetChannelAssignment(channel, int32_t(id));
    }

    // A file with records but no SampleItems has already failed the word count; this catches the
    // one that declares 0 records, before items is dereferenced.
    if (!items)
        return Refuse(reason, damaged);
    ScopeSampleBuffer& buffer = rawData.GetMainBuffer();
    // Without channels the store keeps no storage of its own to fill.
    if (count > 0 && (!buffer.GetStorage() || buffer.GetChannelCount() != channels))
        return Refuse(reason, damaged);
    // The record count is set first, then the words go straight into the storage, from its
    // beginning. Damaged text found halfway leaves the store partly filled.
    if (!buffer.SetRecordCount(count)
        || !ParseSampleWords(*items, buffer.GetStorage(), size_t(count) * (size_t(channels) + 1)))
        return Refuse(reason, damaged);
    return true;
}

// Appends to infos without clearing it; on failure the descriptions read so far remain in it.
bool ReadChannelInfoListXml(const XmlNode& scopeRoot, std::vector<ScopeChannelInfo>& infos, wxString* reason)
{
    const XmlNode list = scopeRoot.FindChild(ChannelInfoListName);
    if (list.IsEmpty())
        return Refuse(reason, StdText::ScopeFileDamaged.GetText());
    int position = 0;
    for (XmlNode element; !(element = list.FindChild(ChannelInfoName, &position)).IsEmpty();)
    {
        ScopeChannelInfo info;
        if (!ReadChannelInfoXml(element, info, reason))
            return false;
        infos.push_back(info);
    }
    return true;
}

// All five attributes are required, and info is assigned only after they have passed.
bool ReadChannelInfoXml(const XmlNode& element, ScopeChannelInfo& info, wxString* reason)
{
    const wxString* name = element.FindAttribute("name");
    const wxString* unit = element.FindAttribute("unit");
    const wxString* perDiv = element.FindAttribute("perdiv");
    const wxString* colourText = element.FindAttribute("color");
    const wxString* precisionText = element.FindAttribute("precision");
    wxColour colour;
    long precision = 0;
    // The lower bound matters where long is wider than 32 bits; the upper end is covered by the
    // precision limit below, so the cast to int32_t loses nothing.
    if (!name || !unit || !perDiv || !colourText || !precisionText || !colour.Set(*colourText)
        || !precisionText->ToLong(&precision, 10) || precision < std::numeric_limits<int32_t>::min())
        return Refuse(reason, StdText::ScopeFileDamaged.GetText());
    if (precision > MaxScopeFilePrecision)
        return Refuse(reason, StdText::ScopeFilePrecision.Format2(wxString::Format("%ld", precision),
                                                                  wxString::Format("%d", int(MaxScopeFilePrecision))));
    info = ScopeChannelInfo(*name, *unit, int32_t(precision), colour);
    info.SetPerDivText(*perDiv);
    return true;
}

void WriteChannelInfoListXml(XmlNode scopeRoot, const ScopeData& scope)
{
    XmlNode list = scopeRoot.AppendChild(ChannelInfoListName);
    for (uint32_t channel = 0; channel < scope.GetChannelCount(); ++channel)
        WriteChannelInfoXml(list, scope.GetChannelInfo(channel));
}

void WriteChannelInfoXml(XmlNode list, const ScopeChannelInfo& info)
{
    XmlNode element = list.AppendChild(ChannelInfoName);
    element.AppendAttribute("name", info.GetName());
    element.AppendAttribute("unit", info.GetUnit());
    element.AppendAttribute("perdiv", info.GetPerDivText());
    element.AppendAttribute("precision", wxString::Format("%d", int(info.GetPrecision())));
    // HTML syntax gives "#RRGGBB", a form that wxColour::Set accepts when the file is read.
    element.AppendAttribute("color", info.GetColour().GetAsString(wxC2S_HTML_SYNTAX));
}

// The counts written here must match the text from SampleText, because the reader refuses a file
// with a word too few or too many.
void WriteRawDataXml(XmlNode scopeRoot, kq::ScopeRawData& rawData)
{
    XmlNode raw = scopeRoot.AppendChild(RawDataName);
    XmlNode info = raw.AppendChild(RawDataInfoName);
    const uint32_t channels = rawData.GetChannelCount();
    info.AppendAttribute("MaxNoOfSamples", wxString::Format("%u", rawData.GetCapacity()));
    info.AppendAttribute("NoOfSamples", wxString::Format("%u", rawData.GetHeldRecordCount()));
    info.AppendAttribute("NoOfChannels", wxString::Format("%u", channels));
    info.AppendAttribute("InvalidID", wxString::Format("%u", uint32_t(rawData.GetUnassignedValue())));
    XmlNode idList = info.AppendChild(ChannelIdListName);
    for (uint32_t channel = 0; channel < channels; ++channel)
        idList.AppendChild(ChannelIdName)
            .AppendAttribute("ID", wxString::Format("%u", uint32_t(rawData.GetChannelAssignment(channel))));
    raw.AppendChild(SamplesName).AppendAttribute("SampleItems", SampleText(rawData));
}
}
