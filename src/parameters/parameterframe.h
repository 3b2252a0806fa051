// The document window in which the user works on a device document's
// parameter set: a parameter grid in one of four kinds (parameter values,
// parameter administration, a fixed group, MMI administration), a group
// filter, reading and writing through the transfer dialogs, automatic
// writing of changed values, new parameter or MMI entries, and the parameter
// menu (export, data sets, compare). Its menus follow the document's family,
// connection and access level at construction; its tool bar and the grid's
// columns are built at the first idle time, when the window exists on screen.
// Each kind keeps its geometry and last group under its own window name.
#pragma once
#include "parameters/parameterframerules.h"
#include "parameters/parametermenu.h"
#include "frames/inverterdocviewframe.h"

#include <wx/arrstr.h>

class ParameterGrid;
class wxCheckBox;
class wxPanel;

namespace kqx
{
class ComboBox;
class StatusBar;
}

class ParameterFrame : public InverterDocViewFrame
{
public:
    using FrameType = ParameterFrameKind;

    // The view passes the window name "frame"; the frame then takes its
    // kind's window name.
    ParameterFrame(int kind, long group, wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   const wxString& name = "frame");
    ~ParameterFrame() override;

    void SetDocument(wxDocument* document) override;
    // The framework's update: the connection state.
    void UpdateContents() override { UpdateDocumentState(); }
    // Status bar, read and write enabled by the link, the auto-write marks.
    void UpdateDocumentState();
    void OnInternalIdle() override;

    int GetKind() const { return m_kind; }
    long GetGroup() const { return m_group; }
    bool IsBuildPending() const { return m_buildPending; }
    ParameterGrid* GetGrid() const { return m_grid; }
    kqx::ComboBox* GetGroupCombo() const { return m_groupCombo; }
    wxCheckBox* GetAutoWriteCheck() const { return m_autoWriteCheck; }
    ParameterMenu& GetParameterMenu() { return m_menu; }
    // The facts the menu and tool rules decide on.
    ParameterFrameFacts GatherFacts() const;

    // The group filter's items from the document, with the current group selected.
    void FillGroupCombo();
    // The grid again with the kind's column set and the current group.
    void SetupGrid();

private:
    void BuildMenuBar();
    void BuildToolBar();
    void RestoreGroupSelection();
    void SelectGroup(long group);

    void OnClose(wxCloseEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnRead(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnAutoWriteMenu(wxCommandEvent& event);
    void OnAutoWriteCheck(wxCommandEvent& event);
    void OnGroupSelected(wxCommandEvent& event);
    void OnNewEntry(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);
    void SetAutoWrite(bool on);

    ParameterMenu m_menu;
    wxArrayString m_manualFiles;
    bool m_buildPending = true;
    wxPanel* m_panel = nullptr;
    ParameterGrid* m_grid = nullptr;
    int m_kind = ParameterFrameParValue;
    kqx::ComboBox* m_groupCombo = nullptr;
    long m_group = -1;
    wxCheckBox* m_autoWriteCheck = nullptr;

    wxDECLARE_CLASS(ParameterFrame);
    wxDECLARE_EVENT_TABLE();
};
