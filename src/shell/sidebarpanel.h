// The side bar "My Controls": a column of control items that the user
// collects (by the command "add2sidebar" or by dragging a value onto it),
// sorts and removes through a context menu or by dragging, kept in the
// configuration per device type and per side-bar name. While a device is
// connected it can write the shown values into a CSV log, one record per
// request cycle. At its foot it shows the device's error list item.
#pragma once
#include "common.wx/files/csvfilesequential.h"

#include <wx/dnd.h>
#include <wx/scrolwin.h>

#include <cstdint>
#include <vector>

class ControlItem;
class InverterDocument;
class wxButton;

class SideBarPanel : public wxScrolledWindow
{
public:
    static constexpr int UpId = 6900;
    static constexpr int DownId = 6901;
    static constexpr int TopId = 6902;
    static constexpr int BottomId = 6903;
    static constexpr int RemoveId = 6904;
    static constexpr int NotificationId = 6905;
    static constexpr int LogButtonId = 6906;

    // For the class information only.
    SideBarPanel();
    // Builds the layout and restores the items stored for the document.
    SideBarPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                 const wxString& name = "panel");
    ~SideBarPanel() override;

    // Adds an item for the value id below the others; false while logging
    // (with a message), for id 0, an id already shown or one without an item.
    bool AddParameter(uint32_t id);
    // Every item asks for its value, then the end of the cycle is requested.
    void RequestValues();
    // The refresh interval in force for the items (milliseconds, 0: off).
    void SetRefreshPeriod(int periodMs);
    // Leaves the document, storing the items first; the items keep no document.
    void DetachDocument();
    // Stores the items under the current name, then shows those stored under the new one.
    void SetName(const wxString& name) override;
    void UpdateLayout();
    // Gives the docking pane the size the items need: as its best size with
    // the labels whole, as its least one the width that shows every value
    // whole beside shortened labels.
    void ResizePane();
    // The width of the widest item with its label whole.
    int GetRowsWholeWidth() const;
    // The pane's width at which every value shows whole beside labels that
    // keep the starts that tell the rows apart (ResizePane); between the
    // least and the best width.
    int GetReadableWidth() const { return m_readableWidth; }

    InverterDocument* GetDocument() const { return m_document; }
    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    // The item values from top to bottom.
    std::vector<uint32_t> GetItemIds() const;
    ControlItem* GetErrorItem() const { return m_errorItem; }
    wxButton* GetLogButton() const { return m_logButton; }
    bool IsLogging() const { return m_logging; }
    bool HasRealItems() const;
    // The index of the first item whose rows hold the client y; -1 for none.
    int FindItemAt(int y) const;

    // Moves the item from one index to another (both valid and different).
    void MoveItem(int source, int target);
    void RemoveItem(int index);
    // The context menu's entries for the item at the index: whether a real
    // item stands above or below it.
    bool HasRealItemAbove(int index) const;
    bool HasRealItemBelow(int index) const;
    // A command of the context menu (6900 to 6904) on the item at the index.
    void RunMenuCommand(int commandId, int index);

    // The drop target's steps, public so that a test can drive a drag
    // without a pointer: over the point (client coordinates), left, dropped.
    wxDragResult DragOver(const wxPoint& point, wxDragResult suggested);
    void EndDrag(bool restore);
    wxDragResult Drop(uint32_t id, const wxPoint& point, wxDragResult suggested);
    int GetDropIndex() const { return m_dropIndex; }

    // Asks for a file and starts the log there; false when none started.
    bool StartLog();
    // Starts a log into the file: a tab between fields for the type index 0,
    // else ",". False with a message when the file cannot be created.
    bool StartLogFile(const wxString& path, int typeIndex);
    // Ends the log; a file that could not be written completely says so.
    void StopLog();
    const wxString& GetLogFileName() const { return m_logFile.GetFileName(); }

    void SaveSettings();
    void LoadSettings();

private:
    void CreateControls();
    // Widens the pane, after the events in hand, when the items need more
    // than its least width to show their values.
    void WidenPaneForValues();
    ControlItem* MakeItem(uint32_t id);
    // Finds the width at which each row's label shows the start of it that
    // tells the row from the others, and gives the labels the number
    // column's room when no row shows a number.
    void KeepLabelsApart();
    void InsertItem(ControlItem* item, size_t index);
    void ClearItems();
    void RebuildParameterItems();
    void UpdateLogButton();
    wxString SettingsPrefix() const;
    void InstallDropTarget();
    void WriteLogHeader();
    void WriteLogRecord();
    // Ends a running log; the drop target and the items come back unless the
    // side bar is going.
    void FinishLog(bool restoreSideBar);
    void ReportLogFailure();

    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnLogButton(wxCommandEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);
    void OnItemNotDropped(wxCommandEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);

    // One log column: the value id and the key of the property it shows.
    struct LogColumn
    {
        uint32_t id;
        wxString key;
    };

    InverterDocument* m_document = nullptr;
    std::vector<ControlItem*> m_items;
    wxBoxSizer* m_itemSizer = nullptr;
    int m_contextIndex = -1;
    bool m_constructing = true;
    bool m_logging = false;
    int m_refreshPeriodMs = 0;
    kqx::CsvFileSequential m_logFile;
    std::vector<LogColumn> m_logColumns;
    bool m_logWriteFailed = false;
    wxButton* m_logButton = nullptr;
    ControlItem* m_errorItem = nullptr;
    int m_dropIndex = -1;
    int m_dragSourceIndex = -1;
    // The pane's least width at its last sizing (values whole).
    int m_leastWidth = 0;
    int m_rowsReadableWidth = 0;
    int m_readableWidth = 0;
    bool m_widenPending = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(SideBarPanel);
    wxDECLARE_EVENT_TABLE();
};
