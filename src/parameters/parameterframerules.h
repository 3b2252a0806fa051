// What a parameter frame offers, without any window: the items of its File
// and Device menus and the entries of its tool bar, by the frame's kind, the
// document's family and connection and the effective access level. The frame
// builds its menus and tool bar from these lists; tests check them as tables.
#pragma once
#include <wx/string.h>

#include <vector>

// The kinds of parameter frame; the name of each is the frame's window name
// and the name of the grid's column set.
enum ParameterFrameKind : int
{
    ParameterFrameParValue = 0,
    ParameterFrameParAdmin = 1,
    ParameterFrameParSelect = 2,
    ParameterFrameMMIAdmin = 3
};

// Command ids of the parameter frame.
namespace ParameterFrameId
{
enum : int
{
    Save = 5003,
    SaveAs = 5004,
    Exit = 5006,
    Read = 6003,
    Write = 6004,
    AutoWrite = 6005,
    ParameterMenuItems = 6010,  // stands for the parameter menu's items in a list
    GroupCombo = 6047,
    NewEntry = 6048,
    Import = 6049,
    AutoWriteCheck = 6051,
    Manuals = 6052,
    FirstManual = 6053,
    DocumentNotification = 6154,
    Separator = -2
};
}

struct ParameterFrameFacts
{
    int kind = ParameterFrameParValue;
    bool hasDocument = true;
    bool connected = false;
    bool movrix = true;    // a first-family document
    bool nubraxo = false;  // a second-family document
    int accessLevel = 2;   // the document's effective access level
};

// "ParValue", "ParAdmin", "ParSelect", "MMIAdmin"; empty for another kind.
wxString ParameterFrameKindName(int kind);
bool IsParameterFrameKind(int kind);
// The parameter menu is in the File menu (all kinds but MMIAdmin), with its
// compare submenu (ParValue only).
bool HasParameterMenuItems(int kind);
bool HasCompareItems(int kind);
// Read, write and the auto-write item and check box work on parameter values.
bool IsValueKind(int kind);

// The File menu's items in order, without redundant separators; the parameter
// menu's items stand as ParameterMenuItems.
std::vector<int> ParameterFrameFileItems(const ParameterFrameFacts& facts);
// The Device menu's items in order; empty: no Device menu.
std::vector<int> ParameterFrameDeviceItems(const ParameterFrameFacts& facts);
// The tool bar's entries in order: tool names, "|" a separator, "group" the
// group filter, "autowrite" the check box; empty: no tool bar.
std::vector<wxString> ParameterFrameToolEntries(const ParameterFrameFacts& facts);
