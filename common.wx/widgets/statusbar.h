// The status bar of the document frames: a free text field on the left, the
// callers' own read-only text fields and progress gauge in the middle, and on
// the right the device's connection state as a two-lamp picture with a tool
// tip that flashes briefly when the frame signals traffic.
#pragma once
#include "common.wx/widgets/connectionflash.h"

#include <wx/bitmap.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <utility>
#include <vector>

class wxGauge;
class wxStaticBitmap;
class wxTextCtrl;

namespace kqx
{
class StatusBar : public wxStatusBar
{
public:
    static constexpr int GaugeId = 6041;
    static constexpr int ConnectionFieldWidth = 72;

    explicit StatusBar(wxWindow* parent);
    ~StatusBar() override;

    void SetConnectionState(int state);
    int GetConnectionState() const { return m_flash.GetRequested(); }
    int GetShownConnectionState() const { return m_flash.GetShown(); }
    void ShowConnectionState(int state);
    // Flashes "active" for 200 ms when connected and not in the quiet phase after a flash.
    void SignalActivity();

    // The read-only text field of the id, made and given a field of its own at
    // the first call; null when the id belongs to another kind of child.
    wxTextCtrl* GetTextField(int id);
    wxTextCtrl* FindTextField(int id);
    wxGauge* FindGauge(int id);
    // The progress gauge of id 6041, made at the first call.
    wxGauge* GetGauge();
    // A field for a control of the id, directly right of the text field.
    void AddFieldControl(int id, int width);
    // Makes the field of the id's control at least this wide; it does not narrow.
    void WidenFieldControl(int id, int width);
    // Destroys the child of the id and removes its field.
    void RemoveFieldControl(int id);
    void ClearFieldControl(int id);
    void UpdateFieldWidths();
    void LayoutFieldControls();

    // The field widths: the free text field (-1), the controls' widths in
    // order, and the connection field.
    static std::vector<int> MakeFieldWidths(const std::vector<std::pair<int, int>>& controls);
    const std::vector<std::pair<int, int>>& GetFieldControls() const { return m_controls; }
    wxStaticBitmap* GetConnectionBitmap() const { return m_bitmap; }
    // The picture of a connection state 0 to 3 (32 x 15 pixels).
    static wxBitmap MakeConnectionIcon(int state);
    // The tool tip text of a state 0 to 3.
    static wxString GetConnectionText(int state);

private:
    void ShowPicture();
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;
    wxStaticBitmap* m_bitmap = nullptr;
    ConnectionFlash m_flash;
    wxBitmap m_icons[4];
    std::vector<std::pair<int, int>> m_controls;

    wxDECLARE_ABSTRACT_CLASS(StatusBar);
    wxDECLARE_EVENT_TABLE();
};
}
