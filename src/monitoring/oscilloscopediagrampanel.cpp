/*
 * Paints recorded scope channels as a diagram with grid, curves, legend, value and time labels,
 * and offers the same picture as a drag, a clipboard copy or an image file. A timer compares the
 * scope data's change counter with the one last painted and decides whether to repaint. Painting
 * and bitmap output share one drawing routine, which collects the channel entries, lays out the
 * areas from their text sizes, fits the points to the plot and then draws. The areas and entries
 * of the last drawing stay in members, and the value tip uses that plot area to turn a mouse
 * position into a time or a record.
 */
#include "monitoring/oscilloscopediagrampanel.h"

#include "common.wx/scope/scopedata.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/drawing.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "common.wx/widgets/filewildcard.h"
#include "common.wx/widgets/popupmenu.h"
#include "monitoring/oscilloscopemenu.h"
#include "monitoring/oscilloscopetexts.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int DefaultUpdateInterval = 100;
constexpr int MinTextSide = 12;
constexpr int Margin = 10;
constexpr int Gap = 5;
constexpr int StripHeight = 12;
constexpr int GroundSide = 12;

// A time in whole milliseconds as the duration texts take it, kept in range.
int32_t Milliseconds(double seconds)
{
    // The small addition keeps a time that floating point left just under a whole millisecond from
    // losing one: 0.0029999999 s gives 2.9999999, then 3.0004999, and so 3 rather than 2.
    const double ms = std::floor(seconds * 1000.0 + 0.0005);
    // Written as a negated comparison so that NaN also ends here, since every comparison with NaN
    // is false. Together with the upper limit below it keeps the cast in range; converting an
    // out-of-range double to int32_t is undefined.
    if (!(ms > double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    return int32_t(std::min(ms, double(std::numeric_limits<int32_t>::max())));
}

wxString FormatValue(const kqx::ScopeChannelInfo& info, double value)
{
    return kq::FormatDoubleWithUnit(info.GetUnit(), info.GetPrecision(), -1, wxString(), " ", wxString(), value);
}
}

wxIMPLEMENT_ABSTRACT_CLASS(OscilloscopeDiagramPanel, MainPanel);

wxBEGIN_EVENT_TABLE(OscilloscopeDiagramPanel, MainPanel)
    EVT_PAINT(OscilloscopeDiagramPanel::OnPaint)
    EVT_ERASE_BACKGROUND(OscilloscopeDiagramPanel::OnEraseBackground)
    EVT_SIZE(OscilloscopeDiagramPanel::OnSize)
    EVT_MOTION(OscilloscopeDiagramPanel::OnMouseMotion)
    EVT_LEFT_DOWN(OscilloscopeDiagramPanel::OnLeftDown)
    EVT_LEFT_UP(OscilloscopeDiagramPanel::OnLeftUp)
    EVT_CONTEXT_MENU(OscilloscopeDiagramPanel::OnContextMenu)
    EVT_MENU(OscilloscopeDiagramPanel::CopyId, OscilloscopeDiagramPanel::OnCopy)
    EVT_TIMER(OscilloscopeDiagramPanel::RefreshTimerId, OscilloscopeDiagramPanel::OnRefreshTimer)
wxEND_EVENT_TABLE()

OscilloscopeDiagramPanel::OscilloscopeDiagramPanel(kqx::ScopeData* scope, InverterDocument* document,
                                                   wxWindow* parent, const wxString& name)
    : MainPanel(document, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name),
      m_scope(scope),
      m_timer(this, RefreshTimerId),
      m_top(wxGetTopLevelParent(parent))
{
    // Every pixel is painted, double buffered: no separate erase, no flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ResetEntries();
    m_colours = { *wxLIGHT_GREY, *wxWHITE, *wxBLACK, *wxLIGHT_GREY, *wxLIGHT_GREY, *wxWHITE, *wxBLACK };
    m_menu = std::make_unique<OscilloscopeMenu>(this, document);
    SetMinSize(wxSize(250, 250));
    // A missing setting is written back with the default, so the key exists from then on. A stored
    // zero or negative interval is replaced for this run only and stays stored as it is.
    int interval = DefaultUpdateInterval;
    if (!kqx::ReadWindowConfigInt(this, "UpdateInterval", interval))
        kqx::WriteWindowConfigInt(this, "UpdateInterval", DefaultUpdateInterval);
    if (interval <= 0)
        interval = DefaultUpdateInterval;
    // The context menu is opened on the top-level window, so its commands arrive there and not at
    // this panel. They are bound on that window with this panel as the handler.
    if (m_top)
    {
        m_top->Bind(wxEVT_MENU, &OscilloscopeDiagramPanel::OnCopy, this, CopyId);
        m_top->Bind(wxEVT_MENU, &OscilloscopeDiagramPanel::OnExportImage, this, OscilloscopeMenu::ExportImageId);
    }
    m_timer.Start(interval);
}

OscilloscopeDiagramPanel::~OscilloscopeDiagramPanel()
{
    // The top-level window can outlive this panel, so the bindings must go, with the same
    // arguments as in the constructor; otherwise a later menu command would call into a destroyed
    // object.
    if (m_top)
    {
        m_top->Unbind(wxEVT_MENU, &OscilloscopeDiagramPanel::OnCopy, this, CopyId);
        m_top->Unbind(wxEVT_MENU, &OscilloscopeDiagramPanel::OnExportImage, this, OscilloscopeMenu::ExportImageId);
    }
    m_timer.Stop();
    m_menu.reset();
}

void OscilloscopeDiagramPanel::SetScopeData(kqx::ScopeData* scope)
{
    // The panel keeps a plain pointer. Null is allowed: drawing then stops after the background,
    // and the timer, tip and menu handlers return early.
    m_scope = scope;
    if (!scope)
        m_timer.Stop();
}

void OscilloscopeDiagramPanel::ResetEntries()
{
    m_entries.fill(Entry());
    m_entryCount = 0;
}

// Gives the number of timer ticks between repaints while sampling goes on with an unchanged
// counter. The limits are strict and the slowest match wins: 120 s per division alone gives 2, but
// with 25000 records held it gives 4, which is 400 ms at the default interval. Zero means a
// repaint on every tick.
int OscilloscopeDiagramPanel::GetRefreshDivider(double timePerDiv, uint32_t heldRecords)
{
    if (timePerDiv > 3600.0)
        return 10;
    if (timePerDiv > 600.0 || heldRecords > 20000)
        return 4;
    if (timePerDiv > 60.0 || heldRecords > 10000)
        return 2;
    return 0;
}

void OscilloscopeDiagramPanel::OnRefreshTimer(wxTimerEvent&)
{
    if (!m_scope)
        return;
    const int divider = GetRefreshDivider(m_scope->GetTimePerDiv(), m_scope->GetSampleCount());
    ++m_ticks;
    // A changed counter repaints at once, whatever the divider says. With an unchanged counter
    // only a running recording repaints, once enough ticks have passed since Repaint last cleared
    // them.
    bool repaint = true;
    if (m_scope->GetChangeCounter() == m_lastCounter)
        repaint = m_scope->GetState() == kqx::ScopeData::StateSampling && m_ticks >= divider;
    if (repaint)
        Repaint();
}

void OscilloscopeDiagramPanel::Repaint()
{
    // Update paints before it returns, so the flag covers just this paint, and only then does Draw
    // note the change counter. The tip is refreshed afterwards because the curve may have moved
    // under a resting mouse.
    m_forcedRepaint = true;
    Refresh();
    Update();
    m_forcedRepaint = false;
    UpdateValueTip(ScreenToClient(wxGetMousePosition()));
    m_ticks = 0;
}

void OscilloscopeDiagramPanel::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Draw(dc);
}

