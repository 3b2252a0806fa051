/*
 * Defines the texts, names, keys and separators once, so that the controls using them refer to the
 * same objects. The tool tips are text objects that are asked for their text when it is needed,
 * while the other entries are plain pointers to wide literals.
 */
#include "common.wx/widgets/widgettexts.h"

namespace kqx
{
namespace WidgetText
{
ResTextStatus ConnectionNoDevice("ConnectionToolTip", "no device", "No device");
ResTextStatus ConnectionDisconnected("ConnectionToolTip", "disconnected", "Device disconnected");
ResTextStatus ConnectionConnected("ConnectionToolTip", "connected", "Device connected");
ResTextStatus ConnectionActive("ConnectionToolTip", "active", "Device connected (active)");

// A const pointer at namespace scope is local to its file by default; the extern declarations in
// the included header give these external linkage.
const wchar_t* const PopupWindowName = L"kqxPopupWindow";
const wchar_t* const TextEditWithUnitPopupWindowName = L"kqxTextEditWithUnitPopupWindow";
const wchar_t* const TaskBarName = L"TaskBar";
const wchar_t* const TaskBarItemName = L"TaskBarItem";
const wchar_t* const TaskBarGroupTypeName = L"group";

const wchar_t* const HelpTextKey = L"helptext";
const wchar_t* const SelectAllKey = L"selectall";
const wchar_t* const MinValueKey = L"minvalue";
const wchar_t* const MaxValueKey = L"maxvalue";
const wchar_t* const XKey = L"x";
const wchar_t* const YKey = L"y";
const wchar_t* const WidthKey = L"width";
const wchar_t* const HeightKey = L"height";
const wchar_t* const ScalingFactorKey = L"scaling factor";
const wchar_t* const ColorKey = L"color";

const wchar_t* const UnitSeparator = L" ";
// None of these equals the ordinary blank of UnitSeparator, so a search for that blank does not
// find them.
const wchar_t* const EnSpace = L"\u2002";
const wchar_t* const EmSpace = L"\u2003";
const wchar_t* const ThreePerEmSpace = L"\u2004";
const wchar_t* const FourPerEmSpace = L"\u2005";
const wchar_t* const SixPerEmSpace = L"\u2006";
const wchar_t* const NoBreakSpace = L"\u00A0";
const wchar_t* const NarrowNoBreakSpace = L"\u202F";
const wchar_t* const Slash = L"/";

// The pieces build "Text (*.txt;*.log)|*.txt;*.log". Since the same bar also separates entries, a
// reader has to take the fields in pairs.
const wchar_t* const WildcardEntrySeparator = L"|";
const wchar_t* const WildcardPatternSeparator = L";";
const wchar_t* const WildcardDescriptionSeparator = L"|";
const wchar_t* const WildcardPatternPrefix = L"*.";
const wchar_t* const WildcardListOpen = L" (";
const wchar_t* const WildcardListClose = L")";
}

wxString GetDisconnectedText()
{
    return WidgetText::ConnectionDisconnected.GetText();
}
}
