/*
 * Turns a tool's name into a row of a fixed table and answers questions about the tool from that
 * row. The constructor does the only search; afterwards the object is just an index through which
 * the getters read the table, while the texts are looked up through PanelText at each call.
 * AddToToolBar puts the pieces together: it loads the picture first and gives up without one. Row
 * 0 stands for an unknown name, so the getters of texts and pictures test for it before they use
 * the row.
 */
#include "frames/tooldescriptor.h"

#include "common.wx/files/combinefilename.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "frames/paneltexts.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/toolbar.h>

namespace
{
// A language text of the menus that the tool shares, by key with its default.
struct ToolText
{
    // Null in a row that writes its texts as {}. The getters test only the label's key for this,
    // so a row with a label key needs keys for its tooltip and help as well.
    const char* key;
    const char* defaultText;
};

struct ToolRow
{
    const char* name;
    // Not unique: "read", "readPAR" and "readMMI" share 6003 and differ only in their help texts.
    // A row therefore cannot be found back from its id.
    int id;
    const char* picture;
    ToolText label;
    ToolText shortHelp;
    ToolText longHelp;
};

// The texts are the menus' own language texts (domain "Application"), found
// by their keys; a row without a label key has no texts.
const ToolRow ToolRows[] = {
    {"", 0, "", {}, {}, {}},
    {"dummy", -1, "resources/transparent.png", {}, {}, {}},
    {"open", 5000, "resources/open.png", {"tool.open", "Open"}, {"help tool.open", "Open file"},
     {"help file.open", "Open file"}},
    {"save", 5003, "resources/save.png", {"tool.save", "Save"}, {"help tool.save", "Save file"},
     {"help file.save", "Save file"}},
    {"connect", 6001, "resources/connect.png", {"tool.connect", "Connect"},
     {"help tool.connect", "Connect to device"}, {"help device.connect", "Connect to device"}},
    {"disconnect", 6002, "resources/disconnect.png", {"tool.disconnect", "Disconnect"},
     {"help tool.disconnect", "Disconnect from device"}, {"help device.disconnect", "Disconnect from device"}},
    {"import", 6009, "resources/import.png", {"tool.import", "Import"},
     {"help tool.import", "Import parameters from file"}, {"help file.import", "Import parameters from file"}},
    {"export", 6010, "resources/export.png", {"tool.export", "Export"},
     {"help tool.export", "Export current table to file"}, {"help file.export", "Export current table to file"}},
    {"download", 6006, "resources/download.png", {"tool.download", "Download"},
     {"help tool.download", "Write all data to device"}, {"help device.download", "Write all data to device"}},
    {"fdownload", 6007, "resources/fdownload.png", {"tool.download file", "Download"},
     {"help tool.download file", "Write all data from file to device"},
     {"help device.download file", "Write all data from file to device"}},
    {"read", 6003, "resources/read.png", {"tool.read", "Read"}, {"help tool.read", "Read everything from device"},
     {"help device.read", "Read everything from device"}},
    {"write", 6004, "resources/write.png", {"tool.write", "Write"},
     {"help tool.write", "Write parametervalues to device"}, {"help device.write", "Write parameter values to device"}},
    {"readPAR", 6003, "resources/read.png", {"tool.read", "Read"},
     {"help tool.readParameter", "Read parameters from device"},
     {"help device.readParameter", "Read parameters from device"}},
    {"writePAR", 6004, "resources/write.png", {"tool.write", "Write"},
     {"help tool.writeParameter", "Write parameter to device"},
     {"help device.writeParameter", "Write parameter to device"}},
    {"readMMI", 6003, "resources/read.png", {"tool.read", "Read"}, {"help tool.readMMI", "Read MMI data from device"},
     {"help device.readMMI", "Read MMI data from device"}},
    {"writeMMI", 6004, "resources/write.png", {"tool.write", "Write"},
     {"help tool.writeMMI", "Write MMI data to device"}, {"help device.writeMMI", "Write MMI data to device"}},
    {"help", 5009, "resources/help.png", {"tool.help", "Help"}, {"help tool.help", "Open help"},
     {"help help.help", "Open application help"}},
    {"para", 6013, "resources/parameter.png", {"tool.parameter", "Parameter"}, {"help tool.parameter", "Edit parameters"},
     {"help tasks.parameter", "Edit parameters"}},
    {"actval", 6012, "resources/actualvalues.png", {"tool.actual values", "Actual Values"},
     {"help tool.actual values", "Show actual values"}, {"help tasks.actual values", "Show actual values"}},
    {"error", 6014, "resources/error.png", {"tool.error state", "Error / Warning"},
     {"help tool.error state", "Show error"}, {"help tasks.error state", "Show error"}},
    {"control", 6015, "resources/control.png", {"tool.control", "Control"}, {"help tool.control", "Control device"},
     {"help tasks.control", "Control device"}},
    {"oscilloscope", 6016, "resources/oscilloscope.png", {"tool.oscilloscope", "Oscilloscope"},
     {"help tool.oscilloscope", "Oscilloscope function"}, {"help tasks.oscilloscope", "Oscilloscope function"}},
    {"custom1", 6037, "resources/custom1.png", {"tool.custom1", ""}, {"help tool.custom1", ""}, {"help custom1", ""}},
    {"custom2", 6038, "resources/custom2.png", {"tool.custom2", ""}, {"help tool.custom2", ""}, {"help custom2", ""}},
    {"custom3", 6039, "resources/custom3.png", {"tool.custom3", ""}, {"help tool.custom3", ""}, {"help custom3", ""}},
    {"custom4", 6040, "resources/custom4.png", {"tool.custom4", ""}, {"help tool.custom4", ""}, {"help custom4", ""}},
    {"lut", 6017, "resources/parameter.png", {"tool.lut", "Error / Warning"}, {"help tool.lut", "Show error"},
     {"help tasks.lut", "Show error"}},
};

// Row 0 is not counted, which makes this number the index of the last row as well; loops over the
// tools run from 1 up to and including it.
const int ToolRowCount = static_cast<int>(sizeof(ToolRows) / sizeof(ToolRows[0])) - 1;

// The key must not be null here; the callers check that before. The default from the table counts
// only while no "Menu" text is registered under the key.
wxString ToolTextOf(const ToolText& text)
{
    return PanelText::FindText("Menu", "Application", text.key, wxString::FromUTF8(text.defaultText));
}

// Both messages take the same arguments in the same order: $1 is the tool's name, $2 its label and
// $3 the path of the picture.
void ReportToolPicture(const char* key, const char* defaultText, const ToolDescriptor& tool, const wxString& path)
{
    const wxString message =
        PanelText::FormatText("Error", "Application", key, defaultText, tool.GetName(), tool.GetLabel(), path);
    kqx::ShowErrorMessageBox(nullptr, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
}
}

ToolDescriptor::ToolDescriptor(const wxString& name) : m_row(0)
{
    // The search starts at row 1, so row 0 cannot be matched and remains the answer for a name
    // that is not found. The first match wins.
    for (int row = 1; row <= ToolRowCount; ++row)
        if (name == ToolRows[row].name)
        {
            m_row = row;
            break;
        }
}

int ToolDescriptor::GetRowCount()
{
    return ToolRowCount;
}

const wxString& ToolDescriptor::GetName() const
{
    // The table holds plain character pointers, but the method returns a reference, so the strings
    // need a lasting home. The list is built at the first call and kept until the process ends,
    // which keeps the returned references valid.
    static const wxString* names = [] {
        auto* list = new wxString[ToolRowCount + 1];
        for (int row = 0; row <= ToolRowCount; ++row)
            list[row] = ToolRows[row].name;
        return list;
    }();
    return names[m_row];
}

int ToolDescriptor::GetId() const
{
    return ToolRows[m_row].id;
}

wxString ToolDescriptor::GetRelativeBitmapPath() const
{
    return ToolRows[m_row].picture;
}

wxString ToolDescriptor::GetBitmapPath() const
{
    // Relative to the executable, which lives in the program folder.
    const wxString executable = wxFileName(kq::ProgramFolder::Get(), "movrixpc").GetFullPath();
    return kq::CombineFileName(executable, GetRelativeBitmapPath());
}

wxString ToolDescriptor::GetLabel() const
{
    // Row 0 is tested before the key, because its label key is null too and an unknown name would
    // otherwise get the blank label of a row without texts.
    if (m_row == 0)
        return PanelText::ToolUnknown.GetText();
    if (!ToolRows[m_row].label.key)
        return " ";
    return ToolTextOf(ToolRows[m_row].label);
}

wxString ToolDescriptor::GetShortHelp() const
{
    if (m_row == 0)
        return PanelText::ToolUnknown.GetText();
    // The label's key decides here as well, not the tooltip's own key.
    if (!ToolRows[m_row].label.key)
        return wxString();
    return ToolTextOf(ToolRows[m_row].shortHelp);
}

wxString ToolDescriptor::GetLongHelp() const
{
    if (m_row == 0)
        return PanelText::ToolUnknown.GetText();
    if (!ToolRows[m_row].label.key)
        return wxString();
    return ToolTextOf(ToolRows[m_row].longHelp);
}

// Loads the file anew at each call and keeps no copy. A failure is reported at each call too, so
// calling this repeatedly for a broken picture brings up a message box every time.
wxBitmap ToolDescriptor::GetBitmap() const
{
    if (m_row == 0)
        return wxNullBitmap;
    const wxString path = GetBitmapPath();
    if (!wxFileName::FileExists(path))
    {
        ReportToolPicture("E1101", "E1101 Tool '$1' ('$2') can not open bitmap file '$3'!", *this, path);
        return wxNullBitmap;
    }
    wxImage image;
    {
        // The toolkit's own complaint about a damaged file would be a second box.
        wxLogNull quiet;
        // The format is detected from the file's contents, but only among the wxImage handlers
        // that are registered. Without the PNG handler an intact PNG picture would end in E1102.
        // The enclosing block limits the silence to this one call, so logging works again before
        // the error is reported.
        image.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!image.IsOk())
    {
        ReportToolPicture("E1102", "E1102 Tool '$1' ('$2') invalid bitmap file '$3'!", *this, path);
        return wxNullBitmap;
    }
    return wxBitmap(image);
}

// The caller still has to call Realize() on the tool bar after its last tool. The kind is the
// integer value of a wxItemKind and is passed on without a check.
bool ToolDescriptor::AddToToolBar(wxToolBar* toolBar, int kind) const
{
    if (m_row == 0 || !toolBar)
        return false;
    const wxBitmap bitmap = GetBitmap();
    // GetBitmap has already reported a missing or damaged picture, so false is enough here.
    if (!bitmap.IsOk())
        return false;
    // The null bitmap stands for the disabled state; wxWidgets then derives the greyed picture
    // from the normal one.
    return toolBar->AddTool(GetId(), GetLabel(), bitmap, wxNullBitmap, static_cast<wxItemKind>(kind), GetShortHelp(),
                            GetLongHelp()) != nullptr;
}
