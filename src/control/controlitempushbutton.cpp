#include "control/controlitempushbutton.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/picturebutton.h"
#include "control/controlitemfactory.h"
#include "core/documenttexts.h"
#include "core/inverterdocument.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemPushButton, ControlItem);

namespace
{
using namespace kqx::ParamKey;

wxBitmap LoadPicture(const wxString& path)
{
    if (path.empty() || !wxFileName::FileExists(path))
        return wxBitmap();
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}
}

ControlItemPushButton::ControlItemPushButton(const kq::PropertyMap& attributes, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, position, size, style, name)
{
    const uint32_t pid = GetParamObjId();
    wxString bitmapFile;
    wxString caption;
    if (pid != 0 && document)
    {
        bitmapFile = document->GetParameterString(pid, BitmapFile, wxString());
        caption = document->GetParameterString(pid, ButtonLabel, wxString());
        m_labelText = document->GetLabel(pid);
    }
    bitmapFile = attributes.GetText("bitmap_file", bitmapFile);
    caption = attributes.GetText("button_label", caption);
    m_labelText = attributes.GetText("label", m_labelText);
    m_label = new wxStaticText(this, wxID_ANY, m_labelText, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    const wxBitmap picture = LoadPicture(bitmapFile);
    if (picture.IsOk())
    {
        m_button = new wxBitmapButton(this, ButtonId, picture, wxDefaultPosition,
                                      wxSize(picture.GetWidth() + 2, picture.GetHeight() + 2), wxBU_AUTODRAW,
                                      wxDefaultValidator, "button");
        // GTK's padding would leave the picture only the middle of that size.
        kqx::FitButtonToItsPicture(m_button);
    }
    else
        m_button = new wxButton(this, ButtonId, caption, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "button");

    const wxString layout = attributes.GetText("layout", "left");
    auto* row = new wxBoxSizer(layout == "buttonabove" ? wxVERTICAL : wxHORIZONTAL);
    if (layout == "sidebar")
    {
        m_valueColumn =
            new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, "staticText");
        row->Add(m_valueColumn, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, RowBorder);
        row->Add(m_label, 1, wxALIGN_CENTER_VERTICAL | wxALL, RowBorder);
        row->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, RowBorder);
        // A button wider than the column takes what it needs.
        row->Add(std::max(0, GetLabelFieldWidth() + 5 - m_button->GetMinSize().GetWidth()), 0);
        m_valueColumn->SetMinSize(wxSize(GetValueFieldWidth(), -1));
    }
    else if (layout == "left")
    {
        row->Add(m_label, 1, wxALIGN_CENTER_VERTICAL | wxALL, RowBorder);
        // A picture keeps its whole height, as the best size counts it: in a
        // row that a schematic scales lower, borders above and below would cut
        // it to its middle.
        if (picture.IsOk())
            row->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, RowBorder);
        else
            row->Add(m_button, 0, wxEXPAND | wxALL, RowBorder);
    }
    else if (layout == "buttonleft")
    {
        // The button first, where a narrow pane that shows only the row's
        // start still shows what the user clicks.
        if (picture.IsOk())
            row->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, RowBorder);
        else
            row->Add(m_button, 0, wxEXPAND | wxALL, RowBorder);
        row->Add(m_label, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, RowBorder);
    }
    else if (layout == "buttonabove")
    {
        // The button over its label, for a pane narrower than both side by side.
        row->Add(m_button, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, RowBorder);
        row->Add(m_label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, RowBorder);
    }
    else
    {
        delete row;
        kqx::ReportDefaultCase(0, __FILE__, __LINE__);
        return;
    }
    SetSizer(row);
    WatchForDrag(m_label);
    if (m_valueColumn)
        WatchForDrag(m_valueColumn);
    WatchForDrag(m_button);
    row->SetSizeHints(this);
    Layout();
    Bind(wxEVT_BUTTON, &ControlItemPushButton::OnButton, this, ButtonId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemPushButton::OnWriteResult, this, WriteResultId);
    SetValid();
}

kq::TypedValue ControlItemPushButton::GetValue()
{
    return kq::TypedValue();
}

wxSize ControlItemPushButton::DoGetBestSize() const
{
    wxSize size = GetLabelledRowBestSize(m_labelText);
    if (m_button)
        size.SetHeight(std::max(size.GetHeight(), m_button->GetSize().GetHeight()));
    return size;
}

void ControlItemPushButton::Press()
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    // The answers of the writes that the click causes come back, so that a
    // release of manual control that the drive refused is not silent.
    m_failureSaid = false;
    const int32_t result =
        document->SetParameterAttribute(GetParamObjId(), Value, kq::TypedValue(true), true, this, WriteResultId);
    if (result != 0)
    {
        m_failureSaid = true;
        ReportWriteError(result, StopConsequence());
    }
}

wxString ControlItemPushButton::StopConsequence() const
{
    // A release the drive did not confirm leaves its motor where the PC had it.
    const InverterDocument* document = GetDocument();
    return document && !document->IsStopConfirmed() ? DocumentText::StopNotConfirmed.GetText() : wxString();
}

void ControlItemPushButton::OnButton(wxCommandEvent&)
{
    Press();
}

void ControlItemPushButton::OnWriteResult(wxCommandEvent& event)
{
    // One click, one box: its other writes' failures (all off sends several
    // values) say nothing more.
    if (event.GetExtraLong() == 0 || m_failureSaid)
        return;
    m_failureSaid = true;
    ReportWriteError(static_cast<int32_t>(event.GetExtraLong()), StopConsequence());
}

namespace
{
ControlItemFactoryOf<ControlItemPushButton> PushButtonFactory("ControlItemPushButton");
}
