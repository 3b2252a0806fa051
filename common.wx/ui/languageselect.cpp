// The language selection dialog of ResText: the one part of the language
// files that shows a window.
#include "common.wx/text/kqxrestext.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"

#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

#include <dlfcn.h>

namespace kqx
{
namespace
{
// The least height of a list whose scroll bars the toolkit lays out at their
// full size: the vertical bar's least height, room for a horizontal bar below
// it with its margins, and the list's frame. The toolkit turns them into thin
// overlay bars only once the list is on the screen; a window laid out before
// that (the first layout of a dialog whose frame sizes the toolkit does not
// know yet, or a desktop without overlay bars) meets them in full, and a
// one-row list then leaves the vertical bar less than it needs. 0 when the
// toolkit does not tell.
int ListHeightForFullScrollBars(wxListBox* list)
{
    using Bar = void* (*)(void*);
    using PreferredHeight = void (*)(void*, int*, int*);
    // Found at run time: the program builds without the toolkit's headers.
    const auto vertical = reinterpret_cast<Bar>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_vscrollbar"));
    const auto horizontal = reinterpret_cast<Bar>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_hscrollbar"));
    const auto preferred = reinterpret_cast<PreferredHeight>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
    void* widget = list ? static_cast<void*>(list->GetHandle()) : nullptr;
    if (!vertical || !horizontal || !preferred || !widget)
        return 0;
    void* verticalBar = vertical(widget);
    void* horizontalBar = horizontal(widget);
    if (!verticalBar || !horizontalBar)
        return 0;
    int verticalLeast = 0;
    int horizontalLeast = 0;
    int natural = 0;
    preferred(verticalBar, &verticalLeast, &natural);
    preferred(horizontalBar, &horizontalLeast, &natural);
    const int frame = list->GetSize().y - list->GetClientSize().y;
    return verticalLeast + 2 * horizontalLeast + std::max(frame, 0);
}

// Gives the dialog's list the height its scroll bars need and the dialog the
// size that follows from it.
void KeepRoomForScrollBars(wxDialog& dialog)
{
    for (wxWindow* child : dialog.GetChildren())
    {
        auto* list = wxDynamicCast(child, wxListBox);
        const int least = list ? ListHeightForFullScrollBars(list) : 0;
        if (!list || least <= list->GetSize().y)
            continue;
        list->SetMinSize(wxSize(list->GetMinSize().x, least));
        if (wxSizer* sizer = dialog.GetSizer())
            sizer->SetSizeHints(&dialog);
    }
}
}

bool ResText::SelectLanguage(wxWindow* parent)
{
    const wxArrayString entries = ListLanguages("text.csv");
    wxArrayString names;
    int preselected = -1;
    for (const wxString& entry : entries)
    {
        if (GetEntryId(entry) == GetLanguageId())
            preselected = static_cast<int>(names.size());
        names.Add(GetEntryName(entry));
    }
    wxSingleChoiceDialog dialog(parent, StdText::LanguageSelectMessage.GetText(),
                                StdText::LanguageSelectTitle.GetText(), names);
    SetFrameIcon(&dialog);
    KeepRoomForScrollBars(dialog);
    PlaceDialogNearParent(&dialog);
    if (preselected >= 0)
        dialog.SetSelection(preselected);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    if (!wxConfigBase::Get())
        return false;
    const wxString previous = ReadLanguageId();
    const wxString chosen = GetEntryId(entries[dialog.GetSelection()]);
    SaveLanguageId(chosen);
    return previous != chosen;
}
} // namespace kqx
