// The event that the parameter grid posts to itself when the document refused
// an edited value, so that the error is shown after the cell's editing ended.
#pragma once
#include "core/parameterchangereceipt.h"

#include <wx/event.h>

class ChangeParameterReceiptEvent;
wxDECLARE_EVENT(ChangeParameterReceiptEventType, ChangeParameterReceiptEvent);

class ChangeParameterReceiptEvent : public wxCommandEvent
{
public:
    // An event of the receipt type, id 0, for the refused edit.
    ChangeParameterReceiptEvent(int32_t resultCode, uint32_t parameterId, const wxString& key);
    // A receipt with its initial values.
    ChangeParameterReceiptEvent(wxEventType type, int id);
    ChangeParameterReceiptEvent(const ParameterChangeReceipt& receipt, wxEventType type, int id);
    ChangeParameterReceiptEvent(const ChangeParameterReceiptEvent& other) = default;

    wxEvent* Clone() const override;

    const ParameterChangeReceipt& GetReceipt() const { return m_receipt; }

private:
    ParameterChangeReceipt m_receipt;

    wxDECLARE_ABSTRACT_CLASS(ChangeParameterReceiptEvent);
};
