/*
 * Plots pairs of drive values against each other, driven by a repeating timer. The constructor
 * checks the attributes, builds the plot and starts the timer last; when a check fails it leaves
 * an error text, no plot and no running timer. From then on Tick requests the values and AddPoints
 * reads them back from the document, either at once or through the one-shot delay timer. The pause
 * flag is shared by the menu, Tick and AddPoints.
 */
#include "control/controlitemxytimegraph.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/widgets/popupmenu.h"
#include "common.wx/widgets/xygraphcontrol.h"
#include "control/controlitemfactory.h"
#include "control/controlitemtimegraph.h"
#include "control/controltexts.h"
#include "control/graphcurvelimits.h"
#include "control/graphitemstyle.h"
#include "core/applicationerrortexts.h"
#include "core/inverterdocument.h"

#include <limits>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemXYTimeGraph, ControlItem);

namespace
{
const int XYTimeGraphTimerId = 6003;
const int XYTimeGraphDelayTimerId = 6005;
const char* const XYTimeGraphIdKeys[8] = {"x1id", "y1id", "x2id", "y2id", "x3id", "y3id", "x4id", "y4id"};
// Only the first two pairs are drawn.
const unsigned XYTimeGraphPlottedPairs = 2;
}

ControlItemXYTimeGraph::ControlItemXYTimeGraph(const kq::PropertyMap& attributes, InverterDocument* document,
                                               wxWindow* parent, wxWindowID id, const wxPoint& position,
                                               const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, kq::ReadScaledPosition(attributes, position),
                  kq::ReadScaledSize(attributes, size), style, name),
      m_timer(this, XYTimeGraphTimerId), m_delay(this, XYTimeGraphDelayTimerId)
{
    // An id that is not given becomes 0. Tick still requests it, while AddPoints skips a pair
    // whose x id the document does not have.
    for (unsigned i = 0; i < 8; ++i)
        m_ids[i] = attributes.GetULong(XYTimeGraphIdKeys[i], 0);
    if (!document)
    {
        SetErrorText(ControlText::ErrorNoDocument.GetText());
        return;
    }
    const uint32_t samples = attributes.GetULong("samples", 0);
    if (samples > GraphCurveLimits::MaxCapacity)
    {
        SetErrorText(
            ControlText::ErrorInvalidValue.Format3("XYTimeGraph", "samples", attributes.GetText("samples", "")));
        return;
    }
    // The default of -1.0 lies below the shortest allowed period, so an absent or unreadable
    // attribute ends in the error below instead of starting the timer.
    const double period = GraphAttributeDouble(attributes, "samplingRate", -1.0);
    if (!GraphCurveLimits::IsUsableSamplingPeriod(period))
    {
        SetErrorText(AppError::MissingAttribute.Format1("samplingRate"));
        return;
    }
    m_graph = new kqx::XYGraphControl(this, wxID_ANY, wxString(), wxPoint(0, 0), GetSize(), GraphWindowStyle(*this),
                                      "XYGraphControl");
    m_graph->SetCapacity(samples);
    StyleGraphFromItem(*m_graph, *this);
    ShowScalesFromAttributes(*m_graph, attributes);
    const double xMin = GraphAttributeDouble(attributes, "xmin", 0.0);
    const double xMax = GraphAttributeDouble(attributes, "xmax", 1.0);
    const double yMin = GraphAttributeDouble(attributes, "ymin", 0.0);
    const double yMax = GraphAttributeDouble(attributes, "ymax", 1.0);
    for (unsigned k = 0; k < XYTimeGraphPlottedPairs; ++k)
        m_graph->SetRange(k, xMin, yMin, xMax, yMax);

    // Both timers send the same event type to this window; only their ids lead them to different
    // handlers.
    Bind(wxEVT_TIMER, &ControlItemXYTimeGraph::OnTimer, this, XYTimeGraphTimerId);
    Bind(wxEVT_TIMER, &ControlItemXYTimeGraph::OnDelay, this, XYTimeGraphDelayTimerId);
    Bind(wxEVT_CONTEXT_MENU, &ControlItemXYTimeGraph::OnContextMenu, this);
    Bind(wxEVT_MENU, &ControlItemXYTimeGraph::OnPause, this, PauseCommandId);
    // The attribute is in seconds, the timer in milliseconds: 0.25 gives 250. The shortest
    // accepted period, 0.001, still gives 1.
    m_timer.Start(static_cast<int>(period * 1000.0));
    SetValid();
}

ControlItemXYTimeGraph::~ControlItemXYTimeGraph()
{
    m_delay.Stop();
    m_timer.Stop();
}

void ControlItemXYTimeGraph::Tick()
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    // All eight values are requested although two pairs are drawn, and the requests go out before
    // the pause check, so they continue while the graph is paused.
    for (uint32_t id : m_ids)
        document->ReadParameter(id);
    if (m_paused)
        return;
    // A 250 ms timer takes its points 100 ms after the request; a timer of exactly 150 ms or less
    // adds at once what the document holds at that moment.
    if (m_timer.GetInterval() > SlowTimerMs)
    {
        // A delay that is already running is not restarted, so ticks in quick succession cannot
        // keep pushing the points back.
        if (!m_delay.IsRunning())
            m_delay.StartOnce(SlowTickDelayMs);
        return;
    }
    AddPoints();
}

void ControlItemXYTimeGraph::AddPoints()
{
    InverterDocument* document = GetDocument();
    // The pause flag is tested again because the user may have paused while the delay was running.
    if (!document || !m_graph || m_paused)
        return;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (unsigned k = 0; k < XYTimeGraphPlottedPairs; ++k)
    {
        const uint32_t xId = m_ids[2 * k];
        const uint32_t yId = m_ids[2 * k + 1];
        // The x id alone decides whether the pair is drawn. NaN is the fallback for both values,
        // so that a missing one is not mistaken for a real 0.
        if (!document->HasParameter(xId))
            continue;
        const double y = document->GetParameterValue(yId, "value", kq::TypedValue()).ToDouble(nan);
        const double x = document->GetParameterValue(xId, "value", kq::TypedValue()).ToDouble(nan);
        m_graph->AddPoint(k, x, y);
    }
    m_graph->Refresh();
}

void ControlItemXYTimeGraph::Place(double scale, int originX, int originY)
{
    ControlItem::Place(scale, originX, originY);
    // The base class goes first because the plot takes over the item's new size; an item without a
    // plot is passed on as null, which the helper accepts.
    FitGraphToItem(m_graph, *this);
}

void ControlItemXYTimeGraph::OnTimer(wxTimerEvent&)
{
    Tick();
}

void ControlItemXYTimeGraph::OnDelay(wxTimerEvent&)
{
    AddPoints();
}

void ControlItemXYTimeGraph::OnContextMenu(wxContextMenuEvent&)
{
    kqx::PopupMenu menu(this);
    menu.AppendCheckItem(PauseCommandId, TimeGraphText::Pause.GetText(), TimeGraphText::PauseHelp.GetText());
    menu.Check(PauseCommandId, m_paused);
    menu.Popup();
}

void ControlItemXYTimeGraph::OnPause(wxCommandEvent&)
{
    // The old state is kept because the next line flips it: only a click made while paused clears
    // the curves.
    const bool resumes = m_paused;
    m_paused = !m_paused;
    // A resumed trace starts anew; a paused one stays to be looked at.
    if (resumes && m_graph)
        m_graph->ClearCurves();
}

namespace
{
ControlItemFactoryOf<ControlItemXYTimeGraph> XYTimeGraphFactory("XYTimeGraph");
}
