/*
 * Looks up the label, menu help text and accelerator of a stock command id in three fixed tables,
 * each searched from the top by id. The label table decides which ids count as stock ids; the help
 * and accelerator tables cover fewer of them, and an id absent there gets an empty result.
 * GetStockLabel takes the row's text, then strips or extends it as the flags ask. IsStockLabel
 * compares against what GetStockLabel returns, so both follow the same translation.
 */
#include "common.wx/widgets/stockitem.h"

#include "common.wx/text/kqxstandardtexts.h"

#include <wx/intl.h>
#include <wx/menuitem.h>

namespace kqx
{
namespace
{
struct StockLabel
{
    int id;
    const ResText* text;  // a language text, else the English label
    const char* english;
};

// Each row sets exactly one of text and english, because GetStockLabel uses the English label only
// when text is null. The language texts are held as pointers and read at each call, so the table
// itself stores no translated string. The search stops at the first match, so a second row for an
// id would never be reached.
const StockLabel StockLabels[] = {
    {wxID_OPEN, nullptr, "&Open"},
    {wxID_CLOSE, &StdText::ButtonClose, nullptr},
    {wxID_NEW, nullptr, "&New"},
    {wxID_SAVE, &StdText::ButtonSave, nullptr},
    {wxID_SAVEAS, nullptr, "Save &As..."},
    {wxID_EXIT, nullptr, "&Quit"},
    {wxID_UNDO, &StdText::ButtonUndo, nullptr},
    {wxID_REDO, nullptr, "&Redo"},
    {wxID_HELP, nullptr, "&Help"},
    {wxID_PRINT, nullptr, "&Print"},
    {wxID_PREVIEW, nullptr, "Print previe&w"},
    {wxID_ABOUT, nullptr, "&About"},
    {wxID_PREFERENCES, nullptr, "&Preferences"},
    {wxID_EDIT, nullptr, "&Edit"},
    {wxID_CUT, nullptr, "Cu&t"},
    {wxID_COPY, nullptr, "&Copy"},
    {wxID_PASTE, nullptr, "&Paste"},
    {wxID_CLEAR, nullptr, "&Clear"},
    {wxID_FIND, nullptr, "&Find"},
    {wxID_SELECTALL, nullptr, "Select all"},
    {wxID_DELETE, nullptr, "&Delete"},
    {wxID_REPLACE, nullptr, "Rep&lace"},
    {wxID_PROPERTIES, nullptr, "&Properties"},
    {wxID_FILE, nullptr, "&File"},
    {wxID_OK, &StdText::ButtonOk, nullptr},
    {wxID_CANCEL, &StdText::ButtonCancel, nullptr},
    {wxID_APPLY, &StdText::ButtonApply, nullptr},
    {wxID_YES, &StdText::ButtonYes, nullptr},
    {wxID_NO, &StdText::ButtonNo, nullptr},
    {wxID_FORWARD, &StdText::ButtonNext, nullptr},
    {wxID_BACKWARD, &StdText::ButtonBack, nullptr},
    {wxID_ADD, nullptr, "Add"},
    {wxID_REMOVE, nullptr, "Remove"},
    {wxID_UP, nullptr, "&Up"},
    {wxID_DOWN, nullptr, "&Down"},
    {wxID_HOME, nullptr, "&Home"},
    {wxID_REFRESH, nullptr, "Refresh"},
    {wxID_STOP, nullptr, "&Stop"},
    {wxID_INDEX, nullptr, "&Index"},
    {wxID_BOLD, nullptr, "&Bold"},
    {wxID_ITALIC, nullptr, "&Italic"},
    {wxID_JUSTIFY_CENTER, nullptr, "Centered"},
    {wxID_JUSTIFY_FILL, nullptr, "Justified"},
    {wxID_JUSTIFY_RIGHT, nullptr, "Align Right"},
    {wxID_JUSTIFY_LEFT, nullptr, "Align Left"},
    {wxID_UNDERLINE, nullptr, "&Underline"},
    {wxID_INDENT, nullptr, "Indent"},
    {wxID_UNINDENT, nullptr, "&Unindent"},
    {wxID_ZOOM_100, nullptr, "&Actual Size"},
    {wxID_ZOOM_FIT, nullptr, "Zoom to &Fit"},
    {wxID_ZOOM_IN, nullptr, "Zoom &In"},
    {wxID_ZOOM_OUT, nullptr, "Zoom &Out"},
    {wxID_UNDELETE, nullptr, "Undelete"},
    {wxID_REVERT_TO_SAVED, nullptr, "Revert to Saved"},
};

struct StockHelp
{
    int id;
    const char* help;
};

const StockHelp StockHelps[] = {
    {wxID_CLOSE, "Close current document"},
    {wxID_SAVE, "Save current document"},
    {wxID_SAVEAS, "Save current document with a different filename"},
    {wxID_EXIT, "Quit this program"},
    {wxID_UNDO, "Undo last action"},
    {wxID_REDO, "Redo last action"},
    {wxID_ABOUT, "Show about dialog"},
    {wxID_CUT, "Cut selection"},
    {wxID_COPY, "Copy selection"},
    {wxID_PASTE, "Paste selection"},
    {wxID_DELETE, "Delete selection"},
    {wxID_REPLACE, "Replace selection"},
};

struct StockAccelerator
{
    int id;
    char key;
};

const StockAccelerator StockAccelerators[] = {
    {wxID_OPEN, 'O'}, {wxID_NEW, 'N'},  {wxID_SAVE, 'S'},  {wxID_HELP, 'H'},    {wxID_CUT, 'X'},
    {wxID_COPY, 'C'}, {wxID_PASTE, 'V'}, {wxID_FIND, 'F'}, {wxID_REPLACE, 'R'},
};

const StockLabel* FindStockLabel(int id)
{
    for (const StockLabel& label : StockLabels)
        if (label.id == id)
            return &label;
    return nullptr;
}
}

bool IsStockID(int id)
{
    return FindStockLabel(id) != nullptr;
}

wxString GetStockLabel(int id, long flags)
{
    const StockLabel* entry = FindStockLabel(id);
    wxString label;
    // The assertion does not leave the function: label stays empty and passes through the steps
    // below unchanged.
    if (!entry)
        wxFAIL_MSG("invalid stock item ID");
    else
        label = entry->text ? entry->text->GetText() : wxGetTranslation(entry->english);
    // Stripping has to come before the accelerator is added, since wxStrip_All also removes a tab
    // and what follows it. "Save &As..." becomes "Save As...".
    if (!(flags & wxSTOCK_WITH_MNEMONIC))
        label = wxStripMenuCodes(label, wxStrip_All);
    if (!label.empty() && (flags & wxSTOCK_WITH_ACCELERATOR))
    {
        // With both flags an untranslated wxID_OPEN gives "&Open", a tab and "Ctrl+O"; wxID_CLOSE
        // has no accelerator row, so it gets no tab either.
        const wxAcceleratorEntry accelerator = GetStockAccelerator(id);
        if (accelerator.IsOk())
            label << '\t' << accelerator.ToString();
    }
    return label;
}

wxString GetStockHelpString(int id, wxStockHelpStringClient client)
{
    if (client != wxSTOCK_MENU)
        return wxString();
    for (const StockHelp& help : StockHelps)
        if (help.id == id)
            return wxGetTranslation(help.help);
    return wxString();
}

wxAcceleratorEntry GetStockAccelerator(int id)
{
    for (const StockAccelerator& accelerator : StockAccelerators)
        if (accelerator.id == id)
            return wxAcceleratorEntry(wxACCEL_CTRL, accelerator.key, id);
    // A default entry answers false to IsOk(), which is how GetStockLabel tells that there is
    // nothing to append.
    return wxAcceleratorEntry();
}

// For an id without a label and a label that is not empty, GetStockLabel asserts and returns an
// empty text, so the result is false.
bool IsStockLabel(int id, const wxString& label)
{
    if (label.empty())
        return true;
    wxString stock = GetStockLabel(id, wxSTOCK_WITH_MNEMONIC);
    if (label == stock)
        return true;
    // Only the stock text loses its markers, not the caller's: for an untranslated wxID_OPEN both
    // "&Open" and "Open" match, but "O&pen" does not.
    stock.Replace("&", "");
    return label == stock;
}
}
