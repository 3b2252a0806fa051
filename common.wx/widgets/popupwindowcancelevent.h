// The result of a popup window that was cancelled: posted once to the popup's
// owner, with the popup's id.
#pragma once
#include <wx/event.h>

class PopupWindowCancelEvent;
wxDECLARE_EVENT(EVT_POPUPWINDOW_CANCEL, PopupWindowCancelEvent);

class PopupWindowCancelEvent : public wxCommandEvent
{
public:
    explicit PopupWindowCancelEvent(int id = 0) : wxCommandEvent(EVT_POPUPWINDOW_CANCEL, id) {}
    PopupWindowCancelEvent(const PopupWindowCancelEvent& other) = default;

    wxEvent* Clone() const override { return new PopupWindowCancelEvent(*this); }
    // Always 0; kept for owners that read a code from both results.
    int GetCode() const { return m_code; }

private:
    int m_code = 0;
};

typedef void (wxEvtHandler::*PopupWindowCancelEventFunction)(PopupWindowCancelEvent&);
#define EVT_POPUPWINDOW_CANCEL_HANDLER(id, func) \
    wx__DECLARE_EVT1(EVT_POPUPWINDOW_CANCEL, id, wxEVENT_HANDLER_CAST(PopupWindowCancelEventFunction, func))
