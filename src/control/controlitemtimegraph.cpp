/*
 * Records up to four parameter values as curves over a sliding time window and writes their means
 * back to the document on request. A round begins with a timer tick or an outside RequestValue,
 * which asks for the values and then the marker; the marker's notification leads through Sample to
 * TakeSample, at once or after a delay. TakeSample is the one place that adds points. It shares
 * m_startMs and m_windowStart with the handlers for pause and window changes, which reset them.
 * The x axis counts in windows, so 1.0 is one full window, and m_paused holds back both requests
 * and samples.
 */
#include "control/controlitemtimegraph.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/widgets/popupmenu.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "control/graphcurvelimits.h"
#include "control/graphitemstyle.h"
#include "control/xygraphwithmeanvalue.h"
#include "core/inverterdocument.h"


#include <chrono>
#include <cmath>
#include <limits>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemTimeGraph, ControlItem);

namespace TimeGraphText
{
kqx::ResTextMenu Pause("TimeGraph", "Pause", "&Pause");
kqx::ResTextMenu PauseHelp("TimeGraph", "Pause.help", "Pause sampling");
}

namespace
{
const int TimeGraphMarkerEventId = 6001;
const int TimeGraphParameterEventId = 6002;
const int TimeGraphTimerId = 6003;
const int TimeGraphDelayTimerId = 6005;
const double TimeGraphDefaultPeriod = 0.05;
// The time scale counts seconds.
const wxString TimeScaleUnit = "s";

// TakeSample divides by the window, so zero, negative, infinite and NaN values are refused before
// they get there.
bool IsPositiveWindow(double value)
{
    return std::isfinite(value) && value > 0.0;
}
}

ControlItemTimeGraph::ControlItemTimeGraph(const kq::PropertyMap& attributes, InverterDocument* document,
                                           wxWindow* parent, wxWindowID id, const wxPoint& position,
                                           const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, kq::ReadScaledPosition(attributes, position),
                  kq::ReadScaledSize(attributes, size), style, name),
      m_timer(this, TimeGraphTimerId), m_delay(this, TimeGraphDelayTimerId),
      m_clock([] {
          // A monotonic clock: setting the system time does not shift the curves.
          return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
      })
{
    // Attributes count from 1 and the arrays from 0: "id1" and "idmean1" both belong to curve 0.
    // An id of 0 means that the attribute is not given.
    for (int k = 0; k < 4; ++k)
    {
        m_curveIds[k] = attributes.GetULong(wxString::Format("id%d", k + 1), 0);
        m_meanIds[k] = attributes.GetULong(wxString::Format("idmean%d", k + 1), 0);
    }
    m_timeId = attributes.GetULong("idTime", 0);
    m_controlId = attributes.GetULong("idControl", 0);
    if (!document)
    {
        SetErrorText(ControlText::ErrorNoDocument.GetText());
        return;
    }
    // Both early returns leave m_graph null and add no listener; Sample, TakeSample and OnPause
    // test for the missing graph.
    if (!ReadAttributes(*document))
        return;

    Bind(wxEVT_COMMAND_ENTER, &ControlItemTimeGraph::OnSampleMarker, this, TimeGraphMarkerEventId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemTimeGraph::OnParameterChanged, this, TimeGraphParameterEventId);
    Bind(wxEVT_TIMER, &ControlItemTimeGraph::OnTimer, this, TimeGraphTimerId);
    Bind(wxEVT_TIMER, &ControlItemTimeGraph::OnDelay, this, TimeGraphDelayTimerId);
    Bind(wxEVT_CONTEXT_MENU, &ControlItemTimeGraph::OnContextMenu, this);
    Bind(wxEVT_MENU, &ControlItemTimeGraph::OnPause, this, PauseCommandId);
    // The time and the control parameter share one event id; OnParameterChanged tells them apart
    // by the parameter id in the event.
    if (m_timeId != 0)
        document->AddListener(this, TimeGraphParameterEventId, m_timeId);
    if (m_controlId != 0)
    {
        // A true control parameter means recording, hence the negation. Without idControl the item
        // starts paused, and the context menu sets it going.
        m_paused = !document->GetParameterBool(m_controlId, "value", m_paused);
        document->AddListener(this, TimeGraphParameterEventId, m_controlId);
    }

    m_graph = new XYGraphWithMeanValue(this, wxID_ANY, wxString(), wxPoint(0, 0), GetSize(),
                                       GraphWindowStyle(*this), "XYGraphControl");
    m_graph->SetCapacity(m_capacity);
    for (unsigned k = 0; k < 4; ++k)
    {
        if (m_meanIds[k] != 0)
            m_graph->EnableMean(k);
    }
    StyleGraphFromItem(*m_graph, *this);
    ShowScales(*document);

    document->AddListener(this, TimeGraphMarkerEventId, SampleMarkerKey);
    // Despite its name, samplingRate is a period in seconds: 0.25 starts the timer at 250 ms.
    // Without the attribute the timer stays off, rounds come from RequestValue, and the default
    // period of 0.05 serves to work out the capacity.
    if (attributes.Has("samplingRate"))
        m_timer.Start(static_cast<int>(m_samplingPeriod * 1000.0));
    SetValid();
}

