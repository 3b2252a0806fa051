/*
 * Defines the error texts and captions of the control items, each with a group, a key and an
 * English text, and looks up two tool tips that are registered elsewhere.
 */
#include "control/controltexts.h"

namespace ControlText
{
// The callers fill $1, $2 and so on by position, so a changed text must keep their meaning: E1006
// gets the item type, the attribute and its value in that order.
kqx::ResTextError ErrorInvalidBitmap("Application", "E1004", "E1004 Invalid bitmap file '$1'!");
kqx::ResTextError ErrorInvalidTool("Application", "E1005", "E1005 Invalid tool '$1'!");
kqx::ResTextError ErrorInvalidValue("Application", "E1006", "E1006 Control '$1' has invalid value for attribute '$2': '$3'!");
kqx::ResTextError ErrorNoDocument("Application", "E1007", "E1007 No document for control item!");
kqx::ResTextError ErrorUnknownParameter("Application", "E1008", "E1008 Unknown parameter '$1'!");
kqx::ResTextError ErrorToolBitmap("Application", "E1102", "E1102 Tool '$1' ('$2') invalid bitmap file '$3'!");

kqx::ResTextButton SetpointControllerStart("CtrlItemSetpointController", "start");
kqx::ResTextButton SetpointControllerStop("CtrlItemSetpointController", "stop");
kqx::ResTextButton OnOffStart("CtrlItemPCOnOff", "start");
kqx::ResTextButton OnOffStop("CtrlItemPCOnOff", "stop");
kqx::ResTextButton LedOnOff("CtrlItemLed", "on/off");
kqx::ResTextButton LedSidebarOnOff("CtrlItemLedSidebar", "on/off");
kqx::ResTextButton TimerStart("CtrlItemTimer", "start");
kqx::ResTextButton TimerStartTimer("CtrlItemTimer", "start timer");
kqx::ResTextButton TimerStop("CtrlItemTimer", "stop");

namespace
{
// Looks for a text of the given type in the "Application" group and returns the fallback when none
// is registered.
wxString FindText(const wxString& type, const wxString& key, const wxString& fallback)
{
    if (const kqx::ResText* text = kqx::ResText::Find(type, "Application", key))
        return text->GetText();
    return fallback;
}
}

wxString ManualOverrideToolTip()
{
    return FindText("Menu", "help tool.man override", "Enable");
}

wxString DataSetToolTip(int dataSet)
{
    // Any number other than 2 gives the text of data set 1.
    return dataSet == 2 ? FindText("Text", "DataSet2", "Dataset 2") : FindText("Text", "DataSet1", "Dataset 1");
}
}
