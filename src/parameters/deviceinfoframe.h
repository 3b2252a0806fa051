// The document window with a drive's identification: versions, serial
// number, hardware and software of the drive, each value as one control item
// labelled with the parameter's own name, in two tables. It lists a fixed set
// of value ids in a fixed order and shows those the document has and the user
// may read, so one window serves both device families. A value can be copied
// to the side bar through its context menu.
#pragma once
#include "frames/inverterdocviewframe.h"

#include <cstdint>
#include <vector>

class ControlItem;
class InverterDocument;
class wxFlexGridSizer;
class wxPanel;

class DeviceInfoFrame : public InverterDocViewFrame
{
public:
    // Menu commands.
    static constexpr int AddToSideBarId = 6001;
    static constexpr int ManualsId = 6002;
    static constexpr int FirstManualId = 6003;
    // The frame takes the size its content needs: no resize border, no maximise box.
    static constexpr long FrameStyle = wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // The value ids of the two tables, in their order, before the conditions.
    static const std::vector<uint32_t>& GetFirstTableIds();
    static const std::vector<uint32_t>& GetSecondTableIds();

    DeviceInfoFrame();
    // Position, size and style are the frame's own.
    DeviceInfoFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = FrameStyle, const wxString& name = "frame");
    ~DeviceInfoFrame() override;

    // The base's change, then every item follows the new document.
    void SetDocument(wxDocument* document) override;
    // A value longer than its field widens the field and the frame, as the
    // frame fits its content.
    void OnInternalIdle() override;

    wxPanel* GetPanel() const { return m_panel; }
    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    const wxArrayString& GetManualFiles() const { return m_manualFiles; }
    // The index of the item under the last context menu; -1 for none.
    int GetContextItem() const { return m_contextItem; }
    // The first item whose rectangle holds the point (panel coordinates); -1 for none.
    int FindItemAt(const wxPoint& point) const;
    // The context menu at a screen position (wxDefaultPosition: the mouse);
    // true when it was shown, over an item.
    bool ShowContextMenu(const wxPoint& screenPosition);

private:
    void CreateMenus();
    void CreateContents();
    void AddValueItem(wxFlexGridSizer* table, uint32_t id);
    // The Brand's vendor decides on 0x5000C, the drive's value on 0x700C1.
    bool IsShownHere(uint32_t id) const;

    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void OnExitWindow(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);

    wxArrayString m_manualFiles;
    wxPanel* m_panel = nullptr;
    std::vector<ControlItem*> m_items;
    int m_contextItem = -1;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DeviceInfoFrame);
    wxDECLARE_EVENT_TABLE();
};
