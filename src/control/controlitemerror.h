// The control item with a drive's current errors: a status line with their
// number, a list with one row per error (number and text; still-present
// errors bold, warnings marked) and a Reset button that acknowledges them at
// the drive. In the side bar it is compact: three rows at most, and no list
// while there is no error. Whatever value it is made for, it shows the four
// error words of its document.
#pragma once
#include "control/controlitem.h"

#include <cstdint>
#include <vector>

class wxButton;
class wxListCtrl;
class wxStaticText;

class ControlItemError : public ControlItem
{
public:
    static constexpr int NotifiedId = 6047;
    static constexpr int ListId = 6048;
    static constexpr int ResetId = 6049;
    // Rows in the side bar, at most.
    static constexpr int SideBarRows = 3;

    // The four error words as the document holds them.
    struct Words
    {
        uint32_t firstActive = 0;   // 0x7008D: bit k, error k + 1 still present
        uint32_t secondActive = 0;  // 0x70076: bit k, error 32 + k still present
        uint32_t firstError = 0;    // 0x70075: bit k, error k + 1 pending
        uint32_t secondError = 0;   // 0x70077: bit k, error 32 + k pending; the second family's code
        bool operator==(const Words& other) const;
    };
    // One row of the list; number 0 stands for the "No error" row.
    struct Row
    {
        int number = 0;
        bool bold = false;
        bool warning = false;
        bool operator==(const Row& other) const;
    };
    // The still-present errors that are not pending are warnings.
    static uint32_t WarningWord(const Words& words);
    static int CountErrors(const Words& words, bool secondFamily);
    // The rows before the side bar's limit; bit 31 never gives one.
    static std::vector<Row> MakeRows(const Words& words, bool secondFamily);
    // Only pending errors that are no longer present can be reset.
    static bool IsResetAllowed(const Words& words);

    ControlItemError(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                     const wxPoint& position, const wxSize& size, long style, const wxString& name);
    ~ControlItemError() override;

    void RequestValue() override;
    bool AcceptsFocus() const override;
    // Rebuilds the list when a word changed.
    void UpdateErrors();

    wxStaticText* GetStatusText() const { return m_statusText; }
    wxListCtrl* GetList() const { return m_list; }
    wxButton* GetResetButton() const { return m_reset; }
    int GetErrorCount() const { return m_errorCount; }
    bool IsSideBarLayout() const { return m_sideBar; }
    // In the side bar the list gives way down to the width that shows its
    // rows whole: how much narrower than its whole width it may be now.
    int GetListGiveWay() const;
    // How often the list was rebuilt: unchanged words leave it alone.
    int GetRebuildCount() const { return m_rebuilds; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void CreateList();
    void CreateLayout(bool connected);
    void AddRow(const wxString& number, const wxString& message, bool bold, bool warning);
    void ShowList(bool show);
    // The side bar's list: its least width, the one that shows its rows and
    // captions whole (no wider than its whole width).
    void FitListToRows();
    // Lays the item out anew inside the side bar; scrolled to its end, the list is seen.
    void RelayoutInSideBar(bool scrollToEnd);
    void PassDoubleClick(wxMouseEvent& event);

    void OnErrorsNotified(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);

    wxStaticText* m_statusText = nullptr;
    wxListCtrl* m_list = nullptr;
    wxButton* m_reset = nullptr;
    std::vector<uint32_t> m_ids;
    Words m_cached;
    bool m_cachedValid = false;
    int m_errorCount = 0;
    bool m_sideBar = false;
    // The list's width with its message column whole.
    int m_listWholeWidth = 0;
    int m_rebuilds = 0;

    wxDECLARE_ABSTRACT_CLASS(ControlItemError);
    wxDECLARE_EVENT_TABLE();
};