ControlItemTimeGraph::~ControlItemTimeGraph()
{
    m_delay.Stop();
    m_timer.Stop();
}

// Settles the period, then the window, then the capacity, which needs both. It runs before the
// graph exists, so it fills the fields and leaves it to the constructor to hand the capacity on.
bool ControlItemTimeGraph::ReadAttributes(InverterDocument& document)
{
    const kq::PropertyMap& attributes = GetPropertyMap();
    m_samplingPeriod = attributes.Has("samplingRate")
                           ? GraphAttributeDouble(attributes, "samplingRate", std::numeric_limits<double>::quiet_NaN())
                           : TimeGraphDefaultPeriod;
    // The period divides the window and sets the timer: a period the timer
    // cannot keep, or no number at all, leaves the item unusable.
    if (!GraphCurveLimits::IsUsableSamplingPeriod(m_samplingPeriod))
    {
        SetErrorText(ControlText::ErrorInvalidValue.Format3("TimeGraph", "samplingRate",
                                                            attributes.GetText("samplingRate", "")));
        return false;
    }
    if (m_timeId != 0)
    {
        const double window = document.GetParameterDouble(m_timeId, "value", m_timeWindow);
        // An unusable window in the document is no error: the default of 30 s stays in force.
        if (IsPositiveWindow(window))
            m_timeWindow = window;
    }
    // A window of 30 s at a period of 0.05 s spans 600 periods. If the capacity cannot be had, the
    // error names idTime where a time parameter is set, else samplingRate, because the default
    // window is fixed.
    if (!GraphCurveLimits::CapacityForWindow(m_timeWindow, m_samplingPeriod, m_capacity))
    {
        SetErrorText(ControlText::ErrorInvalidValue.Format3(
            "TimeGraph", m_timeId != 0 ? "idTime" : "samplingRate",
            m_timeId != 0 ? wxString::FromCDouble(m_timeWindow) : attributes.GetText("samplingRate", "")));
        return false;
    }
    return true;
}

bool ControlItemTimeGraph::TakeTimeWindow(double window)
{
    uint32_t capacity = 0;
    // The capacity goes into a local first, so that a refused window leaves the fields and the
    // graph as they were.
    if (!IsPositiveWindow(window) || !GraphCurveLimits::CapacityForWindow(window, m_samplingPeriod, capacity))
        return false;
    m_timeWindow = window;
    m_capacity = capacity;
    m_graph->SetCapacity(m_capacity);
    m_graph->SetXScale(m_timeWindow, TimeScaleUnit);
    // Points are stored in units of the old window and do not fit the new one, so the next
    // TakeSample starts the axis again at x = 0.
    m_startMs = -1;
    return true;
}

