// The oscilloscope's file commands (save the trace, export the samples as a
// data file, add a comment) and their enabling, bound on the top-level window
// of a diagram panel, which owns the object. CreateMenu builds the items for
// the main frame's and the scope frame's menu and the diagram's context menu.
#pragma once
#include <wx/event.h>

class InverterDocument;
class wxMenu;
class wxWindow;

namespace kqx
{
class ScopeData;
}

class OscilloscopeMenu : public wxEvtHandler
{
public:
    enum CommandId
    {
        SaveScopeDataId = 6018,
        ExportImageId = 6019,
        ExportDataId = 6020,
        AddCommentId = 6021
    };

    // window: the diagram panel; the document may be null.
    OscilloscopeMenu(wxWindow* window, InverterDocument* document);
    ~OscilloscopeMenu() override;
    OscilloscopeMenu(const OscilloscopeMenu&) = delete;
    OscilloscopeMenu& operator=(const OscilloscopeMenu&) = delete;

    // Appends the items to the menu, or to a new one when null, and returns
    // it. Saving the trace is offered only for a document bound to a device.
    static wxMenu* CreateMenu(InverterDocument* document, wxMenu* menu = nullptr);
    // Whether saving and exporting are enabled for the document: once its
    // recording stopped with samples. False without a document (the caller
    // then leaves the items as they are).
    static bool HasStoppedTrace(InverterDocument* document, bool& enable);
    // The data file of the samples: UTF-16LE with a byte-order mark, the start
    // time and comment, the column heads ending with CR LF, then one line a
    // record. False, with the message naming the path, when the file cannot be
    // created or written.
    static bool WriteDataFile(const kqx::ScopeData& scope, const wxString& path, const wxString& separator,
                              wxString& error);

    // The save dialog for the document's trace, in the folder last used, and
    // the trace written there; true once it is saved.
    static bool SaveScopeDataAs(wxWindow* parent, InverterDocument* document);

    void OnSaveScopeData(wxCommandEvent& event);
    void OnExportData(wxCommandEvent& event);
    void OnAddComment(wxCommandEvent& event);
    void OnUpdateFileCommand(wxUpdateUIEvent& event);

private:
    wxWindow* m_window;
    InverterDocument* m_document;
    wxWindow* m_top;
};