// Left empty and without Skip, so that no default erase runs before the buffered paint.
void OscilloscopeDiagramPanel::OnEraseBackground(wxEraseEvent&)
{
}

void OscilloscopeDiagramPanel::OnSize(wxSizeEvent& event)
{
    // The layout depends on the whole client size, so all of it is redrawn and not just the newly
    // exposed part.
    Refresh();
    event.Skip();
}

// The order matters: the font must be set before texts are measured, the entries must exist before
// the layout measures them, and the plot area must be known before the points are fitted to it.
// Without scope data, or in a window below the minimum side, only the background is painted.
void OscilloscopeDiagramPanel::Draw(wxDC& dc)
{
    const wxRect client(GetClientSize());
    dc.SetPen(kqx::MakePen(m_colours[BackgroundOutlineColour]));
    dc.SetBrush(kqx::MakeBrush(m_colours[BackgroundFillColour]));
    dc.DrawRectangle(client);
    dc.SetFont(*wxSWISS_FONT);
    if (!m_scope || client.width < MinDrawSide || client.height < MinDrawSide)
        return;
    PrepareEntries();
    LayoutAreas(dc, client);
    kqx::DrawGrid(dc, m_plot, kqx::MakePen(m_colours[GridColour]),
                  kqx::MakePen(m_colours[GridColour], 1, wxPENSTYLE_DOT));
    // The records are taken over on the panels' timers, not here: what the
    // data hold must not depend on whether and when a paint happened.
    m_scope->SetPlotSize(m_plot.GetSize());
    m_scope->FitPoints();
    // Paints caused by exposure, resizing or bitmap output leave the noted counter alone, so the
    // timer still sees the change and repaints. Reading it after the fit includes any change
    // counted during the fit.
    if (m_forcedRepaint)
        m_lastCounter = m_scope->GetChangeCounter();
    if (!m_overviewBar.IsEmpty())
    {
        const double left = m_scope->GetLeftTime();
        const double right = m_scope->GetRightTime();
        const double duration = m_scope->GetDuration();
        double start = 0.0;
        double width = 1.0;
        // The bar shows the visible part as fractions of the recording: a view from 5 s to 15 s of
        // 50 s starts at 0.1 and is 0.2 wide. A zero duration keeps the full bar and avoids the
        // division.
        if (duration != 0.0)
        {
            start = left / duration;
            width = (right - left) / duration;
        }
        dc.SetPen(kqx::MakePen(m_colours[BarOutlineColour]));
        dc.SetBrush(kqx::MakeBrush(m_colours[BarFillColour]));
        kqx::DrawValueBar(dc, m_overviewBar, width, start, m_colours[BarFillColour]);
    }
    DrawEntries(dc);
    DrawTexts(dc);
    DrawCurves(dc);
}

