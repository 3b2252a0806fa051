/*
 * Shows a parameter property as a choice and writes the user's selection back to the document. The
 * constructor builds the row, binds the handlers and registers the item as a listener; each value
 * notification then reloads label, value table, value and look through UpdateFromDocument. In the
 * other direction, confirming or changing the choice leads to WriteChoice, whose immediate result
 * is handled there and whose later result arrives in OnWriteResult. A change of the active data
 * set only concerns the mark in the sidebar layout.
 */
#include "control/controlitemwithchoice.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/choicectrl.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"
#include "frames/displayconstants.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemWithChoice, ControlItem);

namespace
{
using namespace kqx::ParamKey;
}

ControlItemWithChoice::ControlItemWithChoice(const kq::PropertyMap& attributes, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name)
{
    if (document)
        m_activeDataSet = document->GetActiveDataSet();
    m_displayedProperty = attributes.GetText("displayed property", Value);
    const uint32_t pid = GetParamObjId();
    wxString number;
    if (pid != 0 && document && document->HasParameter(pid))
    {
        m_label = document->GetLabel(pid);
        // Only ids whose upper 16 bits are 2 show a number: 0x0002000A passes, 0x0003000A leaves
        // the text empty. A parameter that passes but has no number shows "?.?".
        if ((pid & 0xFFFF0000) == 0x20000)
            number = document->GetParameterString(pid, MovrixId, "?.?");
        LoadDataSetImages(m_displayedProperty, m_dataSetImageActive, m_dataSetImageInactive);
    }
    // A label from the page wins; the document's label, or an empty one, is only the default.
    m_label = attributes.GetText("label", m_label);
    m_numberText =
        new wxStaticText(this, wxID_ANY, number, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, "staticText");
    m_labelText = new wxStaticText(this, wxID_ANY, m_label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_choiceCtrl = new kqx::ChoiceCtrl(this);
    if (attributes.IsBoolTrue("readonly"))
    {
        m_choiceCtrl->SetReadOnly();
        m_choiceCtrl->SetBackgroundColour(GetReadOnlyBackgroundColour());
    }

    const wxString layout = attributes.GetText("layout", "left");
    const int rowFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (layout == "sidebar")
    {
        m_numberText->SetMinSize(wxSize(GetValueFieldWidth(), -1));
        sizer->Add(m_numberText, 0, rowFlags, RowBorder);
        sizer->Add(m_labelText, 1, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
        // The images are loaded only when the document has the parameter, so a usable image also
        // means that document is not null in this block.
        if (m_dataSetImageActive.IsOk())
        {
            const bool active = IsDataSetActive(m_displayedProperty, m_activeDataSet);
            m_dataSetBitmap = new wxStaticBitmap(this, wxID_ANY,
                                                 active ? m_dataSetImageActive : m_dataSetImageInactive,
                                                 wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
            m_dataSetBitmap->SetToolTip(ControlText::DataSetToolTip(m_displayedProperty == Value2 ? 2 : 1));
            sizer->Add(m_dataSetBitmap, 0, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
            document->AddListener(this, DataSetNotifyId, ActiveDataSetKey);
        }
        m_choiceCtrl->SetMinSize(wxSize(GetLabelFieldWidth() + 10, -1));
        sizer->Add(m_choiceCtrl, 0, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
    }
    else if (layout == "left")
    {
        // Without a number the text gets no place in the sizer and has to be hidden, or it would
        // lie over the other children at its default position.
        if (!number.empty())
            sizer->Add(m_numberText, 0, rowFlags, RowBorder);
        else
            m_numberText->Hide();
        sizer->Add(m_labelText, 1, wxALL | wxALIGN_CENTER_VERTICAL, RowBorder);
        sizer->Add(m_choiceCtrl, 0, wxALL | wxEXPAND, RowBorder);
    }
    else
    {
        // The sizer does not belong to the window until SetSizer, so it is freed by hand.
        // Returning here also leaves the item without handlers, without a listener and without
        // SetValid.
        delete sizer;
        kqx::ReportDefaultCase(0, __FILE__, __LINE__);
        return;
    }
    WatchForDrag(m_labelText);
    WatchForDrag(m_numberText);
    WatchForDrag(m_choiceCtrl);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();

    // The three document messages share one event type and are told apart by id alone, so these
    // ids must stay different. The handlers are bound before the value listener is added, so its
    // first notification already finds them.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithChoice::OnNotified, this, ValueNotifyId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithChoice::OnWriteResult, this, WriteResultId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithChoice::OnDataSetChanged, this, DataSetNotifyId);
    Bind(kqxEVT_CHOICECTRL_ENTER, &ControlItemWithChoice::OnChoice, this, ChoiceId);
    Bind(kqxEVT_CHOICECTRL_CHANGED, &ControlItemWithChoice::OnChoice, this, ChoiceId);
    if (pid != 0 && document)
        document->AddListener(this, ValueNotifyId, pid);
    // Fills the row at once instead of waiting for the first notification.
    UpdateFromDocument();
    SetValid();
}

bool ControlItemWithChoice::FitValueFieldToText()
{
    // The choice draws its text 3 pixels inside either edge.
    return m_choiceCtrl && FitFieldToText(m_choiceCtrl, m_choiceCtrl->GetText(), 6);
}

// Adds label width, both standard field widths and 25 pixels of spacing: a label of 80 with fields
// of 60 and 100 gives 265. The height is that of a text line or of the choice, whichever is
// larger.
wxSize ControlItemWithChoice::DoGetBestSize() const
{
    const int width =
        kqx::GetTextExtent(this, m_label).GetWidth() + 25 + GetValueFieldWidth() + GetLabelFieldWidth();
    const int height =
        std::max(kqx::GetTextExtent(this, "M").GetHeight(), m_choiceCtrl ? m_choiceCtrl->GetSize().GetHeight() : 0);
    return wxSize(width, height);
}

kq::TypedValue ControlItemWithChoice::GetValue()
{
    if (!m_choiceCtrl)
        return kq::TypedValue();
    return kq::TypedValue(static_cast<double>(m_choiceCtrl->GetValue()));
}

// A value that does not convert to an integer selects number 0.
void ControlItemWithChoice::SetValue(const kq::TypedValue& value)
{
    if (m_choiceCtrl)
        m_choiceCtrl->SetValue(value.ToInt32(0));
}

// Reloads the whole row from the document. Besides notifications, WriteChoice uses it to put the
// document's value back after a write refused with result 1. Without a document the row keeps what
// it shows.
void ControlItemWithChoice::UpdateFromDocument()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_choiceCtrl)
        return;
    const uint32_t pid = GetParamObjId();
    // A label that the page gives the item stays.
    m_label = GetPropertyMap().GetText("label", document->GetLabel(pid));
    // Setting the label only when it differs spares a redraw on notifications that change just the
    // value.
    if (m_labelText->GetLabel() != m_label)
        m_labelText->SetLabel(m_label);
    kq::PropertyMap settings;
    for (const wchar_t* key : {L"value_table_generate_template", L"value_table", L"helptext", L"limit_lo",
                               L"limit_hi"})
        document->CopyPropertyToMap(pid, key, settings, key);
    // The value table goes in before the value, and the text is measured after both, because the
    // shown text depends on the table and the number.
    m_choiceCtrl->SetSettings(settings, kq::CreateOrSet);
    m_choiceCtrl->Refresh();
    SetValue(document->GetParameterValue(pid, m_displayedProperty, kq::TypedValue()));
    // The choice shows its whole text; the label beside it gives way.
    const int needed = kqx::GetTextExtent(m_choiceCtrl, m_choiceCtrl->GetText()).GetWidth() + 6;
    // The field only grows: at a minimum of 110, a text of 120 needs 126 and widens it; a later
    // text needing 90 leaves it at 126.
    if (needed > m_choiceCtrl->GetMinSize().GetWidth())
    {
        m_choiceCtrl->SetMinSize(wxSize(needed, m_choiceCtrl->GetMinSize().GetHeight()));
        Layout();
    }
    wxFont font;
    wxColour colour;
    GetValueLook(m_displayedProperty, font, colour);
    m_choiceCtrl->SetFont(font);
    m_choiceCtrl->SetForegroundColour(colour);
    m_choiceCtrl->Refresh(true);
    const wxString info = document->GetParameterString(pid, InfoText, wxString());
    // The children cover most of the row and a parent's tip does not show over them, so each gets
    // the text itself. An empty text leaves the present tips alone.
    if (!info.empty())
    {
        SetToolTip(info);
        m_choiceCtrl->SetToolTip(info);
        m_numberText->SetToolTip(info);
        m_labelText->SetToolTip(info);
    }
}

void ControlItemWithChoice::WriteChoice()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_choiceCtrl)
        return;
    // Zero means that nothing has to be reported yet; a later failure comes back under
    // WriteResultId. Result 1 brings back the document's value, while other codes are reported and
    // leave the user's selection visible.
    const int32_t result =
        document->SetParameterAttribute(GetParamObjId(), m_displayedProperty, GetValue(), true, this, WriteResultId);
    if (result != 0)
    {
        ReportWriteError(result);
        if (result == 1)
            UpdateFromDocument();
    }
}

void ControlItemWithChoice::OnNotified(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemWithChoice::OnChoice(wxCommandEvent&)
{
    WriteChoice();
}

void ControlItemWithChoice::OnWriteResult(wxCommandEvent& event)
{
    // The extra long carries the result code, zero for success. A result that arrives after the
    // item has lost its document is dropped.
    if (event.GetExtraLong() != 0 && GetDocument())
        ReportWriteError(static_cast<int32_t>(event.GetExtraLong()));
}

void ControlItemWithChoice::OnDataSetChanged(wxCommandEvent&)
{
    // Only a sidebar item with a mark listens for this message, so m_dataSetBitmap exists whenever
    // it arrives.
    FollowActiveDataSet(m_dataSetBitmap, m_displayedProperty, m_dataSetImageActive, m_dataSetImageInactive,
                        m_activeDataSet);
}

namespace
{
ControlItemFactoryOf<ControlItemWithChoice> ChoiceFactory("ChoiceWithLabel");
}
