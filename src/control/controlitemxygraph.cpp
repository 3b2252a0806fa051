/*
 * Plots up to four formulas of x over a common range. The constructor reads the limits and sample
 * count, creates the graph, compiles the formulas and listens for the variables they use; a change
 * of one of these leads to Replot, which evaluates every usable formula at each sample. A missing
 * document or a bad attribute ends construction with an error text and no graph, while a formula
 * that fails to compile costs only its own curve.
 */
#include "control/controlitemxygraph.h"

#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxconsole.h"
#include "common.wx/widgets/xygraphcontrol.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "control/graphcurvelimits.h"
#include "control/graphitemstyle.h"
#include "core/inverterdocument.h"

#include <cerrno>
#include <cstdlib>
#include <string>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemXYGraph, ControlItem);

namespace
{
const int XYGraphVariableEventId = 6001;
const char XYGraphParameterPrefix[] = "parameter:";

// $1 the attribute, $2 the step, $3 the character in it, $4 the formula.
kqx::ResText XYGraphFormulaError("XYGraph", "FormulaError",
                                 "Formula '$1' of an XY graph does not compile at step $2, character $3: '$4'");

// The formula as 8-bit ASCII: every other character becomes "_".
std::string XYGraphAsciiFormula(const wxString& text)
{
    // Each character yields exactly one byte, so an error position found in the copy also fits the
    // original text shown in the message.
    std::string ascii;
    ascii.reserve(text.length());
    for (wxUniChar c : text)
        ascii.push_back(c.GetValue() < 0x80 ? static_cast<char>(c.GetValue()) : '_');
    return ascii;
}

// An unsigned number in C notation (decimal, "0x" hexadecimal, leading-0 octal), the whole text.
bool ParseXYGraphParameterId(const wxString& text, uint32_t& value)
{
    const std::string digits = text.ToStdString();
    // strtoull would accept leading blanks and signs and turn "-1" into a huge number, so the
    // first character is checked beforehand. A text such as "a5" passes this test but fails below,
    // because base 0 reads no digits from it.
    if (digits.empty() || !std::isxdigit(static_cast<unsigned char>(digits[0])))
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(digits.c_str(), &end, 0);
    // Overflow, trailing characters and numbers above 32 bits are refused, and value then keeps
    // its old content. "0x2000A" gives 131082 and "010" gives 8.
    if (errno != 0 || *end != '\0' || parsed > 0xFFFFFFFFull)
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}
}

ControlItemXYGraph::ControlItemXYGraph(const kq::PropertyMap& attributes, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                       long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, kq::ReadScaledPosition(attributes, position),
                  kq::ReadScaledSize(attributes, size), style, name)
{
    if (!document)
    {
        SetErrorText(ControlText::ErrorNoDocument.GetText());
        return;
    }
    // Without the attribute the count is 0, and Replot draws nothing for fewer than two samples.
    m_samples = attributes.GetULong("samples", 0);
    // The samples are also the curves' capacity.
    if (m_samples > GraphCurveLimits::MaxCapacity)
    {
        SetErrorText(ControlText::ErrorInvalidValue.Format3("XYGraph", "samples", attributes.GetText("samples", "")));
        return;
    }
    m_xMin = GraphAttributeDouble(attributes, "xmin", 0.0);
    m_xMax = GraphAttributeDouble(attributes, "xmax", 1.0);
    m_yMin = GraphAttributeDouble(attributes, "ymin", 0.0);
    m_yMax = GraphAttributeDouble(attributes, "ymax", 1.0);
    // ReadYMax may replace the upper limit just read, and sets the error text itself when it
    // fails.
    if (!ReadYMax(*document))
        return;

    m_graph = new kqx::XYGraphControl(this, wxID_ANY, wxString(), wxPoint(0, 0), GetSize(),
                                      GraphWindowStyle(*this), "XYGraphControl");
    m_graph->SetCapacity(m_samples);
    m_graph->SetGridDivisions(static_cast<int>(attributes.GetULong("divcount", 10)));
    m_graph->SetEndMarker(0);
    StyleGraphFromItem(*m_graph, *this);
    ShowScalesFromAttributes(*m_graph, attributes);
    // Compilation comes before the listeners are added, since these are registered from the
    // compiled formulas.
    for (unsigned k = 0; k < 4; ++k)
        CompileFormula(k, *document);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemXYGraph::OnFormulaVariableChanged, this, XYGraphVariableEventId);
    for (const RPNCalc& formula : m_formulas)
        document->AddFormulaListeners(this, formula);
    // All four curves get the same range, so they can be compared on one pair of axes.
    for (unsigned k = 0; k < 4; ++k)
        m_graph->SetRange(k, m_xMin, m_yMin, m_xMax, m_yMax);
    Replot();
    SetValid();
}

