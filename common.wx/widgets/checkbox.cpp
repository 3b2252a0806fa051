/*
 * Forwards value, focus and tool tip calls to an inner wxCheckBox and tests that pointer first,
 * because a default-constructed wrapper has none. The inner box's focus events set a flag, and
 * OnPaint reads it to decide whether the focus rectangle is drawn.
 */
#include "common.wx/widgets/checkbox.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(CheckBox, wxControl);

wxBEGIN_EVENT_TABLE(CheckBox, wxControl)
    EVT_PAINT(CheckBox::OnPaint)
    EVT_SET_FOCUS(CheckBox::OnSetFocus)
wxEND_EVENT_TABLE()

CheckBox::CheckBox() = default;

CheckBox::CheckBox(wxWindow* parent, wxWindowID id, const wxString& label) : m_parentItem(parent)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "kqxCheckBox");
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    m_withoutLabel = label.empty();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_checkBox = new wxCheckBox(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    m_checkBox->Bind(wxEVT_SET_FOCUS, &CheckBox::OnCheckSetFocus, this);
    m_checkBox->Bind(wxEVT_KILL_FOCUS, &CheckBox::OnCheckKillFocus, this);
    // The 3-pixel border leaves room for the focus rectangle around the box; DoGetBestSize counts
    // it on both sides.
    sizer->Add(m_checkBox, 0, wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, 3);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
}

CheckBox::~CheckBox()
{
    m_parentItem = nullptr;
}

bool CheckBox::GetValue() const
{
    return m_checkBox && m_checkBox->GetValue();
}

void CheckBox::SetValue(bool value)
{
    if (m_checkBox)
        m_checkBox->SetValue(value);
}

bool CheckBox::Enable(bool enable)
{
    if (m_checkBox)
        m_checkBox->Enable(enable);
    Refresh();
    return true;
}

bool CheckBox::AcceptsFocus() const
{
    return m_checkBox && m_checkBox->AcceptsFocus();
}

void CheckBox::SetItemToolTip(wxToolTip* toolTip)
{
    if (m_checkBox == nullptr)
        return;
    // Only the text is passed on: the inner box makes its own tip and the caller's object is not
    // taken over.
    if (toolTip)
        m_checkBox->SetToolTip(toolTip->GetTip());
    else
        m_checkBox->UnsetToolTip();
}

wxSize CheckBox::DoGetBestSize() const
{
    if (m_checkBox == nullptr)
        return wxControl::DoGetBestSize();
    // 3 pixels of border on each side: an 80 x 20 box gives 86 x 26.
    return m_checkBox->GetSize() + wxSize(6, 6);
}

void CheckBox::OnPaint(wxPaintEvent&)
{
    // A paint handler must create its paint DC even when it draws nothing.
    wxPaintDC dc(this);
    if (DrawsFocusRect())
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(GetClientSize()));
}

void CheckBox::OnSetFocus(wxFocusEvent&)
{
    // GTK ignores a focus change asked for while it is still handing the
    // focus to the wrapper; the check box takes it right after.
    CallAfter([this] {
        // The focus may have moved elsewhere by the time this runs, and must not be pulled back.
        if (m_checkBox && wxWindow::FindFocus() == this)
            m_checkBox->SetFocus();
    });
}

void CheckBox::OnCheckSetFocus(wxFocusEvent& event)
{
    m_hasFocus = true;
    // Focus changes the wrapper's picture only when there is no label.
    if (m_withoutLabel)
        Refresh();
    event.Skip();
}

void CheckBox::OnCheckKillFocus(wxFocusEvent& event)
{
    m_hasFocus = false;
    if (m_withoutLabel)
        Refresh();
    event.Skip();
}
}
