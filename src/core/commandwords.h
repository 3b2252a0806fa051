// The command words that windows send to the main frame as a command text
// ("word(arguments)", see common.wx/text/commandstring.h) on a command event
// posted to the outermost top-level window. Schematic files, the side bar, the
// task bar, the item context menus and the device documents use them; the
// main frame's dispatcher runs them.
#pragma once

namespace CommandWord
{
inline constexpr const wchar_t* Parameter = L"parameter";                 // (id) the parameter dialog
inline constexpr const wchar_t* Schematic = L"schematic";                 // (file) a schematic dialog
inline constexpr const wchar_t* Cockpit = L"cockpit";                     // () the cockpit pane
inline constexpr const wchar_t* AddToSidebar = L"add2sidebar";            // (value id)
inline constexpr const wchar_t* SetSidebarName = L"setsidebarname";       // (name)
inline constexpr const wchar_t* ParameterPanel = L"parameterpanel";       // (group)
inline constexpr const wchar_t* ActualValuesPanel = L"actualvaluespanel"; // ()
inline constexpr const wchar_t* ErrorPanel = L"errorpanel";               // ()
inline constexpr const wchar_t* ControlPanel = L"controlpanel";           // ()
inline constexpr const wchar_t* ScopePanel = L"scopepanel";               // ()
inline constexpr const wchar_t* EmptyPanel = L"emptypanel";               // ()
inline constexpr const wchar_t* ErrorWindow = L"errorwindow";             // ()
inline constexpr const wchar_t* DeviceConnect = L"deviceconnect";         // (port text)
inline constexpr const wchar_t* LookupTable = L"lookuptable";             // ()
}
