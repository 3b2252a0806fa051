/*
 * Turns a window into lines of text that can be compared between runs, and keeps such lines in a
 * small UTF-8 file together with the hash of a picture. DescribeWindow writes the title, the menus
 * and the docked panes, then Describe walks down the child windows, parents before children. The
 * texts pass through Plain, which also replaces line breaks, so that one entry stays one line in
 * the file. ReadPictureRecord and WritePictureRecord share that layout and have to change
 * together.
 */
#include "support/windowdescription.h"

#include "common.wx/widgets/gradientbutton.h"
#include "control/controlitemtext.h"

#include <wx/anybutton.h>
#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textfile.h>
#include <wx/toolbar.h>

namespace kqtest
{
namespace
{
// Must start with '#': the reader skips such lines. Description lines start with a word for their
// kind, so none is lost that way.
const char* const RecordHead = "# The window a picture of docs/ shows, recorded by scripts/screenshots; "
                               "the walk's test compares it with the window of the day.";
const char* const HashKey = "picture ";

// Values change from one run to the next: their digits are left out.
wxString Plain(const wxString& text)
{
    wxString plain;
    bool inDigits = false;
    for (const wxUniChar c : text)
    {
        // A run of digits becomes a single '#': "9.5 V" and "120.25 V" both give "#.# V". A sign
        // or decimal point that comes or goes still changes the line.
        const bool digit = c >= '0' && c <= '9';
        if (digit && !inDigits)
            plain += '#';
        else if (!digit)
            plain += (c == '\n' || c == '\t') ? wxUniChar(' ') : c;
        inDigits = digit;
    }
    return plain.Strip(wxString::both);
}

wxString State(const wxWindow* window)
{
    // IsEnabled is also false inside a disabled parent, so greying a panel marks the buttons in
    // it.
    return window->IsEnabled() ? wxString() : wxString(" (greyed)");
}

// Tools are not child windows, so the walk in Describe would not reach them.
void DescribeToolBar(const wxToolBar* bar, std::vector<wxString>& lines)
{
    for (size_t i = 0; i < bar->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        if (!tool || tool->IsSeparator() || tool->IsStretchableSpace())
            continue;
        if (tool->IsControl())
            continue; // described as a window of its own
        lines.push_back("tool " + Plain(tool->GetLabel()) + (tool->IsEnabled() ? "" : " (greyed)"));
    }
}

void Describe(wxWindow* window, std::vector<wxString>& lines)
{
    // A hidden window drops its whole subtree, so of a notebook only the page in front is
    // described below its titles.
    if (!window->IsShown())
        return;
    // The first matching kind names the window. Others, such as panels, text fields and status
    // bars, add no line, but their children are still visited.
    if (const auto* label = dynamic_cast<const wxStaticText*>(window))
        lines.push_back("label " + Plain(label->GetLabelText()));
    else if (const auto* box = dynamic_cast<const wxCheckBox*>(window))
        lines.push_back("check box " + Plain(box->GetLabelText()) + State(window));
    else if (const auto* radio = dynamic_cast<const wxRadioButton*>(window))
        lines.push_back("radio button " + Plain(radio->GetLabelText()) + State(window));
    else if (const auto* button = dynamic_cast<const wxAnyButton*>(window))
        lines.push_back("button " + Plain(button->GetLabelText()) + State(window));
    else if (const auto* gradient = dynamic_cast<const wxGradientButton*>(window))
        lines.push_back("button " + Plain(gradient->GetLabel()) + State(window));
    else if (const auto* text = dynamic_cast<const ControlItemText*>(window))
        lines.push_back("text " + Plain(text->GetText()));
    else if (const auto* book = dynamic_cast<const wxNotebook*>(window))
    {
        wxString pages;
        for (size_t page = 0; page < book->GetPageCount(); ++page)
            pages += (page ? " | " : "") + Plain(book->GetPageText(page));
        lines.push_back("pages " + pages);
    }
    else if (const auto* list = dynamic_cast<const wxListCtrl*>(window); list && list->InReportView())
    {
        wxString captions;
        for (int column = 0; column < list->GetColumnCount(); ++column)
        {
            wxListItem item;
            // GetColumn fills in only what the mask asks for; without it the caption would stay
            // empty.
            item.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, item);
            captions += (column ? " | " : "") + Plain(item.GetText());
        }
        lines.push_back("list " + captions);
    }
    else if (auto* grid = dynamic_cast<wxGrid*>(window))
    {
        wxString captions;
        for (int column = 0; column < grid->GetNumberCols(); ++column)
            captions += (column ? " | " : "") + Plain(grid->GetColLabelValue(column));
        lines.push_back("grid " + captions);
    }
    else if (const auto* bar = dynamic_cast<const wxToolBar*>(window))
        DescribeToolBar(bar, lines);
    // A dialog owned by this window is a child too; skipping it keeps the description independent
    // of what else is open.
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            Describe(child, lines);
}
}

std::vector<wxString> DescribeWindow(wxWindow* window)
{
    std::vector<wxString> lines;
    if (!window)
        return lines;
    lines.push_back("window " + Plain(window->GetLabel()));
    if (const auto* frame = dynamic_cast<const wxFrame*>(window); frame && frame->GetMenuBar())
    {
        wxString menus;
        for (size_t menu = 0; menu < frame->GetMenuBar()->GetMenuCount(); ++menu)
            menus += (menu ? " | " : "") + Plain(frame->GetMenuBar()->GetMenuLabelText(menu));
        lines.push_back("menus " + menus);
    }
    // GetManager also finds the manager of an enclosing window; the comparison keeps a child
    // window from listing its frame's panes.
    if (wxAuiManager* manager = wxAuiManager::GetManager(window); manager && manager->GetManagedWindow() == window)
    {
        wxAuiPaneInfoArray& panes = manager->GetAllPanes();
        for (size_t pane = 0; pane < panes.GetCount(); ++pane)
            if (panes[pane].IsShown() && panes[pane].HasCaption())
                lines.push_back("pane " + Plain(panes[pane].caption));
    }
    Describe(window, lines);
    return lines;
}

wxString ContentHash(const std::string& bytes)
{
    // 64-bit FNV-1a, which relies on unsigned overflow wrapping. Empty input gives
    // cbf29ce484222325.
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes)
    {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and
        // the hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return wxString::Format("%016llx", static_cast<unsigned long long>(hash));
}

// Empty for a file that cannot be opened or read in full, just as for an empty file.
std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    if (!bytes.empty() && file.Read(&bytes[0], bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

bool ReadPictureRecord(const wxString& path, PictureRecord& record)
{
    record = PictureRecord();
    wxTextFile text;
    if (!wxFileExists(path) || !text.Open(path, wxConvUTF8))
        return false;
    for (size_t i = 0; i < text.GetLineCount(); ++i)
    {
        const wxString& line = text.GetLine(i);
        if (line.StartsWith("#") || line.empty())
            continue;
        // Only the first such line gives the hash: "picture 00ab" yields "00ab".
        if (record.pictureHash.empty() && line.StartsWith(HashKey))
            record.pictureHash = line.Mid(strlen(HashKey));
        else
            record.description.push_back(line);
    }
    // A record without a hash counts as unreadable; one without description lines does not.
    return !record.pictureHash.empty();
}

bool WritePictureRecord(const wxString& path, const PictureRecord& record)
{
    wxFFile file(path, "wb");
    if (!file.IsOpened())
        return false;
    wxString text = wxString(RecordHead) + "\n" + HashKey + record.pictureHash + "\n";
    for (const wxString& line : record.description)
        text += line + "\n";
    return file.Write(text, wxConvUTF8);
}
}
