// Asks before a motor or parameter-update file is saved whose parameters hold
// different values in their two data sets: lists those parameters and ends
// with SaveId (the user saves) or CancelId (the cancel button or the close box).
// The dialog keeps its size and position from one run to the next.
#pragma once
#include "common.wx/parameters/valueidlist.h"

#include <wx/dialog.h>

class InverterDocument;
class wxContextMenuEvent;
class wxGrid;

class DifferentParameterValuesDialog : public wxDialog
{
public:
    static const int SaveId = 5100;
    static const int CancelId = 5101;

    // The document must outlive the dialog; the ids are copied.
    DifferentParameterValuesDialog(InverterDocument* document, const kqx::ValueIdList& ids, wxWindow* parent,
                                   const wxString& name);
    ~DifferentParameterValuesDialog() override;

    wxGrid* GetGrid() const { return m_grid; }

private:
    void CreateControls();
    void OnButton(wxCommandEvent& event);
    // Context-menu requests of the children end here.
    void OnContextMenu(wxContextMenuEvent& event);

    InverterDocument* m_document;
    wxGrid* m_grid = nullptr;
    kqx::ValueIdList m_ids;

    wxDECLARE_CLASS(DifferentParameterValuesDialog);
    wxDECLARE_EVENT_TABLE();
};
