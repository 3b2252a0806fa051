#include "common.wx/widgets/windowutils.h"

#include "common.wx/system/filetime.h"

#include <wx/clipbrd.h>
#include <wx/sizer.h>

#include <limits>

namespace kqx
{
wxDateTime FileTimeToDateTime(uint64_t fileTime)
{
    // File times above the signed range are not times.
    if (fileTime > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return wxDateTime();
    const int64_t sinceUnix = static_cast<int64_t>(fileTime) - static_cast<int64_t>(kq::FileTimeOfUnixEpoch);
    // Milliseconds, rounded toward the past as the system time keeps them.
    int64_t milliseconds = sinceUnix / 10000;
    if (sinceUnix % 10000 < 0)
        --milliseconds;
    return wxDateTime(wxLongLong(milliseconds));
}

wxSizerItem* AddToSizerWithMinSize(wxSizer* sizer, int minWidth, int minHeight, wxWindow* control, int flags)
{
    if (!sizer || !control)
        return nullptr;
    wxSizerItem* item = sizer->Add(control, 0, flags, 5);
    if (item)
        item->SetMinSize(minWidth, minHeight);
    return item;
}

wxString GetClipboardText()
{
    wxString text;
    wxClipboardLocker locker;
    if (!locker)
        return text;
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data))
        text = data.GetText();
    return text;
}

bool SetClipboardText(const wxString& text)
{
    wxClipboardLocker locker;
    if (!locker)
        return false;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    return true;
}
}
