// Language texts of the control items: the reasons why an item could not be
// built, which the creator of the item shows.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace ControlText
{
extern kqx::ResTextError ErrorInvalidBitmap;  // E1004, $1 the picture as written
extern kqx::ResTextError ErrorInvalidTool;    // E1005, $1 the tool name
extern kqx::ResTextError ErrorInvalidValue;   // E1006, $1 the item type, $2 the attribute, $3 its value
extern kqx::ResTextError ErrorNoDocument;     // E1007
extern kqx::ResTextError ErrorUnknownParameter;  // E1008, $1 the attribute "paramobjid"
extern kqx::ResTextError ErrorToolBitmap;     // E1102, $1 the tool, $2 its label, $3 the picture's path
// Captions of the toggles and buttons of the control items.
extern kqx::ResTextButton SetpointControllerStart;  // "start"
extern kqx::ResTextButton SetpointControllerStop;   // "stop"
extern kqx::ResTextButton OnOffStart;               // "start"
extern kqx::ResTextButton OnOffStop;                // "stop"
extern kqx::ResTextButton LedOnOff;                 // "on/off"
extern kqx::ResTextButton LedSidebarOnOff;          // "on/off"
extern kqx::ResTextButton TimerStart;               // "start"
extern kqx::ResTextButton TimerStartTimer;          // "start timer"
extern kqx::ResTextButton TimerStop;                // "stop"
// The language texts of the check box and the data-set marks, wherever they are registered.
wxString ManualOverrideToolTip();
wxString DataSetToolTip(int dataSet);
}
