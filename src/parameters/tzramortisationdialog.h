// The customer's amortisation set-up: the user picks a load, a machine type
// and a power from the customer folder's choices, and OK opens the document
// that the choice names with the customer's schematic and parameter files,
// then names the main frame's side bar and fills it with the setpoint
// controller and the amortisation values. It computes nothing itself.
#pragma once
#include "parameters/amortisationchoice.h"

#include <wx/dialog.h>

#include <vector>

class wxComboBox;

class TZRAmortisationDialog : public wxDialog
{
public:
    static constexpr int LoadBoxId = 6047;
    static constexpr int MachineBoxId = 6048;
    static constexpr int PowerBoxId = 6049;
    static constexpr int HelpId = 5009;
    // Caption, system menu, close box, minimise box, resizable border, clip children.
    static constexpr long DialogStyle = 0x20401C40;
    // The side bar's name and its items in order after a choice.
    static const wchar_t* const SidebarName;
    static const std::vector<uint32_t>& SidebarValueIds();

    // id, title, position, size and style are not used.
    TZRAmortisationDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                          const wxSize& size, long style, const wxString& name);

    wxComboBox* GetLoadBox() const { return m_loadBox; }
    wxComboBox* GetMachineBox() const { return m_machineBox; }
    wxComboBox* GetPowerBox() const { return m_powerBox; }
    const std::vector<AmortisationChoice>& GetChoices() const { return m_choices; }

    // The files that the opened simulator document takes over (names in the
    // customer folder; empty: none).
    const wxString& GetCustomParameterFile() const { return m_customParameterFile; }
    const wxString& GetMachineParameterFile() const { return m_machineParameterFile; }
    const wxString& GetLoadParameterFile() const { return m_loadParameterFile; }

private:
    void LoadChoices();
    void FillMachineTypes();
    void FillPowers();
    // Opens the choice's document; false when its file is missing.
    bool Apply(const AmortisationChoice& choice);
    // An empty name passes; a missing file is reported.
    bool TestCustomerFile(const wxString& name);

    void OnLoad(wxCommandEvent& event);
    void OnMachine(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    std::vector<AmortisationChoice> m_choices;
    // The choice of each power box entry.
    std::vector<size_t> m_powerChoices;
    wxComboBox* m_loadBox = nullptr;
    wxComboBox* m_machineBox = nullptr;
    wxComboBox* m_powerBox = nullptr;
    wxString m_customParameterFile;
    wxString m_machineParameterFile;
    wxString m_loadParameterFile;
};
