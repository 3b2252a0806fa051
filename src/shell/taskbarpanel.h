// The main frame's task pane: a vertical list of collapsible task groups
// (Cockpit, Parameter, Lookup Table, Actual Values, Error, Control,
// Oscilloscope), each present only when the document supports it and the
// user's access level offers the task. Expanding a group asks the main window
// by a command text to show the matching centre pane; the Parameter group
// lists the document's parameter groups as rows, each showing its
// parameters. Below the groups the frame may place one further window (the
// oscilloscope's control panel).
#pragma once
#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <vector>

class InverterDocument;

namespace kqx
{
class TaskBar;
}

class TaskBarPanel : public wxScrolledWindow
{
public:
    // For the class information only.
    TaskBarPanel() = default;
    // Only the parent and the name are used; the groups are built at once,
    // and with a document the panel follows its parameter groups.
    TaskBarPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                 const wxString& name = "panel");
    ~TaskBarPanel() override;

    // Expands the Parameter group without a second command: the frame has
    // shown the parameter pane itself.
    void ExpandParameterGroup();
    // Expands or collapses the Oscilloscope group.
    void ExpandScopeGroup(bool expand);
    // Places the window below the groups; false when one is placed already.
    bool SetExtraWindow(wxWindow* window);
    // Destroys the window below the groups; false when there is none.
    bool RemoveExtraWindow(bool relayout);
    wxWindow* GetExtraWindow() const { return m_extraWindow; }
    // The settings key under which the frame keeps the pane's layout.
    void SetPaneKey(const wxString& key) { m_paneKey = key; }
    const wxString& GetPaneKey() const { return m_paneKey; }
    // Leaves the document's listener lists and removes the extra window.
    void DetachDocument();

    kqx::TaskBar* GetTaskBar() const { return m_taskBar; }
    // The task-bar item id of a group by its window id (TaskBarId), 0 when absent.
    int GetGroupItem(int groupWindowId) const;
    // The parameter group number of each row of the Parameter group.
    const std::vector<int>& GetGroupNumbers() const { return m_groupNumbers; }

    // A picture of the resources folder; a null bitmap when it is missing
    // (E1101 when asked to report) or does not load (E1102).
    wxBitmap LoadBitmap(const wxString& fileName, bool report);

protected:
    wxSize DoGetBestSize() const override;

private:
    void BuildGroups();
    void FillParameterGroups();
    void Relayout();
    void UpdatePaneSize();
    // Gives the docked pane back the width of its groups.
    void ReturnToOwnWidth();
    void PostCommand(const wxString& text);

    void OnGroupToggled(wxCommandEvent& event);
    void OnParameterGroupRow(wxCommandEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    InverterDocument* m_document = nullptr;
    kqx::TaskBar* m_taskBar = nullptr;
    int m_lastExpanded = 0;
    int m_cockpitGroup = 0;
    int m_scopeGroup = 0;
    int m_actualValuesGroup = 0;
    int m_errorGroup = 0;
    int m_controlGroup = 0;
    int m_parameterGroup = 0;
    int m_lookupTableGroup = 0;
    wxWindow* m_extraWindow = nullptr;
    wxString m_paneKey;
    std::vector<int> m_groupNumbers;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TaskBarPanel);
    wxDECLARE_EVENT_TABLE();
};