void OscilloscopeDiagramPanel::PrepareEntries()
{
    ResetEntries();
    // Hidden channels get an entry too, so hiding one does not shift the legend cells and labels
    // of the others. Active channels beyond MaxEntries are left out.
    for (uint32_t channel : m_scope->GetActiveChannels())
    {
        if (m_entryCount == MaxEntries)
            break;
        const kqx::ScopeChannelInfo& info = m_scope->GetChannelInfo(channel);
        Entry& entry = m_entries[m_entryCount++];
        entry.channel = int(channel);
        entry.colour = info.GetColour();
        entry.shown = m_scope->IsChannelShown(channel);
        entry.top = FormatValue(info, m_scope->GetTopValue(channel));
        entry.bottom = FormatValue(info, m_scope->GetBottomValue(channel));
        entry.legend = info.GetName() + ": " + info.GetPerDivText();
    }
}

// Cuts strips off the edges of one remaining rectangle, and what is left becomes the plot. Each
// cut depends on those before it, so reordering them moves the areas. Cells and label strips are
// sized by the largest text of all entries, hidden ones included.
void OscilloscopeDiagramPanel::LayoutAreas(wxDC& dc, const wxRect& client)
{
    wxRect rest = client;
    rest.Deflate(Margin);
    wxSize legend(MinTextSide, MinTextSide);
    wxSize value(MinTextSide, MinTextSide);
    for (int i = 0; i < m_entryCount; ++i)
    {
        const Entry& entry = m_entries[i];
        legend.IncTo(dc.GetTextExtent(entry.legend));
        value.IncTo(dc.GetTextExtent(entry.top));
        value.IncTo(dc.GetTextExtent(entry.bottom));
    }
    m_lineHeight = value.y;

    m_overviewBar = kqx::CutRectTop(rest, 13);
    m_overviewBar.height = std::min(m_overviewBar.height, 8);
    m_zeroMarkers = kqx::CutRectLeft(rest, 14);
    m_legendCells.fill(wxRect());
    if (m_entryCount > 0)
    {
        // The added margin lets the last column do without a trailing one. With 366 pixels left
        // and legends 100 wide, 376 / 110 gives 3 columns; 4 entries then need 3 / 3 + 1 = 2 rows.
        // At least one column is kept, however narrow the window.
        const int columns = std::max(1, (rest.width + Margin) / (legend.x + Margin));
        const int rows = (m_entryCount - 1) / columns + 1;
        const wxRect strip = kqx::CutRectBottom(rest, rows * (legend.y + Gap) - Gap);
        for (int i = 0; i < m_entryCount; ++i)
            m_legendCells[i] = wxRect(strip.x + (i % columns) * (legend.x + Margin),
                                      strip.y + (i / columns) * (legend.y + Gap), legend.x + Margin, legend.y + Gap);
    }
    kqx::DeflateRect(rest, 0, 0, 0, Gap);
    m_infoLine = kqx::CutRectBottom(rest, StripHeight);
    kqx::DeflateRect(rest, 0, 0, 0, Gap);
    m_valueLabels = kqx::CutRectRight(rest, value.x);
    kqx::DeflateRect(rest, 0, 0, Gap, 0);
    m_timeLabels = kqx::CutRectBottom(rest, StripHeight);
    kqx::DeflateRect(rest, 0, 0, Gap, Gap);
    m_plot = rest;

    // These strips were cut before the plot reached its final size, so they are trimmed to its
    // edges here. GetRight and GetBottom name the last pixel inside, hence the added 1.
    m_infoLine.width = std::max(0, m_plot.GetRight() - m_infoLine.x + 1);
    m_zeroMarkers.height = std::max(0, m_plot.GetBottom() - m_zeroMarkers.y + 1);
    m_valueLabels.height = std::max(0, m_plot.GetBottom() - m_valueLabels.y + 1);
    // Centres the bar over the middle half of the plot: a plot 301 wide gives an offset of 75 and
    // a width of 151.
    m_overviewBar.x = m_plot.x + m_plot.width / 4;
    m_overviewBar.width = m_plot.width - 2 * (m_plot.width / 4);
}

