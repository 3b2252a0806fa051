// The program's fixed table of named tools: command id, picture file and the
// label, tooltip and help texts. The main frame, the document frames and the
// tool items of schematics build their tool buttons from it by name.
#pragma once
#include <wx/string.h>

class wxBitmap;
class wxToolBar;

class ToolDescriptor
{
public:
    // The first row with exactly that name (case-sensitive); row 0 when none.
    explicit ToolDescriptor(const wxString& name);

    bool IsValid() const { return m_row != 0; }
    int GetRow() const { return m_row; }
    const wxString& GetName() const;
    // 0 for a name not in the table.
    int GetId() const;
    // The picture file relative to the program folder ("resources/open.png").
    wxString GetRelativeBitmapPath() const;
    // That file resolved against the program folder.
    wxString GetBitmapPath() const;
    // The picture; a null bitmap for an unknown name (silently), and for a
    // missing file (E1101) or a file that does not load (E1102), reported.
    wxBitmap GetBitmap() const;
    // The label in the current language; " " for a row without texts.
    wxString GetLabel() const;
    // Tooltip and help text; empty for a row without texts.
    wxString GetShortHelp() const;
    wxString GetLongHelp() const;
    // Adds the tool (id, label, picture, kind, tooltip, help) unless the name
    // is unknown or its picture does not load; true when it was added.
    bool AddToToolBar(wxToolBar* toolBar, int kind) const;

    // Rows 1 to GetRowCount() are the tools; row 0 stands for an unknown name.
    static int GetRowCount();

private:
    int m_row;
};
