/*
 * Shows the drive state as read-only text that follows the document. The constructor checks the
 * document and the parameter, then creates the field, listens and fills it once; each later
 * notification runs UpdateFromDocument again. When a check fails, the item keeps an error text and
 * no field, which is why UpdateFromDocument and Place test m_textCtrl. Place resizes the field and
 * the item from the sizes noted at construction.
 */
#include "control/controlitemstatus.h"

#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"

#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemStatus, ControlItem);

namespace
{
const int StatusNotifyId = 6001;

// A free function, like StatusSize, as it runs in the initialiser list before the item exists.
wxPoint StatusPosition(const kq::PropertyMap& attributes, const wxPoint& position)
{
    const auto xy = attributes.GetIntPair({position.x, position.y}, "x", "y");
    return wxPoint(xy.first, xy.second);
}

wxSize StatusSize(const kq::PropertyMap& attributes, const wxSize& size)
{
    const auto wh = attributes.GetIntPair({size.GetWidth(), size.GetHeight()}, "width", "height");
    return wxSize(wh.first, wh.second);
}
}

ControlItemStatus::ControlItemStatus(const kq::PropertyMap& attributes, InverterDocument* document,
                                     wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                     long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, StatusPosition(attributes, position),
                  StatusSize(attributes, size), style, name)
{
    m_baseFontSize = GetFont().GetPointSize();
    m_baseWidth = GetSize().GetWidth();
    m_baseHeight = GetSize().GetHeight();
    if (!document)
    {
        SetErrorText(ControlText::ErrorNoDocument.GetText());
        return;
    }
    // The item is tied to DriveStateId whatever the attributes say; paramobjid only appears in the
    // error text.
    SetParamObjId(DriveStateId);
    if (!document->HasParameter(DriveStateId))
    {
        SetErrorText(ControlText::ErrorUnknownParameter.Format1(attributes.GetText("paramobjid", "-")));
        return;
    }
    m_textCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(m_baseWidth, m_baseHeight),
                                wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE, wxDefaultValidator, "text");
    WatchForDrag(m_textCtrl);
    // Bound before listening, so no notification can arrive without a handler.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemStatus::OnNotified, this, StatusNotifyId);
    document->AddListener(this, StatusNotifyId, DriveStateId);
    UpdateFromDocument();
    SetValid();
}

void ControlItemStatus::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemStatus::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_textCtrl || !document->HasParameter(DriveStateId))
        return;
    // The document writes the state's text as the field's value.
    document->UpdateDriveStateDisplay(m_textCtrl);
}

void ControlItemStatus::Place(double scale, int originX, int originY)
{
    // An empty item is neither scaled nor moved.
    const wxSize size = GetSize();
    if (size.GetWidth() < 1 || size.GetHeight() < 1)
        return;
    if (m_textCtrl && IsScaled())
    {
        const int fontSize = GetPropertyMap().GetLong("fontsize", m_baseFontSize);
        wxFont font = m_textCtrl->GetFont();
        font.SetPointSize(ScaledPointSize(fontSize, scale, m_baseFontSize, 0.8));
        m_textCtrl->SetFont(font);
        const float s = static_cast<float>(scale);
        // Computed from the construction size, not the current one, so repeated zooming adds up no
        // rounding: a 200 by 30 item at 1.5 becomes 300 by 45, and at 0.5 afterwards 100 by 15.
        const wxSize scaled(static_cast<int>(m_baseWidth * s), static_cast<int>(m_baseHeight * s));
        m_textCtrl->SetSize(scaled);
        SetSize(scaled);
    }
    PlaceAtAnchor(scale, originX, originY);
}

namespace
{
ControlItemFactoryOf<ControlItemStatus> StatusFactory("Status");
}
