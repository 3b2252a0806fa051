// The document window with a drive's actual values: one control item per
// value id, a fixed set (motor, speeds, temperatures, inputs and outputs)
// followed by the actual values of the document's parameter set, in columns.
// While the drive is connected a refresh control in the tool bar reads the
// values periodically; the status bar flashes when a cycle's reads are done.
// A value is copied to the side bar through its context menu.
#pragma once
#include "common.wx/parameters/valueidlist.h"
#include "frames/inverterdocviewframe.h"
#include "frames/refreshcyclegate.h"

#include <cstdint>
#include <vector>

class ControlItem;
class wxBoxSizer;
class wxPanel;
class wxScrolledWindow;
class wxSizer;

namespace kqx
{
class StatusBar;
}

class ActualValuesFrame : public InverterDocViewFrame
{
public:
    static constexpr int ExitId = 5006;
    static constexpr int AddToSideBarId = 6001;
    static constexpr int RefreshId = 6002;
    static constexpr int NotifiedId = 6003;
    static constexpr int ManualsId = 6004;
    static constexpr int FirstManualId = 6005;
    // The internal value whose notification ends every refresh cycle.
    static constexpr uint32_t CycleEndId = 0x10004;
    // Stands for the gap in the fixed columns.
    static constexpr uint32_t GapId = 0;

    // The fixed columns, top to bottom; GapId where a gap separates two blocks.
    static const kqx::ValueIdList& GetFirstColumnIds();
    static const kqx::ValueIdList& GetSecondColumnIds();
    // The document's ids in two columns of (n + 1) / 2, or three of (n + 2) / 3
    // when two would hold more than 15; trailing columns may be short or empty.
    static std::vector<kqx::ValueIdList> SplitDocumentColumns(const kqx::ValueIdList& ids);
    // The ids without the error words after the first: each of them would
    // get an error list item, and every such item shows all four words.
    static kqx::ValueIdList WithOneErrorItem(const kqx::ValueIdList& ids);
    // The gap's height: a text field's plus 10 pixels.
    static int GetGapHeight(wxWindow* window);
    // The second family's hint to drag values to the side bar, bold italic on yellow.
    static wxWindow* CreateTip(wxWindow* parent);

    ActualValuesFrame();
    ActualValuesFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      const wxString& name = "frame");
    ~ActualValuesFrame() override;

    void SetDocument(wxDocument* document) override;
    // The status bar's connection state follows the document's.
    void UpdateContents() override;
    void OnInternalIdle() override;

    // One refresh cycle: every item's read, then the cycle's end.
    void RunRefreshCycle();
    // The context menu at a screen position (wxDefaultPosition: the mouse);
    // true when it was shown, over an item.
    bool ShowContextMenu(const wxPoint& screenPosition);
    // Posts the side bar's add command for the item of that index.
    void AddItemToSideBar(int index);

    wxScrolledWindow* GetPanel() const { return m_panel; }
    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    const wxArrayString& GetManualFiles() const { return m_manualFiles; }
    kqx::StatusBar* GetFrameStatusBar() const { return m_statusBar; }
    int GetContextItem() const { return m_contextItem; }
    // The column sizers in the row, left to right.
    wxBoxSizer* GetColumnRow() const { return m_columnRow; }

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateContents();
    void AddColumn(const kqx::ValueIdList& ids);
    void AddValueItem(uint32_t id, wxSizer* column);
    // Lays the grown rows out again and widens the frame by what the content lacks.
    void WidenToContent();
    int ConnectionState();

    void OnContextMenu(wxContextMenuEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void OnActualValuesNotified(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);

    wxArrayString m_manualFiles;
    wxScrolledWindow* m_panel = nullptr;
    bool m_firstRefresh = true;
    // A cycle's reads are on the line until its end is notified.
    RefreshCycleGate m_cycleGate;
    std::vector<ControlItem*> m_items;
    int m_contextItem = -1;
    wxBoxSizer* m_columnRow = nullptr;
    kqx::StatusBar* m_statusBar = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ActualValuesFrame);
    wxDECLARE_EVENT_TABLE();
};
