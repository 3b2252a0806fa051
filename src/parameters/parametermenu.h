// The menu items that every parameter view offers alike: the export of the
// shown table, the copies between the two data sets, and the comparison of
// the document's parameters with another parameter set (a file, or the
// drive's factory settings). The grid serves export and copies; this class
// serves the three compare commands, bound on the owner's top-level window
// for as long as it lives.
//
// Comparing loads the other set into a temporary parameter set and hands its
// values to the document as compare values; the grid then shows them in its
// compare columns and the group filter offers "Values Different". Every
// failure shows one error box and leaves the compare values as they were.
#pragma once
#include <wx/event.h>

class InverterDocument;
class kqxEncodedFile;
class wxMenu;
class wxWindow;

class ParameterMenu : public wxEvtHandler
{
public:
    enum : int
    {
        IdExport = 6010,
        IdDataSets = 6022,
        IdCompare = 6033,
        IdCompareWithFile = 6034,
        IdCompareWithFactorySettings = 6035,
        IdCompareOff = 6036
    };

    ParameterMenu();
    // Binds the compare commands on the owner's top-level window (nothing
    // when the owner has none).
    ParameterMenu(wxWindow* owner, InverterDocument* document);
    ~ParameterMenu() override;

    InverterDocument* GetDocument() const { return m_document; }
    void SetDocument(InverterDocument* document) { m_document = document; }

    // Export; for a first-family document the data-set submenu; with compare
    // the compare submenu (the factory settings and the second data set's
    // copy only for a first-family document).
    static void AppendItems(wxMenu* menu, bool withCompare, bool movrixDocument);
    // The items with compare, into the menu or a new one; returned.
    static wxMenu* FillPopupMenu(InverterDocument* document, wxMenu* menu = nullptr);

    // The compare commands; nothing without a document.
    static void CompareWithFile(wxWindow* owner, InverterDocument* document);
    static void CompareWithFactorySettings(wxWindow* owner, InverterDocument* document);
    // The chosen file's part of CompareWithFile: its kind decides the
    // description; a kind the document cannot compare with is refused.
    static void CompareWithChosenFile(wxWindow* owner, InverterDocument* document, const wxString& path);
    // Reads the file with the description into a temporary set of the file's
    // family and gives its values to the document as compare values, named by
    // the source (the file's name when empty).
    static void LoadCompareFile(wxWindow* owner, InverterDocument* document, const wxString& path,
                                const kqxEncodedFile& description, const wxString& source = wxString());
    // The file kinds the compare dialog offers for the document; the number
    // of entries goes to count when given.
    static wxString MakeCompareWildcard(InverterDocument* document, int* count = nullptr);

private:
    void BindHandlers();
    void UnbindHandlers();
    void OnCompareWithFile(wxCommandEvent& event);
    void OnCompareWithFactorySettings(wxCommandEvent& event);
    void OnCompareOff(wxCommandEvent& event);
    void OnUpdateCompareWithFactorySettings(wxUpdateUIEvent& event);
    void OnUpdateCompareOff(wxUpdateUIEvent& event);

    wxWindow* m_owner = nullptr;
    InverterDocument* m_document = nullptr;
    // The window the handlers are bound on.
    wxWindow* m_boundWindow = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ParameterMenu);
};
