// The vocabulary that several controls of the widget library share and that
// exists before the application object: the connection tool tips, window
// names, settings keys, separators and the pieces of file-dialog wildcards.
// The validator messages live with the text validator, the event types with
// their controls.
#pragma once
#include "common.wx/text/kqxrestext.h"


namespace kqx
{
namespace WidgetText
{
// Tool tips of the status bar's connection states 0 to 3.
extern ResTextStatus ConnectionNoDevice;
extern ResTextStatus ConnectionDisconnected;
extern ResTextStatus ConnectionConnected;
extern ResTextStatus ConnectionActive;

// Window names.
extern const wchar_t* const PopupWindowName;
extern const wchar_t* const TextEditWithUnitPopupWindowName;
extern const wchar_t* const TaskBarName;
extern const wchar_t* const TaskBarItemName;
// The type name of a task-bar item that is an item group.
extern const wchar_t* const TaskBarGroupTypeName;

// Settings keys of the popup editors and the value-with-unit controls.
extern const wchar_t* const HelpTextKey;
extern const wchar_t* const SelectAllKey;
extern const wchar_t* const MinValueKey;
extern const wchar_t* const MaxValueKey;
// Geometry and colour keys of control items.
extern const wchar_t* const XKey;
extern const wchar_t* const YKey;
extern const wchar_t* const WidthKey;
extern const wchar_t* const HeightKey;
extern const wchar_t* const ScalingFactorKey;
extern const wchar_t* const ColorKey;

// The blank between a number and its unit, and the other spaces of value texts.
extern const wchar_t* const UnitSeparator;
extern const wchar_t* const EnSpace;
extern const wchar_t* const EmSpace;
extern const wchar_t* const ThreePerEmSpace;
extern const wchar_t* const FourPerEmSpace;
extern const wchar_t* const SixPerEmSpace;
extern const wchar_t* const NoBreakSpace;
extern const wchar_t* const NarrowNoBreakSpace;
extern const wchar_t* const Slash;

// Pieces of a wildcard entry: description " (" patterns ")" "|" patterns,
// a pattern "*." extension, patterns joined by ";", entries by "|".
extern const wchar_t* const WildcardEntrySeparator;
extern const wchar_t* const WildcardPatternSeparator;
extern const wchar_t* const WildcardDescriptionSeparator;
extern const wchar_t* const WildcardPatternPrefix;
extern const wchar_t* const WildcardListOpen;
extern const wchar_t* const WildcardListClose;
}

// The current text of the disconnected tool tip.
wxString GetDisconnectedText();
}
