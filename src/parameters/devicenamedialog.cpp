/*
 * Builds the window and runs the read and write traffic for a name held in one parameter's text
 * property. A read only queues a request: the value comes back as a NameChangedId event and then
 * replaces the field's text. A write first passes the derived class's PrepareWrite and then goes
 * to the document, whose refusal is the return code, while the drive's answer arrives later as a
 * WriteDoneId event. The dialog is a listener of the document from its constructor to its
 * destructor.
 */
#include "parameters/devicenamedialog.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/values/typedvalue.h"
#include "core/inverterdocument.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

// The document may be null: the window is still built, and Read and Write then report an internal
// error.
DeviceNameDialog::DeviceNameDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                                   const wxString& name, uint32_t key, const wxString& property,
                                   const kqx::ResText& readText, const kqx::ResText& writeText)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, DialogStyle, name),
      m_document(document),
      m_key(key),
      m_property(property)
{
    kqx::SetFrameIcon(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_nameText = new wxTextCtrl(this, NameTextId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "text");
    sizer->Add(m_nameText, 0, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_readButton = new wxButton(this, ReadId, readText.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    buttons->Add(m_readButton, 0, wxALL, 10);
    m_writeButton = new wxButton(this, WriteId, writeText.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "button");
    buttons->Add(m_writeButton, 0, wxALL, 10);
    // The stretch spacer takes up the spare width, which keeps Close at the right edge, apart from
    // Read and Write.
    buttons->AddStretchSpacer(1);
    // wxID_CANCEL needs no handler here: wxDialog closes on it by itself, and Escape triggers it
    // too.
    buttons->Add(new wxButton(this, wxID_CANCEL, kqx::StdText::ButtonClose.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"),
                 0, wxALL, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 0);
    m_statusBar = new wxStatusBar(this, wxID_ANY, wxSTB_DEFAULT_STYLE, "statusBar");
    sizer->Add(m_statusBar, 0, wxEXPAND | wxALL, 0);
    SetSizer(sizer);
    // Fits the dialog to its content and makes that its minimum size, so that it is placed below
    // with its final size.
    sizer->SetSizeHints(this);
    Layout();
    kqx::PlaceDialogNearParent(this);

    Bind(wxEVT_BUTTON, &DeviceNameDialog::OnRead, this, ReadId);
    Bind(wxEVT_BUTTON, &DeviceNameDialog::OnWrite, this, WriteId);
    Bind(wxEVT_COMMAND_ENTER, &DeviceNameDialog::OnNameChanged, this, NameChangedId);
    Bind(wxEVT_COMMAND_ENTER, &DeviceNameDialog::OnWriteDone, this, WriteDoneId);
    // Registered last, when the field and the handlers that a notification needs exist.
    if (m_document)
        m_document->AddListener(this, NameChangedId, m_key);
}

DeviceNameDialog::~DeviceNameDialog()
{
    // The document would otherwise go on notifying a destroyed window.
    if (m_document)
        m_document->RemoveListener(this);
}

void DeviceNameDialog::RequestName()
{
    if (!m_document)
    {
        kqx::ReportInternalError(__FILE__, __LINE__);
        return;
    }
    // Queued only while the document is online; the answer is the notification.
    m_document->ReadParameter(m_key);
}

void DeviceNameDialog::ShowError(const wxString& message)
{
    kqx::ShowErrorMessageBox(this, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
}

void DeviceNameDialog::OnRead(wxCommandEvent&)
{
    RequestName();
}

void DeviceNameDialog::OnWrite(wxCommandEvent&)
{
    if (!m_document)
    {
        kqx::ReportInternalError(__FILE__, __LINE__);
        return;
    }
    wxString text = m_nameText->GetValue();
    // PrepareWrite gets the text by reference, so it may change what is sent as well as stop the
    // write.
    if (!PrepareWrite(text))
        return;
    const int32_t code =
        m_document->SetParameterAttribute(m_key, m_property, kq::TypedValue(text), true, this, WriteDoneId);
    // Zero means only that the request was taken; the drive's own verdict follows in OnWriteDone.
    if (code != 0)
        ShowWriteError(code);
}

void DeviceNameDialog::OnNameChanged(wxCommandEvent& event)
{
    // The event's integer is the key of the changed parameter; a notification for another key
    // leaves the field alone.
    if (!m_document || static_cast<uint32_t>(event.GetInt()) != m_key)
        return;
    // SetValue, not ChangeValue: a name from the drive is checked like a typed one.
    m_nameText->SetValue(m_document->GetParameterString(m_key, m_property, wxString()));
}

void DeviceNameDialog::OnWriteDone(wxCommandEvent& event)
{
    // The extra long carries the result code of the finished write; on 0 nothing is shown.
    const auto code = static_cast<int32_t>(event.GetExtraLong());
    if (code != 0)
        ShowWriteError(code);
}

void DeviceNameDialog::ShowWriteError(int32_t code)
{
    ShowError(m_document->GetParameterErrorText(m_key, code));
}
