/*
 * Shows a fixed label or the text of one parameter property, measured and painted by the item
 * itself. The constructor picks between the two from the label attribute, and an early return
 * leaves m_shown false, so that later updates and font scaling are skipped. For a bound text, a
 * document notification runs through OnNotified to UpdateFromDocument, which fits the size to the
 * new text and then restores the anchor. FitText and OnPaint share m_font, so a font change goes
 * through SetTextFont, which measures again at once.
 */
#include "control/controlitemtext.h"

#include "common.wx/values/numbertext.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>

#include <cstdlib>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemText, ControlItem);

namespace
{
// Bind and AddListener must be given the same id, or the notification does not reach OnNotified.
const int TextNotifyId = 6047;
const wxString ParameterPrefix = "parameter:";

// An unsigned number in C notation (0x hexadecimal, leading 0 octal); false when none.
bool ParseCNumber(const wxString& text, uint32_t& value)
{
    const std::string s = text.ToStdString();
    // strtoull would skip leading blanks and take a sign, turning "-1" into a huge number, so both
    // are refused beforehand.
    if (s.empty() || s[0] == '-' || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0])))
        return false;
    char* end = nullptr;
    // Base 0 reads the base from the prefix: "0x70058" gives 458840, "010" gives 8 and "12" gives
    // 12.
    const unsigned long long v = std::strtoull(s.c_str(), &end, 0);
    // Trailing characters as in "12ab" leave end short of the terminator. An overflow returns the
    // largest 64-bit number, which the range test refuses as well.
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
        // "parameter:0x70058:unit" gives the id 0x70058 and the property "unit". Without a second
        // colon BeforeFirst returns the whole rest, and m_property keeps its default "value".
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

    m_shown = true;
    // A bound item starts with an empty text. If the property is empty too, UpdateFromDocument
    // finds no change and the size fitted by SetTextFont stays.
    m_text = m_parameterId ? wxString() : label;
    // The font a label in the item would take: the item's own when one was
    // handed down to it, else a label's default.
    wxFont font = m_inheritFont ? GetFont() : wxStaticText::GetClassDefaultAttributes().font;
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
    // Paints all the item shows, the part of the picture behind it too.
    Bind(wxEVT_PAINT, &ControlItemText::OnPaint, this);
    // Has to come before the first UpdateFromDocument, whose FitText measures with m_font.
    SetTextFont(font);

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
    return m_text;
}

int ControlItemText::GetTextPointSize() const
{
    return m_shown ? m_font.GetPointSize() : 0;
}

void ControlItemText::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemText::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_parameterId || !m_shown)
        return;
    wxString text;
    // A double is formatted with the parameter's unit and precision; other types show their plain
    // string.
    if (document->HasParameterPropertyOfType(m_parameterId, m_property, kq::TvDouble))
    {
        text = kq::FormatDoubleWithUnit(document->GetParameterString(m_parameterId, "unit", wxString()),
                                        document->GetParameterLong(m_parameterId, "prec", -1), -1, wxString(), " ",
                                        wxString(), document->GetParameterDouble(m_parameterId, m_property, 0.0));
    }
    else
        text = document->GetParameterString(m_parameterId, m_property, wxString());
    if (text == m_text)
        return;
    // Read while the item still has its old size; after FitText the origin would be worked out
    // from the new one and the anchor would move.
    const wxPoint origin = GetPlacementOrigin(m_scale);
    m_text = text;
    FitText();
    Refresh();
    PlaceAtAnchor(m_scale, origin.x, origin.y);
}

void ControlItemText::FitText()
{
    wxSize extent;
    // An empty text is measured as one blank, since Place gives up on an item less than a pixel
    // wide or high.
    GetTextExtent(m_text.empty() ? wxString(" ") : m_text, &extent.x, &extent.y, nullptr, nullptr, &m_font);
    SetMinClientSize(extent);
    SetClientSize(extent);
}

void ControlItemText::SetTextFont(const wxFont& font)
{
    m_font = font;
    FitText();
}

void ControlItemText::Place(double scale, int originX, int originY)
{
    const wxSize size = GetSize();
    if (size.GetWidth() < 1 || size.GetHeight() < 1)
        return;
    if (m_shown && IsScaled())
    {
        // Scaling starts from the attribute or the base size, not from the current font, so
        // repeated calls do not build on an already scaled size.
        const int fontSize = GetPropertyMap().GetLong("fontsize", m_baseFontSize);
        wxFont font = m_font;
        font.SetPointSize(ScaledPointSize(fontSize, scale, m_baseFontSize));
        SetTextFont(font);
    }
    // Kept for UpdateFromDocument, which places the item again without being given a scale.
    m_scale = scale;
    PlaceAtAnchor(scale, originX, originY);
}

void ControlItemText::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC, even if it draws nothing; otherwise the area
    // stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    // Where no picture lies behind the item, its own colour.
    PaintBehindWindow(this, dc, GetBackgroundColour());
    dc.SetFont(m_font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawText(m_text, 0, 0);
}

namespace
{
ControlItemFactoryOf<ControlItemText, wxTRANSPARENT_WINDOW> TextFactory("Text");
}