void OscilloscopeDiagramPanel::DrawEntries(wxDC& dc)
{
    dc.SetBackgroundMode(wxTRANSPARENT);
    for (int i = 0; i < m_entryCount; ++i)
    {
        const Entry& entry = m_entries[i];
        if (!entry.shown)
            continue;
        dc.SetPen(kqx::MakePen(entry.colour));
        dc.SetTextForeground(entry.colour);
        // The origin is relative to the plot, so the plot's top is added. A zero line scrolled out
        // of the marker strip gets no ground symbol.
        const int zero = m_plot.y + m_scope->GetOrigin(uint32_t(entry.channel)).y;
        if (zero >= m_zeroMarkers.GetTop() && zero <= m_zeroMarkers.GetBottom())
        {
            const wxPoint attach =
                kqx::DrawGroundSymbol(dc, wxRect(m_zeroMarkers.x, zero, GroundSide, GroundSide));
            dc.DrawLine(attach, wxPoint(m_plot.x, attach.y));
        }
        dc.DrawText(entry.legend, m_legendCells[i].GetTopLeft());
        if (!m_valueLabels.IsEmpty())
        {
            // Top values stack downwards from the upper edge and bottom values end at the lower
            // edge: of three entries, the first bottom value sits three lines above it and the
            // last one line above.
            dc.DrawText(entry.top, m_valueLabels.x, m_valueLabels.y + i * m_lineHeight - 3);
            dc.DrawText(entry.bottom, m_valueLabels.x,
                        m_valueLabels.y + m_valueLabels.height + (i - m_entryCount) * m_lineHeight + 1);
        }
    }
}

