// The cockpit's stand-in until the schematic panel takes the centre: the
// document's name and source, and while its drive is ready a list of its first
// actual values that refreshes twice a second.
#pragma once
#include "shell/mainpanel.h"

#include <wx/timer.h>

#include <cstdint>
#include <vector>

class wxListCtrl;
class wxStaticText;

class LiveValuesPanel : public MainPanel
{
public:
    LiveValuesPanel(wxWindow* parent, InverterDocument* document);
    ~LiveValuesPanel() override;

    // The panel lets go of its document (it stops refreshing).
    void SetDocument(InverterDocument* document) override;
    // Asks the drive for the shown values and shows what the document holds.
    void UpdateItems() override;
    wxWindow* GetPaneWindow() override { return this; }
    bool HasActiveItems() override { return true; }
    unsigned GetRefreshes() const { return m_refreshes; }
    // One "label: value unit" per row.
    wxArrayString GetTexts() const;

private:
    void OnTimer(wxTimerEvent& event);

    wxStaticText* m_name = nullptr;
    wxStaticText* m_source = nullptr;
    wxListCtrl* m_values = nullptr;
    wxTimer m_timer;
    std::vector<uint32_t> m_ids;
    unsigned m_refreshes = 0;
};