ControlItemXYGraph::~ControlItemXYGraph() = default;

// Returns true for a plain number, leaving m_yMax as read, and for a known parameter, whose value
// it takes over.
bool ControlItemXYGraph::ReadYMax(InverterDocument& document)
{
    const wxString text = GetPropertyMap().GetText("ymax", "");
    if (!text.StartsWith(XYGraphParameterPrefix))
        return true;
    // The array size includes the terminating zero, so 11 - 1 = 10 characters are skipped and only
    // the id is parsed.
    if (!ParseXYGraphParameterId(text.Mid(sizeof(XYGraphParameterPrefix) - 1), m_yMaxParameterId) ||
        !document.HasParameter(m_yMaxParameterId))
    {
        SetErrorText(ControlText::ErrorInvalidValue.Format3("XYGraph", "ymax", text));
        return false;
    }
    m_yMax = document.GetParameterDouble(m_yMaxParameterId, "value", 0.0);
    return true;
}

void ControlItemXYGraph::CompileFormula(unsigned curve, InverterDocument& document)
{
    // Curves count from 0 and attributes from 1: curve 0 reads "formula1".
    const wxString key = wxString::Format("formula%u", curve + 1);
    const wxString text = GetPropertyMap().GetText(key, "");
    RPNCalc& formula = m_formulas[curve];
    if (formula.Parse(XYGraphAsciiFormula(text).c_str(), &document.GetCalcVariables()))
        return;
    // The steps before the error would draw a curve of something else.
    formula.Clear();
    kqx::ConsoleWriteError(XYGraphFormulaError.Format4(key, wxString::Format("%d", formula.GetErrorToken()),
                                                wxString::Format("%d", formula.GetErrorOffset()), text));
}

// Rebuilds every curve from the start. The guard keeps the division by m_samples - 1 valid; with a
// count of 0 the unsigned subtraction would wrap around.
void ControlItemXYGraph::Replot()
{
    InverterDocument* document = GetDocument();
    if (!m_graph || m_samples < 2 || !document)
        return;
    m_graph->ClearCurves();
    // Id 0 means a fixed limit. Otherwise the parameter is read at each replot, so the axis fits
    // its present value.
    if (m_yMaxParameterId != 0)
    {
        m_yMax = document->GetParameterDouble(m_yMaxParameterId, "value", 0.0);
        for (unsigned k = 0; k < 4; ++k)
            m_graph->SetRange(k, m_xMin, m_yMin, m_xMax, m_yMax);
    }
    // Both ends are sampled: 11 samples from 0 to 10 give a step of 1 and a last x of 10.
    const double step = (m_xMax - m_xMin) / (m_samples - 1);
    kqx::ParameterObjectRPNCalcVar& variables = document->GetCalcVariables();
    for (uint32_t i = 0; i < m_samples; ++i)
    {
        // Multiplying by the index, instead of adding the step each time, keeps rounding errors
        // from piling up.
        const double x = i * step + m_xMin;
        for (RPNCalc& formula : m_formulas)
            formula.SetInputValue(x);
        for (unsigned k = 0; k < 4; ++k)
        {
            // A formula cleared after a compile error is empty and adds no points.
            if (!m_formulas[k].IsEmpty())
                m_graph->AddPoint(k, x, m_formulas[k].Evaluate(&variables, nullptr));
        }
    }
    m_graph->Refresh();
}

void ControlItemXYGraph::Place(double scale, int originX, int originY)
{
    // The base class must place the item first, because the graph is then fitted to the item's new
    // size.
    ControlItem::Place(scale, originX, originY);
    FitGraphToItem(m_graph, *this);
}

void ControlItemXYGraph::OnFormulaVariableChanged(wxCommandEvent&)
{
    // The event does not tell which curve is affected, so all of them are computed again.
    Replot();
}

namespace
{
// A static object that ties the class to the item name "XYGraph".
ControlItemFactoryOf<ControlItemXYGraph> XYGraphFactory("XYGraph");
}