void OscilloscopeDiagramPanel::DrawTexts(wxDC& dc)
{
    dc.SetTextForeground(m_colours[TextColour]);
    dc.SetTextBackground(m_colours[TextBackgroundColour]);
    dc.SetBackgroundMode(wxSOLID);
    int32_t mode = 0;
    // The right time is formatted first to obtain the mode used for it; the left time is then
    // forced into that mode, so both ends of the axis read alike.
    const wxString right = kq::FormatDuration(Milliseconds(m_scope->GetRightTime()), m_timeFormat, &mode);
    kq::DurationFormat leftFormat = m_timeFormat;
    leftFormat.m_mode = mode;
    const wxString left = kq::FormatDuration(Milliseconds(m_scope->GetLeftTime()), leftFormat);
    dc.DrawText(left, m_timeLabels.GetTopLeft());
    dc.DrawText(right, m_timeLabels.GetRight() + 1 - dc.GetTextExtent(right).x, m_timeLabels.y);

    wxString info;
    const wxDateTime start = m_scope->GetStartTime();
    if (start.IsValid())
        info = start.Format("%x %X    ");
    info += m_scope->GetComment();
    dc.DrawText(info, m_infoLine.GetTopLeft());
    dc.SetBackgroundMode(wxTRANSPARENT);
}

void OscilloscopeDiagramPanel::DrawCurves(wxDC& dc)
{
    const uint32_t count = m_scope->GetPointCount();
    if (count == 0)
        return;
    // The clipping keeps curves off the labels and must be removed again, since the caller goes on
    // owning the DC.
    dc.SetClippingRegion(m_plot);
    for (int i = 0; i < m_entryCount; ++i)
    {
        const Entry& entry = m_entries[i];
        const wxPoint* points = m_scope->GetPoints(uint32_t(entry.channel));
        if (!entry.shown || !points)
            continue;
        // A long recording puts hundreds of samples into each pixel column:
        // drawn as one vertical line a column; where samples are missing the
        // curve breaks.
        kqx::RasterizeColumns(points, count, m_plot.GetSize(), m_runs, m_scope->GetCurveBreaks());
        kqx::DrawColumnRuns(dc, m_runs, m_plot.GetTopLeft(), entry.colour);
    }
    dc.DestroyClippingRegion();
}

// Shows the values of the record under the mouse, or just a time where there is none. The x
// position is taken relative to the plot of the last drawing.
void OscilloscopeDiagramPanel::UpdateValueTip(const wxPoint& position)
{
    if (!m_scope)
        return;
    const int64_t record = m_scope->FindPointByX(position.x - m_plot.x);
    const wxString label = OscilloscopeText::Time.GetText() + " = ";
    wxString tip;
    if (record < 0)
    {
        // This check also guards the division by the plot width below, as an empty plot contains
        // no point.
        if (!m_plot.Contains(position))
        {
            UnsetToolTip();
            return;
        }
        const double left = m_scope->GetLeftTime();
        const double seconds =
            left + (m_scope->GetRightTime() - left) / m_plot.width * (position.x - m_plot.x);
        double ms = std::floor(seconds * 1000.0);
        const double interval = m_scope->GetSampleInterval();
        if (interval > 0.0)
        {
            // Rounds to the nearest multiple of the sample interval, so the tip names a time at
            // which a sample could lie. In a 500 pixel plot from 0 to 10 s, pixel 101 is about
            // 2020 ms; at a 0.05 s interval that is step 40, shown as 2000 ms.
            const double k = std::floor(ms * 0.001 / interval + 0.5);
            ms = std::floor(k * 1000.0 * interval + 0.5);
        }
        tip = label + kq::FormatDuration(Milliseconds(ms / 1000.0), m_timeFormat);
    }
    else
    {
        const uint32_t index = uint32_t(record);
        tip = label + kq::FormatDuration(Milliseconds(m_scope->GetSampleTime(index)), m_timeFormat);
        for (uint32_t channel : m_scope->GetActiveChannels())
        {
            const kqx::ScopeChannelInfo& info = m_scope->GetChannelInfo(channel);
            tip << "\n" << info.GetName() << " = " << FormatValue(info, m_scope->GetValue(channel, index));
        }
    }
    // Runs on each mouse move and repaint, so an unchanged tip is not set again.
    if (GetToolTipText() != tip)
        SetToolTip(tip);
}