void ControlItemTimeGraph::ShowScales(InverterDocument& document)
{
    // The recorder reads as a chart: the seconds of the window under the
    // plot, and each curve's scale in its unit beside it. The curves start
    // on their scale, so the scales hold before the first sample too.
    m_graph->ShowScales(true);
    m_graph->SetXScale(m_timeWindow, TimeScaleUnit);
    for (unsigned k = 0; k < 4; ++k)
    {
        const uint32_t id = m_curveIds[k];
        if (id == 0 || !document.HasParameter(id))
            continue;
        m_graph->SetYScale(k, true, document.GetDisplayUnit(id, "value"));
        // The x range 0 to 1 is the first full window; the y range is the parameter's own scale.
        m_graph->SetRange(k, 0.0, document.GetParameterDouble(id, "scale_lo", 0.0), 1.0,
                          document.GetParameterDouble(id, "scale_hi", 0.0));
    }
}

void ControlItemTimeGraph::RequestValue()
{
    // While the timer runs it alone sets the pace, so requests from outside do not add samples
    // between its ticks.
    if (!m_timer.IsRunning())
        RequestValues();
}

void ControlItemTimeGraph::RequestValues()
{
    InverterDocument* document = GetDocument();
    if (!document || m_paused)
        return;
    for (uint32_t id : m_curveIds)
        document->ReadParameter(id);
    // Asked for ahead of the loop, the marker would let TakeSample read values of the previous
    // round.
    document->ReadParameter(SampleMarkerKey);
}

void ControlItemTimeGraph::Sample()
{
    if (!GetDocument() || m_paused || !m_graph)
        return;
    // A timer of exactly 1000 ms still samples at once; one of 2000 ms waits 200 ms after the
    // marker.
    if (m_timer.IsRunning() && m_timer.GetInterval() > SlowTimerMs)
    {
        // One sample waits at a time: a marker answered meanwhile finds the
        // same fresh values.
        if (!m_delay.IsRunning())
            m_delay.StartOnce(SlowSampleDelayMs);
        return;
    }
    TakeSample();
}

void ControlItemTimeGraph::TakeSample()
{
    InverterDocument* document = GetDocument();
    // Tested again although Sample has done so, because the document or the pause can change while
    // m_delay runs.
    if (!document || m_paused || !m_graph)
        return;
    const int64_t now = m_clock();
    // The first sample after a start or reset defines time zero, so its x is 0. The y range set
    // here is replaced below by the scale of each curve that has a parameter.
    if (m_startMs < 0)
    {
        m_startMs = now;
        for (unsigned k = 0; k < 4; ++k)
            m_graph->SetRange(k, 0.0, 0.0, 1.0, 1.0);
        m_windowStart = 0;
    }
    // With a window of 30 s, a sample 15 s after the start lies at 0.5. At 45 s it lies at 1.5,
    // and the visible range is then 0.5 to 1.5.
    const double x = static_cast<double>(now - m_startMs) * 0.001 / m_timeWindow;
    // The window start follows the first curve that took this sample's point:
    // every plotted curve takes its points at the same x, so its index holds
    // for all of them, also when curve 1 plots nothing.
    int reference = -1;
    bool referenceDropped = false;
    for (unsigned k = 0; k < 4; ++k)
    {
        const uint32_t id = m_curveIds[k];
        if (!document->HasParameter(id))
            continue;
        const kqx::XYGraphCurve& curve = m_graph->GetCurve(k);
        // Has to be read before AddPoint: afterwards a curve that has just filled up looks the
        // same as one that gave up its oldest point.
        const bool full = curve.GetCapacity() > 0 && curve.GetCount() == curve.GetCapacity();
        m_graph->AddPoint(k, x, document->GetParameterDouble(id, "value", 0.0));
        m_graph->SetYRange(k, document->GetParameterDouble(id, "scale_lo", 0.0),
                           document->GetParameterDouble(id, "scale_hi", 0.0));
        if (x > 1.0)
            m_graph->SetXRange(k, x - 1.0, x);
        if (reference < 0)
        {
            reference = static_cast<int>(k);
            referenceDropped = full;
        }
    }
    // A point dropped at the front shifts the indexes of the rest, so the flag goes along with the
    // new left edge, x - 1.0. Without a plotted curve the start stays where it is.
    if (reference >= 0)
        m_windowStart = GraphCurveLimits::AdvanceWindowStart(m_graph->GetCurve(reference), m_windowStart,
                                                             referenceDropped, x - 1.0);
    for (unsigned k = 0; k < 4; ++k)
        m_graph->SetMeanRange(k, m_windowStart, XYGraphWithMeanValue::NewestPoint);
    // The means are fetched after SetMeanRange, so they cover the window with this sample's point
    // in it.
    for (unsigned k = 0; k < 4; ++k)
    {
        if (m_meanIds[k] != 0)
            document->SetParameterAttribute(m_meanIds[k], "value", kq::TypedValue(m_graph->GetMean(k, 0.0)), true,
                                            nullptr, -1);
    }
    m_graph->Refresh();
}

