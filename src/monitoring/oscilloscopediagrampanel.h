// The oscilloscope's diagram: a grid of 10 x 10 divisions with the curves of
// up to four channels, their zero markers and scale labels, the time labels,
// a bar that shows which part of the acquisition is in view, a legend and a
// line with the start time and the comment. The value under the mouse shows
// as a tool tip; the diagram goes to the clipboard, into an image file or,
// dragged away, to another program as a bitmap. A refresh timer repaints when
// something changed; a paint only fits the points of the records that the
// control panel's timer took over.
#pragma once
#include "common.wx/values/durationformat.h"
#include "common.wx/widgets/drawing.h"
#include "frames/mainpanel.h"

#include <wx/timer.h>

#include <array>
#include <vector>
#include <memory>

class OscilloscopeMenu;

namespace kqx
{
class ScopeData;
}

class OscilloscopeDiagramPanel : public MainPanel
{
public:
    enum
    {
        RefreshTimerId = 6004,
        CopyId = 5032
    };
    static constexpr int MaxEntries = 4;
    // Below this width or height only the background is drawn.
    static constexpr int MinDrawSide = 200;

    // The creators name it "OscilloscopeDiagramPanel"; its settings live in
    // that window's configuration group.
    OscilloscopeDiagramPanel(kqx::ScopeData* scope, InverterDocument* document, wxWindow* parent,
                             const wxString& name = "OscilloscopeDiagramPanel");
    ~OscilloscopeDiagramPanel() override;

    void UpdateItems() override {}
    wxWindow* GetPaneWindow() override { return this; }
    // Null stops the refresh timer for good.
    virtual void SetScopeData(kqx::ScopeData* scope);
    kqx::ScopeData* GetScopeData() const { return m_scope; }

    void CopyToClipboard();
    void ExportImage();
    // The diagram as the window shows it, the size of the client area.
    void RenderToBitmap(wxBitmap& bitmap);
    void Draw(wxDC& dc);

    // How many refresh ticks a running recording waits between repaints: long
    // time bases and many records are repainted less often.
    static int GetRefreshDivider(double timePerDiv, uint32_t heldRecords);
    void OnRefreshTimer(wxTimerEvent& event);
    // The tool tip for the mouse at a position in client coordinates.
    void UpdateValueTip(const wxPoint& position);
    // The areas of the last paint (client coordinates).
    const wxRect& GetPlotRect() const { return m_plot; }
    const wxRect& GetLegendCell(int entry) const { return m_legendCells[entry]; }
    const wxTimer& GetRefreshTimer() const { return m_timer; }

private:
    struct Entry
    {
        int channel = -1;
        wxColour colour;
        wxString top;
        wxString bottom;
        wxString legend;
        bool shown = false;
    };
    enum ColourIndex
    {
        GridColour,
        TextBackgroundColour,
        TextColour,
        BarOutlineColour,
        BarFillColour,
        BackgroundFillColour,
        BackgroundOutlineColour,
        ColourCount
    };

    void ResetEntries();
    void PrepareEntries();
    void LayoutAreas(wxDC& dc, const wxRect& client);
    void DrawEntries(wxDC& dc);
    void DrawTexts(wxDC& dc);
    void DrawCurves(wxDC& dc);
    void Repaint();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnExportImage(wxCommandEvent& event);

    kqx::ScopeData* m_scope;
    wxTimer m_timer;
    wxRect m_plot;
    wxRect m_timeLabels;
    wxRect m_zeroMarkers;
    std::array<wxRect, MaxEntries> m_legendCells;
    wxRect m_overviewBar;
    wxRect m_infoLine;
    wxRect m_valueLabels;
    kq::DurationFormat m_timeFormat;
    std::array<Entry, MaxEntries> m_entries;
    std::array<wxColour, ColourCount> m_colours;
    // The curve being drawn, a run of pixels a column (kept between paints).
    std::vector<kqx::ColumnRun> m_runs;
    int m_entryCount = 0;
    int m_lineHeight = 12;
    int32_t m_lastCounter = 0;
    // The refresh ticks since the last repaint.
    int m_ticks = 0;
    bool m_forcedRepaint = false;
    // Where a drag may start, and whether the button went down here.
    wxPoint m_pressPosition;
    bool m_pressed = false;
    wxWindow* m_top;
    std::unique_ptr<OscilloscopeMenu> m_menu;

    wxDECLARE_ABSTRACT_CLASS(OscilloscopeDiagramPanel);
    wxDECLARE_EVENT_TABLE();
};