void OscilloscopeDiagramPanel::OnMouseMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!m_scope)
        return;
    UpdateValueTip(event.GetPosition());
    // The drag starts once the mouse moved with the button held: wxGTK runs a
    // drag in a loop of its own until the release, so one begun on the press
    // would swallow every plain click.
    if (!m_pressed || !event.LeftIsDown())
        return;
    const wxPoint moved = event.GetPosition() - m_pressPosition;
    // Movement within the system's drag threshold on both axes still counts as a click; exceeding
    // it on one axis is enough to start a drag.
    if (std::abs(moved.x) <= wxSystemSettings::GetMetric(wxSYS_DRAG_X, this)
        && std::abs(moved.y) <= wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this))
        return;
    // Cleared before the drag, whose own loop may take the release, so that one press starts no
    // more than one drag.
    m_pressed = false;
    wxBitmap bitmap;
    RenderToBitmap(bitmap);
    if (!bitmap.IsOk())
        return;
    wxBitmapDataObject data(bitmap);
    wxDropSource source(data, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}

void OscilloscopeDiagramPanel::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    m_pressed = true;
    m_pressPosition = event.GetPosition();
}

void OscilloscopeDiagramPanel::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    m_pressed = false;
}

void OscilloscopeDiagramPanel::OnContextMenu(wxContextMenuEvent&)
{
    if (!m_scope || !m_top)
        return;
    kqx::PopupMenu menu(m_top);
    menu.Append(CopyId, kqx::StdText::MenuEditCopy.GetText(), kqx::StdText::MenuEditCopyTip.GetText());
    OscilloscopeMenu::CreateMenu(m_document, &menu);
    menu.Popup();
}

void OscilloscopeDiagramPanel::OnCopy(wxCommandEvent&)
{
    CopyToClipboard();
}

void OscilloscopeDiagramPanel::OnExportImage(wxCommandEvent&)
{
    ExportImage();
}

// Draws the current view at client size through the same routine as the screen. For an empty
// client area the bitmap stays untouched, so callers pass a fresh one and test IsOk.
void OscilloscopeDiagramPanel::RenderToBitmap(wxBitmap& bitmap)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    wxClientDC client(this);
    bitmap.Create(size.x, size.y, client);
    wxMemoryDC dc(bitmap);
    Draw(dc);
    // The bitmap must be released from the DC before others use it.
    dc.SelectObject(wxNullBitmap);
}

void OscilloscopeDiagramPanel::CopyToClipboard()
{
    wxBitmap bitmap;
    RenderToBitmap(bitmap);
    if (!bitmap.IsOk() || !wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it is not deleted here. The image is
    // drawn before the clipboard is opened, which keeps it open only briefly.
    wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
    wxTheClipboard->Close();
}

void OscilloscopeDiagramPanel::ExportImage()
{
    // Drawn before the dialog opens, so the file shows the view at the time of the command even if
    // recording goes on meanwhile.
    wxBitmap bitmap;
    RenderToBitmap(bitmap);
    if (!bitmap.IsOk())
        return;
    kqx::FileWildcard wildcard;
    wildcard.AddImageKind(wxBITMAP_TYPE_PNG);
    wildcard.AddImageKind(wxBITMAP_TYPE_BMP);
    wxString folder;
    kqx::ReadWindowConfigString(this, "PathImageFiles", folder);
    wxFileDialog dialog(this, OscilloscopeText::SaveImageTitle.GetText(), folder, wxString(), wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    wxString path;
    if (kqx::RunFileDialog(dialog, path) != wxID_OK)
        return;
    // The folder is remembered only once the dialog was confirmed. The image format follows the
    // chosen filter, not the extension typed into the name.
    kqx::WriteWindowConfigString(this, "PathImageFiles", dialog.GetDirectory());
    bitmap.SaveFile(path, wxBitmapType(wildcard.GetKind(dialog.GetFilterIndex())));
}
