// The language selection dialog of ResText: the one part of the language
// files that shows a window.
#include "common.wx/text/kqxrestext.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"

#include <wx/choicdlg.h>

namespace kqx
{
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
