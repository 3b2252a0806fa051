// The "Log" pane: the program's message log as a one-column list that follows
// the log as lines are appended; error lines are red.
#pragma once
#include "frames/mainpanelwithgradient.h"

class wxListCtrl;

class MainPanelConsole : public MainPanelWithGradient
{
public:
    MainPanelConsole() = default;
    // The document is not used: the log belongs to no document.
    MainPanelConsole(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~MainPanelConsole() override;
    bool Create(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxASCII_STR(wxPanelNameStr));

    void UpdateItems() override {}

    wxListCtrl* GetList() const { return m_list; }

private:
    void OnLogChanged(wxCommandEvent& event);
    // Every row again from the log.
    void FillFromLog();
    void InsertLine(long row, const wxString& line);

    wxListCtrl* m_list = nullptr;

    wxDECLARE_DYNAMIC_CLASS(MainPanelConsole);
    wxDECLARE_EVENT_TABLE();
};
