/*
 * Wraps sizer and clipboard calls of wxWidgets and reports failure through the result: null, an
 * empty text or false.
 */
#include "common.wx/widgets/windowutils.h"

#include "common.wx/system/filetime.h"

#include <wx/clipbrd.h>
#include <wx/sizer.h>

namespace kqx
{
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
    // The locker opens the clipboard and closes it again on leaving the function, whichever return
    // is taken.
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
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    return true;
}
}
