// The base of every centre pane of the main frame: a panel that knows the
// device document it shows, refreshes its values when the frame's refresh
// timer ticks, can be detached from its document, and names the window that
// the docking manager holds for it (the panel itself or a scrolled wrapper).
#pragma once
#include <wx/panel.h>
#include <wx/weakref.h>

class InverterDocument;

class MainPanel : public wxPanel
{
public:
    // The id, position, size and style are fixed: every centre pane gets id -1
    // and tab traversal with full repaint on resize. The panel starts hidden;
    // the main frame shows it once the docking manager holds it.
    MainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
              const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~MainPanel() override;

    // Asks the document for the values the panel shows (the refresh tick).
    virtual void UpdateItems() = 0;
    // Tells the panel's items the refresh interval in force (milliseconds, 0:
    // the refresh is off), which decides when a value they show is stale.
    virtual void SetRefreshPeriod(int /*periodMs*/) {}
    // Leaves every listener list of the old document and keeps the new one
    // (null allowed) without registering with it. A document that is deleted
    // counts as null.
    virtual void SetDocument(InverterDocument* document);
    // The window that the docking manager holds for this panel.
    virtual wxWindow* GetPaneWindow() = 0;
    // True when the panel needs the refresh timer even without the side bar.
    virtual bool HasActiveItems() { return false; }
    // The widths (pixels) at which the panel shows the values it is opened
    // for whole (essential) and all it holds whole (whole); 0 when any width
    // serves. The main frame's docks give way for them.
    virtual void GetWantedWidths(int& essential, int& whole) const
    {
        essential = 0;
        whole = 0;
    }

    InverterDocument* GetDocument() const { return m_document; }

    // The panel's window style, whatever the caller asked for.
    static constexpr long PanelStyle = wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE;

protected:
    // Two-step creation for the panels that the toolkit creates by name.
    MainPanel() = default;
    bool Create(InverterDocument* document, wxWindow* parent, const wxString& name);

    // Weak: a panel of a window that was closed is deleted only when the
    // toolkit is idle, and its document may have gone by then.
    wxWeakRef<InverterDocument> m_document;

private:
    wxDECLARE_ABSTRACT_CLASS(MainPanel);
};
