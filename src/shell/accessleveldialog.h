// The modal dialog in which the user chooses the access level: a list of the
// levels 2 to the maximum, the current one selected; OK sets the chosen level.
#pragma once
#include <wx/dialog.h>

class wxComboBox;

class AccessLevelDialog : public wxDialog
{
public:
    static constexpr int ComboBoxId = 6047;

    // The id, position, size and style are fixed.
    AccessLevelDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0, const wxString& name = wxASCII_STR(wxDialogNameStr));
    ~AccessLevelDialog() override;

    wxComboBox* GetLevelList() const { return m_levels; }

private:
    void FillLevelList();
    void OnExit(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxComboBox* m_levels = nullptr;

    wxDECLARE_EVENT_TABLE();
};
