// The result of a popup window that was left with a value: posted once to the
// popup's owner, with the popup's id, the value and how the popup was left.
#pragma once
#include "common.wx/values/typedvalue.h"

#include <wx/event.h>

class PopupWindowOKEvent;
wxDECLARE_EVENT(EVT_POPUPWINDOW_OK, PopupWindowOKEvent);

// How a value editor was left; its owner moves the focus on by it.
enum PopupLeaveCode : int
{
    PopupLeaveReturn = 2,
    PopupLeaveTab = 3,
    PopupLeaveShiftTab = 4
};

class PopupWindowOKEvent : public wxCommandEvent
{
public:
    PopupWindowOKEvent(int id = 0, const kq::TypedValue& value = kq::TypedValue(), int leaveCode = 0)
        : wxCommandEvent(EVT_POPUPWINDOW_OK, id), m_value(value), m_leaveCode(leaveCode)
    {
    }
    PopupWindowOKEvent(const PopupWindowOKEvent& other) = default;

    wxEvent* Clone() const override { return new PopupWindowOKEvent(*this); }

    const kq::TypedValue& GetValue() const { return m_value; }
    int GetLeaveCode() const { return m_leaveCode; }

private:
    kq::TypedValue m_value;
    int m_leaveCode;
};

typedef void (wxEvtHandler::*PopupWindowOKEventFunction)(PopupWindowOKEvent&);
#define EVT_POPUPWINDOW_OK_HANDLER(id, func) \
    wx__DECLARE_EVT1(EVT_POPUPWINDOW_OK, id, wxEVENT_HANDLER_CAST(PopupWindowOKEventFunction, func))
