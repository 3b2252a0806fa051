#include "core/changeparameterreceiptevent.h"

wxDEFINE_EVENT(ChangeParameterReceiptEventType, ChangeParameterReceiptEvent);
wxIMPLEMENT_ABSTRACT_CLASS(ChangeParameterReceiptEvent, wxCommandEvent);

ChangeParameterReceiptEvent::ChangeParameterReceiptEvent(int32_t resultCode, uint32_t parameterId,
                                                         const wxString& key)
    : wxCommandEvent(ChangeParameterReceiptEventType, 0)
{
    m_receipt.resultCode = resultCode;
    m_receipt.key = key;
    m_receipt.parameterId = parameterId;
}

ChangeParameterReceiptEvent::ChangeParameterReceiptEvent(wxEventType type, int id) : wxCommandEvent(type, id) {}

ChangeParameterReceiptEvent::ChangeParameterReceiptEvent(const ParameterChangeReceipt& receipt, wxEventType type,
                                                         int id)
    : wxCommandEvent(type, id), m_receipt(receipt)
{
}

wxEvent* ChangeParameterReceiptEvent::Clone() const
{
    return new ChangeParameterReceiptEvent(*this);
}
