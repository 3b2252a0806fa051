// The document window for manual control of a drive: the standard control
// items of the document's remote-control values in a fixed grid, in a frame
// that cannot be resized. A value is copied to the side bar through its
// context menu.
#pragma once
#include "frames/inverterdocviewframe.h"

#include <vector>

class ControlItem;
class wxPanel;

namespace kqx
{
class StatusBar;
}

class ControlFrame : public InverterDocViewFrame
{
public:
    static constexpr int ExitId = 5006;
    static constexpr int AddToSideBarId = 6001;
    static constexpr int ManualsId = 6003;
    static constexpr int FirstManualId = 6004;
    // The default frame style without resize border and maximise box.
    static constexpr long FrameStyle = wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX;

    ControlFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 const wxString& name = "frame");
    ~ControlFrame() override;

    void SetDocument(wxDocument* document) override;
    // The connection state and the document's status fields ("Manual").
    void UpdateContents() override;
    // Widens the value fields whose texts outgrew them: the frame cannot be resized.
    void OnInternalIdle() override;

    // The context menu at a screen position; true when it was shown, over an item.
    bool ShowContextMenu(const wxPoint& screenPosition);
    void AddItemToSideBar(int index);

    wxPanel* GetPanel() const { return m_panel; }
    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    const wxArrayString& GetManualFiles() const { return m_manualFiles; }
    kqx::StatusBar* GetFrameStatusBar() const { return m_statusBar; }
    int GetContextItem() const { return m_contextItem; }

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);

    wxArrayString m_manualFiles;
    wxPanel* m_panel = nullptr;
    std::vector<ControlItem*> m_items;
    int m_contextItem = -1;
    kqx::StatusBar* m_statusBar = nullptr;

    wxDECLARE_CLASS(ControlFrame);
};
