#include "control/controlitemtext.h"

#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/transparentstatictext.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <cstdlib>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemText, ControlItem);

namespace
{
const int TextNotifyId = 6047;
const wxString ParameterPrefix = "parameter:";

// An unsigned number in C notation (0x hexadecimal, leading 0 octal); false when none.
bool ParseCNumber(const wxString& text, uint32_t& value)
{
    const std::string s = text.ToStdString();
    if (s.empty() || s[0] == '-' || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0])))
        return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 0);
    if (end == s.c_str() || *end != '\0' || v > 0xFFFFFFFFull)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}
}

ControlItemText::ControlItemText(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name)
{
    m_baseFontSize = GetFont().GetPointSize();
    const wxString label = kqx::ResText::ResolveReference(attributes.GetText("label", wxString()));
    const auto invalid = [&] { SetErrorText(ControlText::ErrorInvalidValue.Format3("Text", "label", label)); };
    if (label.StartsWith(ParameterPrefix))
    {
        const wxString rest = label.Mid(ParameterPrefix.length());
        const wxString idText = rest.BeforeFirst(':');
        if (!ParseCNumber(idText, m_parameterId))
        {
            m_parameterId = 0;
            invalid();
            return;
        }
        if (!document)
        {
            SetErrorText(ControlText::ErrorNoDocument.GetText());
            return;
        }
        if (rest.Find(':') != wxNOT_FOUND)
            m_property = rest.AfterFirst(':');
        if (!document->HasParameterProperty(m_parameterId, m_property))
        {
            invalid();
            return;
        }
    }
    else if (label.empty())
    {
        invalid();
        return;
    }

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_text = new kqx::TransparentStaticText(this, wxID_ANY, m_parameterId ? wxString() : label);
    // The text paints the picture behind it, not only its parent's colour.
    m_text->Bind(wxEVT_PAINT, &ControlItemText::OnTextPaint, this);
    wxFont font = m_text->GetFont();
    const wxString face = attributes.GetText("fontface", wxString());
    if (!face.empty())
        font.SetFaceName(face);
    const int fontSize = attributes.GetLong("fontsize", 0);
    if (fontSize > 0)
        font.SetPointSize(fontSize);
    const wxString weight = attributes.GetText("fontweight", wxString());
    if (weight == "normal")
        font.SetWeight(wxFONTWEIGHT_NORMAL);
    else if (weight == "light")
        font.SetWeight(wxFONTWEIGHT_LIGHT);
    else if (weight == "bold")
        font.SetWeight(wxFONTWEIGHT_BOLD);
    const wxString fontStyle = attributes.GetText("fontstyle", wxString());
    if (fontStyle == "normal")
        font.SetStyle(wxFONTSTYLE_NORMAL);
    else if (fontStyle == "italic")
        font.SetStyle(wxFONTSTYLE_ITALIC);
    m_text->SetFont(font);
    sizer->Add(m_text, 0, 0, 0);
    SetSizer(sizer);
    FitText();
    WatchForDrag(m_text);

    if (document && m_parameterId)
    {
        Bind(wxEVT_COMMAND_ENTER, &ControlItemText::OnNotified, this, TextNotifyId);
        document->AddListener(this, TextNotifyId, m_parameterId);
        UpdateFromDocument();
    }
    SetValid();
}

wxString ControlItemText::GetText() const
{
    return m_text ? m_text->GetLabel() : wxString();
}

int ControlItemText::GetTextPointSize() const
{
    return m_text ? m_text->GetFont().GetPointSize() : 0;
}

void ControlItemText::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemText::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_parameterId || !m_text)
        return;
    wxString text;
    if (document->HasParameterPropertyOfType(m_parameterId, m_property, kq::TvDouble))
    {
        text = kq::FormatDoubleWithUnit(document->GetParameterString(m_parameterId, "unit", wxString()),
                                        document->GetParameterLong(m_parameterId, "prec", -1), -1, wxString(), " ",
                                        wxString(), document->GetParameterDouble(m_parameterId, m_property, 0.0));
    }
    else
        text = document->GetParameterString(m_parameterId, m_property, wxString());
    if (text == m_text->GetLabel())
        return;
    const wxPoint origin = GetPlacementOrigin(m_scale);
    m_text->SetLabel(text);
    FitText();
    PlaceAtAnchor(m_scale, origin.x, origin.y);
}

void ControlItemText::FitText()
{
    // Measured in the window's font: GTK reports a label's old size for a
    // while after its font changed.
    const wxSize extent = m_text->GetTextExtent(m_text->GetLabel().empty() ? wxString(" ") : m_text->GetLabel());
    m_text->SetMinSize(extent);
    m_text->SetSize(extent);
    GetSizer()->SetSizeHints(this);
    Layout();
}

void ControlItemText::SetTextFont(const wxFont& font)
{
    m_text->SetFont(font);
    FitText();
}

void ControlItemText::Place(double scale, int originX, int originY)
{
    const wxSize size = GetSize();
    if (size.GetWidth() < 1 || size.GetHeight() < 1)
        return;
    if (m_text && IsScaled())
    {
        const int fontSize = GetPropertyMap().GetLong("fontsize", m_baseFontSize);
        wxFont font = m_text->GetFont();
        font.SetPointSize(ScaledPointSize(fontSize, scale, m_baseFontSize));
        SetTextFont(font);
    }
    m_scale = scale;
    PlaceAtAnchor(scale, originX, originY);
}

void ControlItemText::OnTextPaint(wxPaintEvent&)
{
    wxPaintDC dc(m_text);
    PaintBehindWindow(m_text, dc);
    dc.SetFont(m_text->GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(m_text->GetForegroundColour());
    dc.DrawText(m_text->GetLabel(), 0, 0);
}

namespace
{
ControlItemFactoryOf<ControlItemText, wxTRANSPARENT_WINDOW> TextFactory("Text");
}