void ControlItemTimeGraph::Place(double scale, int originX, int originY)
{
    // The base class has to size the item first, because the graph is then fitted to that size.
    ControlItem::Place(scale, originX, originY);
    FitGraphToItem(m_graph, *this);
}

void ControlItemTimeGraph::OnSampleMarker(wxCommandEvent&)
{
    Sample();
}

void ControlItemTimeGraph::OnParameterChanged(wxCommandEvent& event)
{
    InverterDocument* document = GetDocument();
    if (!document || !m_graph)
        return;
    const uint32_t id = static_cast<uint32_t>(event.GetInt());
    if (id == m_timeId)
    {
        // A window that is no positive number, or whose curves would not fit,
        // is not taken: the recording goes on with the current one.
        TakeTimeWindow(document->GetParameterDouble(m_timeId, "value", m_timeWindow));
    }
    if (id == m_controlId)
    {
        m_paused = !document->GetParameterBool(m_controlId, "value", m_paused);
        m_graph->SetEndMarker(m_paused ? 0 : 1);
        // Recording starts afresh here: the curves are emptied and the negative m_startMs puts the
        // next point at x = 0. OnPause differs by leaving m_startMs alone.
        if (!m_paused)
        {
            m_graph->ClearCurves();
            m_startMs = -1;
        }
        m_graph->Refresh();
    }
    // Shows the effect without waiting for the next marker; Sample itself returns if the item is
    // now paused.
    Sample();
}

void ControlItemTimeGraph::OnTimer(wxTimerEvent&)
{
    // The timer keeps ticking during a pause; RequestValues drops those ticks.
    RequestValues();
}

void ControlItemTimeGraph::OnDelay(wxTimerEvent&)
{
    TakeSample();
}

void ControlItemTimeGraph::OnContextMenu(wxContextMenuEvent&)
{
    // With a control parameter the pause state follows the document, so the menu is not offered.
    if (m_controlId != 0)
        return;
    kqx::PopupMenu menu(this);
    menu.AppendCheckItem(PauseCommandId, TimeGraphText::Pause.GetText(), TimeGraphText::PauseHelp.GetText());
    menu.Check(PauseCommandId, m_paused);
    menu.Popup();
}

void ControlItemTimeGraph::OnPause(wxCommandEvent&)
{
    // m_startMs survives a pause. With a window of 30 s, a pause at 12 s (x = 0.4) that lasts 15 s
    // is followed by a point near x = 0.9.
    const bool resumes = m_paused;
    m_paused = !m_paused;
    if (resumes && m_graph)
    {
        // The time axis goes on where it would have been.
        m_graph->ClearCurves();
        // The emptied curves have no points left for the old index to refer to.
        m_windowStart = 0;
    }
}

namespace
{
ControlItemFactoryOf<ControlItemTimeGraph> TimeGraphFactory("TimeGraph");
}
