// The lookup-table editor: a grid of the table's header (four numbers and a
// name) and a grid of its 14 rows of 8 points, as the document holds them,
// with Read (the table from the drive) and Write (the whole table to the
// drive). An edit changes the document only; the drive gets it with Write.
// Typed texts that are no valid value are refused with a message, and the
// cell keeps what the document holds. A table with missing points is not
// written, and a write the drive did not take is reported.
#pragma once
#include <wx/panel.h>
#include <wx/timer.h>

#include <cstdint>

class InverterDocument;
class wxButton;
class wxGrid;
class wxGridEvent;

class LookupTablePanel : public wxPanel
{
public:
    static constexpr int NotifyId = 6001;
    static constexpr int HeaderGridId = 6002;
    static constexpr int PointGridId = 6003;
    static constexpr int ReadId = 6004;
    static constexpr int WriteId = 6005;
    static constexpr int EnableTimerId = 6006;
    static constexpr int WriteDoneId = 6007;
    static constexpr int EnableIntervalMs = 200;

    // Id, position, size and style are not used.
    LookupTablePanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = "panel");
    ~LookupTablePanel() override;

    // Leaves the old document's listeners and keeps the new one (null allowed) without registering.
    virtual void SetDocument(InverterDocument* document);

    wxGrid* GetHeaderGrid() const { return m_headerGrid; }
    wxGrid* GetPointGrid() const { return m_pointGrid; }
    wxButton* GetReadButton() const { return m_readButton; }
    wxButton* GetWriteButton() const { return m_writeButton; }

    // The grids show the document's values again.
    void ShowDocumentValues();

private:
    void CreateGrids();
    void FillHeader();
    void FillPoints();
    void UpdateButtons();
    // The cell's text as the value of the id stands: an edit not written to the drive stands out.
    void ShowWrittenState(wxGrid* grid, int row, int column, uint32_t id);
    void ShowError(const wxString& message);
    // Asks the drive for its table: the rows, then the header.
    void ReadTable();

    void OnRead(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnEnableTimer(wxTimerEvent& event);
    void OnHeaderChanging(wxGridEvent& event);
    void OnPointChanging(wxGridEvent& event);
    void OnDocumentNotify(wxCommandEvent& event);

    InverterDocument* m_document;
    wxGrid* m_headerGrid = nullptr;
    wxGrid* m_pointGrid = nullptr;
    wxButton* m_readButton = nullptr;
    wxButton* m_writeButton = nullptr;
    wxTimer m_enableTimer;

    wxDECLARE_EVENT_TABLE();
};
